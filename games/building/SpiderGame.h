#pragma once
// Spider and its one-pack relatives: columns built down regardless of suit, runs of one suit
// moved together, complete thirteen-card suits discarded to the foundations, and a stock that
// deals one card onto every column. The games differ only in their row of the variant table;
// Spider alone reads its rules from the store, though all three offer its settings dialog.

#include <cstddef>
#include <memory>
#include <vector>

#include "framework/GameBase.h"

class SpiderGame : public GameBase {
public:
    static constexpr int32_t kSpiderId = 53;
    static constexpr int32_t kSpideretteId = 54;
    static constexpr int32_t kWillOTheWispId = 60;

    static constexpr int kMaxFoundations = 10;
    static constexpr int kMaxColumns = 10;
    static constexpr int kColumnCapacity = 30;
    static constexpr int kHandCapacity = 13;
    static constexpr int kSuitLength = 13;
    static constexpr int kNothingHeld = -3;

    static constexpr int kColumnFanDy = 12;
    // Moves the game-over search tries in one check, what its time goes into: a few milliseconds
    // at worst, as a check follows every move. A search that has not decided walks on at the
    // next check while the player only rearranges, and on the score timer's ticks (twice a
    // check's moves in each tenth of a second while it has not decided), up to
    // kKeptSearchPositions positions in all and for at most twelve seconds of ticks after a
    // change; beside it a search from the position checked last alone walks up to
    // kLatestSearchPositions.
    static constexpr std::size_t kSearchMoves = 8000;
    static constexpr std::size_t kTickSearchMoves = 2 * kSearchMoves;
    static constexpr std::size_t kLatestSearchPositions = 5000;
    static constexpr std::size_t kKeptSearchPositions = 250000;

    // Everything an undo snapshot holds besides the frame, the points and the clock.
    struct Piles {
        Card foundations[kMaxFoundations];
        Card columns[kMaxColumns][kColumnCapacity];
        int32_t columnCount[kMaxColumns] = {};
        int32_t faceDownCount[kMaxColumns] = {};
    };

    static bool ServesGame(int32_t id);
    // The launch's settings dialog ("&Start") unless the player asked not to see it again; false
    // when it was cancelled.
    static bool RunLaunchSettings(GameBase& game);

    SpiderGame(GraphicsManager* graphicsManager, int32_t id);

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

    // Spider's rules as the store holds them; out-of-range values act as their defaults. The
    // settings dialog and the rules view of all three games show these.
    struct Rules {
        bool suitAssembled = true;
        int rowsFaceDown = 5;
        int startCard = 12;
        bool autoFlip = false;
    };
    static Rules StoredRules();

    // The rules in force, read on every use: Spider's stored ones, the fixed ones of the others.
    bool SuitAssembled() const;
    int RowsFaceDown() const;
    int StartCard() const;
    bool AutoFlip() const;

    bool FitsOn(Card card, Card target, bool toFoundation) const;
    // The length of the one-suit run on top of cards[0..count-1], not reaching below lowest.
    int MovableRunLength(const Card* cards, int count, int lowest) const;
    bool IsCompleteSuit(const Card* run, int count) const;
    int FoundationIndexAt(const DropTarget& target) const;
    int ColumnIndexAt(const DropTarget& target) const;

    const Piles& GetPiles() const { return piles; }
    int StartRank() const { return startRank; }
    int FoundationCount() const { return variant.foundations; }
    int ColumnCount() const { return variant.columns; }
    Point FoundationPos(int f) const { return foundationPos[f]; }
    Point CardPlace(int column, int index) const;
    Point StockTopPosition() const;

protected:
    enum class Deal { TenColumns, Triangle, ThreeRows };

    struct Variant {
        int32_t id;
        int packs;
        int columns;
        int foundations;
        Deal deal;
        bool readsOptions;
    };

    static const Variant& VariantFor(int32_t id);
    Rules RulesInForce() const;

    void DealTableau();
    void DealCard(int column, bool faceUp, bool fast);
    void DealRow();
    bool StockHit(int x, int y) const;
    bool FlipColumnTopAt(int x, int y);
    // A top just turned: the column drawn again and the step ended.
    void ShowTurnedColumn(int column);

    void RegisterDragSources();
    void RegisterDropTargets();

    Card ColumnTop(int column) const;
    bool ColumnHasFaceUp(int column) const;
    bool FindsMove();
    bool TopGoesHome(Card top) const;
    bool RunMovesFindProgress();
    uint64_t SearchContext() const;
    void RenewEndSearch();

    void WritePiles(SnapshotWriter& out) const;
    bool ReadPiles(SnapshotReader& in, Piles& loaded) const;
    void EmptyHand();
    bool TableCleared() const;

    void DrawStock(bool present);
    void DrawFoundations(bool present, int index);
    void DrawColumns(bool present, int index);

    void OpenSettings();
    void OpenRulesView();

    const Variant& variant;
    Piles piles;
    Point foundationPos[kMaxFoundations];
    Card hand[kHandCapacity];
    int handCount = 0;
    int handSource = kNothingHeld;
    Point stockPos{130, 80};
    Point columnPos[kMaxColumns];
    int startRank = 12;
    // The game-over search kept from one check to the next, made with each deal.
    struct EndSearch;
    struct EndSearchDeleter {
        void operator()(EndSearch* search) const;
    };
    std::unique_ptr<EndSearch, EndSearchDeleter> endSearch;
};
