/*
 * Plays Fortress and Chessboard, two variants of one game class told apart by their id, and checks
 * deals, moves, the start rank, the end of the game and undo. Rows build up or down in suit,
 * foundations climb in suit from the start rank, which is the Ace in Fortress and the first
 * foundation card's rank in Chessboard. Positions are built with ClearTable, SetBase,
 * SetFoundation and SetPile, and Settle follows before the end state is read. Moves are then made
 * as drags between spots, and random games compare the end test with the drops.
 */
#include "games/building/FortressGame.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/games/BuildingGameFixture.h"
#include "tests/support/CardNames.h"
#include "toolkit/InputSteps.h"

namespace {

using namespace building_test;
using Fortress = Crafted<FortressGame>;

// SmallPosition gives the move tests one fixed table for either id. Numeric ranks count from Two
// as 0, so 6 is an Eight and 5 a Seven. It is not a whole pack, so checks for 52 cards do not
// apply to it.
class FortressGameTest : public BuildingGameTest {
protected:
    std::unique_ptr<Fortress> StartGame(int32_t id) { return Deal<Fortress>(id); }
    // Row ends: 0 Eight of hearts, 1 Six of hearts, 2 Seven of hearts, 3 Eight of spades,
    // 4 Ace of clubs, 5 King of clubs, 6 Two of diamonds, 7 Ace of diamonds; 8 and 9 empty.
    std::unique_ptr<Fortress> SmallPosition(int32_t id) {
        auto game = StartGame(id);
        game->ClearTable();
        // The last card in the list is the row's end; the Four of spades lies covered beneath the
        // Eight.
        game->SetPile(0, {Card(kSpade, 2), Card(kHeart, 6)});
        game->SetPile(1, {Card(kHeart, 4)});
        game->SetPile(2, {Card(kClub, 2), Card(kHeart, 5)});
        game->SetPile(3, {Card(kSpade, 6)});
        game->SetPile(4, {Card(kClub, kAce)});
        game->SetPile(5, {Card(kClub, kKing)});
        game->SetPile(6, {Card(kDiamond, 0)});
        game->SetPile(7, {Card(kDiamond, kAce)});
        game->Settle();
        return game;
    }
};

// Rules common to both variants are tested by looping over these two ids.
constexpr int32_t kIds[] = {FortressGame::kFortressId, FortressGame::kChessboardId};

TEST_F(FortressGameTest, DealsSixToTheTopRowsAndFiveToTheOthers) {
    for (int32_t id : kIds) {
        auto game = StartGame(id);
        for (int r = 0; r < 10; ++r) {
            // Rows 0 and 5 get six cards and the other eight get five: 2 * 6 + 8 * 5 = 52, which
            // leaves the deck empty.
            EXPECT_EQ(game->PileSize(r), r == 0 || r == 5 ? 6 : 5) << "row " << r;
        }
        for (int f = 0; f < 4; ++f) {
            EXPECT_EQ(game->FoundationTop(f), Card());
        }
        // Both variants begin with the Ace as base card; in Chessboard it stands until the first
        // foundation card replaces it.
        EXPECT_EQ(game->BaseCard(), Card(kDiamond, kAce));
        EXPECT_EQ(game->GetDeck().Remaining(), 0);
        EXPECT_TRUE(HoldsWholePack(CardsInPlay(*game, kAce)));
    }
}

// One drag on the table of SmallPosition, naming rows by the numbers listed there, and whether the
// drop must be accepted.
struct MoveCase {
    const char* name;
    int32_t id;
    int fromRow;
    int toRow; // -1: foundation 0
    bool accepted;
};

// The Ace ranks below the Two in the rows and next to the King, so King and Two may both go onto
// it. The Ace itself is the start rank and goes onto neither; it may move to a foundation instead.
const MoveCase kMoves[] = {
    {"Seven of hearts down onto the Eight", FortressGame::kFortressId, 2, 0, true},
    {"Seven of hearts up onto the Six", FortressGame::kFortressId, 2, 1, true},
    {"Seven of hearts onto the Eight of spades", FortressGame::kFortressId, 2, 3, false},
    {"King onto the Ace of its suit", FortressGame::kFortressId, 5, 4, true},
    {"Ace onto the King of its suit", FortressGame::kFortressId, 4, 5, false},
    {"Ace onto the Two of its suit", FortressGame::kFortressId, 7, 6, false},
    {"Two up onto the Ace of its suit", FortressGame::kFortressId, 6, 7, true},
    {"any card into an empty row", FortressGame::kFortressId, 3, 8, true},
    {"Ace onto an empty foundation", FortressGame::kFortressId, 4, -1, true},
    {"Eight onto an empty Fortress foundation", FortressGame::kFortressId, 0, -1, false},
    {"Eight onto the empty Chessboard foundations", FortressGame::kChessboardId, 0, -1, true},
    {"Chessboard before its start: an Ace onto a row", FortressGame::kChessboardId, 7, 6, false},
};

TEST_F(FortressGameTest, MovesBetweenRowsAndFoundations) {
    for (const MoveCase& c : kMoves) {
        SCOPED_TRACE(c.name);
        auto game = SmallPosition(c.id);
        // Noted before the drag, because an accepted move uncovers another card or empties the
        // row.
        const Card moving = game->PileEnd(c.fromRow);
        const int undos = game->UndoCount();
        // The drop aims at the place after the row's last card, while the drag starts at the last
        // card itself.
        const Spot to = c.toRow >= 0 ? game->NextSpot(c.toRow) : game->FoundationSpot(0);
        Drag(*game, game->EndSpot(c.fromRow), to);
        // A refused drop must leave no snapshot, or Undo would have a step in which nothing
        // changed.
        EXPECT_EQ(game->UndoCount(), undos + (c.accepted ? 1 : 0));
        if (c.toRow >= 0) {
            // Compares two truth values, so a refused card that lands anyway fails just as an
            // accepted one that does not arrive.
            EXPECT_EQ(game->PileEnd(c.toRow) == moving, c.accepted);
            EXPECT_EQ(game->Points(), 0);
        } else {
            EXPECT_EQ(game->FoundationTop(0) == moving, c.accepted);
            // A card reaching a foundation earns 10 points; moves between rows earn none.
            EXPECT_EQ(game->Points(), c.accepted ? 10 : 0);
        }
        // Holds for refused drops too: the card must have left the hand and not stay held.
        EXPECT_FALSE(game->HandHeld());
    }
}

// The first foundation card fixes the start rank when it lands, not when a drop is asked about;
// undoing that move frees the rank again.
TEST_F(FortressGameTest, ChessboardFirstFoundationCardFixesTheStartRank) {
    auto game = SmallPosition(FortressGame::kChessboardId);
    game->SetPile(9, {Card(kSpade, kNine)});
    game->Settle();
    // A drag described by hand lets CanDrop be asked without moving a card, so any change of the
    // base card would come from the question itself.
    DragSource nine;
    nine.cards[0] = Card(kSpade, kNine);
    nine.count = 1;
    DropTarget foundation{.x = 400, .y = 200};
    ASSERT_TRUE(game->CanDrop(&nine, &foundation));
    EXPECT_EQ(game->BaseCard(), Card(kDiamond, kAce)) << "asking changed the start rank";
    // The Nine goes to foundation 1, and the checks on foundation 0 below show that the start rank
    // binds the other foundations too.
    Drag(*game, game->EndSpot(9), game->FoundationSpot(1));
    ASSERT_EQ(game->FoundationTop(1), Card(kSpade, kNine));
    EXPECT_EQ(game->BaseCard(), Card(kSpade, kNine));
    EXPECT_FALSE(game->FoundationTakes(Card(kHeart, kAce), 0));
    EXPECT_TRUE(game->FoundationTakes(Card(kHeart, kNine), 0));
    EXPECT_FALSE(game->PileTakes(Card(kHeart, kAce), 1)) << "an Ace on a Six";
    // Row 0 ends in the Eight of hearts, so the Nine would fit by suit and rank; being the start
    // rank is what bars it.
    EXPECT_FALSE(game->PileTakes(Card(kHeart, kNine), 0)) << "the start rank only into empty rows";
    // The next card on the same foundation, while the other three are still empty, climbs from
    // the Nine: it fixes nothing, and the Nine stays under it.
    game->SetPile(8, {Card(kSpade, kTen)});
    game->Settle();
    Drag(*game, game->EndSpot(8), game->FoundationSpot(1));
    ASSERT_EQ(game->FoundationTop(1), Card(kSpade, kTen));
    EXPECT_EQ(game->BaseCard(), Card(kSpade, kNine));
    EXPECT_TRUE(game->FoundationTakes(Card(kHeart, kNine), 0));
    EXPECT_FALSE(game->FoundationTakes(Card(kHeart, kTen), 0));
    // Takes back the Ten alone, so the Nine is on its foundation again and the start rank stays.
    game->Undo();
    EXPECT_EQ(game->BaseCard(), Card(kSpade, kNine));
    EXPECT_EQ(game->PileEnd(8), Card(kSpade, kTen));
    // Takes back the Nine, the card that fixed the start rank, and the base card returns to the
    // Ace.
    game->Undo();
    EXPECT_EQ(game->BaseCard(), Card(kDiamond, kAce));
    EXPECT_EQ(game->PileEnd(9), Card(kSpade, kNine));
}

TEST_F(FortressGameTest, ChessboardFoundationsWrapInSuitAndEndBelowTheStartRank) {
    auto game = StartGame(FortressGame::kChessboardId);
    game->ClearTable();
    game->SetBase(Card(kSpade, kNine));
    // From the Nine this foundation has climbed Ten, Jack, Queen, King; the next card is the Ace,
    // so ranks wrap from 12 to 0 or, here, on to 12 after the King.
    game->SetFoundation(0, Card(kSpade, kKing));
    game->SetFoundation(1, Card(kHeart, kEight)); // complete: Nine round to Eight
    EXPECT_TRUE(game->FoundationTakes(Card(kSpade, kAce), 0));
    EXPECT_FALSE(game->FoundationTakes(Card(kHeart, kAce), 0)) << "an Ace of another suit";
    EXPECT_FALSE(game->FoundationTakes(Card(kHeart, kNine), 1)) << "a second round";
    for (int f = 0; f < 4; ++f) {
        // Eight is one below the Nine, so a top of Eight means thirteen cards; four such
        // foundations make the win.
        game->SetFoundation(f, Card(f, kEight));
    }
    game->Settle();
    EXPECT_TRUE(game->IsWon());
    EXPECT_TRUE(game->IsOver());
}

// A crafted position and whether it must count as over. In the numbers, 3 is a Five, 6 an Eight
// and 9 a Jack: no two are neighbours, and foundations topped by Twos wait for Threes. The open
// cases change one thing each, such as rank 1, the Three, or rank 4, the Six that fits a Five.
struct OverCase {
    const char* name;
    int32_t id;
    Card base;
    std::vector<Card> foundations;
    std::vector<Card> rowEnds; // one row each, every other row empty... unless ten are given
    bool over;
};

// Rows end in Fives and Eights of several suits where nothing fits unless a case adds it.
const OverCase kOverCases[] = {
    {"blocked",
     FortressGame::kFortressId,
     Card(kDiamond, kAce),
     {Card(kSpade, 0), Card(kHeart, 0), Card(kClub, 0), Card(kDiamond, 0)},
     {Card(kSpade, 3), Card(kHeart, 3), Card(kClub, 3), Card(kDiamond, 3), Card(kSpade, 6),
      Card(kHeart, 6), Card(kClub, 6), Card(kDiamond, 6), Card(kSpade, 9), Card(kHeart, 9)},
     true},
    {"a Three fits its Two on a foundation",
     FortressGame::kFortressId,
     Card(kDiamond, kAce),
     {Card(kSpade, 0), Card(kHeart, 0), Card(kClub, 0), Card(kDiamond, 0)},
     {Card(kSpade, 1), Card(kHeart, 3), Card(kClub, 3), Card(kDiamond, 3), Card(kSpade, 6),
      Card(kHeart, 6), Card(kClub, 6), Card(kDiamond, 6), Card(kSpade, 9), Card(kHeart, 9)},
     false},
    {"a Six goes up onto a Five of its suit",
     FortressGame::kFortressId,
     Card(kDiamond, kAce),
     {Card(kSpade, 0), Card(kHeart, 0), Card(kClub, 0), Card(kDiamond, 0)},
     {Card(kSpade, 4), Card(kHeart, 3), Card(kClub, 3), Card(kDiamond, 3), Card(kSpade, 6),
      Card(kHeart, 6), Card(kClub, 6), Card(kDiamond, 6), Card(kSpade, 3), Card(kHeart, 9)},
     false},
    {"an empty row",
     FortressGame::kFortressId,
     Card(kDiamond, kAce),
     {Card(kSpade, 0), Card(kHeart, 0), Card(kClub, 0), Card(kDiamond, 0)},
     {Card(kSpade, 3), Card(kHeart, 3), Card(kClub, 3), Card(kDiamond, 3), Card(kSpade, 6),
      Card(kHeart, 6), Card(kClub, 6), Card(kDiamond, 6), Card(kSpade, 9)},
     false},
    {"Chessboard before the start: any card may go home",
     FortressGame::kChessboardId,
     Card(kDiamond, kAce),
     {},
     {Card(kSpade, 3), Card(kHeart, 3), Card(kClub, 3), Card(kDiamond, 3), Card(kSpade, 6),
      Card(kHeart, 6), Card(kClub, 6), Card(kDiamond, 6), Card(kSpade, 9), Card(kHeart, 9)},
     false},
    {"Chessboard: a complete suit takes no Ace of another suit",
     FortressGame::kChessboardId,
     Card(kDiamond, kAce),
     {Card(kSpade, kKing), Card(kHeart, 0), Card(kClub, 0), Card(kDiamond, 0)},
     {Card(kHeart, kAce), Card(kHeart, 3), Card(kClub, 3), Card(kDiamond, 3), Card(kSpade, 3),
      Card(kHeart, 6), Card(kClub, 6), Card(kDiamond, 6), Card(kSpade, 9), Card(kHeart, 9)},
     true},
};

TEST_F(FortressGameTest, GameOverTestOnCraftedPositions) {
    for (const OverCase& c : kOverCases) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(c.id);
        game->ClearTable();
        game->SetBase(c.base);
        // An empty list leaves all four foundations bare, as Chessboard needs before its start
        // rank is fixed.
        for (size_t f = 0; f < c.foundations.size(); ++f) {
            game->SetFoundation(static_cast<int>(f), c.foundations[f]);
        }
        // With nine row ends listed, row 9 stays empty as ClearTable left it, and that empty row
        // is the open move.
        for (size_t r = 0; r < c.rowEnds.size(); ++r) {
            // Two cards a row so that no move merely shifts a lone card.
            game->SetPile(static_cast<int>(r), {Card(static_cast<int>(r) % 4, 8), c.rowEnds[r]});
        }
        game->Settle();
        EXPECT_EQ(game->IsOver(), c.over);
        // The end state and the search for moves are compared separately, so that neither can be
        // wrong unnoticed.
        EXPECT_EQ(game->AnyMoveLeft(), !c.over);
        EXPECT_FALSE(game->IsWon());
    }
}

