/*
 * Tests three related games, told apart by id, that deal the pack into eight rows and build on
 * four foundations. The deal tests count cards and points, and the move tests drag row ends in
 * SmallPosition, a crafted table with known outcomes. Snapshots are compared byte by byte, damaged
 * on purpose, and unwound after random legal play. The last tests show that a blocked deal stays
 * open until the End Game command, while the final King wins at once.
 */
#include "games/building/BeleagueredCastleGame.h"

#include <gtest/gtest.h>

#include <random>

#include "toolkit/InputSteps.h"

#include "tests/games/BuildingGameFixture.h"

namespace {

using namespace building_test;
using Castle = Crafted<BeleagueredCastleGame>;

class BeleagueredCastleGameTest : public BuildingGameTest {
protected:
    std::unique_ptr<Castle> StartGame(int32_t id) { return Deal<Castle>(id); }
    // Rows 0..2 with a few cards, the rest empty but row 7, and the pack used up.
    std::unique_ptr<Castle> SmallPosition() {
        // The crafted cards are not a whole pack, so HoldsWholePack does not apply to this
        // position.
        auto game = StartGame(BeleagueredCastleGame::kBeleagueredCastleId);
        game->ClearTable();
        game->SetPile(0, {Card(kSpade, 7), Card(kHeart, 4)});   // ends in a Six
        game->SetPile(1, {Card(kClub, 9), Card(kDiamond, 5)});  // ends in a Seven
        game->SetPile(2, {Card(kSpade, 3), Card(kClub, kAce)}); // ends in an Ace
        game->SetPile(3, {Card(kHeart, kKing)});
        game->SetPile(7, {Card(kDiamond, kAce)});
        // One club each, Six, Seven and Eight, so that no row is empty. An empty row takes any
        // card, so a test that wants one clears it itself.
        for (int p = 4; p < 7; ++p) {
            game->SetPile(p, {Card(kClub, p)});
        }
        game->SetFoundation(0, Card(kSpade, kAce));
        game->Settle();
        return game;
    }
};

constexpr int32_t kCastleIds[] = {BeleagueredCastleGame::kBeleagueredCastleId,
                                  BeleagueredCastleGame::kCitadelId,
                                  BeleagueredCastleGame::kStreetsAndAlleysId};

// ---- Deals -------------------------------------------------------------------------------------

TEST_F(BeleagueredCastleGameTest, BeleagueredCastleDealsTheAcesOutAndSixToEveryRow) {
    auto game = StartGame(BeleagueredCastleGame::kBeleagueredCastleId);
    // The Aces lie in this fixed order of suits, not by suit number, so a foundation's index does
    // not tell its suit.
    const int suits[] = {3, 1, 2, 0};
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(game->FoundationTop(f), Card(suits[f], kAce));
    }
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(game->PileSize(r), 6) << "row " << r;
        for (int i = 0; i < 6; ++i) {
            // An Ace in a row would mean it was dealt as well as put out. Four Aces and 8 x 6 row
            // cards make the 52.
            EXPECT_NE(game->PileCard(r, i).GetRank(), kAce);
        }
    }
    EXPECT_EQ(game->Points(), 0);
    EXPECT_TRUE(HoldsWholePack(CardsInPlay(*game, kAce)));
}

TEST_F(BeleagueredCastleGameTest, StreetsAndAlleysDealsSixAndSevenAndNoFoundation) {
    auto game = StartGame(BeleagueredCastleGame::kStreetsAndAlleysId);
    // With no Aces put out, the rows take the whole pack: 4 x 6 + 4 x 7 = 52.
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(game->PileSize(r), r < 4 ? 6 : 7) << "row " << r;
    }
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(game->FoundationTop(f), Card());
    }
    EXPECT_TRUE(HoldsWholePack(CardsInPlay(*game, kAce)));
}

