/*
 * Exercises GameBase through a one-card game on a headless platform: mouse handlers, commands,
 * score and clock, undo snapshots and hit lists. OneCardGame overrides the hooks the base calls,
 * counts several of those calls, and lets a test steer the answers through fields such as accepts,
 * blocked and won. A press leads to PickUp, which saves a snapshot; the release ends in Drop,
 * which keeps it, or in CancelMove, which discards it. CheckGameOver sets over and rebuilds the
 * hit lists, so a change to blocked shows only after it runs. The fixture installs the fake clock
 * and the undo folder before it creates the game.
 */
#include "framework/GameBase.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryKey.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/HeadlessPlatform.h"
#include "platform/window/Message.h"
#include "platform/window/Mouse.h"
#include "settings/Preferences.h"
#include "settings/RegistryRoutines.h"
#include "tests/support/TempFolder.h"
#include "toolkit/InputSteps.h"

namespace {

// The time the fixture's clock reports, in seconds. Tests move it forward by hand and it is not
// put back between them, so they must rely on differences, not on its absolute value.
int64_t fakeNow = 1766120000;

// A game of one card: it lies at (100, 100) and may be dropped on (300, 100) when the test allows.
class OneCardGame : public GameBase {
public:
    explicit OneCardGame(int32_t id = 31) : GameBase(nullptr, id) {}

    // cardAt has to be set before CheckGameOver, which registers the drag source at the place
    // cardAt names. The check's answer is ignored here; it is called to fill the hit lists.
    void NewGame(bool) override {
        ResetDealState();
        fanDx = 0;
        fanDy = 15;
        cardAt = 0;
        CheckGameOver();
        StartClock(0);
    }
    bool Redraw(bool) override {
        ++redraws;
        return CheckGameOver();
    }
    // Ignores which target was hit, since there is one place to go. The snapshot PickUp saved
    // stays on the stack, so the finished move can be undone.
    void Drop(DragSource*, DropTarget*) override {
        cardAt = 1;
        inHand = false;
        ++drops;
    }
    // Saves the undo step before the card counts as held. CancelMove takes that step off again, so
    // a pick-up followed by a cancel leaves the undo count as it was.
    void PickUp(DragSource*) override {
        SaveUndo();
        inHand = true;
        ++pickUps;
    }
    void CancelMove() override {
        DiscardUndo();
        inHand = false;
        ++cancels;
    }
    bool CanDrop(DragSource*, DropTarget*) override { return accepts; }
    // The lists are cleared even when nothing is registered afterwards, so a paused or finished
    // game offers no drag source and no drop target.
    bool CheckGameOver() override {
        over = endedByUser || blocked;
        ClearHitLists();
        if (!over && !paused) {
            const Card card(0, 5);
            AddDragSource(cardAt == 0 ? 100 : 300, 100, &card, 1);
            // The target's own place comes first, then its rectangle, 52 wide and 82 high with
            // right and bottom excluded, and last its kind. Kind 1 is what a double click looks
            // for.
            AddDropTarget(300, 100, 300, 100, 352, 182, 1);
        }
        return over;
    }
    void SaveUndo() override {
        // No step is saved while paused or over, so an undo cannot lead back into such a state.
        if (paused || over) {
            return;
        }
        SnapshotWriter out = OpenUndoWrite();
        SaveState(out);
        // Written after the base's own state; a reader would have to take the values in the same
        // order.
        out.WriteInt32(cardAt);
        CloseUndoWrite(out);
    }
    std::string GetName() const override { return "One Card"; }
    double DifficultyFactor() override { return factor; }
    bool IsWon() override { return won; }

    void SetPoints(int n) { points = n; }
    using GameBase::DiscardUndo;
    using GameBase::PressStock;
    using GameBase::PutBackUnplacedHand;
    using GameBase::ShowNewTable;
    Deck& Pack() { return deck; }
    using GameBase::RedrawWholeTable;
    using GameBase::SettleStuckOver;
    void SetEndedByUser(bool ended) { endedByUser = ended; }

