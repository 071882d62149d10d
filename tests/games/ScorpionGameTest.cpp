/*
 * Plays Scorpion through mouse presses and drags and checks what the table, the undo count and the
 * end-of-game state look like afterwards. Some tests use the real deal; the others write columns
 * straight into the game through a derived class, which takes no snapshot. Such a position is
 * always finished with a redraw before any press or question about the end of the game. Card ranks
 * count from 0 for the Two, so 9 is a Jack and the Ace comes after the King.
 */
#include "games/building/ScorpionGame.h"
#include "tests/support/PileLayout.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/games/BuildingGameFixture.h"
#include "toolkit/InputSteps.h"

namespace {

using namespace building_test;

// Opens the game's protected columns, counts, points and deck to the tests. Nothing here checks
// that a position is possible, so crafted tables may hold fewer than 52 cards or repeat some.
class CraftedScorpion : public ScorpionGame {
public:
    using ScorpionGame::ScorpionGame;
    // Also draws the stock empty unless told otherwise, because a remaining stock could still be
    // dealt and would give every crafted position a move. The drawn cards are simply dropped.
    void ClearTable(bool keepStock = false) {
        for (int c = 0; c < kColumns; ++c) {
            SetColumn(c, {}, 0);
        }
        while (!keepStock && deck.Remaining() > 0) {
            deck.NextCard();
        }
    }
    // Cards are listed from the buried end to the free end, and the first `hidden` of them lie
    // face down. The count is not checked, so it must not exceed the number of cards.
    void SetColumn(int c, const std::vector<Card>& cards, int hidden) {
        LayPile(columns[c], kColumnCapacity, counts[c], cards);
        faceDown[c] = hidden;
    }
    void SetPoints(int n) { points = n; }
    // Call this after the last SetColumn, so that the game takes in the new columns before the
    // test goes on.
    void Settle() { Redraw(false); }
    Spot CardSpot(int c, int i) const { return Inside(CardPlace(c, i).x, CardPlace(c, i).y); }
    // The place one past the last card, where a dropped run would begin. In an empty column that
    // is place 0.
    Spot NextSpot(int c) const { return CardSpot(c, ColumnSize(c)); }
    // An empty column gives a default card instead of reading before the start of the column.
    Card End(int c) const { return ColumnSize(c) > 0 ? ColumnCard(c, ColumnSize(c) - 1) : Card(); }
};

// A whole suit from the King down to the Ace.
std::vector<Card> Suit(int suit) {
    std::vector<Card> cards;
    for (int k = 0; k < 13; ++k) {
        // The ranks form a ring with the Ace above the King, so the modulo is needed near the end:
        // k = 11 gives 13 % 13 = 0, the Two, and k = 12 gives 12, the Ace.
        cards.push_back(Card(suit, (kKing + 13 - k) % 13));
    }
    return cards;
}

class ScorpionGameTest : public BuildingGameTest {
protected:
    std::unique_ptr<CraftedScorpion> StartGame() {
        return Deal<CraftedScorpion>(ScorpionGame::kScorpionId);
    }
    // Column 0: Five of clubs face down, King of hearts, Queen of spades, Two of clubs.
    // Column 1: King of spades. Column 2: Ace of hearts. Column 3: King of clubs, Jack of
    // diamonds. Column 4: Nine of hearts. Columns 5 and 6 empty.
    std::unique_ptr<CraftedScorpion> SmallPosition() {
        // Only the first card of column 0 is hidden, so runs can be taken from index 1 on. Columns
        // 5 and 6 stay empty to receive a King.
        auto game = StartGame();
        game->ClearTable();
        game->SetColumn(
            0, {Card(kClub, 3), Card(kHeart, kKing), Card(kSpade, kQueen), Card(kClub, 0)}, 1);
        game->SetColumn(1, {Card(kSpade, kKing)}, 0);
        game->SetColumn(2, {Card(kHeart, kAce)}, 0);
        game->SetColumn(3, {Card(kClub, kKing), Card(kDiamond, 9)}, 0);
        game->SetColumn(4, {Card(kHeart, 7)}, 0);
        game->Settle();
        return game;
    }
};

// Seven columns of seven use 49 cards, which leaves the 3 of the stock.
TEST_F(ScorpionGameTest, DealsSevenBySevenWithThreeHiddenInTheLeftColumns) {
    auto game = StartGame();
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(game->ColumnSize(c), 7) << "column " << c;
        EXPECT_EQ(game->FaceDown(c), c < 4 ? 3 : 0) << "column " << c;
    }
    EXPECT_EQ(game->GetDeck().Remaining(), 3);
    EXPECT_FALSE(game->IsOver());
}

