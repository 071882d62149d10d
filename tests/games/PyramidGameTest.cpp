/*
 * Plays the pairing game by clicks on crafted pyramids and checks the deal, which cards are free,
 * the removal of cards totalling thirteen, the stock and its recycles, the win and undo. The
 * crafted subclass empties a started game, sets cards by row and place and runs the end check, so
 * that the over flag fits the new position. Rules come from a settings store, and a test that
 * needs its own writes them before it starts the game. What a click did is read back from the
 * selection, the fields, the points and the undo count.
 */
#include "games/removal/PyramidGame.h"

#include <gtest/gtest.h>

#include <set>

#include "settings/RuleOptions.h"
#include "tests/games/RemovalGameFixture.h"
#include "tests/support/CardNames.h"

namespace {

using namespace removal_test;

class CraftedPyramid : public Crafted<PyramidGame> {
public:
    using Crafted<PyramidGame>::Crafted;
    // Empties the table, the waste and the stock, then lays cards into pyramid places.
    void LayOut(std::initializer_list<std::tuple<int, int, Card>> cards) {
        fields = Fields();
        EmptyPack();
        for (const auto& [row, place, card] : cards) {
            fields.pyramid[row][place] = card;
        }
        // Runs last, once the cards are in place. A test that changes the stock or the pyramid
        // after this has to run the check again, or the over flag still describes the old
        // position.
        CheckGameOver();
    }
    void SetRecyclesLeft(int n) { recyclesLeft = n; }
};

class PyramidGameTest : public RemovalGameTest {
protected:
    std::unique_ptr<CraftedPyramid> Start(int32_t id = PyramidGame::kPyramidOneId) {
        return StartGame<CraftedPyramid>(id);
    }
    // Comes before Start, as the deal depends on the stored values. A failed assertion here leaves
    // only this helper; the calling test is marked as failed but runs on.
    static void SetRules(int sevenRows, int extraCards, int recycles) {
        ASSERT_TRUE(RuleOptions(PyramidGame::kOptionsKey, true)
                        .WriteAll({{"SevenRows", sevenRows},
                                   {"ExtraCards", extraCards},
                                   {"Recycles", recycles}}));
    }
    static void ClickPlace(PyramidGame& game, int row, int place) {
        Click(game, game.PlacePosition(row, place));
    }
    static void ClickStock(PyramidGame& game) { Click(game, PyramidGame::kStockPos); }
};

struct DealCase {
    const char* name;
    int32_t id;
    int sevenRows, extraCards, recycles;
    int apexY;
    int stockLeft;
    double factor;
};

// Six rows take 21 of the 52 cards and leave 31, seven take 28 and leave 24, and the extra row
// takes 7 more and leaves 17. The apex moves up by 40 with each added row: 150, 110, 70. The
// factor is 1.5 for seven rows and 1.5 x 0.75 = 1.125 with the extra row. Pyramid II keeps both of
// these although the store asks for six rows and no extra cards.
const DealCase kDeals[] = {
    {"Pyramid I with its defaults", PyramidGame::kPyramidOneId, 1, 0, 0, 110, 24, 1.5},
    {"Pyramid I with six rows", PyramidGame::kPyramidOneId, 0, 0, 0, 150, 31, 1.0},
    {"Pyramid I with the extra row", PyramidGame::kPyramidOneId, 1, 1, 0, 70, 17, 1.125},
    {"Pyramid II whatever the store says", PyramidGame::kPyramidTwoId, 0, 0, 3, 70, 17, 1.125},
    {"a store value out of range plays the default", PyramidGame::kPyramidOneId, 1, 0, -4, 110, 24,
     1.5},
};

TEST_F(PyramidGameTest, TheDealFollowsTheRulesInForce) {
    for (const DealCase& c : kDeals) {
        SCOPED_TRACE(c.name);
        SetRules(c.sevenRows, c.extraCards, c.recycles);
        auto game = Start(c.id);
        EXPECT_EQ(game->PlacePosition(0, 0).y, c.apexY);
        EXPECT_EQ(game->GetDeck().Remaining(), c.stockLeft);
        EXPECT_DOUBLE_EQ(game->DifficultyFactor(), c.factor);
        // A card dealt twice would enter the set once and leave it smaller than the triangle,
        // which has 28 places with seven rows and 21 with six. The extra row is not part of this
        // count.
        std::set<std::pair<int, int>> seen;
        for (int r = 0; r < game->RowCount(); ++r) {
            for (int p = 0; p <= r; ++p) {
                const Card card = game->GetFields().pyramid[r][p];
                seen.insert({card.GetSuit(), card.GetRank()});
            }
        }
        EXPECT_EQ(static_cast<int>(seen.size()), game->RowCount() * (game->RowCount() + 1) / 2);
        // The stored -4 falls back to 0, which is also what max gives for it; Pyramid II has no
        // recycles even with 3 in the store.
        EXPECT_EQ(game->RecyclesLeft(),
                  c.id == PyramidGame::kPyramidTwoId ? 0 : std::max(0, c.recycles));
    }
}

TEST_F(PyramidGameTest, OnlyUncoveredCardsCanBeClicked) {
    auto game = Start();
    // The Six at place 2 of row 5 is covered by places 2 and 3 of row 6 and comes free only when
    // both are gone. The Seven at place 5 is a partner for it then, so a pair is left on the table
    // after the first removal.
    game->LayOut({{5, 2, Card(0, kSix)},
                  {6, 2, Card(1, kSeven)},
                  {6, 3, Card(2, kSix)},
                  {6, 5, Card(3, kSeven)}});
    EXPECT_FALSE(game->IsFree(5, 2)) << "covered by the place below on the left";
    EXPECT_TRUE(game->IsFree(6, 2));
    ClickPlace(*game, 5, 2);
    EXPECT_EQ(game->FirstSelection().card, Card());
    ClickPlace(*game, 6, 2);
    EXPECT_EQ(game->FirstSelection().card, Card(1, kSeven));
    ClickPlace(*game, 6, 3);
    EXPECT_EQ(game->GetFields().pyramid[6][2], Card());
    EXPECT_EQ(game->GetFields().pyramid[6][3], Card());
    EXPECT_EQ(game->Points(), 5);
    EXPECT_TRUE(game->IsFree(5, 2)) << "uncovered by the pair";
}

struct PairCase {
    const char* name;
    std::vector<std::pair<int, int>> clicks; // bottom-row places
    std::vector<int> removed;
    // The first selection after the last click; an empty card means that nothing is selected.
    Card selected;
    int points;
};

// Bottom row: 0 King, 1 Six, 2 Seven, 3 Eight, 4 Queen, 5 Ace.
const PairCase kPairs[] = {
    {"a King goes alone", {{6, 0}}, {0}, Card(), 3},
    {"Six and Seven total thirteen", {{6, 1}, {6, 2}}, {1, 2}, Card(), 5},
    {"Queen and Ace total thirteen", {{6, 4}, {6, 5}}, {4, 5}, Card(), 5},
    {"Six and Eight keep the first selected", {{6, 1}, {6, 3}}, {}, Card(0, kSix), 0},
    {"a King as the second card is a failed pair", {{6, 1}, {6, 0}}, {}, Card(0, kSix), 0},
    {"the selected card clicked again lets go", {{6, 1}, {6, 1}}, {}, Card(), 0},
};

TEST_F(PyramidGameTest, PairsOfThirteenAndKingsAreRemoved) {
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(c.name);
        auto game = Start();
        // The King at place 6 is neither clicked nor looked at by the loop over places 0 to 5. It
        // leaves a card that can be removed after each case, so no case runs into the end of the
        // game.
        game->LayOut({{6, 0, Card(1, kKing)},
                      {6, 1, Card(0, kSix)},
                      {6, 2, Card(1, kSeven)},
                      {6, 3, Card(2, kEight)},
                      {6, 4, Card(3, kQueen)},
                      {6, 5, Card(0, kAce)},
                      {6, 6, Card(2, kKing)}});
        for (const auto& [row, place] : c.clicks) {
            ClickPlace(*game, row, place);
        }
        std::vector<int> removed;
        for (int p = 0; p < 6; ++p) {
            if (game->GetFields().pyramid[6][p] == Card()) {
                removed.push_back(p);
            }
        }
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(game->FirstSelection().card, c.selected);
        EXPECT_EQ(game->Points(), c.points);
        // Only a removal takes a snapshot. Selecting a card, failing to pair it and letting it go
        // leave the undo count at 0.
        EXPECT_EQ(game->UndoCount(), c.removed.empty() ? 0 : 1);
    }
}

