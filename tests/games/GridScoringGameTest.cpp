/*
 * Plays Cribbage Solitaire II and Poker Solitaire through mouse messages and checks the table,
 * points, undo steps and final score that come out. Tests of rules the two games share loop over
 * kGames and reach the game through AnyGame, while scoring tests use a Crafted game whose open
 * table lets them lay out a nearly full grid and play the last card. Options go into the registry
 * before the game is made. A move runs from press to release, and the move that fills the grid
 * also runs the scoring and the end of the game before the release returns, which is why the tests
 * can look at the result straight after a click.
 */
#include "games/removal/GridScoringGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>

#include "games/removal/CribbageHand.h"
#include "games/removal/CribbageSolitaireIIGame.h"
#include "games/removal/PokerSolitaireGame.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryKey.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/Message.h"
#include "settings/Preferences.h"
#include "settings/RegistryRoutines.h"
#include "tests/games/RemovalGameFixture.h"
#include "tests/support/CardNames.h"
#include "tests/support/GameFixture.h"
#include "toolkit/InputSteps.h"

namespace {

// These must equal the suit numbers the cards themselves use, because a later test compares
// GetSuit() with S directly.
constexpr int S = 0;
constexpr int H = 1;
constexpr int C = 2;
constexpr int D = 3;

// Exposes the table so that tests can lay out positions of their own; records what the end of
// the game saw.
template <class Game> class Crafted : public Game {
public:
    using Game::Game;
    // Hands out the live table, so a change made through it takes no undo step and costs no
    // points. Tests follow such a change with CheckGameOver() or Redraw() before they play on.
    GridScoringGame::Table& MutableTable() { return this->table; }
    Deck& MutableDeck() { return this->deck; }
    void SetPoints(int n) { this->points = n; }
    // Used as a hook into the end of the game, which asks IsWon() once. The order inside matters:
    // the count and the observer come first, while the finished table is still there, then the
    // drag state is noted, and a new deal may replace the table last. The base game's answer is
    // passed on, and after a new deal it speaks for that deal.
    bool IsWon() override {
        ++endSequences;
        if (atEnd) {
            atEnd();
        }
        draggingAtEnd = this->IsDragging();
        // Imitates a player who asks for another game while the last move is still being handled,
        // so the new deal starts inside the old move's call. The hit lists are emptied first so
        // that nothing of the old table can be picked or dropped on.
        if (playAgainAtEnd) {
            this->ClearHitLists();
            this->NewGame(true);
        }
        return Game::IsWon();
    }
    std::function<void()> atEnd; // looks at the game as the end of the game begins
    int endSequences = 0;
    bool draggingAtEnd = false;
    bool playAgainAtEnd = false;
};

using CraftedCribbage = Crafted<CribbageSolitaireIIGame>;
using CraftedPoker = Crafted<PokerSolitaireGame>;

class GridScoringGameTest : public GameFixture {
protected:
    void SetUp() override {
        UsePrivateStoreAndClock();
        PlayerName = "Tester";
    }