TEST_F(ScorpionGameTest, TheStockDealsItsThreeCardsOnceOntoTheFirstColumns) {
    auto game = StartGame();
    // Peeked before the press, since dealing takes these cards off the deck and later peeks would
    // no longer see them.
    const Card next[3] = {game->GetDeck().PeekCard(0), game->GetDeck().PeekCard(1),
                          game->GetDeck().PeekCard(2)};
    const Spot stock = Inside(game->StockPos().x, game->StockPos().y);
    Click(*game, stock);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(game->ColumnSize(c), 8);
        EXPECT_EQ(game->End(c), next[c]);
    }
    EXPECT_EQ(game->GetDeck().Remaining(), 0);
    EXPECT_EQ(game->UndoCount(), 1);
    // Pressing the empty stock must not take a snapshot either, or the single undo below would
    // only step back over a press that did nothing.
    Click(*game, stock);
    EXPECT_EQ(game->UndoCount(), 1);
    EXPECT_EQ(game->ColumnSize(0), 8);
    game->Undo();
    EXPECT_EQ(game->GetDeck().Remaining(), 3);
    EXPECT_EQ(game->ColumnSize(0), 7);
}

// One drag in the small position. The index counts from the buried end, and everything from there
// to the free end moves along, in sequence or not.
struct MoveCase {
    const char* name;
    int fromColumn;
    int fromIndex;
    int toColumn;
    bool accepted;
};

const MoveCase kMoves[] = {
    {"a Queen and the card on it onto the King of its suit", 0, 2, 1, true},
    {"a Queen onto the King of another suit", 0, 2, 3, false},
    {"a King and its cards into an empty column", 0, 1, 5, true},
    {"a Nine into an empty column", 4, 0, 5, false},
    {"a King onto the Ace of its suit", 0, 1, 2, true},
    {"a King onto the Ace of another suit", 1, 0, 2, false},
    {"a Ten onto the Jack of another suit", 4, 0, 3, false},
};

TEST_F(ScorpionGameTest, AnyFaceUpRunMovesOntoTheNextHigherCardOfItsSuit) {
    for (const MoveCase& c : kMoves) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, because an accepted move changes the columns that the next
        // case relies on.
        auto game = SmallPosition();
        const int sizeFrom = game->ColumnSize(c.fromColumn);
        const int sizeTo = game->ColumnSize(c.toColumn);
        const Card bottom = game->ColumnCard(c.fromColumn, c.fromIndex);
        const int undos = game->UndoCount();
        Drag(*game, game->CardSpot(c.fromColumn, c.fromIndex), game->NextSpot(c.toColumn));
        // Taking index 2 of the four cards in column 0 moves 2 of them: that column shrinks to 2
        // and column 1 grows from 1 to 3.
        const int run = sizeFrom - c.fromIndex;
        EXPECT_EQ(game->UndoCount(), undos + (c.accepted ? 1 : 0));
        EXPECT_EQ(game->ColumnSize(c.fromColumn), c.accepted ? c.fromIndex : sizeFrom);
        EXPECT_EQ(game->ColumnSize(c.toColumn), c.accepted ? sizeTo + run : sizeTo);
        if (c.accepted) {
            // The grabbed card must land first, at the old end of the target, so the run keeps its
            // order.
            EXPECT_EQ(game->ColumnCard(c.toColumn, sizeTo), bottom);
        }
        // Neither an accepted nor a refused move scores.
        EXPECT_EQ(game->Points(), 0);
    }
}

// Turning a card counts as a move of its own, with a snapshot but no points. Both cards start
// hidden, and one press lowers the count from 2 to 1.
TEST_F(ScorpionGameTest, APressOnAnAllFaceDownColumnTurnsItsTopCard) {
    auto game = SmallPosition();
    game->SetColumn(6, {Card(kDiamond, 2), Card(kDiamond, 3)}, 2);
    game->Settle();
    Click(*game, game->CardSpot(6, 1));
    EXPECT_EQ(game->FaceDown(6), 1);
    EXPECT_EQ(game->UndoCount(), 1);
    EXPECT_EQ(game->Points(), 0);
    Click(*game, game->CardSpot(6, 1)); // its top is face up now: a press picks it up instead
    EXPECT_EQ(game->FaceDown(6), 1);
    EXPECT_EQ(game->UndoCount(), 1);
}