// Over many deals: no card that reached a row fitted a foundation when it came, and every card
// played home during the deal scored 10.
TEST_F(BeleagueredCastleGameTest, CitadelDealPlaysEveryFittingCardHomeAndScoresIt) {
    int dealsWithHomeCards = 0;
    for (int64_t clock = kDealClock; clock < kDealClock + 40; ++clock) {
        // The clock decides the deal, so it has to be set before StartGame. Forty successive
        // seconds give the test its spread of deals.
        SetSecondsClock([clock] { return clock; });
        auto game = StartGame(BeleagueredCastleGame::kCitadelId);
        SCOPED_TRACE(testing::Message() << "deal clock " << clock);
        ASSERT_TRUE(HoldsWholePack(CardsInPlay(*game, kAce)));
        int home = 0;
        for (int f = 0; f < 4; ++f) {
            const Card top = game->FoundationTop(f);
            // A foundation shows just its top card, whose value is also the number of cards in it:
            // a Three on top means three cards home.
            home += top == Card() ? 0 : Card::ValueOfRank(top.GetRank());
        }
        EXPECT_EQ(game->Points(), 10 * home);
        // Counts deals that sent home more than four cards; the final check makes sure that at
        // least one of the forty did.
        dealsWithHomeCards += home > 4 ? 1 : 0;
        int rowCards = 0;
        for (int r = 0; r < 8; ++r) {
            rowCards += game->PileSize(r);
            EXPECT_LE(game->PileSize(r), 7);
        }
        EXPECT_EQ(rowCards + home, 52);
        // Each row's turn is used by the card drawn for it: row r got ceil((52 - r) / 8) draws.
        for (int r = 0; r < 8; ++r) {
            // The +7 rounds the division up: rows 0 to 3 may hold 7 cards and rows 4 to 7 may hold
            // 6. It is an upper limit because a card that goes home leaves its row one short.
            EXPECT_LE(game->PileSize(r), (52 - r + 7) / 8);
        }
    }
    EXPECT_GT(dealsWithHomeCards, 0);
}

TEST_F(BeleagueredCastleGameTest, TheSameClockDealsTheSameGame) {
    for (int32_t id : kCastleIds) {
        auto a = StartGame(id);
        auto b = StartGame(id);
        for (int r = 0; r < 8; ++r) {
            // The sizes must match before the cards are compared, since the inner loop takes its
            // bound from the first game alone.
            ASSERT_EQ(a->PileSize(r), b->PileSize(r));
            for (int i = 0; i < a->PileSize(r); ++i) {
                EXPECT_EQ(a->PileCard(r, i), b->PileCard(r, i));
            }
        }
    }
}

// ---- Moves -------------------------------------------------------------------------------------

struct MoveCase {
    const char* name;
    // The card dragged is the end card of this row.
    int fromRow;
    int toRow;      // -1: the foundation below
    int foundation; // with toRow -1
    bool accepted;
};

const MoveCase kMoves[] = {
    {"Six onto Seven of another suit", 0, 1, -1, true},
    {"Seven onto Six", 1, 0, -1, false},
    {"King onto an Ace", 3, 2, -1, true},
    {"Ace onto a row end", 7, 0, -1, false},
    {"Ace onto an empty foundation", 7, -1, 1, true},
    {"Ace onto an Ace of another suit", 2, -1, 0, false},
    {"Two onto its Ace", 4, -1, 0, false}, // row 4 ends in the Six of clubs
};

// Rows build down by one rank in any suit and go round, so a King fits on an Ace. An Ace does not
// fit on a Six, and a foundation that holds an Ace takes no second one.
TEST_F(BeleagueredCastleGameTest, MovesBetweenRowsAndFoundations) {
    for (const MoveCase& c : kMoves) {
        SCOPED_TRACE(c.name);
        auto game = SmallPosition();
        // Must be read before the drag, because an accepted move gives the row another end card.
        const Card moving = game->PileEnd(c.fromRow);
        const int undos = game->UndoCount();
        const Spot to = c.toRow >= 0 ? game->NextSpot(c.toRow) : game->FoundationSpot(c.foundation);
        Drag(*game, game->EndSpot(c.fromRow), to);
        // A refused drop must leave no undo step, or the next undo would appear to do nothing.
        EXPECT_EQ(game->UndoCount(), undos + (c.accepted ? 1 : 0));
        EXPECT_EQ(game->PileEnd(c.fromRow) != moving, c.accepted);
        if (c.toRow >= 0) {
            EXPECT_EQ(game->PileEnd(c.toRow) == moving, c.accepted);
            // Moves between rows score nothing; a card sent to a foundation scores 10.
            EXPECT_EQ(game->Points(), 0);
        } else {
            EXPECT_EQ(game->FoundationTop(c.foundation) == moving, c.accepted);
            EXPECT_EQ(game->Points(), c.accepted ? 10 : 0);
        }
        // Holds for refused drops too: the card goes back to its row and the drag ends.
        EXPECT_FALSE(game->IsDragging());
        EXPECT_FALSE(game->HandHeld());
    }
}