    std::unique_ptr<CraftedCribbage> StartCribbage() {
        return Deal<CraftedCribbage>(CribbageSolitaireIIGame::kGameId);
    }
    std::unique_ptr<CraftedPoker> StartPoker() {
        return Deal<CraftedPoker>(PokerSolitaireGame::kGameId);
    }
    // Writes to the registry and does not touch a game that already exists, so tests call it
    // before they construct or deal one.
    static void SetOption(const char* game, const char* name, uint32_t value) {
        RegSetDword(RegistryKey::Create(SettingsPath(game)), name, value);
    }
    // Stores the numbers without checking them, which lets a test write values outside the
    // permitted ranges.
    static void SetReserves(const char* game, uint32_t piles, uint32_t cards) {
        SetOption(game, "ReservePiles", piles);
        SetOption(game, "CardsPerPile", cards);
    }
};

// Presses and releases on one spot, 10 pixels in from the corner p, so that the point falls inside
// the card or square and not on its edge. The release passes 0 because the button is no longer
// down by then.
void Click(GameBase& game, Point p) {
    game.OnLButtonDown(MK_LBUTTON, p.x + 10, p.y + 10);
    game.OnLButtonUp(0, p.x + 10, p.y + 10);
}

// Both ends are shifted by the same 10 pixels, so the card travels exactly from one corner to the
// other and lands squarely on the target. One mouse move is enough to carry it there.
void Drag(GameBase& game, Point from, Point to) {
    game.OnLButtonDown(MK_LBUTTON, from.x + 10, from.y + 10);
    game.OnMouseMove(MK_LBUTTON, to.x + 10, to.y + 10);
    game.OnLButtonUp(0, to.x + 10, to.y + 10);
}

// ---- Both games --------------------------------------------------------------------------------

struct GameCase {
    int32_t id;
    const char* key;
    int squares;
    size_t snapshotBytes; // the frame, the game's part, points and seconds, the trailer
    bool nextToPlaced;
};

// The sizes add up from fixed parts: 16 squares at 8 bytes make 128, 25 make 200, and three piles
// of five places make 120 whatever the options say. The 12 bytes are the three pile counts and the
// next 8 are points and seconds. The whole file is 1260 bytes for cribbage and 1368 for poker.
const GameCase kGames[] = {
    {CribbageSolitaireIIGame::kGameId, CribbageSolitaireIIGame::kOptionsKey, 16,
     960 + (8 + 128 + 8 + 120 + 12 + 8) + 16, true},
    {PokerSolitaireGame::kGameId, PokerSolitaireGame::kOptionsKey, 25,
     960 + (8 + 200 + 44 + 120 + 12 + 8) + 16, false},
};

// The game of the id, with its table open to the test.
class AnyGame {
public:
    // Passes a null graphics pointer, so these games run without a screen. Any id other than Poker
    // Solitaire's makes the cribbage game, and exactly one of the two pointers is set from then
    // on.
    explicit AnyGame(int32_t id) {
        if (id == PokerSolitaireGame::kGameId) {
            poker = std::make_unique<CraftedPoker>(nullptr, id);
        } else {
            cribbage = std::make_unique<CraftedCribbage>(nullptr, id);
        }
    }
    // The cast gives both branches a common type, since the two Crafted classes are unrelated
    // apart from their base. The wrapper keeps ownership, so the pointer must not outlive it.
    GridScoringGame* operator->() const {
        return poker ? static_cast<GridScoringGame*>(poker.get()) : cribbage.get();
    }
    GridScoringGame& operator*() const { return *operator->(); }
    // SetPoints belongs to the Crafted classes and not to GridScoringGame, so it cannot be reached
    // through the arrow. Tests call it on the wrapper itself, as game.SetPoints(0).
    void SetPoints(int n) {
        if (poker) {
            poker->SetPoints(n);
        } else {
            cribbage->SetPoints(n);
        }
    }

private:
    std::unique_ptr<CraftedPoker> poker;
    std::unique_ptr<CraftedCribbage> cribbage;
};

AnyGame Make(int32_t id) {
    return AnyGame(id);
}

TEST_F(GridScoringGameTest, EachGameDealsOneTurnedCardAndAnEmptyGrid) {
    SCOPED_TRACE(testing::Message() << "deal clock " << kDealClock);
    for (const GameCase& c : kGames) {
        SCOPED_TRACE(c.key);
        SetReserves(c.key, 2, 1);
        auto game = Make(c.id);
        game->NewGame(false);
        EXPECT_EQ(game->Squares(), c.squares);
        // A default Card() stands for no card. One card of the 52 is turned, which leaves 51 in
        // the deck and no square filled.
        EXPECT_NE(game->GetTable().currentCard, Card());
        EXPECT_EQ(game->GetDeck().Remaining(), 51);
        EXPECT_TRUE(std::all_of(game->GetTable().grid, game->GetTable().grid + c.squares,
                                [](Card x) { return x == Card(); }));
        // The turned card counts as picked from the moment of the deal, so a plain click on a
        // square can place it without a click on the card first.
        EXPECT_EQ(game->PickedFrom(), GridScoringGame::kFromCurrent);
        // The turned card is the one drag source; every square and both piles take a drop.
        EXPECT_EQ(game->DragSourceCount(), 1u);
        // With two piles this is 16 + 2 = 18 targets for cribbage and 25 + 2 = 27 for poker.
        EXPECT_EQ(game->DropTargetCount(), static_cast<size_t>(c.squares + 2));
        EXPECT_FALSE(game->IsOver());
    }
}

TEST_F(GridScoringGameTest, StoredOptionsOutsideWhatTheDialogOffersActAsDefaults) {
    // The values sit on both sides of the limits: 3 piles and 5 cards are accepted, 4 and 6 fall
    // back to 0 piles and 1 card. 0xFFFFFFFF would be -1 as a signed number, so it tests the lower
    // limit as well. A pile size of 0 also becomes 1.
    const struct {
        uint32_t piles;
        uint32_t cards;
        int expectedPiles;
        int expectedCards;
    } cases[] = {
        {3, 5, 3, 5}, {0, 1, 0, 1}, {4, 6, 0, 1}, {0xFFFFFFFF, 0, 0, 1}, {2, 3, 2, 3},
    };
    for (const GameCase& g : kGames) {
        for (const auto& c : cases) {
            SetReserves(g.key, c.piles, c.cards);
            auto game = Make(g.id);
            EXPECT_EQ(game->ReservePiles(), c.expectedPiles) << g.key << " " << c.piles;
            EXPECT_EQ(game->CardsPerPile(), c.expectedCards) << g.key << " " << c.cards;
        }
    }
}

TEST_F(GridScoringGameTest, AClickPlacesTheTurnedCardWithOneUndoStep) {
    for (const GameCase& c : kGames) {
        SCOPED_TRACE(c.key);
        auto game = Make(c.id);
        game->NewGame(false);
        const Card turned = game->GetTable().currentCard;
        // Must be read before the click, because placing a card turns the top of the deck in the
        // same move.
        const Card next = game->GetDeck().PeekCard(0);
        Click(*game, game->SquarePosition(5));
        EXPECT_EQ(game->GetTable().grid[5], turned);
        EXPECT_EQ(game->GetTable().currentCard, next);
        EXPECT_EQ(game->Points(), 0);
        EXPECT_EQ(game->PickedFrom(), GridScoringGame::kNothingHeld);
        EXPECT_EQ(game->UndoCount(), 1);
        // Undo puts the cards back but charges for it: placing cost nothing, so the points go from
        // 0 to -5. The step is used up, which brings the count back to 0.
        game->Undo();
        EXPECT_EQ(game->GetTable().grid[5], Card());
        EXPECT_EQ(game->GetTable().currentCard, turned);
        EXPECT_EQ(game->Points(), -5);
        EXPECT_EQ(game->UndoCount(), 0);
    }
}

TEST_F(GridScoringGameTest, SquaresThatTakeTheSecondCard) {
    // After a card on square 5 (row 1, column 1) of the 4 x 4 grid, only its eight neighbours
    // take the next card in Cribbage Solitaire II; any empty square does in Poker Solitaire.
    const struct {
        int square;
        bool cribbage;
        bool poker;
    } cases[] = {
        {0, true, true},   {1, true, true},   {2, true, true},   {3, false, true},
        {4, true, true},   {6, true, true},   {8, true, true},   {10, true, true},
        {11, false, true}, {12, false, true}, {15, false, true}, {5, false, false},
    };
    for (const auto& c : cases) {
        auto cribbage = StartCribbage();
        Click(*cribbage, cribbage->SquarePosition(5));
        // Noted before the second click, so that the comparison below tells an accepted card from
        // a refused one. On square 5 itself a refusal leaves the first card there, which also
        // differs from this one.
        const Card second = cribbage->GetTable().currentCard;
        Click(*cribbage, cribbage->SquarePosition(c.square));
        EXPECT_EQ(cribbage->GetTable().grid[c.square] == second, c.cribbage)
            << "cribbage square " << c.square;
        auto poker = StartPoker();
        Click(*poker, poker->SquarePosition(5));
        const Card pokerSecond = poker->GetTable().currentCard;
        Click(*poker, poker->SquarePosition(c.square));
        EXPECT_EQ(poker->GetTable().grid[c.square] == pokerSecond, c.poker)
            << "poker square " << c.square;
    }
    // The first card may go on any square, the far corner too.
    auto cribbage = StartCribbage();
    Click(*cribbage, cribbage->SquarePosition(15));
    EXPECT_NE(cribbage->GetTable().grid[15], Card());
}

TEST_F(GridScoringGameTest, ReservePilesCostThreePointsAndHoldWhatTheOptionsAllow) {
    for (const GameCase& c : kGames) {
        SCOPED_TRACE(c.key);
        // Two piles of one card each, so that a single drop fills pile 0 and its refusal of a
        // second card can be tested while pile 1 is still free.
        SetReserves(c.key, 2, 1);
        auto game = Make(c.id);
        game->NewGame(false);
        const Point current = game->GetLayout().current;
        const Card first = game->GetTable().currentCard;
        Drag(*game, current, game->ReservePlace(0, 0));
        EXPECT_EQ(game->GetTable().reserveCount[0], 1);
        EXPECT_EQ(game->GetTable().reserve[0][0], first);
        EXPECT_EQ(game->Points(), -3);
        EXPECT_EQ(game->UndoCount(), 1);
        // The next card is turned at once; pile 0 is full and refuses it.
        const Card second = game->GetTable().currentCard;
        ASSERT_NE(second, Card());
        Drag(*game, current, game->ReservePlace(0, 1));
        EXPECT_EQ(game->GetTable().currentCard, second);
        EXPECT_EQ(game->GetTable().reserveCount[0], 1);
        EXPECT_EQ(game->UndoCount(), 1);
        Drag(*game, current, game->ReservePlace(1, 0));
        EXPECT_EQ(game->GetTable().reserve[1][0], second);
        EXPECT_EQ(game->Points(), -6);
        // Dropped back on its own pile, a reserve card stays where it was at no cost.
        Drag(*game, game->ReservePlace(0, 0), game->ReservePlace(0, 0));
        EXPECT_EQ(game->GetTable().reserveCount[0], 1);
        EXPECT_EQ(game->Points(), -6);
        // The two accepted drops into piles are the steps counted here. Neither the refused drop
        // nor the card returned to its own pile saved a snapshot.
        EXPECT_EQ(game->UndoCount(), 2);
        // Taken back to the grid it costs nothing more, and no new card is turned.
        const Card third = game->GetTable().currentCard;
        Drag(*game, game->ReservePlace(0, 0), game->SquarePosition(0));
        EXPECT_EQ(game->GetTable().grid[0], first);
        EXPECT_EQ(game->GetTable().reserveCount[0], 0);
        EXPECT_EQ(game->GetTable().currentCard, third);
        EXPECT_EQ(game->Points(), -6);
    }
}

TEST_F(GridScoringGameTest, WithoutReservePilesNoPileIsOffered) {
    for (const GameCase& c : kGames) {
        // The stored pile size of 5 is valid but has no effect, since there are no piles for it to
        // apply to.
        SetReserves(c.key, 0, 5);
        auto game = Make(c.id);
        game->NewGame(false);
        EXPECT_EQ(game->DropTargetCount(), static_cast<size_t>(c.squares)) << c.key;
        const Card turned = game->GetTable().currentCard;
        // Aims at the place where pile 0 would lie. The turned card must go back to its place,
        // without an undo step.
        Drag(*game, game->GetLayout().current, game->ReservePlace(0, 0));
        EXPECT_EQ(game->GetTable().currentCard, turned) << c.key;
        EXPECT_EQ(game->UndoCount(), 0) << c.key;
    }
}

TEST_F(GridScoringGameTest, UndoRestoresTheSnapshotByteForByte) {
    for (const GameCase& c : kGames) {
        SCOPED_TRACE(c.key);
        SetReserves(c.key, 1, 2);
        auto game = Make(c.id);
        game->NewGame(false);
        Click(*game, game->SquarePosition(0));
        Drag(*game, game->GetLayout().current, game->ReservePlace(0, 0));
        // The newest file holds the position before the drag: one card on square 0, an empty pile
        // and 0 points. It is read now because the undo below uses the step up.
        const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
        ASSERT_EQ(taken.size(), c.snapshotBytes);
        game->Undo();
        EXPECT_EQ(game->GetTable().reserveCount[0], 0);
        // The charge comes off the points of the snapshot: 0 - 5.
        EXPECT_EQ(game->Points(), -5);
        // Points are part of the snapshot, so the charge of 5 has to be taken out again before a
        // new snapshot can match the first one byte for byte.
        game.SetPoints(0);
        game->SaveUndo();
        EXPECT_EQ(NewestSnapshotFile(*game), taken);
    }
}

TEST_F(GridScoringGameTest, DamagedSnapshotsAreRefused) {
    for (const GameCase& c : kGames) {
        SCOPED_TRACE(c.key);
        SetReserves(c.key, 1, 2);
        auto game = Make(c.id);
        game->NewGame(false);
        Drag(*game, game->GetLayout().current, game->ReservePlace(0, 0));
        // A copy of the table as it stands after the drag, with one card in the pile. A refused
        // undo has to leave exactly this.
        const GridScoringGame::Table after = game->GetTable();
        std::vector<uint8_t> bytes = NewestSnapshotFile(*game);
        // Pile 0's count, just before points and seconds and the trailer.
        bytes[bytes.size() - 16 - 8 - 12] = 6;
        // Writes the changed bytes back under the name of the newest step, with the length
        // unchanged. The count of 6 is more than the five cards a pile can ever hold, so the
        // snapshot cannot be a real position.
        std::ofstream(game->Undos().FileFor(game->UndoCount()), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        game->Undo();
        EXPECT_EQ(std::memcmp(&game->GetTable(), &after, sizeof(after)), 0);
        // The 3 points paid for the reserve pile remain, and the refused undo does not add its own
        // charge of 5, which would have made -8.
        EXPECT_EQ(game->Points(), -3);
    }
}

TEST_F(GridScoringGameTest, EndGameEndsWithoutLineScores) {
    for (const GameCase& c : kGames) {
        auto game = Make(c.id);
        game->NewGame(false);
        Click(*game, game->SquarePosition(0));
        // The command travels in a global, and HandleCommand() takes no argument, so it has to be
        // set just before the call.
        CommandId = kCommandEndGame;
        EXPECT_TRUE(game->HandleCommand()) << c.key;
        EXPECT_TRUE(game->IsOver()) << c.key;
        // One card is on the grid and the game is ended early, so no line is scored and the final
        // score stays at the 0 points reached by play.
        EXPECT_EQ(game->GetTable().lineTotal, 0) << c.key;
        EXPECT_EQ(game->FinalScore(), 0) << c.key;
        EXPECT_EQ(game->DragSourceCount(), 0u) << c.key;
    }
}

TEST_F(GridScoringGameTest, ADealPlayedSquareBySquareEndsScoredWithinItsLastClick) {
    SCOPED_TRACE(testing::Message() << "deal clock " << kDealClock);
    for (const GameCase& c : kGames) {
        SCOPED_TRACE(c.key);
        auto game = Make(c.id);
        game->NewGame(false);
        // In row order every square after the first touches one already filled.
        for (int square = 0; square < c.squares; ++square) {
            // Checked before each click, so a game that ends too early is reported with the square
            // it stopped at instead of failing later on.
            ASSERT_FALSE(game->IsOver()) << "square " << square;
            Click(*game, game->SquarePosition(square));
            ASSERT_NE(game->GetTable().grid[square], Card()) << "square " << square;
        }
        EXPECT_TRUE(game->IsOver());
        int32_t sum = 0;
        // There are as many columns as rows, which gives 8 lines for the 4 x 4 grid and 10 for the
        // 5 x 5 one.
        for (int i = 0; i < 2 * (c.squares == 16 ? 4 : 5); ++i) {
            sum += game->GetTable().lineScores[i];
        }
        EXPECT_EQ(game->GetTable().lineTotal, sum);
        // No pile and no undo was used, so nothing has been charged and the points are the line
        // scores alone.
        EXPECT_EQ(game->Points(), sum);
        EXPECT_EQ(game->FinalScore(), sum);
        // Placing a card is one step, so the count is 16 or 25. The steps are still there at the
        // end, yet the Undo() below must not take any of them back.
        EXPECT_EQ(game->UndoCount(), c.squares);
        // The table is finished: clicks and undo change nothing.
        const GridScoringGame::Table done = game->GetTable();
        game->Undo();
        Click(*game, game->GetLayout().current);
        EXPECT_EQ(std::memcmp(&game->GetTable(), &done, sizeof(done)), 0);
    }
}

// ---- Poker Solitaire ---------------------------------------------------------------------------

// Rows: royal flush, straight flush, full house, flush, nothing; column 0 holds a pair of Nines.
// Square 24, the Three of diamonds, is left for the last move.
const Card kPokerGrid[25] = {
    Of(10, S), Of(11, S), Of(12, S), Of(13, S), Of(1, S),  //
    Of(9, H),  Of(10, H), Of(11, H), Of(12, H), Of(13, H), //
    Of(2, C),  Of(2, D),  Of(2, H),  Of(7, C),  Of(7, D),  //
    Of(3, C),  Of(5, C),  Of(8, C),  Of(9, C),  Of(11, C), //
    Of(9, D),  Of(1, D),  Of(4, S),  Of(6, D),  Of(3, D),  //
};

// Fills the grid up to the last square and makes the last card the turned one, so that one click
// ends the game. For 16 squares, cards 0 to 14 are copied and card 15 waits. The deck is left as
// dealt and may still hold cards that now lie on the grid, so a starter can repeat one of them.
void LayOutAllButTheLastSquare(GridScoringGame::Table& table, const Card* grid, int squares) {
    std::copy(grid, grid + squares - 1, table.grid);
    table.currentCard = grid[squares - 1];
}

TEST_F(GridScoringGameTest, PokerScoresTheTenLinesOfAFullGridByEitherTable) {
    const struct {
        const char* scoring;
        int32_t lines[10];
        int32_t total;
    } cases[] = {
        {"American", {100, 75, 25, 20, 0, 2, 0, 0, 0, 0}, 222},
        {"English", {30, 30, 10, 5, 0, 1, 0, 0, 0, 0}, 76},
        {"american", {30, 30, 10, 5, 0, 1, 0, 0, 0, 0}, 76},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scoring);
        RegSetString(RegistryKey::Create(SettingsPath(PokerSolitaireGame::kOptionsKey)), "Scoring",
                     c.scoring);
        auto game = StartPoker();
        LayOutAllButTheLastSquare(game->MutableTable(), kPokerGrid, 25);
        // Starts from a debt, as if a card had gone to a pile, to show that the line scores are
        // added to the points and do not replace them: 222 - 3 = 219 and 76 - 3 = 73.
        game->SetPoints(-3);
        game->CheckGameOver();
        Click(*game, game->SquarePosition(24));
        EXPECT_TRUE(game->IsOver());
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(game->GetTable().lineScores[i], c.lines[i]) << "line " << i;
        }
        EXPECT_EQ(game->GetTable().lineTotal, c.total);
        EXPECT_EQ(game->Points(), c.total - 3);
        // The end of the game ran within the move, once, after the drag state had ended.
        EXPECT_EQ(game->endSequences, 1);
        EXPECT_FALSE(game->draggingAtEnd);
        EXPECT_EQ(game->FinalScore(), c.total - 3);
    }
}

