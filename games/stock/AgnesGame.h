#pragma once
// Agnes: a Klondike relative without a waste. The seven columns are dealt in Klondike's triangle
// and built down in alternate colours; the foundations are built up in suit from a start rank
// that wraps. Each press on the stock deals one card face up onto each of seven reserve piles,
// and when exactly two cards are left after such a deal they go onto two more. Only a reserve
// pile's top card can be played, to a foundation or a column; reserves never take cards.

#include <cstddef>
#include <string>
#include <vector>

#include "games/stock/KlondikeGame.h"

class AgnesGame : public KlondikeGame {
public:
    static constexpr int kReserves = 9;
    static constexpr int kRowReserves = 7; // a stock press deals onto these
    // Three presses of seven cards leave three cards of a pack with a fixed start rank, which
    // the fourth press lays on piles that hold three already: a pile holds up to four.
    static constexpr int kReserveCapacity = 4;
    static constexpr int kFromReserve = 10; // handSource of reserve pile i: 10 + i
    // The arrangements of the columns one game-over check walks at most before it leaves the
    // deal open: more than the largest dead table known has (1,024), and few enough for a check
    // after every move.
    static constexpr std::size_t kSearchPositions = 5000;

    AgnesGame(GraphicsManager* graphicsManager, int32_t id);

    void PickUp(DragSource* heldRun) override;
    void CancelMove() override;
    bool CheckGameOver() override;
    double DifficultyFactor() override;
    bool HandleInput() override;

    static const RuleSettingsLayout& AgnesSettingsLayout();
    static bool RunAgnesSettingsAtLaunch(GameBase& game);
    std::vector<std::string> AgnesRuleLines() const;

    int ReserveCount(int pile) const { return reserveCount[pile]; }
    int ReserveLowest(int pile) const { return reserveLowest[pile]; }
    Card ReserveCard(int pile, int index) const { return reserves[pile][index]; }
    Point ReservePlace(int pile, int index) const;

protected:
    void ClearExtraPiles() override;
    void TakeStartCard() override;
    void PressStock() override;
    void RegisterExtraDragSources() override;
    void DrawExtraPiles(bool present) override;
    void WriteExtraFields(SnapshotWriter& out) const override;
    bool ReadExtraFields(SnapshotReader& in) override;
    void CommitExtraFields() override;
    bool AllCardsHome() const override;
    // The reserve tops that can be played.
    std::vector<Card> CardsInPlay() const override;

    Card reserves[kReserves][kReserveCapacity];
    int32_t reserveCount[kReserves] = {};
    int32_t reserveLowest[kReserves] = {};

private:
    void DealToReserve(int pile, bool fast);
    void DealReserves();
    void DealLastTwo();
    // The reserve pile's top card, when the pile offers one to play; else the empty card.
    Card PlayableReserveTop(int pile) const;

    // The game-over search.
    bool FindsMove() const;
    void DrawReserve(int pile);
    void RunSettingsDialog();
    void ShowRulesView();

    Card loadedReserves[kReserves][kReserveCapacity];
    int32_t loadedCount[kReserves] = {};
    int32_t loadedLowest[kReserves] = {};
};
