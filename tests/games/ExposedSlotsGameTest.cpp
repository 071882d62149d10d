/*
 * Plays Block Solitaire and Simple Addition, two games of cards lying in separate slots, and
 * checks their deals, pairings, endings, snapshots and sounds. In the first, pairs totalling
 * eleven go; in the second, pairs totalling ten or the Ten, Jack, Queen and King of one suit.
 * Tests place known cards through LayOut or directly in the fields, click slots in a chosen order
 * and compare cards, selection, points and undo count. The undo tests also measure, compare and
 * alter the saved snapshot itself.
 */
#include "games/removal/BlockSolitaireGame.h"
#include "games/removal/SimpleAdditionGame.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/games/RemovalGameFixture.h"
#include "tests/support/CardNames.h"

namespace {

using namespace removal_test;

// Empties the table and the stock, then lays the cards into slots 0, 1, ...
template <class Game> void LayOut(Game& game, std::initializer_list<Card> cards) {
    game.Mutable() = typename Game::Fields();
    // With cards left in the stock, emptied slots could refill and the tests could not recognise a
    // removed pair by its gap.
    game.EmptyPack();
    int s = 0;
    for (const Card card : cards) {
        game.Mutable().columns[s++][0] = card;
    }
    game.CheckGameOver();
}

using CraftedBlock = Crafted<BlockSolitaireGame>;
using CraftedAddition = Crafted<SimpleAdditionGame>;

// The click helpers go through PlacePosition, as a player's click would, and take the base class,
// so they serve both games.
class ExposedSlotsGameTest : public RemovalGameTest {
protected:
    static void ClickSlot(ExposedCardsGame& game, int slot) {
        Click(game, game.PlacePosition(slot, 0));
    }
    template <class Game> static void ClickSlots(Game& game, std::initializer_list<int> slots) {
        for (const int s : slots) {
            ClickSlot(game, s);
        }
    }
};

TEST_F(ExposedSlotsGameTest, BlockSolitaireDealsTwelveOfFortyCardsWithoutCourtCards) {
    auto game = StartGame<CraftedBlock>(BlockSolitaireGame::kId);
    std::set<std::pair<int, int>> seen;
    for (int s = 0; s < BlockSolitaireGame::kSlots; ++s) {
        const Card card = game->Exposed(s);
        ASSERT_NE(card, Card());
        // Ranks run from Two as 0 to Ace as 12, so the Ace lies above the Jack and has to be let
        // through by name.
        EXPECT_TRUE(card.GetRank() < kJack || card.GetRank() == kAce) << card.GetRank();
        seen.insert({card.GetSuit(), card.GetRank()});
    }
    EXPECT_EQ(seen.size(), 12u);
    // Without the twelve court cards the pack has 40 cards, and 40 - 12 dealt leaves 28.
    EXPECT_EQ(game->GetDeck().Remaining(), 28);
    EXPECT_EQ(game->PlacePosition(11, 0).x, 398);
    EXPECT_EQ(game->PlacePosition(11, 0).y, 350);
}

TEST_F(ExposedSlotsGameTest, BlockSolitairePairsOfElevenGoAndTheGapsRefillInSlotOrder) {
    auto game = StartGame<CraftedBlock>(BlockSolitaireGame::kId);
    // The stock's next two cards fill slot 1 and then slot 3.
    const Card next0 = game->GetDeck().PeekCard(0);
    const Card next1 = game->GetDeck().PeekCard(1);
    // The pair is written over two dealt cards instead of using LayOut, which would empty the
    // stock that has to refill the gaps.
    game->Mutable().columns[3][0] = Card(0, kFour);
    game->Mutable().columns[1][0] = Card(1, kSeven);
    game->CheckGameOver();
    // Slot 3 is clicked before slot 1, yet slot 1 gets the first stock card: the refill follows
    // slot numbers and not the order of the clicks.
    ClickSlots(*game, {3, 1});
    EXPECT_EQ(game->Exposed(1), next0);
    EXPECT_EQ(game->Exposed(3), next1);
    EXPECT_EQ(game->Points(), 10);
    EXPECT_EQ(game->GetFields().selected.Count(), 0);
}

TEST_F(ExposedSlotsGameTest, BlockSolitaireRefusesASecondCardThatMakesNoElevenWithoutASnapshot) {
    auto game = StartGame<CraftedBlock>(BlockSolitaireGame::kId);
    // Four and Six make 10 and are refused; Four and Seven make 11 and go, leaving the Six alone.
    LayOut(*game, {Card(0, kFour), Card(1, kSix), Card(2, kSeven)});
    ClickSlots(*game, {0});
    ASSERT_EQ(game->UndoCount(), 1);
    ClickSlots(*game, {1});
    EXPECT_TRUE(game->GetFields().selected.IsSelected(0));
    EXPECT_FALSE(game->GetFields().selected.IsSelected(1));
    // The refused card added no undo step, so the one snapshot is still that of the first click.
    EXPECT_EQ(game->UndoCount(), 1);
    ClickSlots(*game, {2});
    EXPECT_EQ(game->Exposed(0), Card());
    EXPECT_EQ(game->Exposed(2), Card());
    EXPECT_TRUE(game->IsOver()) << "a Six alone makes no pair, whatever the stock holds";
    EXPECT_FALSE(game->IsWon());
}

TEST_F(ExposedSlotsGameTest, BlockSolitaireIsWonWhenBlockAndStockAreEmpty) {
    // A win ends the game whether or not blocked games are ended automatically, so both settings
    // expect the same result.
    for (const int autoGameOver : {1, 0}) {
        SCOPED_TRACE(autoGameOver);
        AutoGameOverOn = autoGameOver;
        auto game = StartGame<CraftedBlock>(BlockSolitaireGame::kId);
        // The Ace counts 1 here, and 1 + 10 = 11 clears the table while the stock is already
        // empty.
        LayOut(*game, {Card(0, kAce), Card(1, kTen)});
        ClickSlots(*game, {0, 1});
        EXPECT_TRUE(game->IsOver());
        EXPECT_TRUE(game->IsWon());
    }
}

// One row of the table below: the clicks made on a fixed layout and the state they must leave.
// Both slot lists have to be in ascending order, because the test collects the actual slots from 0
// upwards and compares whole vectors.
struct AdditionCase {
    const char* name;
    std::vector<int> clicks;   // slots of the row below, in order
    std::vector<int> selected; // what stays selected
    std::vector<int> removed;  // slots emptied
    int points;
};

// Row: 0 Three, 1 Seven, 2 Four, 3 Ten of suit 0, 4 Jack 0, 5 Queen 0, 6 King 0, 7 Jack of suit 1.
const AdditionCase kAdditionCases[] = {
    {"two number cards totalling ten", {0, 1}, {}, {0, 1}, 10},
    {"two number cards not totalling ten stay selected", {0, 2}, {0, 2}, {}, 0},
    {"no third card joins them", {0, 2, 1}, {0, 2}, {}, 0},
    {"a number card never joins a court card", {3, 1}, {3}, {}, 0},
    {"court cards of another suit never join", {3, 7}, {3}, {}, 0},
    {"the four court cards of a suit go together", {3, 4, 5, 6}, {}, {3, 4, 5, 6}, 20},
    {"three of them wait for the fourth", {6, 4, 3}, {3, 4, 6}, {}, 0},
};

TEST_F(ExposedSlotsGameTest, SimpleAdditionRemovesPairsOfTenAndSetsOfFourCourtCards) {
    for (const AdditionCase& c : kAdditionCases) {
        SCOPED_TRACE(c.name);
        auto game = StartGame<CraftedAddition>(SimpleAdditionGame::kId);
        // Slots 8 and 9 hold a Two and an Eight that no case clicks, so a pair of ten remains
        // after every case.
        LayOut(*game,
               {Card(0, kThree), Card(1, kSeven), Card(2, kFour), Card(0, kTen), Card(0, kJack),
                Card(0, kQueen), Card(0, kKing), Card(1, kJack), Card(3, kTwo), Card(3, kEight)});
        for (const int s : c.clicks) {
            ClickSlots(*game, {s});
        }
        std::vector<int> selected;
        std::vector<int> removed;
        for (int s = 0; s < SimpleAdditionGame::kSlots; ++s) {
            if (game->GetFields().selected.IsSelected(s)) {
                selected.push_back(s);
            }
            // Ten cards were laid out, so the slots from 10 on were empty from the start and must
            // not count as removed.
            if (s < 10 && game->Exposed(s) == Card()) {
                removed.push_back(s);
            }
        }
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(game->Points(), c.points);
    }
}

TEST_F(ExposedSlotsGameTest, SimpleAdditionEndsWhenNoPairAndNoFullCourtSetIsLeft) {
    auto game = StartGame<CraftedAddition>(SimpleAdditionGame::kId);
    // The King is of another suit than the other three court cards, and the Two has no Eight to
    // make ten.
    LayOut(*game, {Card(0, kTen), Card(0, kJack), Card(0, kQueen), Card(1, kKing), Card(1, kTwo)});
    EXPECT_TRUE(game->IsOver());
    LayOut(*game, {Card(0, kTen), Card(0, kJack), Card(0, kQueen), Card(0, kKing)});
    EXPECT_FALSE(game->IsOver());
    LayOut(*game, {Card(1, kTwo), Card(2, kEight)});
    EXPECT_FALSE(game->IsOver());
}

// Removes the pair in slots 0 and 1, undoes that, and saves the restored position again to compare
// it with the first snapshot. The row must begin with a pair the game accepts; ownBytes is the
// size of the game's own data between frame and trailer.
template <class Game>
void ExpectUndoRoundTrip(Game& game, std::initializer_list<Card> row, size_t ownBytes) {
    LayOut(game, row);
    game.SetPoints(40);
    Click(game, game.PlacePosition(0, 0));
    Click(game, game.PlacePosition(1, 0));
    ASSERT_EQ(game.Points(), 50);
    // The newest snapshot was taken before the second click took effect: both cards present, slot
    // 0 selected, 40 points.
    const std::vector<uint8_t> taken = NewestSnapshotFile(game);
    EXPECT_EQ(taken.size(), kFrameBytes + ownBytes + kTrailerBytes);
    game.Undo();
    // The saved 40 points less the cost of 5; the 10 points for the pair are gone as well.
    EXPECT_EQ(game.Points(), 35);
    EXPECT_TRUE(game.GetFields().selected.IsSelected(0));
    EXPECT_NE(game.Exposed(1), Card());
    // The points are part of the snapshot, so the cost of the undo has to be reversed before the
    // bytes can match.
    game.SetPoints(40);
    game.SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(game), taken);
}

