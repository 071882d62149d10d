/*
 * Checks the rules of Golf on dealt and hand-laid tables: the two layouts, which card fits the
 * foundation, the points of a move, the end of a deal and the undo snapshots. Rules are written to
 * the stored options before the deal they are meant for. A test that needs known cards calls
 * LayOut after Start, which replaces the table and empties the stock, and may then put a stock
 * card back. The last tests change the bytes of a saved undo step and see from table and score
 * whether undo accepted it.
 */
#include "games/removal/GolfGame.h"

#include <gtest/gtest.h>

#include "settings/RuleOptions.h"
#include "tests/games/RemovalGameFixture.h"
#include "tests/support/CardNames.h"

namespace {

using namespace removal_test;

class CraftedGolf : public Crafted<GolfGame> {
public:
    using Crafted<GolfGame>::Crafted;
    // Empties the table and the stock; each column gets the listed exposed card, the foundation
    // the listed top.
    void LayOut(Card top, std::initializer_list<Card> exposed) {
        // Resets the counts along with the cards, so nothing of the dealt table remains beside
        // what is laid below.
        fields = Fields();
        EmptyPack();
        if (top != Card()) {
            fields.foundation[fields.foundationCount++] = top;
        }
        // Columns fill from the left with one card each, in the listed order; those beyond the
        // list stay empty.
        int c = 0;
        for (const Card card : exposed) {
            fields.columns[c][0] = card;
            fields.columnCounts[c++] = 1;
        }
        // The table is judged here with an empty stock, so a test that puts a card back afterwards
        // has to run the check again.
        CheckGameOver();
    }
};

class GolfGameTest : public RemovalGameTest {
protected:
    std::unique_ptr<CraftedGolf> Start() { return StartGame<CraftedGolf>(GolfGame::kId); }
    // All three rules are written together, so that a test states its whole set and no value from
    // an earlier call stays in force.
    static void SetRules(int wrapAround, int flipFirst, int sevenByFive) {
        ASSERT_TRUE(RuleOptions(GolfGame::kOptionsKey, true)
                        .WriteAll({{"WrapAround", wrapAround},
                                   {"FlipFirst", flipFirst},
                                   {"SevenByFive", sevenByFive}}));
    }
    static void ClickColumn(GolfGame& game, int column) {
        Click(game, game.ExposedPosition(column));
    }
};

TEST_F(GolfGameTest, DealsSevenByFiveOrSixBySixAndFlipsTheFirstCardWhenAsked) {
    auto game = Start();
    EXPECT_EQ(game->ColumnTotal(), 7);
    EXPECT_EQ(game->GetFields().columnCounts[6], 5);
    // Seven columns of five take 35 cards and leave 17.
    EXPECT_EQ(game->GetDeck().Remaining(), 17);
    EXPECT_EQ(game->GetFields().foundationCount, 0);
    EXPECT_DOUBLE_EQ(game->DifficultyFactor(), 0.95);
    SetRules(0, 1, 0);
    // The new deal picks up the changed rules: six columns of six take 36 cards, the flipped card
    // is one more, and 15 remain.
    game->NewGame(true);
    EXPECT_EQ(game->ColumnTotal(), 6);
    EXPECT_EQ(game->GetFields().columnCounts[5], 6);
    EXPECT_EQ(game->GetFields().foundationCount, 1);
    EXPECT_EQ(game->GetDeck().Remaining(), 15);
    EXPECT_DOUBLE_EQ(game->DifficultyFactor(), 1.0);
}

// An empty card as the top stands for an empty foundation.
struct FitCase {
    const char* name;
    Card card;
    Card top;
    bool wrapAround;
    bool fits;
};

// Without wrap-around the King is a dead end in both directions: a Queen does not go on it, and it
// does not go on an Ace. The Ace still takes a Two.
const FitCase kFits[] = {
    {"one above", Card(0, kFour), Card(1, kThree), false, true},
    {"one below", Card(0, kTwo), Card(1, kThree), false, true},
    {"two apart", Card(0, kFour), Card(1, kTwo), false, false},
    {"nothing on a King", Card(0, kQueen), Card(1, kKing), false, false},
    {"a Queen on a King with wrap-around", Card(0, kQueen), Card(1, kKing), true, true},
    {"an Ace on a King with wrap-around", Card(0, kAce), Card(1, kKing), true, true},
    {"a King on an Ace with wrap-around", Card(0, kKing), Card(1, kAce), true, true},
    {"a King on an Ace without", Card(0, kKing), Card(1, kAce), false, false},
    {"an Ace takes only a Two", Card(0, kTwo), Card(1, kAce), false, true},
    {"anything on an empty foundation", Card(0, kQueen), Card(), false, true},
    {"never the empty card", Card(), Card(1, kThree), true, false},
};

TEST_F(GolfGameTest, ACardFitsOneRankAboveOrBelowTheFoundationTop) {
    for (const FitCase& c : kFits) {
        SCOPED_TRACE(c.name);
        // The rule depends only on the two cards and the option passed in, so it is checked
        // without a deal.
        EXPECT_EQ(GolfGame::IsNextTo(c.card, c.top, c.wrapAround), c.fits);
    }
}

struct PointsCase {
    const char* name;
    Card top;
    Card played;
    int points;
};

// The moves that score 2 instead of 5 join a King to a Queen or an Ace. As kFits shows, a Queen on
// a King and a King on an Ace are refused without wrap-around, so the test turns it on.
const PointsCase kPoints[] = {
    {"an ordinary move", Card(0, kThree), Card(1, kFour), 5},
    {"a Queen onto a King", Card(0, kKing), Card(1, kQueen), 2},
    {"an Ace onto a King", Card(0, kKing), Card(1, kAce), 2},
    {"a King onto an Ace", Card(0, kAce), Card(1, kKing), 2},
};

TEST_F(GolfGameTest, AClickPlaysTheExposedCardAndScores) {
    SetRules(1, 0, 1);
    for (const PointsCase& c : kPoints) {
        SCOPED_TRACE(c.name);
        auto game = Start();
        // The two other columns keep the move from clearing the table, which would end the game as
        // won.
        game->LayOut(c.top, {c.played, Card(2, kTwo), Card(3, kTwo)});
        ClickColumn(*game, 0);
        EXPECT_EQ(game->FoundationTop(), c.played);
        EXPECT_EQ(game->GetFields().columnCounts[0], 0);
        EXPECT_EQ(game->Points(), c.points);
        EXPECT_EQ(game->UndoCount(), 1) << "one undo step a move";
    }
}

TEST_F(GolfGameTest, ACardThatDoesNotFitStaysAndTakesNoSnapshot) {
    auto game = Start();
    game->LayOut(Card(0, kKing), {Card(1, kQueen), Card(2, kTwo)});
    ClickColumn(*game, 0);
    EXPECT_EQ(game->GetFields().columnCounts[0], 1);
    // A refused click must leave no snapshot, or the player would get an undo step that takes
    // nothing back.
    EXPECT_EQ(game->UndoCount(), 0);
}

TEST_F(GolfGameTest, TheStockTurnsAnyCardAndItsEmptyPileTurnsNothing) {
    auto game = Start();
    game->LayOut(Card(0, kKing), {Card(1, kQueen)});
    game->MutableDeck().PutBack(Card(2, kTwo));
    // LayOut judged the table before this card was in the stock, so the check is run again.
    game->CheckGameOver();
    EXPECT_FALSE(game->IsOver()) << "not over while the stock holds cards";
    Click(*game, game->StockTopPosition());
    // The Two is not next to the King: a card from the stock lands whatever the top is, scores
    // nothing and still makes an undo step.
    EXPECT_EQ(game->FoundationTop(), Card(2, kTwo));
    EXPECT_EQ(game->Points(), 0);
    EXPECT_EQ(game->UndoCount(), 1);
    EXPECT_TRUE(game->IsOver()) << "the Queen does not fit on the Two";

    game->LayOut(Card(0, kThree), {Card(1, kFour), Card(2, kQueen)});
    // The first half of the test may have left steps in the history, so the count is compared with
    // its value before the click and not with 0.
    const int snapshots = game->UndoCount();
    Click(*game, game->StockTopPosition());
    EXPECT_EQ(game->GetFields().foundationCount, 1) << "the empty card never lands";
    EXPECT_EQ(game->UndoCount(), snapshots);
}

TEST_F(GolfGameTest, AClearedTableEndsTheGameAsWonAlsoWithStockLeftOrAutoGameOverOff) {
    for (const int autoGameOver : {1, 0}) {
        SCOPED_TRACE(autoGameOver);
        // The switch governs the automatic end of a deal, but a win has to be noticed with it off
        // as well.
        AutoGameOverOn = autoGameOver;
        auto game = Start();
        game->LayOut(Card(0, kThree), {Card(1, kFour)});
        // The Four clears the table while this Two is still in the stock. Stock cards otherwise
        // keep a deal open, so the empty table has to decide first.
        game->MutableDeck().PutBack(Card(2, kTwo));
        game->CheckGameOver();
        ClickColumn(*game, 0);
        EXPECT_TRUE(game->IsOver());
        EXPECT_TRUE(game->IsWon());
    }
}

TEST_F(GolfGameTest, UndoRestoresTheSnapshotByteForByte) {
    auto game = Start();
    // The Five can still go on the Four, so the deal stays open after the move that is undone.
    game->LayOut(Card(0, kThree), {Card(1, kFour), Card(2, kKing), Card(3, kFour + 1)});
    game->SetPoints(40);
    ClickColumn(*game, 0);
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    // In this sum the 28 bytes are seven column counts of four bytes each, and the 4 after them is
    // the layout. A change to the saved fields changes the total.
    EXPECT_EQ(taken.size(), kFrameBytes + 416 + 4 + 336 + 28 + 4 + 8 + kTrailerBytes);
    game->Undo();
    EXPECT_EQ(game->Points(), 35);
    EXPECT_EQ(game->GetFields().columnCounts[0], 1);
    // Undo charged 5 points, so the score is set back to 40 before the new snapshot is compared
    // with the old one.
    game->SetPoints(40);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
    // A column count past the layout's rows is refused.
    ForgeNewestSnapshot(*game, kFrameBytes + 416 + 4 + 336, {7});
    game->Undo();
    // A refused snapshot neither restores anything nor costs the 5 points of an undo.
    EXPECT_EQ(game->Points(), 40);
}

constexpr size_t kLayoutOffset = kFrameBytes + 416 + 4 + 336 + 28; // after the column counts

// A restart may change the layout; the undo brings the old deal back in the layout it was dealt
// in, all its columns shown and playable and scored with that layout's factor.
TEST_F(GolfGameTest, UndoAfterARestartBringsTheOldDealBackInItsOwnLayout) {
    for (const int sevenByFive : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "SevenByFive " << sevenByFive);
        SetRules(0, 0, sevenByFive);
        auto game = Start();
        const int columns = sevenByFive != 0 ? 7 : 6;
        // A copy, as the restart below overwrites the fields of the game.
        const GolfGame::Fields dealt = game->GetFields();
        Click(*game, game->StockTopPosition());
        ASSERT_EQ(game->UndoCount(), 1);
        SetRules(0, 0, 1 - sevenByFive);
        game->NewGame(true);
        // The two column totals add up to 13, so this is the other layout: 6 after 7, or 7 after
        // 6.
        ASSERT_EQ(game->ColumnTotal(), 13 - columns);
        // The restart added no step of its own, so one undo goes back past it to the state before
        // the stock was turned, with an empty foundation.
        game->Undo();
        EXPECT_EQ(game->UndoCount(), 0);
        EXPECT_EQ(game->ColumnTotal(), columns);
        EXPECT_EQ(game->GetFields().foundationCount, 0);
        // Runs over the seventh column too, which has to be empty again when the old deal was six
        // by six.
        for (int c = 0; c < GolfGame::kMaxColumns; ++c) {
            EXPECT_EQ(game->GetFields().columnCounts[c], dealt.columnCounts[c]) << c;
            EXPECT_EQ(game->GetFields().columns[c][0], dealt.columns[c][0]) << c;
        }
        EXPECT_DOUBLE_EQ(game->DifficultyFactor(), sevenByFive != 0 ? 0.95 : 1.0);
    }
}

