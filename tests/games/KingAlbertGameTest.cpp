/*
 * Deals King Albert games, replaces the deal with small crafted positions, and checks what
 * simulated drags do to the columns, reserve, foundations, points and undo count. The crafted
 * subclass writes cards straight into the game, while the fixture builds one shared position that
 * the move, reserve and undo tests start from. Positions are laid out first and settled
 * afterwards, and only then dragged on or queried. Ranks count from the Two as 0, so the King is
 * 11 and the Ace 12.
 */
#include "games/building/KingAlbertGame.h"

#include <gtest/gtest.h>

#include "tests/games/BuildingGameFixture.h"
#include "toolkit/InputSteps.h"

namespace {

using namespace building_test;

// Exposes the reserve, which the tests must fill slot by slot; writing a slot directly is no move,
// so it bypasses the rules about what may enter the reserve.
class CraftedKingAlbert : public Crafted<KingAlbertGame> {
public:
    using Crafted<KingAlbertGame>::Crafted;
    void SetReserve(int slot, Card card) { reserve[slot] = card; }
    Spot ReserveSpot(int slot) const { return Inside(ReservePos(slot).x, ReservePos(slot).y); }
};

class KingAlbertGameTest : public BuildingGameTest {
protected:
    std::unique_ptr<CraftedKingAlbert> StartGame() {
        return Deal<CraftedKingAlbert>(KingAlbertGame::kKingAlbertId);
    }
    // Column ends: 0 Eight of spades, 1 Seven of hearts, 2 Seven of clubs, 3 Ace of hearts,
    // 4 King of spades, 5 Two of hearts; 6..8 empty. Reserve: the Ace of spades in slot 0,
    // the Six of diamonds in slot 4, the rest empty. The Ace of hearts' foundation is empty.
    std::unique_ptr<CraftedKingAlbert> SmallPosition() {
        auto game = StartGame();
        game->ClearTable();
        // The Eight covers a Four of clubs, so this column has a card beneath its end; rank 6 is
        // the Eight and rank 2 the Four.
        game->SetPile(0, {Card(kClub, 2), Card(kSpade, 6)});
        game->SetPile(1, {Card(kHeart, 5)});
        game->SetPile(2, {Card(kClub, 5)});
        game->SetPile(3, {Card(kHeart, kAce)});
        game->SetPile(4, {Card(kSpade, kKing)});
        game->SetPile(5, {Card(kHeart, 0)});
        // Every slot is emptied first, so that slots 0 and 4 alone hold cards whatever was dealt.
        for (int slot = 0; slot < KingAlbertGame::kReserveSize; ++slot) {
            game->SetReserve(slot, Card());
        }
        game->SetReserve(0, Card(kSpade, kAce));
        game->SetReserve(4, Card(kDiamond, 4));
        game->Settle();
        return game;
    }
};

TEST_F(KingAlbertGameTest, DealsATriangleOfNineAndASevenCardReserve) {
    auto game = StartGame();
    // The columns take 1 + 2 + ... + 9 = 45 cards, and the seven in the reserve make 52, which is
    // why the pack must be empty below.
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(game->PileSize(c), c + 1) << "column " << c;
    }
    for (int slot = 0; slot < 7; ++slot) {
        EXPECT_NE(game->ReserveCard(slot), Card());
    }
    EXPECT_EQ(game->GetDeck().Remaining(), 0);
    auto cards = CardsInPlay(*game, kAce);
    // The reserve is added to the tally by hand, so the whole-pack check covers all 52 cards.
    for (int slot = 0; slot < 7; ++slot) {
        ++cards[{game->ReserveCard(slot).GetSuit(), game->ReserveCard(slot).GetRank()}];
    }
    EXPECT_TRUE(HoldsWholePack(cards));
}

struct MoveCase {
    const char* name;
    int fromColumn; // -1: from reserve slot fromSlot
    int fromSlot;
    int toColumn; // -1: foundation 0
    bool accepted;
};

// Building wraps in one direction only: the King goes on a red Ace, but the black Ace is refused
// on the red Two although their colours differ.
const MoveCase kMoves[] = {
    {"red Seven onto a black Eight", 1, 0, 0, true},
    {"black Seven onto a black Eight", 2, 0, 0, false},
    {"King onto an Ace of the other colour", 4, 0, 3, true},
    {"an Ace onto a column end", -1, 0, 5, false},
    {"an Ace into an empty column", -1, 0, 6, true},
    {"a reserve card onto a column", -1, 4, 2, true},
    {"a reserve Ace home", -1, 0, -1, true},
    {"a Two home before its Ace", 5, 0, -1, false},
};

