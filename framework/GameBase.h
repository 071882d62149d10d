#pragma once
// The abstract game: everything the sixty games share. The base owns the mechanics (the pack,
// drag and drop over registered sources and targets, the undo stack, points, the clock, the
// score panel, the in-game commands and the end of a game); a game class adds only its rules,
// layout and drawing through the virtual operations below, whose order is fixed.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/CardList.h"
#include "framework/Deck.h"
#include "framework/GameMenus.h"
#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"
#include "framework/UndoStack.h"
#include "toolkit/Card.h"
#include "toolkit/CardGeometry.h"

class GraphicsManager;
class ScreenPanel;
enum class Appearance;

// Where a run may be picked up. Its hit area is 50 x 81 pixels from (x, y), whatever the run's
// length.
struct DragSource {
    static constexpr int kMaxRun = 13;
    int32_t x = 0;
    int32_t y = 0;
    Card cards[kMaxRun];
    int32_t count = 0;

    bool Holds(int px, int py) const { return px >= x && px <= x + 49 && py >= y && py <= y + 80; }
};

// Where a run may be put down: (x, y) is where it lands; the pointer must lie inside the accept
// rectangle (left and top inclusive, right and bottom exclusive). Kind 1 marks targets that a
// double-click move may use.
struct DropTarget {
    int32_t x = 0;
    int32_t y = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t kind = 0;

    bool Holds(int px, int py) const {
        return px >= left && px < right && py >= top && py < bottom;
    }
};

// In-game command ids raised by the menu entries.
enum GameCommand : int32_t {
    kCommandNewGame = 1000,
    kCommandMainMenu = 1003,
    kCommandExit = 1004,
    kCommandUndo = 1005,
    kCommandPause = 1006,
    kCommandEndGame = 1007,
    kCommandCardBack = 1106,
    kCommandCardFront = 1109,
    kCommandBackground = 1110,
    kCommandMusic = 1111,
    kCommandSfx = 1112,
    kCommandGameSettings = 1114,
    kCommandAutoGameOver = 1115,
    kCommandRulesView = 1210,
    kCommandHighScores = 1213,
    kCommandAbout = 1300,
    kCommandRules = 1301,
};

class GameBase {
public:
    static constexpr int32_t kNoFinalScore = 99999;
    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;

    // Screen rectangle with inclusive corners.
    struct Rect {
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;
    };

    GameBase(GraphicsManager* graphicsManager, int32_t id);
    virtual ~GameBase();
    GameBase(const GameBase&) = delete;
    GameBase& operator=(const GameBase&) = delete;

    // The 27 operations, in their fixed order.
    virtual void NewGame(bool restart) = 0;
    virtual void ClearHitLists();
    virtual bool Redraw(bool present) = 0;
    virtual void Drop(DragSource* heldRun, DropTarget* target) = 0;
    virtual void AfterMove() {}
    virtual void PickUp(DragSource* /*heldRun*/) {}
    virtual void CancelMove() {}
    virtual bool CanDrop(DragSource* /*heldRun*/, DropTarget* /*target*/) { return true; }
    virtual bool HandleDoubleClick(int /*x*/, int /*y*/) { return false; }
    virtual bool CheckGameOver() = 0;
    virtual void SaveUndo() = 0;
    virtual void GetFanOffset(int& dx, int& dy);
    // The title of the game id (as the launch table shows it), for every class that keeps it.
    virtual std::string GetName() const;
    virtual void OnLButtonDown(int flags, int x, int y);
    virtual void OnLButtonUp(int flags, int x, int y);
    virtual void OnMouseMove(int flags, int x, int y);
    virtual void OnLButtonDblClk(int flags, int x, int y);
    virtual void SaveState(SnapshotWriter& out);
    virtual bool LoadState(SnapshotReader& in);
    virtual void Undo() {}
    virtual double DifficultyFactor() { return 1.0; }
    virtual int TimePenalty(int seconds) { return -(seconds / 10); }
    virtual double WinBonusFactor();
    virtual bool IsWon() = 0;
    virtual bool HandleInput();
    virtual bool IsMenuOpen();
    virtual bool HandleCommand();

