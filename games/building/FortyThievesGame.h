#pragma once
// Ten two-pack building games on one layout: a stock dealt one card at a time onto a waste, eight
// foundations built up in suit from a start rank and a row of columns built down. Octave adds an
// eight-slot reserve. The games differ only in the parameters of their row in the variant table;
// Forty Thieves alone reads its rules from the store.

#include <cstddef>
#include <memory>
#include <vector>

#include "framework/GameBase.h"
#include "framework/StockWaste.h"
#include "settings/RuleOptions.h"

class FortyThievesGame : public GameBase {
public:
    static constexpr int32_t kEmperorId = 18;
    static constexpr int32_t kFortyThievesId = 21;
    static constexpr int32_t kIndianId = 27;
    static constexpr int32_t kLimitedId = 32;
    static constexpr int32_t kLucasId = 33;
    static constexpr int32_t kMariaId = 34;
    static constexpr int32_t kMidshipmanId = 35;
    static constexpr int32_t kNumberTenId = 38;
    static constexpr int32_t kOctaveId = 39;
    static constexpr int32_t kRankAndFileId = 46;

    static constexpr int kFoundations = 8;
    static constexpr int kFoundationCapacity = 13;
    static constexpr int kColumns = 13;
    static constexpr int kColumnCapacity = 16;
    static constexpr int kWasteCapacity = 100;
    static constexpr int kHandCapacity = 13;
    static constexpr int kReserveSlots = 8;
    static constexpr int kUnlimitedRecycles = StockWaste::kUnlimitedRecycles;
    static constexpr int kFromWaste = -1;
    static constexpr int kFromFoundation = -2;
    static constexpr int kNothingHeld = -3;
    static constexpr int kFromReserve = -4;
    static constexpr int kNone = -1;

    static constexpr int kColumnFanDy = 15;
    // Moves the game-over search tries in one check, what its time goes into: a few milliseconds
    // at worst, as a check follows every move. A search that has not decided walks on at the
    // next check while the player only rearranges, and on the score timer's ticks (three times a
    // check's moves in each tenth of a second while it has not decided), up to
    // kKeptSearchPositions positions in all and for at most twelve seconds of ticks after a
    // change; beside it a search from the position checked last alone walks up to
    // kLatestSearchPositions.
    static constexpr std::size_t kSearchMoves = 5000;
    static constexpr std::size_t kTickSearchMoves = 3 * kSearchMoves;
    static constexpr std::size_t kLatestSearchPositions = 5000;
    static constexpr std::size_t kKeptSearchPositions = 250000;

    enum class BuildRule { SameSuit, AlternateColours, OtherSuit };

    // Everything an undo snapshot holds besides the frame, the points and the clock.
    struct Piles {
        Card foundations[kFoundations][kFoundationCapacity];
        int32_t foundationCount[kFoundations] = {};
        Card waste[kWasteCapacity];
        int32_t wasteCount = 0;
        Card columns[kColumns][kColumnCapacity];
        int32_t columnCount[kColumns] = {};
        int32_t faceDownCount[kColumns] = {};
        Card reserve[kReserveSlots];
    };

    static bool ServesGame(int32_t id);
    // The launch's settings dialog ("&Start") unless the player asked not to see it again; false
    // when it was cancelled.
    static bool RunLaunchSettings(GameBase& game);

    FortyThievesGame(GraphicsManager* graphicsManager, int32_t id);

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
    int Columns() const;
    int Rows() const;
    int RowsFaceDown() const;
    bool FilledIn() const;
    bool MovePartial() const;
    int StartCard() const;
    int Recycle() const;
    // The rules allow one more recycle of the waste in this deal.
    bool RecycleLeft() const { return StockWaste::RecycleLeft(Recycle(), recyclesUsed); }
    bool AutoFlip() const;

    bool FitsOn(Card card, Card target, bool toFoundation) const;
    int FoundationIndexAt(const DropTarget& target) const;
    int ReserveIndexAt(const DropTarget& target) const;
    int ColumnIndexAt(const DropTarget& target) const;

