/*
 * Checks a removal game in which two exposed cards that total fourteen go together for ten points.
 * LayOut replaces the dealt table with single-card columns, and ClickColumn then plays on them:
 * the first click selects a card, the second pairs it, is refused or lets it go. Further tests
 * cover the end of the game, undo and snapshots with altered bytes. Undo counts are compared
 * throughout, as an accepted click saves one snapshot and a refused one none.
 */
#include "games/removal/TakeFourteenGame.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/games/RemovalGameFixture.h"

namespace {

using namespace removal_test;

class CraftedTakeFourteen : public Crafted<TakeFourteenGame> {
public:
    using Crafted<TakeFourteenGame>::Crafted;
    // Empties the table and lays the given exposed cards into columns 0, 1, ...
    void LayOut(std::initializer_list<Card> exposed) {
        // Clears the selection along with the cards. The pack needs no clearing, because the deal
        // leaves it empty.
        fields = Fields();
        int c = 0;
        for (const Card card : exposed) {
            // Each card gets a column of its own, so all of them are exposed. The list must not be
            // longer than the number of columns.
            fields.columns[c++][0] = card;
        }
        CheckGameOver();
    }
};

class TakeFourteenGameTest : public RemovalGameTest {
protected:
    std::unique_ptr<CraftedTakeFourteen> Start() {
        return StartGame<CraftedTakeFourteen>(TakeFourteenGame::kId);
    }
    static void ClickColumn(CraftedTakeFourteen& game, int column) {
        Click(game, game.ExposedPosition(column));
    }
};

TEST_F(TakeFourteenGameTest, DealsTheWholePackIntoFourColumnsOfFiveAndEightOfFour) {
    auto game = Start();
    std::set<std::pair<int, int>> seen;
    for (int c = 0; c < TakeFourteenGame::kColumns; ++c) {
        EXPECT_EQ(game->ColumnCount(c), c < 4 ? 5 : 4) << c;
        for (int p = 0; p < game->ColumnCount(c); ++p) {
            const Card card = game->GetFields().columns[c][p];
            seen.insert({card.GetSuit(), card.GetRank()});
        }
    }
    // Four columns of five and eight of four make 52 places. With 52 different cards in the set,
    // none is missing or doubled.
    EXPECT_EQ(seen.size(), 52u);
    EXPECT_EQ(game->GetDeck().Remaining(), 0);
    EXPECT_EQ(game->Points(), 0);
}

struct PairCase {
    const char* name;
    Card first;
    Card second;
    bool removed;
};

// A rank counts two more than its number, so the Queen at 10 is 12 and makes fourteen with the
// Two. The Ace counts as one, which pairs it with the King's 13.
const PairCase kPairs[] = {
    {"King with Ace", Card(0, Card::kKing), Card(1, Card::kAce), true},
    {"Queen with Two", Card(2, 10), Card(3, 0), true},
    {"Seven with Seven", Card(0, 5), Card(2, 5), true},
    {"Seven with Eight", Card(0, 5), Card(2, 6), false},
    {"King with King", Card(0, Card::kKing), Card(2, Card::kKing), false},
};

TEST_F(TakeFourteenGameTest, TwoExposedCardsTotallingFourteenGoTogether) {
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(c.name);
        auto game = Start();
        // The spare Six and Eight leave a pair on the table, so the game does not end when the
        // first pair goes.
        game->LayOut({c.first, c.second, Card(1, 4), Card(3, 6)}); // and a Six with an Eight
        ClickColumn(*game, 0);
        ASSERT_TRUE(game->GetFields().selected.IsSelected(0));
        // Taken after the first click, which saved a snapshot of its own for the selection.
        const int snapshots = game->UndoCount();
        ClickColumn(*game, 1);
        EXPECT_EQ(game->ColumnCount(0) == 0, c.removed);
        EXPECT_EQ(game->ColumnCount(1) == 0, c.removed);
        EXPECT_EQ(game->Points(), c.removed ? 10 : 0);
        // A refused second card leaves the first selected and the position as it was.
        EXPECT_EQ(game->GetFields().selected.IsSelected(0), !c.removed);
        EXPECT_FALSE(game->GetFields().selected.IsSelected(1));
        EXPECT_EQ(game->UndoCount(), snapshots + (c.removed ? 1 : 0));
    }
}

TEST_F(TakeFourteenGameTest, ClickingTheSelectedCardAgainLetsItGo) {
    auto game = Start();
    game->LayOut({Card(0, 5), Card(1, 5), Card(0, 0)});
    ClickColumn(*game, 2);
    ClickColumn(*game, 2);
    EXPECT_EQ(game->GetFields().selected.Count(), 0);
    // Selecting and letting go are separate steps, and both can be undone.
    EXPECT_EQ(game->UndoCount(), 2);
    ClickColumn(*game, 0);
    ClickColumn(*game, 1);
    EXPECT_EQ(game->Points(), 10);
}