TEST_F(GridScoringGameTest, AGridFilledFromAReservePileIsScoredToo) {
    SetReserves(PokerSolitaireGame::kOptionsKey, 1, 1);
    auto game = StartPoker();
    GridScoringGame::Table& t = game->MutableTable();
    std::copy(kPokerGrid, kPokerGrid + 24, t.grid);
    t.reserve[0][0] = kPokerGrid[24];
    // The count has to be set along with the card, since the pile is filled by hand here and not
    // by a drop.
    t.reserveCount[0] = 1;
    t.currentCard = Of(5, S); // still waiting when the grid fills
    game->CheckGameOver();
    Drag(*game, game->ReservePlace(0, 0), game->SquarePosition(24));
    EXPECT_TRUE(game->IsOver());
    EXPECT_EQ(game->GetTable().lineTotal, 222);
    // The pile was filled without a drop, so there is no charge of 3 and the points equal the line
    // total.
    EXPECT_EQ(game->Points(), 222);
    EXPECT_EQ(game->endSequences, 1);
    EXPECT_FALSE(game->draggingAtEnd);
    EXPECT_EQ(game->FinalScore(), 222);
}

TEST_F(GridScoringGameTest, PlayAgainInsideTheLastMoveLeavesTheNewDealClean) {
    auto game = StartPoker();
    LayOutAllButTheLastSquare(game->MutableTable(), kPokerGrid, 25);
    game->CheckGameOver();
    // Makes IsWon() deal again in the middle of the drop. When it returns, the rest of the old
    // move still runs and must not write its score or its card into the new deal.
    game->playAgainAtEnd = true;
    Drag(*game, game->GetLayout().current, game->SquarePosition(24));
    EXPECT_EQ(game->endSequences, 1);
    EXPECT_FALSE(game->IsOver());
    EXPECT_EQ(game->GetTable().lineTotal, 0);
    // Square 24 is where the old move dropped its card, so a leftover of that move would show here
    // first.
    EXPECT_EQ(game->GetTable().grid[24], Card());
    EXPECT_EQ(game->FinalScore(), GameBase::kNoFinalScore);
    EXPECT_EQ(game->Points(), 0);
    EXPECT_EQ(game->DragSourceCount(), 1u);
}