TEST_F(BeleagueredCastleGameTest, AnEmptyRowTakesAnyCardAndADoubleClickMovesNothing) {
    auto game = SmallPosition();
    // SmallPosition leaves no row empty, so row 6 is cleared here to take the Seven of diamonds.
    game->SetPile(6, {});
    game->Settle();
    Drag(*game, game->EndSpot(1), game->NextSpot(6));
    EXPECT_EQ(game->PileEnd(6), Card(kDiamond, 5));
    const Card ace = game->PileEnd(7);
    const Spot at = game->EndSpot(7);
    // The Ace would be accepted on empty foundation 1 if dragged, so it stays because of the
    // double click and not because it fits nowhere.
    game->OnLButtonDblClk(MK_LBUTTON, at.x, at.y);
    EXPECT_EQ(game->PileEnd(7), ace);
    EXPECT_EQ(game->FoundationTop(1), Card());
}

TEST_F(BeleagueredCastleGameTest, APressOnTheEmptyStockDoesNothing) {
    auto game = SmallPosition();
    const int undos = game->UndoCount();
    Click(*game, Inside(320, 100));
    EXPECT_EQ(game->UndoCount(), undos);
    EXPECT_FALSE(game->IsDragging());
}

// ---- Undo --------------------------------------------------------------------------------------