    int cardAt = 0;
    bool inHand = false;
    bool accepts = true;
    // Stands for a table without moves: the next CheckGameOver call ends the game while it is set.
    bool blocked = false;
    bool won = false;
    double factor = 1.0;
    int drops = 0;
    int pickUps = 0;
    int cancels = 0;
    int redraws = 0;
};

class GameBaseTest : public testing::Test {
protected:
    void SetUp() override {
        UndoStack::SetDefaultFolder(folder.Path());
        SetSecondsClock([] { return fakeNow; });
        GameBase::SetSlideFrameTime(0);
        game = std::make_unique<OneCardGame>();
        game->NewGame(false);
    }
    // The game goes first, while the undo folder and the fake clock it was created with are still
    // in place. Empty arguments then drop both settings, so no later test reads this fixture's
    // folder or time.
    void TearDown() override {
        game.reset();
        SetSecondsClock({});
        UndoStack::SetDefaultFolder({});
    }

    HeadlessPlatform platform; // modal loops end when its empty script has run out
    TempFolder folder;
    std::unique_ptr<OneCardGame> game;
};

// ---- Score -------------------------------------------------------------------------------------

struct ScoreCase {
    int points;
    int seconds;
    double factor;
    bool won;
    int score;
};

// One point is lost per full ten seconds, the rest is multiplied by the factor and truncated, and
// a win multiplies that by 1.5 and truncates again. The last row shows why the two truncations
// must stay apart: -3 x 1.25 = -3.75 -> -3, then -4.5 -> -4, while a single truncation at the end
// would turn -5.625 into -5.
const ScoreCase kScores[] = {
    {100, 125, 0.95, true, 124},  // (100 - 12) x 0.95 = 83.6 -> 83; x 1.5 = 124.5 -> 124
    {-20, 125, 0.95, false, -30}, // truncated toward zero
    {40, 0, 1.0, true, 60},       {0, 9, 1.0, false, 0},   {0, 10, 1.0, false, -1},
    {7, 19, 1.0, false, 6},       {-3, 0, 1.25, true, -4},
};

TEST_F(GameBaseTest, ScoreFormula) {
    for (const ScoreCase& c : kScores) {
        SCOPED_TRACE(testing::Message() << c.points << " points, " << c.seconds << " s, factor "
                                        << c.factor << (c.won ? ", won" : ""));
        // Restarts the clock at zero, so the seconds added to fakeNow below are exactly the
        // elapsed time of this row.
        game->NewGame(true);
        game->SetPoints(c.points);
        game->factor = c.factor;
        game->won = c.won;
        // A won row is scored as a finished game: blocked makes CheckGameOver set over, and the
        // clock is stopped before the score is read.
        game->blocked = c.won;
        fakeNow += c.seconds;
        if (c.won) {
            game->CheckGameOver();
            game->StopClock();
        }
        EXPECT_EQ(game->ComputeScore(), c.score);
        // Cleared before the next row, because NewGame runs CheckGameOver and would otherwise
        // start the deal as already over.
        game->blocked = false;
        game->won = false;
    }
}

// Twelve seconds run before the pause and five after it, 17 in all; the 58 seconds between 12 and
// 70 are left out.
TEST_F(GameBaseTest, PausedTimeDoesNotCount) {
    const int64_t start = fakeNow;
    game->StartClock(0);
    fakeNow = start + 12;
    game->Pause();
    fakeNow = start + 70;
    game->Resume();
    fakeNow = start + 75;
    EXPECT_EQ(game->ElapsedSeconds(), 17);
    game->StartClock(40); // an undo puts the clock back to its snapshot's time
    EXPECT_EQ(game->ElapsedSeconds(), 40);
}

TEST_F(GameBaseTest, TheClockFreezesOnceTheGameIsOver) {
    game->StartClock(0);
    fakeNow += 30;
    game->blocked = true;
    game->CheckGameOver();
    // Called for its effect: on a finished game it settles the final score, which until then may
    // be kNoFinalScore.
    game->GetScore();
    EXPECT_NE(game->FinalScore(), GameBase::kNoFinalScore);
    const int frozen = game->ElapsedSeconds();
    // If these 100 seconds still counted, they would cost ten more points, so a later score would
    // differ from the stored one.
    fakeNow += 100;
    EXPECT_EQ(game->ElapsedSeconds(), frozen);
    const int finalScore = game->FinalScore();
    game->GetScore(); // the end of the game runs once
    EXPECT_EQ(game->FinalScore(), finalScore);
}

// ---- Hit lists ---------------------------------------------------------------------------------

TEST_F(GameBaseTest, LookupsTakeTheFirstRegisteredRecordAndRespectEdges) {
    // Drops the card NewGame registered, so that the counts and lookups below see only the records
    // added here.
    game->ClearHitLists();
    const Card run[2] = {Card(0, 3), Card(1, 2)};
    // The two sources overlap at (25, 25), where the earlier one wins. A source is 50 pixels wide
    // for a hit: x = 59 still meets the first and x = 60 does not. (65, 95) lies 55 to the right
    // of the first one's left edge but 45 from the second's, so it finds the second.
    DragSource* first = game->AddDragSource(10, 10, run, 2);
    DragSource* second = game->AddDragSource(20, 20, run, 1);
    EXPECT_EQ(game->DragSourceAt(25, 25), first);
    EXPECT_EQ(game->DragSourceAt(10 + 49, 10 + 80), first);
    EXPECT_EQ(game->DragSourceAt(10 + 50, 15), nullptr);
    EXPECT_EQ(game->DragSourceAt(65, 95), second);
    // A count out of range must be refused before cards are copied: run has two elements, and
    // reading 14 would go past its end.
    EXPECT_EQ(game->AddDragSource(0, 0, run, 14), nullptr);
    EXPECT_EQ(game->AddDragSource(0, 0, run, 0), nullptr);

    // A drag source is removed by identity, not by content: an equal copy at another address
    // removes nothing. The pointer to the second record must also still hold after the first is
    // gone.
    DragSource copy = *first;
    game->RemoveDragSource(&copy);
    EXPECT_EQ(game->DragSourceCount(), 2u);
    game->RemoveDragSource(first);
    EXPECT_EQ(game->DragSourceAt(25, 25), second);

    DropTarget* target = game->AddDropTarget(5, 5, 100, 100, 152, 182, 2);
    EXPECT_EQ(game->DropTargetAt(100, 100), target);
    EXPECT_EQ(game->DropTargetAt(151, 181), target);
    EXPECT_EQ(game->DropTargetAt(152, 150), nullptr);
    EXPECT_EQ(game->DropTargetAt(120, 182), nullptr);
    // Unlike a drag source, a drop target is matched by its place alone: (5, 5) agrees while the
    // rectangle and the kind are all zero.
    DropTarget sameSpot{5, 5, 0, 0, 0, 0, 0};
    game->RemoveDropTarget(&sameSpot);
    EXPECT_EQ(game->DropTargetCount(), 0u);
}

// Kind 0 matches any kind and so yields the first record registered; kind 1 skips the kind 2
// record before it. CanDrop must agree as well, so with accepts off there is no match.
TEST_F(GameBaseTest, FindDropTargetFiltersByKind) {
    game->ClearHitLists();
    const Card card(0, 5);
    DragSource run;
    run.cards[0] = card;
    run.count = 1;
    game->AddDropTarget(1, 1, 0, 0, 10, 10, 2);
    DropTarget* home = game->AddDropTarget(2, 2, 20, 20, 30, 30, 1);
    EXPECT_EQ(game->FindDropTarget(&run, 1), home);
    EXPECT_EQ(game->FindDropTarget(&run, 0), game->DropTargetByIndex(0));
    game->accepts = false;
    EXPECT_EQ(game->FindDropTarget(&run, 1), nullptr);
}

// The last argument is how many cards to look at, counted from the first. Four cover the whole
// array, where one card has another rank; a negative number reads nothing and gives 0.
TEST_F(GameBaseTest, CountRank) {
    const Card cards[] = {Card(0, 3), Card(1, 3), Card(2, 4), Card(3, 3)};
    EXPECT_EQ(GameBase::CountRank(cards, 3, 4), 3);
    EXPECT_EQ(GameBase::CountRank(cards, 3, 2), 2);
    EXPECT_EQ(GameBase::CountRank(cards, 3, -1), 0);
}

// ---- Drags -------------------------------------------------------------------------------------

TEST_F(GameBaseTest, AcceptedDropMovesRefusedDropCancelsAndPopsTheSnapshot) {
    game->OnLButtonDown(MK_LBUTTON, 110, 110);
    EXPECT_TRUE(game->IsDragging());
    EXPECT_EQ(game->UndoCount(), 1);
    // The pointer may go only where the grabbed card stays whole on the screen.
    WindowRect clip;
    ASSERT_TRUE(GetClipCursor(&clip));
    // The grab is 10 pixels into the card, so the pointer's x stays from 10 to 757. At 757 the
    // card's left edge is at 747 and its right edge at 799, the last column of the 800 wide
    // screen.
    EXPECT_EQ(clip, (WindowRect{10, 10, 10 - 52 + 800, 10 - 82 + 600}));
    game->OnMouseMove(MK_LBUTTON, 310, 110);
    game->OnLButtonUp(0, 310, 110);
    EXPECT_FALSE(game->IsDragging());
    EXPECT_FALSE(GetClipCursor(&clip));
    EXPECT_EQ(game->cardAt, 1);
    EXPECT_EQ(game->drops, 1);
    EXPECT_EQ(game->UndoCount(), 1);

    game->accepts = false;
    // The press finds the card at its new place, so the hit lists must have been rebuilt after the
    // drop. It pushes a second snapshot, which the refused release takes off again.
    game->OnLButtonDown(MK_LBUTTON, 310, 110);
    game->OnLButtonUp(0, 500, 400);
    EXPECT_EQ(game->cancels, 1);
    EXPECT_EQ(game->UndoCount(), 1);
    EXPECT_FALSE(game->inHand);
}

// A snapshot that cannot be written leaves the stack as it was, and the refused drop that
// follows takes nothing off it: the move before can still be undone.
TEST_F(GameBaseTest, AFailedSnapshotLeavesTheStackAndTheMoveBeforeIntact) {
    game->OnLButtonDown(MK_LBUTTON, 110, 110);
    game->OnLButtonUp(0, 310, 110);
    ASSERT_EQ(game->UndoCount(), 1);
    // Something in the way of the next file's name makes its write fail.
    std::filesystem::create_directories(folder.Path() / "UNDO2.DAT" / "blocked");
    game->accepts = false;
    game->OnLButtonDown(MK_LBUTTON, 310, 110);
    EXPECT_EQ(game->UndoCount(), 1);
    // CancelMove calls DiscardUndo whether or not the pick-up's snapshot was written, so the
    // discard itself must notice that nothing was pushed and spare the earlier step.
    game->OnLButtonUp(0, 500, 400);
    EXPECT_EQ(game->cancels, 1);
    EXPECT_EQ(game->UndoCount(), 1);
}

TEST_F(GameBaseTest, MovesThatWouldPushTheImageOffScreenAreIgnored) {
    game->OnLButtonDown(MK_LBUTTON, 110, 110); // grabbed 10 pixels into the card
    // The pointer is at 757, which puts the image's left edge at 747. A move one pixel further is
    // dropped as a whole, not clamped, and the image keeps its last valid place.
    game->OnMouseMove(MK_LBUTTON, 800 - 52 + 9, 300);
    EXPECT_EQ(game->DragRect().left, 800 - 53);
    EXPECT_EQ(game->DragRect().right, 799);
    game->OnMouseMove(MK_LBUTTON, 800 - 52 + 10, 300); // its right edge would be 800
    EXPECT_EQ(game->DragRect().left, 800 - 53);
    game->OnMouseMove(MK_LBUTTON, 9, 300); // its left edge would be -1
    EXPECT_EQ(game->DragRect().left, 800 - 53);
    game->OnLButtonUp(0, 10, 10);
    EXPECT_EQ(game->cancels, 1);
}

// The cancels count must be exactly 1: a path that forgot the held card would leave 0, and one
// that put it back twice would pop an undo step too many. The second press is aimed at (5, 5),
// where no card lies, so it cannot start a new drag.
TEST_F(GameBaseTest, EveryEndOfADragWithoutReleasePutsTheCardBack) {
    struct Path {
        const char* name;
        void (*end)(OneCardGame&);
    };
    const Path paths[] = {
        {"cancel call", [](OneCardGame& g) { g.CancelDrag(); }},
        {"second press", [](OneCardGame& g) { g.OnLButtonDown(MK_LBUTTON, 5, 5); }},
        {"pause command",
         [](OneCardGame& g) {
             CommandId = kCommandPause;
             g.HandleCommand();
         }},
        {"new game command",
         [](OneCardGame& g) {
             CommandId = kCommandNewGame;
             g.HandleCommand();
         }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        OneCardGame local;
        local.NewGame(false);
        local.OnLButtonDown(MK_LBUTTON, 110, 110);
        ASSERT_TRUE(local.inHand);
        // The pointer's confinement must exist before the path runs, or its absence afterwards
        // would prove nothing.
        WindowRect clip;
        ASSERT_TRUE(GetClipCursor(&clip));
        path.end(local);
        EXPECT_FALSE(GetClipCursor(&clip));
        EXPECT_FALSE(local.inHand);
        EXPECT_FALSE(local.IsDragging());
        EXPECT_EQ(local.UndoCount(), 0);
        EXPECT_EQ(local.cancels, 1);
    }
}

TEST_F(GameBaseTest, MouseIsIgnoredWhilePausedOrOver) {
    game->Pause();
    game->OnLButtonDown(MK_LBUTTON, 110, 110);
    EXPECT_FALSE(game->IsDragging());
    game->OnLButtonDblClk(MK_LBUTTON, 110, 110);
    EXPECT_EQ(game->drops, 0);
    game->Resume();
    game->blocked = true;
    game->CheckGameOver();
    game->OnLButtonDown(MK_LBUTTON, 110, 110);
    EXPECT_FALSE(game->IsDragging());
}

// The card goes to the fixture's one target, registered with kind 1, without a mouse move or
// release.
TEST_F(GameBaseTest, DoubleClickSendsTheRunToAKindOneTarget) {
    game->OnLButtonDblClk(MK_LBUTTON, 110, 110);
    EXPECT_EQ(game->cardAt, 1);
    EXPECT_EQ(game->pickUps, 1);
    EXPECT_EQ(game->UndoCount(), 2); // the base's step and the pick-up's own
}

// ---- Whole-table redraw ------------------------------------------------------------------------

struct RedrawCase {
    bool present;
    bool blocked;
};

// The table is drawn once, inside the redraw, and the answer is the game-over check's, which also
// rebuilds the hit lists the redraw found cleared.
TEST_F(GameBaseTest, AWholeTableRedrawDrawsTheTableOnceAndAnswersTheGameOverCheck) {
    const RedrawCase cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const RedrawCase& c : cases) {
        // Sets the flag only; over keeps the answer of the last check until the redraw runs a new
        // one.
        game->blocked = c.blocked;
        game->ClearHitLists();
        int drawn = 0;
        const bool over = game->RedrawWholeTable(c.present, [&drawn] { ++drawn; });
        EXPECT_EQ(drawn, 1) << c.present << c.blocked;
        EXPECT_EQ(over, c.blocked) << c.present;
        EXPECT_EQ(game->IsOver(), c.blocked) << c.present;
        EXPECT_EQ(game->DragSourceCount(), c.blocked ? 0u : 1u) << c.present;
    }
}

// ---- Commands ----------------------------------------------------------------------------------

TEST_F(GameBaseTest, PauseCommandTogglesAndIgnoresUndo) {
    CommandId = kCommandPause;
    EXPECT_TRUE(game->HandleCommand());
    EXPECT_TRUE(game->IsPaused());
    game->SaveUndo();
    EXPECT_EQ(game->UndoCount(), 0);
    // CommandId still holds the pause command, so the same call now resumes.
    EXPECT_TRUE(game->HandleCommand());
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(game->DragSourceCount(), 1u); // the hit lists are back after resuming
    // A command the frame does not know is answered with false, which tells the caller it was not
    // handled.
    CommandId = 4711;
    EXPECT_FALSE(game->HandleCommand());
}

TEST_F(GameBaseTest, EndGameEndsAtOnceAndOnlyOnce) {
    CommandId = kCommandEndGame;
    EXPECT_TRUE(game->HandleCommand());
    EXPECT_TRUE(game->IsOver());
    EXPECT_TRUE(game->EndedByUser());
    const int32_t finalScore = game->FinalScore();
    EXPECT_NE(finalScore, GameBase::kNoFinalScore);
    // Fifty seconds would cost five points if the score were worked out again. The repeated
    // command still counts as handled.
    fakeNow += 50;
    EXPECT_TRUE(game->HandleCommand());
    EXPECT_EQ(game->FinalScore(), finalScore);
}

TEST_F(GameBaseTest, OptionTogglesFlipTheirSettingAndStoreTheNewState) {
    Registry::UseFile(folder.Path() / "settings.sqlite");
    const int32_t player = PlayerNumber;
    // The player number picks the settings key, so it must agree with the path the lambda below
    // reads.
    PlayerNumber = 20;
    auto stored = [](const char* name) {
        const RegistryKey key = RegistryKey::OpenForReading(SettingsPath("Preferences\\20"));
        // The fallback 7 is neither 0 nor 1, so a value that was never stored cannot pass for
        // either state.
        return RegGetDword(key, name, 7);
    };
    const int32_t sound = SoundEffectsOn;
    CommandId = kCommandSfx;
    game->HandleCommand();
    EXPECT_EQ(SoundEffectsOn, sound == 0 ? 1 : 0);
    EXPECT_EQ(stored("SoundEnabled"), uint32_t(SoundEffectsOn));
    game->HandleCommand();
    EXPECT_EQ(SoundEffectsOn, sound);
    EXPECT_EQ(stored("SoundEnabled"), uint32_t(sound));
    const int32_t autoOver = AutoGameOverOn;
    CommandId = kCommandAutoGameOver;
    game->HandleCommand();
    EXPECT_EQ(AutoGameOverOn, autoOver == 0 ? 1 : 0);
    EXPECT_EQ(stored("AutoGameOver"), uint32_t(AutoGameOverOn));
    // These settings are globals shared by the whole test program, so they go back to what they
    // were.
    AutoGameOverOn = autoOver;
    PlayerNumber = player;
    Registry::UseFile(folder.Path() / "unused.sqlite");
}

// Snapshots are numbered from 1, one file each. The game's destruction removes them; the later
// reset in TearDown then finds an empty pointer and does nothing.
TEST_F(GameBaseTest, LeavingAGameRemovesItsUndoFiles) {
    game->SaveUndo();
    game->SaveUndo();
    ASSERT_TRUE(std::filesystem::exists(folder.Path() / "UNDO2.DAT"));
    game.reset();
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "UNDO1.DAT"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "UNDO2.DAT"));
}