// ---- Cribbage Solitaire II ---------------------------------------------------------------------

TEST_F(GridScoringGameTest, CribbageScoresRowsAndColumnsWithTheTurnedStarter) {
    // Rows of fives and tens, so that every line makes fifteens; the last square is a King.
    const Card grid[16] = {
        Of(5, S), Of(10, S), Of(2, S), Of(3, S),  //
        Of(5, H), Of(10, H), Of(2, H), Of(3, H),  //
        Of(5, C), Of(10, C), Of(2, C), Of(3, C),  //
        Of(5, D), Of(10, D), Of(2, D), Of(13, D), //
    };
    auto game = StartCribbage();
    LayOutAllButTheLastSquare(game->MutableTable(), grid, 16);
    game->CheckGameOver();
    // Must be read before the click, because the move that fills the grid takes the starter from
    // the top of the deck.
    const Card starter = game->GetDeck().PeekCard(0);
    Click(*game, game->SquarePosition(15));
    ASSERT_TRUE(game->IsOver());
    EXPECT_EQ(game->GetTable().starter, starter);
    int32_t total = 0;
    for (int i = 0; i < 4; ++i) {
        const int32_t row = CribbageHand::Score(starter, grid[4 * i], grid[4 * i + 1],
                                                grid[4 * i + 2], grid[4 * i + 3]);
        const int32_t column =
            CribbageHand::Score(starter, grid[i], grid[i + 4], grid[i + 8], grid[i + 12]);
        EXPECT_EQ(game->GetTable().lineScores[i], row) << "row " << i;
        EXPECT_EQ(game->GetTable().lineScores[4 + i], column) << "column " << i;
        total += row + column;
    }
    EXPECT_EQ(game->GetTable().lineTotal, total);
    EXPECT_EQ(game->Points(), total);
    EXPECT_EQ(game->FinalScore(), total);
    EXPECT_EQ(game->endSequences, 1);
}

