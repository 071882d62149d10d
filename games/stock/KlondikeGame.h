#pragma once
// Klondike and three games on its layout (Aces Up, Thumb and Pouch, Whitehead): a stock, a waste,
// four foundations built up in suit from a start rank, and seven columns built down. The games
// differ only in the parameters of their row in the variant table.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "framework/GameBase.h"
#include "framework/StockWaste.h"
#include "settings/RuleOptions.h"

struct ColumnSearch;
struct RuleSettingsLayout;

class KlondikeGame : public GameBase {
public:
    static constexpr int32_t kAcesUpId = 2;
    static constexpr int32_t kKlondikeId = 31;
    static constexpr int32_t kThumbAndPouchId = 58;
    static constexpr int32_t kWhiteheadId = 59;
    static constexpr int32_t kJokerKlondikeId = 29;
    static constexpr int32_t kAgnesId = 3;

    static constexpr int kFoundations = 4;
    static constexpr int kColumns = 7;
    static constexpr int kColumnCapacity = 20;
    static constexpr int kWasteCapacity = 35;
    static constexpr int kHandCapacity = 13;
    static constexpr int kUnlimitedRecycles = StockWaste::kUnlimitedRecycles;
    static constexpr int kFromWaste = -1;
    static constexpr int kNothingHeld = -3;

    // Moves the game-over search tries in one check, what its time goes into: a few milliseconds
    // at worst, as a check follows every move. A search that has not decided walks on at the
    // next check while the player only rearranges, and on the score timer's ticks (a check's
    // moves in each tenth of a second while it has not decided), up to kKeptSearchPositions
    // positions in all; beside it a search from the position checked last alone walks up to
    // kLatestSearchPositions, and for at most twelve seconds of ticks after a change. The room
    // for all the positions it may keep is made with the deal; the dead ends of these games have
    // far fewer arrangements.
    static constexpr std::size_t kSearchMoves = 8000;
    static constexpr std::size_t kTickSearchMoves = kSearchMoves;
    static constexpr std::size_t kLatestSearchPositions = 5000;
    static constexpr std::size_t kKeptSearchPositions = 100000;

    // The layout, in screen pixels.
    static constexpr int kColumnLeft = 230;
    static constexpr int kColumnTop = 170;
    static constexpr int kColumnPitch = 70;
    static constexpr int kColumnFanDy = 15;
    static constexpr int kWasteFanDx = 10;

    // Everything an undo snapshot holds besides the frame, the points and the clock.
    struct Piles {
        Card foundations[kFoundations];
        Card hand[kHandCapacity];
        Card waste[kWasteCapacity];
        int32_t wasteCount = 0;
        Card columns[kColumns][kColumnCapacity];
        int32_t columnCount[kColumns] = {};
        int32_t faceDownCount[kColumns] = {};
    };

    KlondikeGame(GraphicsManager* graphicsManager, int32_t id);

    void NewGame(bool restart) override;
    bool Redraw(bool present) override;
    void Drop(DragSource* heldRun, DropTarget* target) override;
    void AfterMove() override;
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

    // Rule options, read on every use; out-of-range store values act as their defaults.
    int GetCardsDealt() const;
    int GetStartCard() const;
    bool GetFilledIn() const;
    int GetRecycles() const;
    bool GetTableauStart() const;
    bool GetMovePartial() const;
    bool GetAutoFlip() const;

    // The rule-settings dialog of Klondike or Joker Klondike, and the lines of its rules view.
    static const RuleSettingsLayout& SettingsLayout(int32_t id);
    static bool RunSettingsAtLaunch(GameBase& game);
    std::vector<std::string> RuleLines() const;
    void RunSettingsDialog();
    void ShowRulesView();

    virtual bool FitsOn(Card card, Card below, bool toFoundation) const;
    // Whether foundation f takes `card` now, as a drop there would.
    virtual bool FoundationTakes(int f, Card card) const;
    int FoundationIndexAt(const DropTarget& target) const;
    int ColumnIndexAt(const DropTarget& target) const;

    const Piles& GetPiles() const { return piles; }
    int StartRank() const { return startRank; }
    int RecyclesUsed() const { return recyclesUsed; }
    int FannedCount() const { return fannedCount; }
    Point FoundationPos(int f) const { return foundationPos[f]; }
    // Where card i of column c lies; i = the column's count gives its next-card position.
    Point CardPlace(int column, int index) const;
    Point StockTopPosition() const;
    Point WasteTopPosition() const;

protected:
    enum class ColumnRule { OtherColour, OtherSuit, SameColour };
    enum class RunRule { KlondikeOption, AnyFaceUp, AlternatingColours, SameSuit };
    enum class Deal { TriangleFaceDown, TriangleFaceUp, ThreeRows };