TEST_F(GameBaseTest, AStuckDealEndsOnlyOnceWonWhileAutoGameOverIsOff) {
    struct Case {
        const char* what;
        bool endedByUser, noMoveLeft, autoGameOver, won;
        bool over;
    };
    // A deal is over when the player ended it, or when no move is left and either auto game over
    // is on or the deal is won. Being won is not enough while moves remain, as the second row
    // shows.
    const Case cases[] = {
        {"moves left", false, false, true, false, false},
        {"moves left in a won position", false, false, true, true, false},
        {"stuck", false, true, true, false, true},
        {"stuck, auto game over off", false, true, false, false, false},
        {"stuck and won, auto game over off", false, true, false, true, true},
        {"ended by the player", true, false, false, false, true},
    };
    const int32_t autoOver = AutoGameOverOn;
    for (const Case& c : cases) {
        game->NewGame(true);
        game->won = c.won;
        game->SetEndedByUser(c.endedByUser);
        AutoGameOverOn = c.autoGameOver ? 1 : 0;
        EXPECT_EQ(game->SettleStuckOver(c.noMoveLeft), c.over) << c.what;
        EXPECT_EQ(game->IsOver(), c.over) << c.what;
    }
    AutoGameOverOn = autoOver;
}

// The fixture's NewGame does not call Redraw, so the count starts at zero and the single redraw is
// ShowNewTable's own.
TEST_F(GameBaseTest, ANewTableIsDrawnOnceBeforeTheCardsCome) {
    game->ShowNewTable();
    EXPECT_EQ(game->redraws, 1);
    EXPECT_FALSE(game->IsOver());
}