TEST_F(BeleagueredCastleGameTest, UndoRestoresTheSnapshotByteForByteAndAddsFive) {
    auto game = SmallPosition();
    game->SetPoints(40);
    Drag(*game, game->EndSpot(7), game->FoundationSpot(1));
    ASSERT_EQ(game->Points(), 50);
    // This snapshot was taken before the Ace moved, so it holds 40 points and not 50. Undo loads
    // the 40 and adds 5.
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    // Base card and foundation tops, 8 x 19 row cells, row counts, points, seconds.
    ASSERT_EQ(taken.size(), kFrameBytes + 8 + 32 + 152 * 8 + 32 + 8 + kTrailerBytes);
    game->Undo();
    EXPECT_EQ(game->Points(), 45);
    EXPECT_EQ(game->PileEnd(7), Card(kDiamond, kAce));
    EXPECT_EQ(game->FoundationTop(1), Card());
    // The undo left 45 points, so 40 must be set again for the second file to match the first.
    game->SetPoints(40);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

TEST_F(BeleagueredCastleGameTest, DamagedSnapshotsAreRefusedAndLoadNothing) {
    struct Damage {
        const char* name;
        size_t offset;
        uint8_t value;
    };
    // Offsets count from the end of the frame: base card at 0, foundation tops at 8, row cells at
    // 40, row counts at 40 + 1216. A card takes 8 bytes, suit first and rank 4 bytes later. The
    // bad values lie just past their limits, 20 for 19 cells and 13 for ranks up to 12, except the
    // suit.
    const Damage damages[] = {
        {"row count past its capacity", kFrameBytes + 40 + 1216, 20},
        {"a foundation card of suit 9", kFrameBytes + 8, 9},
        {"a row card of rank 13 below the count", kFrameBytes + 40 + 4, 13},
    };
    for (const Damage& c : damages) {
        SCOPED_TRACE(c.name);
        auto game = SmallPosition();
        game->SaveUndo();
        std::vector<uint8_t> bytes = NewestSnapshotFile(*game);
        // The trailer is cut off so that Push receives the bare record.
        bytes.resize(bytes.size() - kTrailerBytes);
        bytes[c.offset] = c.value;
        // A second stack on the same folder starts its own count. Fillers bring it to one below
        // the game's count, so the damaged record takes the place of the newest snapshot, the one
        // that Undo reads.
        UndoStack forger(game->Undos().Folder());
        for (int i = 1; i < game->UndoCount(); ++i) {
            ASSERT_TRUE(forger.Push(game->GameId(), {0}));
        }
        ASSERT_TRUE(forger.Push(game->GameId(), bytes));
        game->Undo();
        // The crafted position must stand untouched: a record is refused as a whole, not loaded up
        // to the bad value.
        EXPECT_EQ(game->PileEnd(0), Card(kHeart, 4));
        EXPECT_EQ(game->PileSize(0), 2);
        EXPECT_EQ(game->FoundationTop(0), Card(kSpade, kAce));
        // A refused undo does not add its 5 points either.
        EXPECT_EQ(game->Points(), 0);
    }
}

// Legal moves at random, then as many undos: the deal comes back and no card is lost or doubled.
TEST_F(BeleagueredCastleGameTest, RandomLegalMovesThenAsManyUndosRestoreTheDeal) {
    for (int32_t id : kCastleIds) {
        const uint32_t seed = 1700u + static_cast<uint32_t>(id);
        SCOPED_TRACE(testing::Message() << "game " << id << " move seed " << seed);
        auto game = StartGame(id);
        const auto dealt = CardsInPlay(*game, kAce);
        // CardsInPlay is compared as well, but the rows are copied card by card so that their
        // order is checked too.
        std::vector<std::vector<Card>> rows(8);
        for (int r = 0; r < 8; ++r) {
            for (int i = 0; i < game->PileSize(r); ++i) {
                rows[r].push_back(game->PileCard(r, i));
            }
        }
        std::mt19937 random(seed);
        int moves = 0;
        for (int attempt = 0; attempt < 60 && moves < 30; ++attempt) {
            // Looked up anew on each pass, because a move changes both the row ends and the places
            // where they fit.
            const auto legal = LegalDrags<Spot>(*game);
            if (legal.empty()) {
                break;
            }
            const int undos = game->UndoCount();
            const auto& [from, to] = legal[random() % legal.size()];
            Drag(*game, from, to);
            // One step for each move is what lets the undo loop below use the number of moves.
            ASSERT_EQ(game->UndoCount(), undos + 1);
            ASSERT_TRUE(HoldsWholePack(CardsInPlay(*game, kAce)));
            ++moves;
        }
        // Makes sure the seed led to real play before the undo result is trusted.
        ASSERT_GT(moves, 3);
        for (int i = 0; i < moves; ++i) {
            game->Undo();
        }
        EXPECT_EQ(CardsInPlay(*game, kAce), dealt);
        for (int r = 0; r < 8; ++r) {
            ASSERT_EQ(game->PileSize(r), static_cast<int>(rows[r].size()));
            for (int i = 0; i < game->PileSize(r); ++i) {
                EXPECT_EQ(game->PileCard(r, i), rows[r][i]);
            }
        }
    }
}

// ---- End of the game ---------------------------------------------------------------------------

// Fives and Eights at every row end: nothing fits anywhere, yet only "End Game" ends the deal.
TEST_F(BeleagueredCastleGameTest, ABlockedGameStaysOpenUntilEnded) {
    for (int32_t id : kCastleIds) {
        SCOPED_TRACE(testing::Message() << "game " << id);
        auto game = StartGame(id);
        game->ClearTable();
        for (int p = 0; p < 8; ++p) {
            // A Five would need a Six and an Eight a Nine, no row is empty, and the empty
            // foundations want an Ace. The Kings underneath cannot be reached.
            game->SetPile(p, {Card(p % 4, kKing), Card(p % 4, p < 4 ? 3 : 6)});
        }
        game->Settle();
        ASSERT_TRUE(LegalDrags<Spot>(*game).empty());
        EXPECT_FALSE(game->CheckGameOver());
        EXPECT_FALSE(game->IsOver());
        // HandleCommand takes the command from this global, so it must be set first.
        CommandId = kCommandEndGame;
        ASSERT_TRUE(game->HandleCommand());
        EXPECT_TRUE(game->IsOver());
        EXPECT_FALSE(game->IsWon());
        // An ended deal gets a final score even when it is lost.
        EXPECT_NE(game->FinalScore(), GameBase::kNoFinalScore);
    }
}

TEST_F(BeleagueredCastleGameTest, FourKingsOnTheFoundationsWinWithTheLastMove) {
    auto game = StartGame(BeleagueredCastleGame::kStreetsAndAlleysId);
    game->ClearTable();
    for (int f = 0; f < 3; ++f) {
        game->SetFoundation(f, Card(f, kKing));
    }
    // One card short of a win: the last King lies alone in row 5, so the deal is still open before
    // the drag.
    game->SetFoundation(3, Card(3, kQueen));
    game->SetPile(5, {Card(3, kKing)});
    game->Settle();
    EXPECT_FALSE(game->IsOver());
    Drag(*game, game->EndSpot(5), game->FoundationSpot(3));
    // The test makes no check of its own after the drag, so the move itself has to notice the win.
    EXPECT_TRUE(game->IsWon());
    EXPECT_TRUE(game->IsOver());
}

} // namespace
