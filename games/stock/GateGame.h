#pragma once
// Gate: two posts of five cards stand at the left and right edges of the table, eight piles are
// built down in alternating colours, and four foundations are built up in suit from a start rank
// with the ranks in a circle. The stock is turned one card at a time onto a waste; empty piles are
// filled from the posts (or, with an option, from anywhere).

#include <cstddef>
#include <string>
#include <vector>

#include "framework/GameBase.h"
#include "framework/StockWaste.h"
#include "settings/RuleOptions.h"

struct ColumnSearch;
struct RuleSettingsLayout;

class GateGame : public GameBase {
public:
    static constexpr int32_t kGateId = 24;

    static constexpr int kFoundations = 4;
    static constexpr int kPiles = 8;
    static constexpr int kPileCapacity = 13;
    static constexpr int kPostCapacity = 5;
    static constexpr int kWasteCapacity = 36;
    static constexpr int kHandCapacity = 13;
    static constexpr int kUnlimitedRecycles = StockWaste::kUnlimitedRecycles;
    static constexpr int kFromWaste = -1;
    static constexpr int kFromLeftPost = -10;
    static constexpr int kFromRightPost = -11;
    static constexpr int kNothingHeld = -3;
    // The arrangements of the piles one game-over check walks at most before it leaves the deal
    // open: more than the largest dead table known has (4,096), and few enough for a check after
    // every move.
    static constexpr std::size_t kSearchPositions = 5000;

    static constexpr int kPileFanDy = 20;
    static constexpr int kWasteFanDx = 10;

    static constexpr Point kFoundationPositions[kFoundations] = {
        {320, 80}, {385, 80}, {450, 80}, {515, 80}};

    // Everything an undo snapshot holds besides the frame, the points and the clock.
    struct Piles {
        int32_t startRank = 0;
        Card foundations[kFoundations];
        Card waste[kWasteCapacity];
        int32_t wasteCount = 0;
        Card leftPost[kPostCapacity];
        Card rightPost[kPostCapacity];
        int32_t leftPostCount = 0;
        int32_t rightPostCount = 0;
        Card tableau[kPiles][kPileCapacity];
        int32_t tableauCount[kPiles] = {};
    };

    GateGame(GraphicsManager* graphicsManager, int32_t id);

    void NewGame(bool restart) override;
    bool Redraw(bool present) override;
    void Drop(DragSource* heldRun, DropTarget* target) override;
    void PickUp(DragSource* heldRun) override;
    void CancelMove() override;
    bool CanDrop(DragSource* heldRun, DropTarget* target) override;
    bool CheckGameOver() override;
    void SaveUndo() override;
    void OnLButtonDown(int flags, int x, int y) override;
    void Undo() override;
    double DifficultyFactor() override;
    bool IsWon() override;
    bool HandleInput() override;

    // The settings dialog before the first deal, unless the player asked not to see it again:
    // false when it was cancelled.
    static bool RunLaunchSettings(GameBase& game);
    static const RuleSettingsLayout& SettingsLayout();

    // Rule options, read on every use; out-of-range store values act as their defaults.
    int GetStartCard() const;
    bool GetFilledIn() const;
    int GetRecycles() const;
    bool GetFillFromWaste() const;
    bool GetMovePartial() const;

    bool FitsOn(Card card, Card onto, bool toFoundation) const;
    int TableauIndexAt(const DropTarget& target) const;

    const Piles& GetPiles() const { return piles; }
    int StartRank() const { return piles.startRank; }
    int RecyclesUsed() const { return recyclesUsed; }
    int HandCount() const { return handCount; }
    Point FoundationPos(int f) const { return kFoundationPositions[f]; }
    Point LeftPostPos(int j) const { return {120, 60 + 90 * j}; }
    Point RightPostPos(int j) const { return {705, 60 + 90 * j}; }
    // Where card i of pile p lies; i = the pile's count gives its next-card position.
    Point CardPlace(int pile, int index) const {
        return {185 + 65 * pile, 200 + kPileFanDy * index};
    }
    Point StockTopPosition() const;
    Point WasteTopPosition() const;
    // A post's last card, one pixel higher while the post is full.
    Point PostTopPosition(bool left) const;

protected:
    void OpenSettings();
    void OpenRulesView();
    std::vector<std::string> RuleLines() const;

    void Deal();
    void SetUpFoundations();
    Card FlyFromStock(Point to);
    void DealToWaste();
    void RecycleWaste();
    bool RecycleLeft() const;

    void RegisterDragSources();
    void RegisterDropTargets();

    void EmptyHand();
    bool TakeWasteTop(Card first);
    bool TakePostTop(bool left, Card first);
    bool TakePileRun(const DragSource& heldRun);
    bool IsLeftPostCard(Card card) const;
    bool IsRightPostCard(Card card) const;
    Card PileTop(int pile) const;

    // The game-over search.
    bool FindsMove() const;
    std::vector<Card> StockCandidates() const;
    bool FitsSomeFoundation(Card card) const;
    ColumnSearch SearchRules() const;
    bool PileMovesFindProgress() const;

    // Undo.
    void WritePiles(SnapshotWriter& out) const;
    bool ReadPiles(SnapshotReader& in, Piles& loaded) const;
    static bool PilesAreSound(const Piles& loaded);

    // Drawing; each restores and marks its own area when asked to present.
    void DrawStock(bool present);
    void DrawWaste(bool present);
    void DrawPost(bool present, bool left);
    void DrawFoundations(bool present, int index);
    void DrawTableau(bool present, int index);

    RuleOptions options;
    Piles piles;
    Card hand[kHandCapacity];
    int handSource = kNothingHeld;
    int handCount = 0;
    Point stockPos{60, 60};
    Point wastePos{60, 180};
    int recyclesUsed = 0;
};