    // Ends a drag that will see no release (focus lost, Esc or F12, a menu command or pause while
    // the button is down): the held cards go back to their pile, the move's snapshot is dropped
    // and the cursor is set free. Does nothing when nothing is held.
    void CancelDrag();

    // Hit lists.
    DragSource* AddDragSource(int x, int y, const Card* runCards, int count);
    DropTarget* AddDropTarget(int x, int y, int left, int top, int right, int bottom, int kind);
    void ClearDragSources();
    void ClearDropTargets();
    void RemoveDragSource(const DragSource* record);
    void RemoveDropTarget(const DropTarget* record);
    DragSource* DragSourceAt(int x, int y);
    DropTarget* DropTargetAt(int x, int y);
    DropTarget* FindDropTarget(DragSource* heldRun, int kind);
    static int CountRank(const Card* runCards, int rank, int n);
    size_t DragSourceCount() const { return dragSources.size(); }
    size_t DropTargetCount() const { return dropTargets.size(); }
    const DragSource* DragSourceByIndex(size_t i) const;
    const DropTarget* DropTargetByIndex(size_t i) const;

    // Animations. backIndex below 0 flies the card's face, else that card back.
    void SlideCard(int fromX, int fromY, int toX, int toY, Card card, int buffer, bool leaveDrawn,
                   bool fast, int backIndex);
    void SlideRun(int fromX, int fromY, int toX, int toY, int count, const Card* runCards,
                  int buffer, bool leaveDrawn, bool fast);

    // Score, clock and the end of a game.
    void DrawScorePanel(int score);
    // A tick of the score timer: an end test that could not decide within the last check walks
    // on first (and ends the deal when it finds no move left), then the panel is refreshed.
    void OnScoreTick();
    int ComputeScore();
    int GetScore();
    bool IsPaused() const { return paused; }
    void Pause();
    void Resume();
    void StartClock(int seconds);
    void StopClock();
    int ElapsedSeconds() const;
    void ShowHighScores(const std::string& gameName, int score);
    void ShowWinLose(bool won);

    // Card slides give each frame a slot of this many milliseconds (2 unless set), skipping
    // frames when presenting takes longer; tests set 0 to slide without waiting.
    static void SetSlideFrameTime(int milliseconds);

    // Menus. The Game popup's six entries, "&Resume" in place of "&Pause" while paused.
    void BuildGameMenu();
    void CopyName(char* destination, size_t size) const;

    // State that the frame, the tests and the menus read.
    int32_t GameId() const { return gameId; }
    int32_t Points() const { return points; }
    bool IsOver() const { return over; }
    bool IsDragging() const { return dragging; }
    bool EndedByUser() const { return endedByUser; }
    bool ClockStarted() const { return clockStarted; }
    int32_t FinalScore() const { return finalScore; }
    int32_t UndoCount() const { return undoStack.Count(); }
    const UndoStack& Undos() const { return undoStack; }
    const Deck& GetDeck() const { return deck; }
    const DragSource& Held() const { return held; }
    const Rect& DragRect() const { return dragRect; }
    const GameMenus* Menus() const { return menus.get(); }

protected:
    // Undo files: a snapshot is collected in memory and written whole.
    SnapshotWriter OpenUndoWrite() const { return SnapshotWriter(); }
    bool CloseUndoWrite(const SnapshotWriter& snapshot);
    std::optional<SnapshotReader> OpenUndoRead();
    void DiscardUndo();