TEST_F(ExposedSlotsGameTest, UndoRestoresTheSnapshotByteForByteAndCostsFivePoints) {
    auto block = StartGame<CraftedBlock>(BlockSolitaireGame::kId);
    // Own data is 12 cards of 8 bytes, 12 selection bytes and 12 more; Simple Addition has 13
    // slots, hence 104 and 13. The second pair in each row keeps a move open after the first has
    // gone.
    ExpectUndoRoundTrip(*block, {Card(0, kFour), Card(1, kSeven), Card(2, kFour), Card(3, kSeven)},
                        96 + 12 + 12);
    auto addition = StartGame<CraftedAddition>(SimpleAdditionGame::kId);
    ExpectUndoRoundTrip(*addition,
                        {Card(0, kThree), Card(1, kSeven), Card(2, kThree), Card(3, kSeven)},
                        104 + 13 + 12);
}

TEST_F(ExposedSlotsGameTest, DamagedSnapshotsAreRefused) {
    auto game = StartGame<CraftedBlock>(BlockSolitaireGame::kId);
    LayOut(*game, {Card(0, kFour), Card(1, kSeven), Card(2, kFour), Card(3, kSeven)});
    // Each entry breaks one rule of the data: ranks end at 12, an empty slot such as slot 11
    // cannot be selected, and the stored count must equal the number of selected slots.
    const struct {
        const char* name;
        size_t offset;
        std::vector<uint8_t> bytes;
    } damages[] = {
        {"a rank past the Ace", kFrameBytes + 4, {13}},
        {"a selected gap", kFrameBytes + 96 + 11, {1}},
        {"a count that disagrees", kFrameBytes + 96 + 12, {2}},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        // The click saves the position before selecting slot 0, so loading that snapshot would
        // clear the selection; a slot still selected after Undo shows the refusal.
        ClickSlots(*game, {0});
        ForgeNewestSnapshot(*game, d.offset, d.bytes);
        game->Undo();
        EXPECT_TRUE(game->GetFields().selected.IsSelected(0)) << "nothing was loaded";
        ClickSlots(*game, {0});
    }
}

using ExposedSlotsScreenTest = RemovalScreenTest;

TEST_F(ExposedSlotsScreenTest, BlockSolitaireUndoSoundsEvenWithoutASnapshotSimpleAdditionNever) {
    auto block = StartOnScreen<CraftedBlock>(BlockSolitaireGame::kId);
    auto addition = StartOnScreen<CraftedAddition>(SimpleAdditionGame::kId);
    // Played empties the log, so the checks that follow hear just what came after the deals.
    EXPECT_EQ(Played(), Effects(12 + 13, "flip.wav")) << "one for every dealt card";
    // No click has been made yet, so there is nothing to take back, but the sound is still
    // expected.
    block->Undo();
    EXPECT_EQ(Played(), Effects{"undo.wav"});
    LayOut(*addition, {Card(0, kThree), Card(1, kSeven), Card(2, kThree)});
    Click(*addition, addition->PlacePosition(0, 0));
    addition->Undo();
    // Covers the click as well as the undo; the cleared selection below shows that the undo took
    // place in silence.
    EXPECT_EQ(Played(), Effects{});
    EXPECT_FALSE(addition->GetFields().selected.IsSelected(0));
}

} // namespace