TEST_F(KingAlbertGameTest, MovesFromColumnsAndTheReserve) {
    for (const MoveCase& c : kMoves) {
        SCOPED_TRACE(c.name);
        // A fresh position for each case keeps an accepted move from changing the next one.
        auto game = SmallPosition();
        // The card is read before the drag, because an accepted move takes it away from its
        // source.
        const Card moving =
            c.fromColumn >= 0 ? game->PileEnd(c.fromColumn) : game->ReserveCard(c.fromSlot);
        const Spot from =
            c.fromColumn >= 0 ? game->EndSpot(c.fromColumn) : game->ReserveSpot(c.fromSlot);
        const Spot to = c.toColumn >= 0 ? game->NextSpot(c.toColumn) : game->FoundationSpot(0);
        const int undos = game->UndoCount();
        Drag(*game, from, to);
        EXPECT_EQ(game->UndoCount(), undos + (c.accepted ? 1 : 0));
        if (c.toColumn >= 0) {
            EXPECT_EQ(game->PileEnd(c.toColumn) == moving, c.accepted);
        } else {
            EXPECT_EQ(game->FoundationTop(0) == moving, c.accepted);
        }
        // Only a move home scores: the reserve Ace earns 10, while accepted column moves leave the
        // points at 0.
        EXPECT_EQ(game->Points(), c.accepted && c.toColumn < 0 ? 10 : 0);
        if (c.fromColumn < 0) {
            EXPECT_EQ(game->ReserveCard(c.fromSlot) == moving, !c.accepted);
        }
        EXPECT_FALSE(game->HandHeld());
    }
}

TEST_F(KingAlbertGameTest, NothingGoesBackIntoTheReserve) {
    auto game = SmallPosition();
    const int undos = game->UndoCount();
    Drag(*game, game->EndSpot(1), game->ReserveSpot(1)); // an empty slot
    Drag(*game, game->EndSpot(1), game->ReserveSpot(4)); // onto a reserve card
    EXPECT_EQ(game->PileEnd(1), Card(kHeart, 5));
    EXPECT_EQ(game->ReserveCard(1), Card());
    EXPECT_EQ(game->ReserveCard(4), Card(kDiamond, 4));
    EXPECT_EQ(game->UndoCount(), undos);
}

TEST_F(KingAlbertGameTest, UndoOfAReserveMoveRestoresTheSnapshotByteForByte) {
    auto game = SmallPosition();
    game->SetPoints(30);
    Drag(*game, game->ReserveSpot(0), game->FoundationSpot(0));
    ASSERT_EQ(game->FoundationTop(0), Card(kSpade, kAce));
    // The drag stored this snapshot before moving the Ace, so it holds 30 points and a full slot
    // 0. Its 56 reserve bytes are seven slots of 8.
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    // Base and tops, picked slot, redeals, reserve, a fixed field, 9 x 21 cells, counts,
    // points, seconds.
    ASSERT_EQ(taken.size(), kFrameBytes + 40 + 4 + 4 + 56 + 4 + 189 * 8 + 36 + 8 + kTrailerBytes);
    game->Undo();
    EXPECT_EQ(game->Points(), 35); // the points before the move and five for the undo
    EXPECT_EQ(game->ReserveCard(0), Card(kSpade, kAce));
    EXPECT_EQ(game->FoundationTop(0), Card());
    // Undo left 35 points, which would make the new snapshot differ from the first, so the 30 is
    // put back before saving.
    game->SetPoints(30);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

TEST_F(KingAlbertGameTest, ABlockedGameStaysOpenUntilEndedAndFourKingsWin) {
    auto game = StartGame();
    game->ClearTable();
    // A card left in the reserve could still offer a move, so the slots are emptied as well.
    for (int slot = 0; slot < 7; ++slot) {
        game->SetReserve(slot, Card());
    }
    for (int c = 0; c < 9; ++c) {
        game->SetPile(c, {Card(kSpade, 3)}); // black Fives everywhere: nothing fits
    }
    game->Settle();
    ASSERT_TRUE(LegalDrags<Spot>(*game).empty());
    EXPECT_FALSE(game->IsOver());
    // HandleCommand takes no argument, so the command has to be set before the call.
    CommandId = kCommandEndGame;
    ASSERT_TRUE(game->HandleCommand());
    EXPECT_TRUE(game->IsOver());
    EXPECT_FALSE(game->IsWon());

    auto won = StartGame();
    won->ClearTable();
    for (int f = 0; f < 4; ++f) {
        won->SetFoundation(f, Card(f, kKing));
    }
    won->Settle();
    EXPECT_TRUE(won->IsOver());
    EXPECT_TRUE(won->IsWon());
}

} // namespace