    // ---- The undo pattern every game follows ----
    // Writes one snapshot: the frame, then the class's own fields through writeFields, then the
    // points, the fields a class keeps after them (writeFieldsAfterPoints, when given) and the
    // elapsed seconds. False when it could not be written (the stack did not grow).
    bool TakeSnapshot(const std::function<void(SnapshotWriter&)>& writeFields,
                      const std::function<void(SnapshotWriter&)>& writeFieldsAfterPoints = {});
    // The undo itself: reads the newest snapshot (the frame, the class's fields through readFields
    // into temporaries, the points and seconds, each checked) and, only when all of it is sound,
    // commits the fields (commitFields), sets the points with the undo charge, sets the clock
    // back, runs the game-over check, redraws the table and plays "undo.wav". Nothing happens
    // while paused or over, and a refused snapshot changes nothing. True when it undid a move.
    bool UndoSnapshot(const std::function<bool(SnapshotReader&)>& readFields,
                      const std::function<void()>& commitFields);
    // The same for a record with fields between the points and the seconds.
    bool UndoSnapshot(const std::function<bool(SnapshotReader&)>& readFields,
                      const std::function<bool(SnapshotReader&)>& readFieldsAfterPoints,
                      const std::function<void()>& commitFields);
    // The points an undo adds to the snapshot's: -5 in most games, +5 in those that reward it.
    int32_t undoPointChange = -5;
    // The effect an undo plays; null for the games whose undo is silent.
    const char* undoEffect = "undo.wav";
    // Points and seconds that a sound snapshot can hold; a forged file beyond them is refused.
    static constexpr int32_t kMaxSnapshotPoints = 1'000'000;
    static constexpr int32_t kMaxSnapshotSeconds = 100'000'000;

    // ---- One undo step per player action ----
    // A pick-up takes its snapshot through this: at most one per action, so a double-click move
    // whose frame already took one leaves a single undo step.
    void TakePickUpSnapshot();
    // The picked-up cards went back: their snapshot goes too (nothing when none was taken).
    void DropPickUpSnapshot();
    // The move was made: its snapshot stays as the undo step.
    void KeepPickUpSnapshot() { pickUpSnapshotPending = false; }
    bool PickUpSnapshotPending() const { return pickUpSnapshotPending; }

    // Set by a game-over check whose search walks on at the next check: the score timer's ticks
    // then run the check again until it decides, and only then. A check that a tick runs sees
    // endTestTick set: the search walks on though nothing changed.
    bool endTestUnfinished = false;
    bool endTestTick = false;

    // Sets the over flag from a game-over check; once the final score is recorded the game stays
    // over whatever a later check finds. Answers the flag.
    bool SetOver(bool isOver);

    // ---- Shared operations of several game classes ----
    // The over flag of the games that never look for moves: ended by the player, or won.
    bool CheckWonOrEnded();
    // The over flag of a game-over check that knows whether a move is left and whether the
    // position is won (whatever the flag says now): the deal ends when the player ended it, when
    // it is won, or when no move is left; with "&Auto Game Over" off only the first two end it,
    // so a won deal always ends as won.
    bool SettleOver(bool noMoveLeft, bool positionWon);
    // The over flag of the games whose check asks only whether a move is left: the deal ends when
    // the player ended it or when none is left, but with "&Auto Game Over" off a deal that is stuck
    // ends only once it is won.
    bool SettleStuckOver(bool noMoveLeft);
    // The end of a drop that left cards in the hand: they found no place, so they go back where
    // they came from rather than vanishing and the table is drawn again. Answers whether they
    // did; the drop ends there.
    bool PutBackUnplacedHand(bool handHeld);
    // The empty drop of the games played by clicks, which never start a drag.
    void IgnoreDrop(DragSource* /*heldRun*/, DropTarget* /*target*/) {}
    // Holds the picture still for a moment so that the player sees what is about to go; slides
    // paced at no frame time (tests) skip it.
    static void Linger(int milliseconds);
    // A press on the stock of a stock-and-waste game: turn() while the pack has cards, else
    // recycle() when recycleLeft() says one is left; either is one undo step, taken before it.
    // The game-over check follows.
    void PressStock(const std::function<void()>& turn, const std::function<bool()>& recycleLeft,
                    const std::function<void()>& recycle);
    // The stock's top card lies under the point: the press area of the games whose stock is
    // clicked, which follows the pile's height.
    bool StockTopHolds(Point stock, int x, int y) const;
    // The scoring games are won when the final score enters the game's top-ten table.
    bool IsWonByHighScore();
    static int NoTimePenalty(int /*seconds*/) { return 0; }
    // Input of the games without rule settings: "&Game Settings..." and the rules view do
    // nothing, "&High Scores..." shows the table.
    bool HandleInputNoRules();
    // Input of the games with rule settings: "&Game Settings..." and the rules view run the
    // game's own, "&High Scores..." shows the table.
    bool HandleInputWithRules(const std::function<void()>& runSettings,
                              const std::function<void()>& showRulesView);