TEST_F(PyramidGameTest, AStockClickDropsEverySelectionAndPutsTheTurnedCardOnTheWaste) {
    auto game = Start();
    game->LayOut({{6, 0, Card(0, kSix)}, {6, 1, Card(1, kSeven)}});
    // PutBack adds behind the cards already there, so the Two put back first is turned first. The
    // Six and Seven on the table stay a pair throughout, which keeps a move open while the stock
    // is clicked.
    game->MutableDeck().PutBack(Card(2, kTwo));
    game->MutableDeck().PutBack(Card(3, kSix));
    game->CheckGameOver();
    ClickStock(*game);
    EXPECT_EQ(game->GetFields().turned, Card(2, kTwo));
    Click(*game, PyramidGame::kTurnedPos);
    ASSERT_EQ(game->FirstSelection().card, Card(2, kTwo));
    ClickStock(*game);
    EXPECT_EQ(game->FirstSelection().card, Card());
    EXPECT_EQ(game->GetFields().turned, Card(3, kSix));
    ASSERT_EQ(game->GetFields().wasteCount, 1);
    EXPECT_EQ(game->GetFields().waste[0], Card(2, kTwo));
    // The snapshot was taken after the push: Undo leaves the turned slot empty.
    game->Undo();
    EXPECT_EQ(game->GetFields().turned, Card());
    EXPECT_EQ(game->GetFields().wasteCount, 1);
    EXPECT_EQ(game->GetDeck().Remaining(), 1);
}

