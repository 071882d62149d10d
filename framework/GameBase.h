#pragma once
// The abstract game: everything the sixty games share. The base owns the mechanics (the pack,
// drag and drop over registered sources and targets, the undo stack, points, the clock, the
// score panel, the in-game commands and the end of a game); a game class adds only its rules,
// layout and drawing through the virtual operations below, whose order is fixed.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/CardList.h"
#include "framework/Deck.h"
#include "framework/GameMenus.h"
#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"
#include "framework/UndoStack.h"
#include "toolkit/Card.h"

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
    virtual std::string GetName() const = 0;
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

    // Reads the newest snapshot: the base frame, then the class's own part through readOwnPart,
    // which reads into temporaries and answers false for anything it refuses. The snapshot must
    // be used up exactly. When anything fails, the base frame is left as it was and false comes
    // back, so the class commits its temporaries only on true.
    bool RestoreSnapshot(const std::function<bool(SnapshotReader&)>& readOwnPart);

    // The standard input step up to the commands: the five toolkit steps and the root panel's
    // input. True when a command was raised (its id is in CommandId).
    bool RunInputSteps();

    // Drawing helpers for the classes.
    int WorkingBuffer() const;
    int CardBack() const;
    void DrawRootPanelControls();
    void MarkDirty(const Rect& rect);
    void PresentDirty();
    void PlayEffect(const char* name);

    // The panel forgets what it drew last; a redraw of the whole table calls it before drawing
    // the panel, since restoring the backdrop has wiped the panel away.
    static void ForgetScorePanel();
    // The reset that every new deal starts with.
    void ResetDealState();

    // A game with rule options offers "&Game Settings..." and its rules view in its menus.
    void AddRuleMenuEntries();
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

    Rect RunRect(int x, int y, int count);
    void SaveRect(std::vector<uint8_t>& block, const Rect& rect);
    void PutRect(const std::vector<uint8_t>& block, const Rect& rect);
    void DrawHeldRun(const Rect& at);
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