    // Reads the newest snapshot: the base frame, then the class's own part through readOwnPart,
    // which reads into temporaries and answers false for anything it refuses. The snapshot must
    // be used up exactly. When anything fails, the base frame is left as it was and false comes
    // back, so the class commits its temporaries only on true.
    bool RestoreSnapshot(const std::function<bool(SnapshotReader&)>& readOwnPart);

    // The standard input step up to the commands: the five toolkit steps and the root panel's
    // input. True when a command was raised (its id is in CommandId).
    bool RunInputSteps();

    // Drawing helpers for the classes.
    // The end of every full redraw: the score panel and the menus over the freshly drawn table,
    // the whole screen presented when asked, then the game-over check. Answers the over flag.
    bool FinishRedraw(bool present);
    // The same end without the game-over check, for the games whose redraw leaves the over flag
    // as it stands.
    void DrawPanelOverTable(bool present);
    // Restores the backdrop over the inclusive rectangle and marks it dirty.
    void RestoreArea(int x1, int y1, int x2, int y2);
    // A fanned pile: its first faceDown cards as the card back, the rest face up, each (dx, dy)
    // from the one before; an empty pile shows the empty-pile outline at `at`.
    void DrawFannedPile(Point at, const Card* cards, int count, int faceDown, int dx, int dy);
    // A pile fanned downwards from `at`, the screen's bottom edge clipping a long one; with
    // present its whole strip down to that edge is restored and marked first.
    void DrawFannedColumn(bool present, Point at, const Card* cards, int count, int faceDown,
                          int dy);

    // Columns that keep a face-down count (their helpers are in framework/FannedColumns.cpp).
    // A press on the top card of an all-face-down column among the first `columns` turns it face
    // up as one undo step, scoring turnPoints; showTurned(column) then draws the column and ends
    // the step. False when the press lies on no such top: then nothing happens.
    bool TurnFaceDownTopAt(int x, int y, int columns, const int32_t* counts, int32_t* faceDown,
                           const std::function<Point(int, int)>& placeOf, int turnPoints,
                           const std::function<void(int)>& showTurned);
    // The flip after a move: every all-face-down column turns the same way, each as its own
    // undo step.
    void TurnEveryFaceDownTop(int columns, const int32_t* counts, int32_t* faceDown, int turnPoints,
                              const std::function<void(int)>& showTurned);
    // Foundations drawn as depth piles of their tops built from baseCard's rank (an empty one as
    // the outline); index -1 draws all. With present their area is restored and marked first.
    void DrawFoundationPiles(bool present, int index, Card baseCard, const Card* tops,
                             const Point* positions, int count);
    // Piles shown as their top card face up (an empty one as the outline), each restored over
    // its card area when present; index -1 draws all. Serves foundations and tableau alike.
    void DrawPileTops(bool present, int index, const Point* positions, int count,
                      const std::function<Card(int)>& topOf);
    // The stock at `at` by the cards left in the pack, with present restored and marked over
    // the area its layers may cover; an empty pack shows the redeal or the spent placeholder.
    void DrawStockPile(bool present, Point at, bool canRedeal = false);
    // The stock of the games that deal the whole pack out: nothing once the pack is empty.
    void DrawDealingStock(bool present, Point at);
    // Restores and marks the area a stock at `at` may cover, whatever the pack's size.
    void RestoreStockArea(Point at);
    int WorkingBuffer() const;
    int CardBack() const;
    void DrawRootPanelControls();
    void MarkDirty(const Rect& rect);
    void PresentDirty();
    void PlayEffect(const char* name);

    // The panel forgets what it drew last; a redraw of the whole table calls it before drawing
    // the panel, since restoring the backdrop has wiped the panel away.
    static void ForgetScorePanel();
    // A whole redraw from the bare backdrop: restores it, lets drawTable draw the game's own piles
    // unpresented, then ends as FinishRedraw does. Answers the over flag.
    bool RedrawWholeTable(bool present, const std::function<void()>& drawTable);
    // The reset that every new deal starts with.
    void ResetDealState();
    // A new deal's table before its cards come: the game's title, then the table drawn and
    // presented, then the game's music.
    void ShowNewTable();