// Along random games the end test and the drop test agree at every step: open while some drop
// is accepted, over once none is.
TEST_F(FortressGameTest, GameOverTestAgreesWithTheDropsAlongRandomGames) {
    for (int32_t id : kIds) {
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << "game " << id << " move seed " << seed);
            // The clock is set before the game starts and differs for each seed; the same seed
            // also drives the choice of moves, so a failing run can be repeated from the message.
            SetSecondsClock([seed] { return kDealClock + seed; });
            auto game = StartGame(id);
            std::mt19937 random(seed);
            // Cards can be moved back and forth between rows without end, so the number of steps
            // is limited.
            for (int step = 0; step < 80 && !game->IsOver(); ++step) {
                const auto legal = LegalDrags<Spot>(*game);
                // Must stop the test here: with an empty list the remainder below would divide by
                // zero.
                ASSERT_FALSE(legal.empty()) << "open with no move at step " << step;
                const auto& [from, to] = legal[random() % legal.size()];
                Drag(*game, from, to);
                // Checks after each move that no card was lost or doubled. The current start rank
                // is passed because Chessboard sets it during play.
                ASSERT_TRUE(HoldsWholePack(CardsInPlay(*game, game->BaseCard().GetRank())));
            }
            // Games stopped by the step limit are still open, and won games are left out; the rest
            // must have no move.
            if (game->IsOver() && !game->IsWon()) {
                EXPECT_FALSE(game->AnyMoveLeft());
            }
        }
    }
}