// The argument alone decides: nothing is held here, yet true leads to one CancelMove and one
// redraw. That CancelMove discards from an empty undo stack, which must do no harm.
TEST_F(GameBaseTest, AnUnplacedHandGoesBackAndTheTableIsDrawnAgain) {
    EXPECT_FALSE(game->PutBackUnplacedHand(false));
    EXPECT_EQ(game->cancels, 0);
    EXPECT_EQ(game->redraws, 0);
    EXPECT_TRUE(game->PutBackUnplacedHand(true));
    EXPECT_EQ(game->cancels, 1);
    EXPECT_EQ(game->redraws, 1);
}

TEST_F(GameBaseTest, AStockPressTurnsOrRecyclesAsOneUndoStepEach) {
    struct Case {
        const char* what;
        bool packHasCards, recycleLeft;
        int turns, recycles, asked, undoSteps;
    };
    const Case cases[] = {
        {"cards in the pack", true, true, 1, 0, 0, 1},
        {"a spent pack with a recycle left", false, true, 0, 1, 1, 1},
        {"a spent pack and no recycle left", false, false, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        game->NewGame(true);
        Deck& pack = game->Pack();
        pack.ShuffleStandardPacks(1);
        // Deals the pack out to the last card for the rows that need a spent one.
        while (!c.packHasCards && pack.Remaining() > 0) {
            pack.NextCard();
        }
        // Only the difference is compared, so steps already on the stack do not matter.
        const int32_t undoBefore = game->UndoCount();
        int turns = 0;
        int recycles = 0;
        int asked = 0;
        // The callbacks are, in order, turning cards, asking whether a recycle is left, and
        // recycling. None of them saves a snapshot, so the undo step counted below comes from
        // PressStock, which must save none when nothing happens.
        game->PressStock([&] { ++turns; },
                         [&] {
                             ++asked;
                             return c.recycleLeft;
                         },
                         [&] { ++recycles; });
        EXPECT_EQ(turns, c.turns) << c.what;
        EXPECT_EQ(recycles, c.recycles) << c.what;
        EXPECT_EQ(asked, c.asked) << c.what << ": the recycle rule is read only for a spent pack";
        EXPECT_EQ(game->UndoCount() - undoBefore, c.undoSteps) << c.what;
    }
}

} // namespace
