/*
 * Checks Nestor's deal, its pairing of exposed cards, the turning of the stock, the end of the
 * game and undo. The deal is tested over many clock seeds and with a pack built so that it cannot
 * be dealt as it lies. The other tests clear the table with LayOut and click columns, the pile
 * counting as one more column. Cards put into the stock by hand need a CheckGameOver afterwards,
 * because only LayOut makes that call by itself.
 */
#include "games/removal/NestorGame.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/games/RemovalGameFixture.h"

namespace {

using namespace removal_test;

using CraftedNestor = Crafted<NestorGame>;

class NestorGameTest : public RemovalGameTest {
protected:
    std::unique_ptr<CraftedNestor> Start() { return StartGame<CraftedNestor>(NestorGame::kId); }

    // Empties the table and the stock, then lays one exposed card into each listed column.
    static void LayOut(CraftedNestor& game, std::initializer_list<std::pair<int, Card>> cards) {
        game.Mutable() = NestorGame::Fields();
        game.EmptyPack();
        for (const auto& [column, card] : cards) {
            // Place 0 with nothing after it makes the card the exposed one. A column listed twice
            // would keep only its last card.
            game.Mutable().columns[column][0] = card;
        }
        game.CheckGameOver();
    }
    // The position is asked for at each click, so it follows the column's present length.
    static void ClickColumn(NestorGame& game, int column) {
        Click(game, game.ExposedPosition(column));
    }
};

TEST_F(NestorGameTest, EveryDealEndsWithNoValueTwiceInAColumn) {
    // Every game object seeds the pack from the clock, so each deal clock gives another deal.
    for (int64_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(testing::Message() << "deal clock " << kDealClock + seed);
        SetSecondsClock([seed] { return kDealClock + seed; });
        auto game = Start();
        std::set<std::pair<int, int>> seen;
        for (int c = 0; c < NestorGame::kTableColumns; ++c) {
            // Stops the test unless all six places are filled, since the loop below reads them
            // without a further check.
            ASSERT_EQ(game->ColumnCount(c), 6);
            std::set<int> values;
            for (int p = 0; p < 6; ++p) {
                const Card card = game->GetFields().columns[c][p];
                values.insert(card.Value());
                seen.insert({card.GetSuit(), card.GetRank()});
            }
            EXPECT_EQ(values.size(), 6u) << "column " << c;
        }
        // Eight columns of six make 48 cards; 48 different pairs of suit and rank show that none
        // was dealt twice, and 4 stay in the stock.
        EXPECT_EQ(seen.size(), 48u);
        EXPECT_EQ(game->GetDeck().Remaining(), 4);
    }
}

// A pack in dealing order whose last table card cannot be dealt: column 7 gets Ace to Five of
// suit 0 and the last five cards left for its sixth place are Ace to Five of suit 1. The other
// columns get six different values each and never put a card back.
Deck StuckPack() {
    std::vector<Card> others;
    for (int rank = 4; rank <= 11; ++rank) { // Six to King, four suits
        for (int suit = 0; suit < 4; ++suit) {
            others.push_back(Card(suit, rank));
        }
    }
    for (const int rank : {12, 0, 1, 2, 3}) { // Ace to Five of suits 2 and 3
        others.push_back(Card(2, rank));
        others.push_back(Card(3, rank));
    }
    const int lowRanks[] = {12, 0, 1, 2, 3};
    Card order[52];
    // These 42 cards, 32 high and 10 low, fill columns 0 to 6 row by row, and index 7 of each row
    // of eight is left for column 7. For example, k = 7 gives column 0, place 1 and index 8, and k
    // = 41 ends at index 46.
    for (int k = 0; k < 42; ++k) { // runs of one value are shorter than seven columns
        const int column = k % 7;
        const int place = k / 7;
        order[place * 8 + column] = others[static_cast<size_t>(k)];
    }
    for (int place = 0; place < 5; ++place) {
        order[place * 8 + 7] = Card(0, lowRanks[place]);
    }
    // Indices 47 to 51 are column 7's sixth place and the four cards after it. Each repeats a
    // value the column already holds, so no swap with the rest of the pack helps.
    for (int i = 0; i < 5; ++i) {
        order[47 + i] = Card(1, lowRanks[i]);
    }
    Deck pack;
    pack.Reset(1);
    pack.AddStandardCards();
    pack.Shuffle();
    // The standard cards are all drawn first, so that the pack then holds just the 52 put back
    // below, in the order wanted.
    while (pack.Remaining() > 0) {
        pack.NextCard();
    }
    for (const Card card : order) {
        pack.PutBack(card);
    }
    return pack;
}

// The using declarations make the deal and its check public, so the test can call them without
// going through NewGame.
class StuckNestor : public CraftedNestor {
public:
    using CraftedNestor::CraftedNestor;
    using NestorGame::Deal;
    using NestorGame::DealWorks;
};

TEST_F(NestorGameTest, APackThatCannotBeDealtAsItLiesIsShuffledAfresh) {
    const Deck stuck = StuckPack();
    ASSERT_EQ(stuck.Remaining(), 52);
    EXPECT_FALSE(StuckNestor::DealWorks(stuck));
    StuckNestor game(nullptr, NestorGame::kId);
    game.Mutable() = NestorGame::Fields();
    // The stuck pack replaces the game's own just before Deal, which must notice that it does not
    // work and shuffle until it has a legal table.
    game.MutableDeck() = stuck;
    game.Deal();
    for (int c = 0; c < NestorGame::kTableColumns; ++c) {
        std::set<int> values;
        for (int p = 0; p < 6; ++p) {
            values.insert(game.GetFields().columns[c][p].Value());
        }
        EXPECT_EQ(values.size(), 6u) << "column " << c;
    }
    EXPECT_EQ(game.GetDeck().Remaining(), 4);
}

TEST_F(NestorGameTest, ExposedCardsOfOneValuePairAndTheStockTurnsOntoThePile) {
    auto game = Start();
    LayOut(*game, {{0, Card(0, 5)}, {3, Card(1, 5)}, {4, Card(2, 7)}, {5, Card(3, 8)}});
    ClickColumn(*game, 0);
    ClickColumn(*game, 4);
    EXPECT_EQ(game->GetFields().selected.Count(), 2) << "an unmatched pair stays selected";
    // Rank 5 here would match column 0, yet with two cards selected the click changes nothing. One
    // of them has to be clicked again to free its place, as the next click on column 4 does.
    ClickColumn(*game, 3);
    EXPECT_EQ(game->GetFields().selected.Count(), 2) << "a third card is refused";
    const int snapshots = game->UndoCount();
    EXPECT_EQ(snapshots, 2);
    ClickColumn(*game, 4);
    ClickColumn(*game, 3);
    EXPECT_EQ(game->ColumnCount(0), 0);
    EXPECT_EQ(game->ColumnCount(3), 0);
    EXPECT_EQ(game->Points(), 5);

    // The pile's top pairs like any exposed card.
    game->MutableDeck().PutBack(Card(0, 7));
    // The pair just removed left ranks 7 and 8 with no stock, which is a finished position. With a
    // card put into the stock by hand, the game has to be judged again before play goes on.
    game->CheckGameOver();
    Click(*game, game->StockPosition());
    EXPECT_EQ(game->Exposed(NestorGame::kPile), Card(0, 7));
    ClickColumn(*game, NestorGame::kPile);
    ClickColumn(*game, 4);
    EXPECT_EQ(game->ColumnCount(NestorGame::kPile), 0);
    EXPECT_EQ(game->Points(), 10);
    EXPECT_TRUE(game->IsOver()) << "the Eight left has no partner";
    EXPECT_FALSE(game->IsWon());
}

TEST_F(NestorGameTest, WonOnlyWhenTheColumnsAndTheStockAreEmpty) {
    for (const int autoGameOver : {1, 0}) {
        SCOPED_TRACE(autoGameOver);
        AutoGameOverOn = autoGameOver;
        auto game = Start();
        // A card left on the pile does not prevent a win, while the same card in a column does, as
        // the next layout shows.
        LayOut(*game, {{NestorGame::kPile, Card(0, 3)}});
        EXPECT_TRUE(game->IsOver());
        EXPECT_TRUE(game->IsWon());
        LayOut(*game, {{2, Card(0, 3)}});
        EXPECT_EQ(game->IsOver(), autoGameOver != 0);
        EXPECT_FALSE(game->IsWon());
        LayOut(*game, {});
        // LayOut has already judged the empty table as it was without stock, so the check is made
        // once more after the card goes in.
        game->MutableDeck().PutBack(Card(0, 3));
        EXPECT_FALSE(game->CheckGameOver()) << "a card is still to be turned";
    }
}

TEST_F(NestorGameTest, UndoGivesFivePointsAndTheSpentStockTakesNoSnapshot) {
    auto game = Start();
    LayOut(*game, {{0, Card(0, 5)}, {1, Card(1, 5)}, {2, Card(2, 7)}, {3, Card(3, 7)}});
    Click(*game, game->StockPosition());
    EXPECT_EQ(game->UndoCount(), 0);
    game->SetPoints(40);
    ClickColumn(*game, 0);
    ClickColumn(*game, 1);
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    EXPECT_EQ(taken.size(), kFrameBytes + 432 + 9 + 12 + kTrailerBytes);
    // Steps back over the second click only: column 0 was already selected when that snapshot was
    // taken and is selected again. The score ends at 45, five above the 40 set before the clicks,
    // so it is set back to 40 before the snapshots are compared.
    game->Undo();
    EXPECT_EQ(game->Points(), 45);
    EXPECT_TRUE(game->GetFields().selected.IsSelected(0));
    game->SetPoints(40);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

} // namespace