TEST_F(TakeFourteenGameTest, ClicksBesideTheExposedCardsOrAfterTheEndDoNothing) {
    auto game = Start();
    game->LayOut({Card(0, 5), Card(1, 5), Card(2, 0)});
    game->OnLButtonDown(MK_LBUTTON, 5, 5);
    Click(*game, game->PlacePosition(5, 0)); // an empty column has no click area
    EXPECT_EQ(game->UndoCount(), 0);
    ClickColumn(*game, 0);
    // Removes the two Sevens and leaves the Two, which ends the game. The later click on it must
    // then neither select nor save.
    ClickColumn(*game, 1);
    ASSERT_TRUE(game->IsOver()) << "a Two alone is no pair";
    const int snapshots = game->UndoCount();
    ClickColumn(*game, 2);
    EXPECT_EQ(game->UndoCount(), snapshots);
    EXPECT_EQ(game->GetFields().selected.Count(), 0);
}

TEST_F(TakeFourteenGameTest, EndsWonWhenEmptyAndLostWhenNoPairIsLeft) {
    // Winning is recognised with either setting, but a position without pairs ends the game only
    // when the setting is on.
    for (const int autoGameOver : {1, 0}) {
        SCOPED_TRACE(autoGameOver);
        AutoGameOverOn = autoGameOver;
        auto game = Start();
        game->LayOut({Card(0, 5), Card(1, 5)});
        EXPECT_FALSE(game->IsOver());
        ClickColumn(*game, 0);
        ClickColumn(*game, 1);
        EXPECT_TRUE(game->IsOver());
        EXPECT_TRUE(game->IsWon());

        // Three cards left in one column can never be paired.
        game->LayOut({});
        // Both Sevens lie in one column, which exposes a single card, so their total of fourteen
        // is of no use.
        game->Mutable().columns[0][0] = Card(0, 5);
        game->Mutable().columns[0][1] = Card(1, 5);
        EXPECT_EQ(game->CheckGameOver(), autoGameOver != 0);
        EXPECT_FALSE(game->IsWon());
    }
}

TEST_F(TakeFourteenGameTest, UndoRestoresTheSnapshotByteForByteAndCostsFivePoints) {
    auto game = Start();
    game->LayOut({Card(0, 5), Card(1, 5), Card(2, 5), Card(3, 5)});
    game->SetPoints(40);
    ClickColumn(*game, 0);
    // The snapshot is saved before the pair goes, so it holds 40 points and the first card still
    // selected. Undo goes back to that state and takes five points: 40 - 5 = 35, not 50 - 5.
    ClickColumn(*game, 1);
    ASSERT_EQ(game->Points(), 50);
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    ASSERT_EQ(taken.size(), kFrameBytes + 480 + 12 + 4 + 4 + 4 + kTrailerBytes);
    game->Undo();
    EXPECT_EQ(game->Points(), 35);
    EXPECT_TRUE(game->GetFields().selected.IsSelected(0));
    EXPECT_EQ(game->ColumnCount(1), 1);
    game->SetPoints(40);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

struct Damage {
    const char* name;
    size_t offset;
    std::vector<uint8_t> bytes;
};

// The offsets follow the saved layout: eight bytes a card, five places a column, so twelve columns
// take 480 bytes. Twelve one-byte selection flags come next, then the selected count. The second
// entry fills the third place of column 0 while its second is empty.
const Damage kDamages[] = {
    {"a suit past the pack", kFrameBytes + 8, CardBytes(Card(9, 3))},
    {"a card after an empty place", kFrameBytes + 2 * 8, CardBytes(Card(0, 3))},
    {"a selection flag other than 0 or 1", kFrameBytes + 480 + 3, {2}},
    {"a selected count that disagrees", kFrameBytes + 480 + 12, {5}},
};

TEST_F(TakeFourteenGameTest, DamagedSnapshotsAreRefusedAndLoadNothing) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        auto game = Start();
        game->LayOut({Card(0, 5), Card(1, 5)});
        ClickColumn(*game, 0);
        ForgeNewestSnapshot(*game, d.offset, d.bytes);
        game->Undo();
        // The snapshot dates from before the click, so loading it would have cleared the
        // selection. That the card is still selected shows nothing was taken over.
        EXPECT_TRUE(game->GetFields().selected.IsSelected(0));
        EXPECT_EQ(game->Points(), 0);
    }
}

} // namespace