// A snapshot written before the layout was recorded is read in the layout on the table; a
// layout that Golf does not have, or counts that do not fit the recorded one, are refused.
TEST_F(GolfGameTest, SnapshotsWithoutALayoutAreReadInTheTablesAndBadLayoutsAreRefused) {
    // Each case sets the layout and the count of the seventh column in a real snapshot of a seven
    // by five deal. Six by six passes with a count of 0, since columns of five fit into six rows,
    // but not with 5 cards in a column it does not have.
    const struct {
        const char* name;
        int32_t layout; // 0: the field left out
        int32_t columnSixCount;
        bool taken;
    } cases[] = {
        {"without the field", 0, 5, true}, {"seven by five", 7, 5, true},
        {"six by six", 6, 0, true},        {"six by six with a seventh column", 6, 5, false},
        {"five columns", 5, 0, false},     {"eight columns", 8, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = Start();
        ASSERT_EQ(game->ColumnTotal(), 7);
        game->SetPoints(40);
        // Turning a stock card makes the snapshot to be changed. It also puts one card on the
        // foundation, which shows later whether the undo went through.
        Click(*game, game->StockTopPosition());
        std::vector<uint8_t> bytes = NewestSnapshotPayload(*game);
        const std::vector<uint8_t> count = Int32Bytes(c.columnSixCount);
        // The count of the seventh column is the last of the counts and so fills the four bytes
        // just before the layout.
        std::copy(count.begin(), count.end(), bytes.begin() + kLayoutOffset - 4);
        if (c.layout == 0) {
            // Taking the field out moves everything behind it up by four bytes, as in a snapshot
            // that never had it.
            bytes.erase(bytes.begin() + kLayoutOffset, bytes.begin() + kLayoutOffset + 4);
        } else {
            const std::vector<uint8_t> layout = Int32Bytes(c.layout);
            std::copy(layout.begin(), layout.end(), bytes.begin() + kLayoutOffset);
        }
        ReplaceNewestSnapshot(*game, bytes);
        game->Undo();
        // If undo accepts the bytes, the turned card is gone and 40 points become 35. If it
        // refuses them, card, score and the seven columns stay as they were.
        EXPECT_EQ(game->GetFields().foundationCount, c.taken ? 0 : 1);
        EXPECT_EQ(game->Points(), c.taken ? 35 : 40);
        EXPECT_EQ(game->ColumnTotal(), c.layout == 6 && c.taken ? 6 : 7);
    }
}

} // namespace