class CribbageScreenTest : public removal_test::RemovalScreenTest {
protected:
    void SetUp() override {
        // The override hides the base version, so it is called by name to keep the base's
        // preparation before the player's name is set.
        RemovalScreenTest::SetUp();
        PlayerName = "Tester";
    }
};

// The starter that every line counts lies face up from the moment it is turned, through the end
// of the game, and stays beside the line scores afterwards.
TEST_F(CribbageScreenTest, TheStarterIsShownOnceTheGridIsFull) {
    constexpr Pixel kFaces = MakePixel(200, 40, 90);
    auto game = std::make_unique<CraftedCribbage>(&graphics, CribbageSolitaireIIGame::kGameId);
    game->NewGame(false);
    // Gives the whole strip of card faces one colour, so a face drawn anywhere can be recognised
    // by counting pixels of that colour, whichever card it is.
    PaintStrip(graphics.faceStrip, 702, 336, kFaces);
    const Point starter = game->GetLayout().starter;
    auto starterPixels = [&] {
        // The right and bottom bounds are counted in, so the area is 52 by 82 pixels, or 4264 when
        // a face covers it completely.
        return PixelsOf(kFaces, starter.x, starter.y, starter.x + 51, starter.y + 81);
    };
    EXPECT_EQ(starterPixels(), 0) << "no starter before the grid is full";
    const Card grid[16] = {
        Of(5, S), Of(10, S), Of(2, S), Of(3, S),  //
        Of(5, H), Of(10, H), Of(2, H), Of(3, H),  //
        Of(5, C), Of(10, C), Of(2, C), Of(3, C),  //
        Of(5, D), Of(10, D), Of(2, D), Of(13, D), //
    };
    LayOutAllButTheLastSquare(game->MutableTable(), grid, 16);
    // The table was changed behind the game's back, so the screen has to be drawn again before the
    // last click.
    game->Redraw(true);
    // No pixel count can be -1, so the value tells a hook that never ran from a starter that was
    // not drawn.
    int shownAtEnd = -1;
    // Holds references to locals of this test, which is sound because it runs inside the click
    // below. Counting there catches a starter that is drawn only after the end has begun.
    game->atEnd = [&] { shownAtEnd = starterPixels(); };
    Click(*game, game->SquarePosition(15));
    ASSERT_TRUE(game->IsOver());
    ASSERT_EQ(game->endSequences, 1);
    EXPECT_EQ(shownAtEnd, 52 * 82) << "as the end of the game begins";
    EXPECT_EQ(starterPixels(), 52 * 82) << "after it";
}