// A table and whether the game must count as over on it. The cases cover the less obvious moves:
// runs starting at a buried card, Kings going to empty columns and hidden cards waiting to be
// turned.
struct OverCase {
    const char* name;
    std::vector<std::pair<std::vector<Card>, int>> columns; // cards, face-down count
    bool over;
};

// A Two of hearts buried under a card that cannot move lies below the Three of hearts' end.
const OverCase kOverCases[] = {
    {"nothing fits", {{{Card(kHeart, 0), Card(kSpade, 5)}, 0}, {{Card(kClub, 4)}, 0}}, true},
    {"a buried face-up card fits another column's end",
     {{{Card(kHeart, 0), Card(kSpade, 5)}, 0}, {{Card(kClub, 4), Card(kHeart, 1)}, 0}},
     false},
    {"a King on face-down cards while a column is empty",
     {{{Card(kSpade, 2), Card(kHeart, kKing)}, 1}, {{Card(kClub, 4)}, 0}},
     false},
    {"a King alone in its column while another is empty",
     {{{Card(kHeart, kKing)}, 0}, {{Card(kClub, 4)}, 0}},
     true},
    {"a column of face-down cards only", {{{Card(kHeart, 0), Card(kSpade, 5)}, 2}}, false},
    {"a fitting run of fourteen cannot be held",
     {{{Card(kSpade, 9), Card(kDiamond, 8), Card(kSpade, 0), Card(kSpade, 0), Card(kSpade, 0),
        Card(kSpade, 0), Card(kSpade, 0), Card(kSpade, 0), Card(kSpade, 0), Card(kSpade, 0),
        Card(kSpade, 0), Card(kSpade, 0), Card(kSpade, 0), Card(kSpade, 0), Card(kSpade, 0),
        Card(kSpade, 0)},
       1},
      {{Card(kDiamond, 9)}, 0}},
     true},
};

// Asks for the verdict in two ways, through the game's state and through the move search, and then
// looks for a real drag to back up a verdict that play can go on.
TEST_F(ScorpionGameTest, GameOverTestSeesEveryMoveAPlayerCouldMake) {
    for (const OverCase& c : kOverCases) {
        SCOPED_TRACE(c.name);
        auto game = StartGame();
        game->ClearTable();
        // The columns the case gives, then single cards that fit nowhere; column 6 stays empty.
        const Card fillers[] = {Card(kSpade, kQueen), Card(kClub, 8), Card(kClub, kQueen),
                                Card(kHeart, 6)};
        for (int col = 0; col < 6; ++col) {
            if (col < static_cast<int>(c.columns.size())) {
                game->SetColumn(col, c.columns[col].first, c.columns[col].second);
            } else if (col >= 2) {
                // Columns 2 to 5 take fillers 0 to 3. Column 1 stays empty when a case gives only
                // one column; without the test on `col` it would read before the start of the
                // array.
                game->SetColumn(col, {fillers[col - 2]}, 0);
            }
        }
        game->Settle();
        EXPECT_EQ(game->IsOver(), c.over);
        EXPECT_EQ(game->AnyMoveLeft(), !c.over);
        // Skipped when column 0 is entirely face down: the move left there is a press that turns a
        // card, so a search for drags need not find one.
        if (!c.over && c.columns[0].second < static_cast<int>(c.columns[0].first.size())) {
            EXPECT_FALSE(LegalDrags<Spot>(*game).empty()) << "the move the test saw can be made";
        }
    }
}

// Both presses would do something in a running game: the stock still holds three cards, and column
// 6 ends in a hidden card that a press would turn.
TEST_F(ScorpionGameTest, AnEndedGameTakesNoMorePresses) {
    auto game = StartGame();
    game->SetColumn(6, {Card(kDiamond, 2)}, 1);
    game->Settle();
    // The command is passed through this global, so it has to be set before HandleCommand is
    // called.
    CommandId = kCommandEndGame;
    ASSERT_TRUE(game->HandleCommand());
    ASSERT_TRUE(game->IsOver());
    Click(*game, Inside(game->StockPos().x, game->StockPos().y));
    Click(*game, game->CardSpot(6, 0));
    EXPECT_EQ(game->GetDeck().Remaining(), 3);
    EXPECT_EQ(game->FaceDown(6), 1);
    EXPECT_EQ(game->ColumnSize(0), 7);
}