TEST_F(PyramidGameTest, ARecycleCostsTenPointsAndUndoKeepsTheCountOfRecycles) {
    SetRules(1, 0, 2);
    auto game = Start();
    while (game->GetDeck().Remaining() > 0) {
        ClickStock(*game);
    }
    // All 24 stock cards are turned by now, 23 on the waste and one in the turned slot, so both
    // places have to be counted. After the Undo below the waste alone holds this full number,
    // because the turned card was pushed onto it before the recycle's snapshot.
    const int wasted = game->GetFields().wasteCount + (game->GetFields().turned != Card() ? 1 : 0);
    const int points = game->Points();
    ClickStock(*game);
    EXPECT_EQ(game->RecyclesLeft(), 1);
    EXPECT_EQ(game->Points(), points - 10);
    EXPECT_EQ(game->GetDeck().Remaining(), wasted);
    EXPECT_EQ(game->GetFields().wasteCount, 0);
    game->Undo();
    EXPECT_EQ(game->GetFields().wasteCount, wasted);
    EXPECT_EQ(game->RecyclesLeft(), 1) << "the count is not part of the snapshot";
    EXPECT_EQ(game->Points(), points - 5) << "the snapshot's points less five";
}

TEST_F(PyramidGameTest, TheSpentStockWithNoRecyclesTakesNoSnapshot) {
    auto game = Start();
    game->EmptyPack();
    game->CheckGameOver();
    const int snapshots = game->UndoCount();
    ClickStock(*game);
    EXPECT_EQ(game->UndoCount(), snapshots);
}

TEST_F(PyramidGameTest, WonWhenThePyramidIsEmptyWhateverIsLeftAndAlsoWithoutAutoGameOver) {
    for (const int autoGameOver : {1, 0}) {
        SCOPED_TRACE(autoGameOver);
        AutoGameOverOn = autoGameOver;
        auto game = Start();
        // This King is the whole pyramid and goes alone, so one click wins with a card still in
        // the stock. Until that click it is a move left, and the game is not over whichever way
        // the setting stands.
        game->LayOut({{6, 3, Card(0, kKing)}});
        game->MutableDeck().PutBack(Card(1, kTwo)); // the stock still holds a card
        game->CheckGameOver();
        EXPECT_FALSE(game->IsOver());
        ClickPlace(*game, 6, 3);
        EXPECT_TRUE(game->IsOver());
        EXPECT_TRUE(game->IsWon());
    }
}

struct LookAheadCase {
    const char* name;
    std::vector<Card> stock; // in dealing order
    std::vector<Card> table; // free bottom-row cards
    bool over;
};

// No recycles: the game is over only once the stock is out, so these positions have turned all.
const LookAheadCase kLookAheads[] = {
    {"no pair anywhere", {}, {Card(0, kTwo), Card(1, kSix)}, true},
    {"a pair on the table", {}, {Card(0, kSix), Card(1, kSeven)}, false},
    {"a King on the table", {}, {Card(0, kKing), Card(1, kTwo)}, false},
};

TEST_F(PyramidGameTest, TheLookAheadSeesPairsTheTableCanStillMake) {
    for (const LookAheadCase& c : kLookAheads) {
        SCOPED_TRACE(c.name);
        auto game = Start();
        // The check inside LayOut sees an empty pyramid here. The cards are written afterwards
        // without a check, so the explicit call at the end is the one that judges them: a Two and
        // a Six total only 8 and make no pair.
        game->LayOut({});
        int p = 0;
        for (const Card card : c.table) {
            game->Mutable().pyramid[6][p++] = card;
        }
        EXPECT_EQ(game->CheckGameOver(), c.over);
    }
}

TEST_F(PyramidGameTest, UndoRestoresTheSnapshotByteForByteAndDropsTheSelection) {
    auto game = Start();
    game->LayOut({{6, 1, Card(0, kSix)},
                  {6, 2, Card(1, kSeven)},
                  {6, 4, Card(3, kQueen)},
                  {6, 5, Card(0, kAce)},
                  {6, 6, Card(2, kEight)}});
    // The pair raises this to 45; the Undo goes back to the snapshot's 40 and takes off 5, which
    // gives the 35 expected below.
    game->SetPoints(40);
    ClickPlace(*game, 6, 1);
    ClickPlace(*game, 6, 2);
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    EXPECT_EQ(taken.size(), kFrameBytes + 392 + 56 + 416 + 8 + 4 + 8 + kTrailerBytes);
    // Selected after the snapshot, so that there is a selection for the Undo to drop. The Queen
    // and Ace are still a pair on the table, so a move is left at this point.
    ClickPlace(*game, 6, 6);
    ASSERT_NE(game->FirstSelection().card, Card());
    game->Undo();
    EXPECT_EQ(game->FirstSelection().card, Card());
    EXPECT_EQ(game->Points(), 35);
    EXPECT_EQ(game->GetFields().pyramid[6][1], Card(0, kSix));
    // Undo's cost is the one difference from the state before the pair was removed, so with 40
    // restored a new snapshot must match the old one in each byte.
    game->SetPoints(40);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

} // namespace
