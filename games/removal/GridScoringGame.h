#pragma once
// The grid-scoring games: cards are turned one at a time from the stock and placed on a square
// grid, by a click on a square or by dragging; up to three reserve piles keep turned cards for
// later at 3 points a card. When the grid is full its rows and columns are scored as hands and
// the game ends within that move. The score is the points alone; a game is won when it enters
// the top-ten table. Each game's class gives its layout, its placing rule and its hand values.

#include <cstdint>

#include "framework/GameBase.h"
#include "settings/RuleOptions.h"

class GridScoringGame : public GameBase {
public:
    static constexpr int kMaxSide = 5;
    static constexpr int kMaxSquares = kMaxSide * kMaxSide;
    static constexpr int kMaxLines = 2 * kMaxSide;
    static constexpr int kReservePiles = 3;
    static constexpr int kReserveCapacity = 5;
    static constexpr int32_t kReserveCost = 3;
    // Where the held card came from: the turned card, or reserve pile p as kFromReserve - p.
    // Nothing held has a value of its own, so a finished move can never be taken for a pile.
    static constexpr int32_t kFromCurrent = -1;
    static constexpr int32_t kNothingHeld = -2;
    static constexpr int32_t kFromReserve = -3;

    // The layout and rules of one game.
    struct Layout {
        int side;          // the grid is side x side squares
        Point firstSquare; // square 0's top-left
        int pitchX;        // from one column to the next
        int pitchY;        // from one row to the next
        Point stock;       // the stock's place
        Point current;     // the turned card's place
        Point reserves[kReservePiles];
        int rowScoreX;           // row r's score is centred at (rowScoreX, row's y + 45)
        int columnScoreY;        // column c's at (column's x + 23, columnScoreY)
        bool placesNextToPlaced; // after the first card, only squares touching a card take one
        bool turnsStarter;       // a starter is turned when the grid fills
        Point starter;           // where the starter is shown once the game is over
        const char* optionsKey;  // the store key of the options below the settings root
        const char* turnSound;   // played when the next card is turned ("" for none)
    };

    // Everything an undo snapshot holds besides the frame, the points and the clock.
    struct Table {
        Card currentCard;
        Card grid[kMaxSquares];
        Card starter;
        Card reserve[kReservePiles][kReserveCapacity];
        int32_t reserveCount[kReservePiles] = {};
        int32_t lineScores[kMaxLines] = {};
        int32_t lineTotal = 0;
    };

    GridScoringGame(GraphicsManager* graphicsManager, int32_t id, const Layout& layout);

    void NewGame(bool restart) override;
    bool Redraw(bool present) override;
    void Drop(DragSource* heldRun, DropTarget* target) override;
    void PickUp(DragSource* heldRun) override;
    void CancelMove() override;
    bool CanDrop(DragSource* heldRun, DropTarget* target) override;
    bool CheckGameOver() override;
    void SaveUndo() override;
    void OnLButtonDown(int flags, int x, int y) override;
    void OnLButtonUp(int flags, int x, int y) override;
    void Undo() override;
    int TimePenalty(int seconds) override { return NoTimePenalty(seconds); }
    double WinBonusFactor() override { return 1.0; }
    bool IsWon() override { return IsWonByHighScore(); }
    bool HandleInput() override;

    // Options, read on every use; stored values outside what the dialog offers act as the
    // defaults, so the piles never hold more than their room.
    int ReservePiles() const;
    int CardsPerPile() const;
    const RuleOptions& Options() const { return options; }

    const Layout& GetLayout() const { return layout; }
    const Table& GetTable() const { return table; }
    Card HeldCard() const { return heldCard; }
    int32_t PickedFrom() const { return pickedFrom; }
    int Squares() const { return layout.side * layout.side; }
    int Lines() const { return 2 * layout.side; }
    Point SquarePosition(int square) const;
    // Where pile p's card i lies; i = the pile's count gives its next place.
    Point ReservePlace(int pile, int index) const;
    bool GridIsFull() const;

protected:
    // The value of one row or column, its cards in order.
    virtual int32_t ScoreLine(const Card* cards) const = 0;
    // The fields an undo snapshot holds between the grid and the reserves.
    virtual void WriteMiddleFields(SnapshotWriter& out) const = 0;
    virtual bool ReadMiddleFields(SnapshotReader& in, Table& loaded) const = 0;
    // The game's rule-settings dialog from the menu (its result) and its rules view.
    virtual int32_t RunSettingsDialog() = 0;
    virtual void RunRulesView() = 0;

    int SquareAt(const DropTarget& target) const;
    int ReservePileAt(const DropTarget& target) const;
    bool SquareTakesCard(int square) const;
    bool TouchesPlacedCard(int square) const;
    bool PlaceOnSquare(int square);
    bool PlaceOnReserve(int pile);
    void TurnNextCard();
    void ScoreLines();
    void FinishWhenScored();
    void RegisterHitLists();
    bool TableIsSound(const Table& loaded) const;

    void DrawCurrentCard(bool present);
    void DrawReserves(bool present);
    void DrawStarter(bool present);
    void DrawGrid(bool present);
    void DrawLineScores();

    const Layout& layout;
    RuleOptions options;
    Table table;
    Card heldCard;
    int32_t pickedFrom = kFromCurrent;
    // The lines were scored in this move and the end of the game is still to run.
    bool endPending = false;
};