    // A game with rule options offers "&Game Settings..." and its rules view in its menus.
    void AddRuleMenuEntries(const char* rulesViewCaption = "&Rules");
    // Only "&Game Settings...", which such a game's input then takes without any action.
    void AddGameSettingsMenuEntry();
    // Runs a dialog with the clock stopped (unless the player had paused), then presents.
    void RunDialogCommand(const std::function<void()>& runDialog);
    // The in-game rule-settings command: runDialog answers the dialog's result; "&Restart"
    // (result 1) starts a new deal with the new rules, anything else leaves the deal as it was.
    void RunSettingsCommand(const std::function<int32_t()>& runDialog);

    static constexpr int32_t kCribbageSolitaireOneId = 15;
    static constexpr int32_t kPokerSolitaireId = 40;

    int32_t points = 0;
    Deck deck;
    CardList cardList1;
    CardList cardList2;
    GraphicsManager* cardArt = nullptr;
    std::vector<std::unique_ptr<DragSource>> dragSources;
    std::vector<std::unique_ptr<DropTarget>> dropTargets;
    bool dragging = false;
    DragSource held;
    int32_t grabX = 0;
    int32_t grabY = 0;
    UndoStack undoStack;
    // The newest snapshot could not be written, so the stack did not grow: the pop or discard
    // meant for it must take nothing, or it would take the snapshot of the move before.
    bool newestSnapshotMissing = false;
    bool pickUpSnapshotPending = false;
    int32_t snapshotWrites = 0; // attempts, written or not
    std::vector<uint8_t> saveUnder;
    Rect dragRect;
    int64_t clockStart = 0;
    int64_t pauseStart = 0;
    int64_t clockStop = 0;
    bool paused = false;
    int32_t finalScore = kNoFinalScore;
    bool over = false;
    GraphicsManager* graphics = nullptr;
    int32_t gameId = 0;
    bool clockStarted = false;
    bool endedByUser = false;
    // The root panel and the menus; built only when there is a graphics manager to draw them.
    std::unique_ptr<GameMenus> menus;
    int32_t fanDx = 0;
    int32_t fanDy = 0;
    int32_t wasteFanDx = 10;
    int32_t wasteFanDy = 0;

private:
    static constexpr int kPanelLeft = 620;
    static constexpr int kPanelTop = 0;
    static constexpr int kPanelWidth = 130;
    static constexpr int kPanelHeight = 50;
    static constexpr int kPanelCentreX = 685;
    static constexpr int kPanelLabelBaseline = 20;
    static constexpr int kPanelValueBaseline = 35;

    int heldImage = -1; // kit buffer of the held run's picture while a run is dragged
    // The held run's picture floats over the screen, so that a move draws nothing into the
    // working buffer; false where the screen cannot float it, and the run is drawn at each move.
    bool heldFloats = false;

    static int TruncateScore(double value);
    Rect RunRect(int x, int y, int count);
    void SaveRect(std::vector<uint8_t>& block, const Rect& rect);
    void PutRect(const std::vector<uint8_t>& block, const Rect& rect);
    void DrawHeldRun(const Rect& at);
    // The held run drawn once over the colour key, so that each move of the drag copies one
    // picture instead of drawing every card again.
    void BuildHeldImage();
    void FreeHeldImage();
    // Shows the held run at dragRect when it is picked up: floating where it can.
    void ShowHeldRun();
    // Takes the held run's picture off the screen, what lay under it shown again.
    void TakeHeldRunOff();
    void StopFloatingHeldRun();
    void EndDrag();
    void Slide(int fromX, int fromY, int toX, int toY, int count, int buffer, bool leaveDrawn,
               bool fast, const std::function<void(int, int)>& drawImage);
    void RunEndOfGame();
    void ShowNoMovesLeft();
    void EnterHighScore();
    void ChooseAppearance(Appearance kind);
    void PaintScorePanel(const std::string& label, const std::string& value);
    static bool FrameSlotPassed(uint32_t start, int slot);
    static void WaitForFrameSlot(uint32_t start, int slot);
    void TogglePause();
    void EndGameByUser();
    void RunDialogWithClockStopped(const std::function<void()>& runDialog);
    void ChooseMusic();
    bool ToggleOption(GameMenus::Check entry, bool on);
    static int64_t Now();
};