TEST_F(FortressGameTest, UndoRestoresTheSnapshotByteForByteAndAddsFive) {
    auto game = SmallPosition(FortressGame::kFortressId);
    game->SetPoints(20);
    // Seven of hearts onto Eight of hearts: a row move earns nothing, so the points are still 20
    // when it is undone.
    Drag(*game, game->EndSpot(2), game->NextSpot(0));
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    // Base card, foundation tops, 10 x 19 row cells, row counts, two fixed fields, points, seconds.
    ASSERT_EQ(taken.size(), kFrameBytes + 8 + 32 + 190 * 8 + 40 + 8 + 8 + kTrailerBytes);
    game->Undo();
    EXPECT_EQ(game->Points(), 25);
    EXPECT_EQ(game->PileEnd(2), Card(kHeart, 5));
    // Undo made it 25, and the points are saved with the position, so they are set back before the
    // snapshots are compared.
    game->SetPoints(20);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

TEST_F(FortressGameTest, EndGameEndsWhileMovesRemainAndABlockedGameWaitsWithoutAutoEnd) {
    auto game = SmallPosition(FortressGame::kFortressId);
    ASSERT_FALSE(game->IsOver());
    // HandleCommand takes no argument and reads the command from this variable, so it has to be
    // set first.
    CommandId = kCommandEndGame;
    ASSERT_TRUE(game->HandleCommand());
    EXPECT_TRUE(game->IsOver());
    // Tells this ending from one the game reached by itself, as moves were still open.
    EXPECT_TRUE(game->EndedByUser());

    AutoGameOverOn = 0;
    auto blocked = StartGame(FortressGame::kFortressId);
    blocked->ClearTable();
    for (int r = 0; r < 10; ++r) {
        // Each row is a Ten under a Five, an Eight or a Jack. The foundations are empty and no Ace
        // is in sight, every row is filled and no end card has a neighbour of its suit, so no move
        // exists.
        blocked->SetPile(r, {Card(r % 4, 8), Card(r % 4, r < 4 ? 3 : r < 8 ? 6 : 9)});
    }
    blocked->Settle();
    // Being blocked and being over are separate here: with automatic ending off, the first does
    // not bring about the second.
    ASSERT_FALSE(blocked->AnyMoveLeft());
    EXPECT_FALSE(blocked->IsOver());
}

} // namespace