TEST_F(GridScoringGameTest, CribbageColumnOfFourFivesScoresItsPairsAndFifteens) {
    // Column 0 holds the four Fives; with a ten-card as starter that column is worth 28:
    // pairs 12, fifteens 8 (each Five with the starter) and 8 (each three of the four Fives).
    // Row 0 (5, 2, 4, 6 of spades) makes a run of three, 4+5+6 and the flush: 3 + 2 + 4, and a
    // fifteen with the starter, 5+10: 11.
    const Card grid[16] = {
        Of(5, S), Of(2, S), Of(4, S), Of(6, S), //
        Of(5, H), Of(2, H), Of(4, H), Of(6, H), //
        Of(5, C), Of(2, C), Of(4, C), Of(6, C), //
        Of(5, D), Of(2, D), Of(4, D), Of(6, D), //
    };
    auto game = StartCribbage();
    GridScoringGame::Table& t = game->MutableTable();
    LayOutAllButTheLastSquare(t, grid, 16);
    game->CheckGameOver();
    // The starter is to be a ten-card of another suit than spades: turn the pack until one is
    // on top.
    Deck& deck = game->MutableDeck();
    auto fits = [&deck] {
        // A spade would join the four spades of row 0 and raise their flush from 4 to 5, which
        // would make that row 12 instead of 11.
        return deck.PeekCard(0).CountValue() == 10 && deck.PeekCard(0).GetSuit() != S;
    };
    // The limit of 52 ends the loop even if no card fits. One does in any deal: there are twelve
    // ten-cards outside spades, and at most one of them has left the deck as the turned card.
    for (int turned = 0; turned < 52 && !fits(); ++turned) {
        deck.PutBack(deck.NextCard());
    }
    ASSERT_TRUE(fits());
    Click(*game, game->SquarePosition(15));
    ASSERT_EQ(game->GetTable().starter.CountValue(), 10);
    EXPECT_EQ(game->GetTable().lineScores[4], 28);
    EXPECT_EQ(game->GetTable().lineScores[0], 11);
}

} // namespace