    // One row per game this class serves.
    struct Variant {
        int32_t id;
        ColumnRule columnRule;
        RunRule runRule;
        Deal deal;
        bool emptyColumnTakesAny = false;
        bool rowDealStock = false; // a stock press deals a row onto the columns, not the waste
        bool readsOptions = false; // options come from the store instead of the fixed values
        const char* optionsKey = "Klondike";
        int32_t startCardDefault = 12;
        bool movePartialDefault = false;
        bool hasWaste = true;
        const char* rulesViewCaption = "&Rules...";
        // The game-over search is kept from check to check; without, each check walks afresh.
        bool keptEndSearch = true;
    };

    // Steps a game of the family with a wild card adds to the shared ones.
    // The shuffled pack of a new deal.
    virtual void FillPack();
    // The pack's first card starts foundation 0 and sets the start rank.
    virtual void TakeStartCard();
    // Runs after every step that may turn a card face up on the waste or a column.
    virtual void PlayExposedCards() {}
    // Piles a relative keeps besides the shared ones: emptied by a new deal, registered after
    // the columns' drag sources, drawn after the columns.
    virtual void ClearExtraPiles() {}
    virtual void RegisterExtraDragSources() {}
    virtual void DrawExtraPiles(bool /*present*/) {}
    // A press on the stock.
    virtual void PressStock();
    // Fields of the undo record after the shared ones; the reader fills temporaries that the
    // commit makes current.
    virtual void WriteExtraFields(SnapshotWriter& /*out*/) const {}
    virtual bool ReadExtraFields(SnapshotReader& /*in*/) { return true; }
    virtual void CommitExtraFields() {}

    static const Variant& VariantFor(int32_t id);

    // Deals and stock presses.
    void DealToColumn(int column, bool faceUp);
    void DealTableau();
    void DealToWaste();
    void DealRowToColumns();
    void RecycleWaste();
    bool StockHit(int x, int y) const;
    bool TurnFaceDownTop(int x, int y);
    // A top just turned: the column drawn again and the step ended.
    void ShowTurnedColumn(int column);
    void FlyFromStock(Point to, Card card, int backIndex);

    // Hit lists.
    void RegisterDragSources();
    void RegisterDropTargets();
    bool RunCanBePicked(int column, int start) const;
    // Whether `upper` may lie on `lower` in a run picked up whole (Aces Up and Whitehead check
    // their runs; the other games take any face-up run).
    bool RunLinks(Card lower, Card upper) const;
    bool RunsAreChecked() const;

    // Card rules.
    bool EmptyColumnTakes(Card card) const;
    bool EmptyColumnsTakeAny() const;
    bool ColumnHasFaceUp(int column) const;
    Card ColumnTop(int column) const;
    int RankBelow(int rank) const { return (rank + 12) % 13; }

    // The game-over search.
    bool FindsMove();
    // The cards the game offers outside the columns, which a column may take: those the stock
    // can bring to the waste's top.
    virtual std::vector<Card> CardsInPlay() const;
    ColumnSearch SearchRules() const;
    // Whether some sequence of moves between the columns leads to progress, by a walk kept from
    // one check to the next and taken on by the score timer's ticks.
    bool ArrangementsFindProgress();
    // The same by a walk afresh from the position alone, over at most `maxPositions`
    // arrangements.
    bool ArrangementsFindProgressAfresh(std::size_t maxPositions) const;
    bool FitsSomeFoundation(Card card) const;

    // Undo: the per-deal values travel with the piles, so an undo across a new deal restores
    // the old deal whole.
    struct DealState {
        int32_t startRank = 12;
        int32_t recyclesUsed = 0;
        int32_t fannedCount = 0;
    };
    bool ReadPiles(SnapshotReader& in, Piles& loaded) const;
    static bool ReadDealState(SnapshotReader& in, DealState& loaded);
    void EmptyHand();
    virtual bool AllCardsHome() const;

    // Drawing; each restores and marks its own area when asked to present.
    void DrawStock(bool present);
    void DrawWaste(bool present);
    void DrawFoundations(bool present, int index);
    void DrawColumns(bool present, int index);

    const Variant& variant;
    RuleOptions options;
    Piles piles;
    Point foundationPos[kFoundations] = {{330, 80}, {400, 80}, {470, 80}, {540, 80}};
    int handSource = kNothingHeld;
    int handCount = 0;
    Point stockPos{100, 80};
    Point wastePos{180, 80};
    Point columnOrigin{kColumnLeft, kColumnTop}; // where column 0's first card lies
    int startRank = 12;
    int recyclesUsed = 0;
    int fannedCount = 0;

private:
    void RenewEndSearch();

    // The game-over search kept from one check to the next, made with each deal.
    struct EndSearch;
    struct EndSearchDeleter {
        void operator()(EndSearch* search) const;
    };
    std::unique_ptr<EndSearch, EndSearchDeleter> endSearch;
};