    const Piles& GetPiles() const { return piles; }
    int StartRank() const { return startRank; }
    int RecyclesUsed() const { return recyclesUsed; }
    BuildRule GetBuildRule() const { return variant.build; }
    bool HasReserve() const { return variant.hasReserve; }
    Point FoundationPos(int f) const { return foundationPos[f]; }
    Point ReservePos(int slot) const { return reservePos[slot]; }
    Point StockPos() const { return stockPos; }
    // Where card i of column c lies; i = the column's count gives its next-card position.
    Point CardPlace(int column, int index) const;
    Point StockTopPosition() const;
    Point WasteTopPosition() const;

protected:
    enum class ColumnLayout { Centred, Pitch60, Pitch55 };

    // One row per game this class serves; the option values stand for Forty Thieves' defaults.
    struct Variant {
        int32_t id;
        int columns;
        int rows;
        int rowsFaceDown;
        bool filledIn;
        bool movePartial;
        BuildRule build;
        ColumnLayout layout;
        bool readsOptions;         // the rules come from the store instead of this row
        bool foundationTopsReturn; // a foundation's top card may be taken back
        bool hasReserve;           // eight reserve slots, one waste card at a time
        bool flipsWhileDealing;    // "flip.wav" with every dealt card instead of "deal.wav"
    };

    static const Variant& VariantFor(int32_t id);
    void LayOut();

    // Deals and clicks.
    void DealTableau();
    void DealToWaste();
    void RecycleWaste();
    bool HandleClick(int x, int y);
    bool StockHit(int x, int y) const;
    bool FlipColumnTopAt(int x, int y);
    // A top just turned: the column drawn again and the step ended.
    void ShowTurnedColumn(int column);
    void MarkPicked(int x, int y);

    // Hit lists.
    void RegisterDragSources();
    void RegisterDropTargets();

    // Card rules.
    Card ColumnTop(int column) const;
    Card FoundationTop(int f) const;
    bool ColumnHasFaceUp(int column) const;
    int ColumnCount() const;

    // The game-over search.
    bool FindsMove();
    bool StockDealsNow() const;
    std::vector<Card> StockCandidates() const;
    bool ColumnMovesFindProgress();
    uint64_t SearchContext(uint64_t stockCodes) const;
    void RenewEndSearch();
    // Every card lies on the foundations.
    bool TableCleared() const;

    // Undo.
    void WritePiles(SnapshotWriter& out) const;
    bool ReadPiles(SnapshotReader& in, Piles& loaded) const;
    static bool PilesAreSound(const Piles& loaded);
    static bool NoCardsPast(const Piles& loaded, int columns);
    void EmptyHand();

    // Drawing; each restores and marks its own area when asked to present.
    void DrawStock(bool present);
    void DrawWaste(bool present);
    void DrawFoundations(bool present, int index);
    void DrawColumns(bool present, int index);
    void DrawReserve(bool present, int index);

    void OpenSettings();
    void OpenRulesView();

    const Variant& variant;
    RuleOptions options;
    Piles piles;
    Point foundationPos[kFoundations];
    Card hand[kHandCapacity];
    int handSource = kNothingHeld;
    int handCount = 0;
    Point stockPos{80, 80};
    Point wastePos{180, 80};
    Point columnPos[kColumns];
    int recyclesUsed = 0;
    int startRank = 12;
    // The deal's columns: the stored rules may change before an undo brings the deal back.
    int columnsInPlay = 10;
    Point reservePos[kReserveSlots];
    int pickedColumn = kNone;
    int pickedFoundation = kNone;
    int wastePicked = kNone;
    int pickedReserve = kNone;
    // The game-over search kept from one check to the next, made with each deal.
    struct EndSearch;
    struct EndSearchDeleter {
        void operator()(EndSearch* search) const;
    };
    std::unique_ptr<EndSearch, EndSearchDeleter> endSearch;
};