// The full suits stand in columns 0, 2, 5 and 6, so the win can depend neither on neighbouring
// columns nor on the order of the suits.
TEST_F(ScorpionGameTest, FourSuitColumnsWinInAnyOrder) {
    auto game = StartGame();
    game->ClearTable();
    game->SetColumn(0, Suit(kDiamond), 0);
    game->SetColumn(2, Suit(kSpade), 0);
    game->SetColumn(5, Suit(kClub), 0);
    std::vector<Card> hearts = Suit(kHeart);
    // Takes the Ace off the hearts, leaving twelve cards that end in the Two. The drag from column
    // 3 puts it back and completes the fourth suit.
    hearts.pop_back();
    game->SetColumn(6, hearts, 0);
    game->SetColumn(3, {Card(kHeart, kAce)}, 0);
    game->Settle();
    EXPECT_FALSE(game->IsOver());
    Drag(*game, game->CardSpot(3, 0), game->NextSpot(6));
    EXPECT_TRUE(game->IsWon());
    EXPECT_TRUE(game->IsOver());
}

// Compares the file written before the move with one written after undoing it, so a field that
// undo fails to restore shows up as a difference.
TEST_F(ScorpionGameTest, UndoRestoresTheSnapshotByteForByteAndAddsFive) {
    auto game = SmallPosition();
    Drag(*game, game->CardSpot(0, 2), game->NextSpot(1));
    // Read before the undo, while the snapshot taken by the drag is still the newest.
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    // 7 x 52 column cells, counts, face-down counts, points, seconds.
    ASSERT_EQ(taken.size(), kFrameBytes + 364 * 8 + 28 + 28 + 8 + kTrailerBytes);
    game->Undo();
    EXPECT_EQ(game->Points(), 5);
    EXPECT_EQ(game->ColumnSize(0), 4);
    EXPECT_EQ(game->End(0), Card(kClub, 0));
    // Points are part of the snapshot, and undo has just raised them from 0 to 5. Without this
    // reset the two files could not match.
    game->SetPoints(0);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

TEST_F(ScorpionGameTest, RandomMovesThenAsManyUndosRestoreTheDeal) {
    const uint32_t seed = 4848;
    SCOPED_TRACE(testing::Message() << "move seed " << seed);
    AutoGameOverOn = 0;
    auto game = StartGame();
    // A copy of the columns as dealt, since the moves change the game's own.
    std::vector<std::vector<Card>> dealt(7);
    for (int c = 0; c < 7; ++c) {
        for (int i = 0; i < game->ColumnSize(c); ++i) {
            dealt[c].push_back(game->ColumnCard(c, i));
        }
    }
    // A fixed seed makes the generator produce the same numbers on every run, so a failure can be
    // repeated.
    std::mt19937 random(seed);
    int moves = 0;
    // Ends at 30 moves, or after 80 attempts in case the position runs dry.
    for (int attempt = 0; attempt < 80 && moves < 30; ++attempt) {
        const int undos = game->UndoCount();
        if (const auto drag = PickRandomDrag<Spot>(*game, random, 4)) {
            Drag(*game, drag->first, drag->second);
        } else {
            // With no drag to pick, the stock is the remaining source of moves. Once it is empty
            // the press changes nothing and merely uses up an attempt.
            Click(*game, Inside(game->StockPos().x, game->StockPos().y));
        }
        int cards = game->GetDeck().Remaining();
        for (int c = 0; c < 7; ++c) {
            cards += game->ColumnSize(c);
        }
        // Checked after each attempt, so a lost or doubled card is caught at the move that caused
        // it.
        ASSERT_EQ(cards, 52);
        // Only an attempt that added a snapshot counts as a move, which keeps the number of undos
        // below exact.
        if (game->UndoCount() == undos + 1) {
            ++moves;
        }
    }
    // Guards against a run that hardly moved, for which the comparison with the deal would prove
    // little.
    ASSERT_GT(moves, 3);
    for (int i = 0; i < moves; ++i) {
        game->Undo();
    }
    for (int c = 0; c < 7; ++c) {
        ASSERT_EQ(game->ColumnSize(c), static_cast<int>(dealt[c].size()));
        for (int i = 0; i < game->ColumnSize(c); ++i) {
            EXPECT_EQ(game->ColumnCard(c, i), dealt[c][i]);
        }
    }
    // Holds whether or not the run dealt the stock, since undoing that deal puts its three cards
    // back.
    EXPECT_EQ(game->GetDeck().Remaining(), 3);
}

} // namespace
