/*
 * Drives the patience game with mouse input on positions laid by hand and checks the deal, the
 * building rules, the points, undo and the end of the game. A subclass of the game writes straight
 * into its piles and turns pile places into spots to press. The fixture starts a real deal, which
 * the crafted tests then overwrite. The setters change only their own fields, so a test lays its
 * cards first and then settles the table or calls CheckGameOver. Moves and end positions come from
 * tables of cases, each played in a fresh game.
 */
#include "games/building/PrinceAlbertGame.h"
#include "tests/support/PileLayout.h"

#include <gtest/gtest.h>

#include "tests/games/BuildingGameFixture.h"
#include "toolkit/InputSteps.h"

namespace {

using namespace building_test;

class CraftedPrinceAlbert : public PrinceAlbertGame {
public:
    using PrinceAlbertGame::PrinceAlbertGame;
    // Leaves columns, reserve, foundations and pack empty, so that a test's own cards are the only
    // ones in play. Passing 0 with the empty list also resets the column's face-down count.
    void ClearTable() {
        for (int c = 0; c < kColumns; ++c) {
            SetColumn(c, {}, 0);
        }
        for (Card& card : reserve) {
            card = Card();
        }
        for (Card& top : foundations) {
            top = Card();
        }
        DrainPack(deck);
    }
    // The cards run from the bottom of the column to its top, and the first hidden ones lie face
    // down: a Four and an Eight with hidden 1 hide the Four. The caller keeps hidden within the
    // number of cards.
    void SetColumn(int c, const std::vector<Card>& cards, int hidden) {
        LayPile(columns[c], kColumnCapacity, counts[c], cards);
        faceDown[c] = hidden;
    }
    void SetReserve(int slot, Card card) { reserve[slot] = card; }
    void SetFoundation(int f, Card top) { foundations[f] = top; }
    void SetPoints(int n) { points = n; }
    void Settle() { Redraw(false); }
    Spot CardSpot(int c, int i) const { return Inside(CardPlace(c, i).x, CardPlace(c, i).y); }
    Spot TopSpot(int c) const { return CardSpot(c, ColumnSize(c) - 1); }
    // One past the top is where a dropped card would come to lie; in an empty column that is place
    // 0. TopSpot, by contrast, needs a column that holds a card.
    Spot NextSpot(int c) const { return CardSpot(c, ColumnSize(c)); }
    Spot ReserveSpot(int s) const { return Inside(ReservePos(s).x, ReservePos(s).y); }
    Spot FoundationSpot(int f) const { return Inside(FoundationPos(f).x, FoundationPos(f).y); }
};

class PrinceAlbertGameTest : public BuildingGameTest {
protected:
    std::unique_ptr<CraftedPrinceAlbert> StartGame() {
        return Deal<CraftedPrinceAlbert>(PrinceAlbertGame::kPrinceAlbertId);
    }
    // Column tops: 0 Eight of spades (on a face-down card), 1 Seven of hearts, 2 Seven of
    // clubs, 3 Ace of hearts, 4 King of spades, 5 Two of hearts; 6..8 empty. Reserve: the Ace
    // of spades in slot 0, the Six of diamonds in slot 4.
    std::unique_ptr<CraftedPrinceAlbert> SmallPosition() {
        auto game = StartGame();
        game->ClearTable();
        // Number ranks count from 0 for the Two, so 2 is a Four, 5 a Seven and 6 an Eight.
        game->SetColumn(0, {Card(kClub, 2), Card(kSpade, 6)}, 1);
        game->SetColumn(1, {Card(kHeart, 5)}, 0);
        game->SetColumn(2, {Card(kClub, 5)}, 0);
        game->SetColumn(3, {Card(kHeart, kAce)}, 0);
        game->SetColumn(4, {Card(kSpade, kKing)}, 0);
        game->SetColumn(5, {Card(kHeart, 0)}, 0);
        game->SetReserve(0, Card(kSpade, kAce));
        game->SetReserve(4, Card(kDiamond, 4));
        game->Settle();
        return game;
    }
};

TEST_F(PrinceAlbertGameTest, DealsATriangleWithOnlyTheTopsFaceUpAndASevenCardReserve) {
    auto game = StartGame();
    // Column c gets c + 1 cards and hides all but one. The columns take 1 + 2 + ... + 9 = 45 cards
    // and the reserve 7, which makes 52, so the pack must end empty.
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(game->ColumnSize(c), c + 1) << "column " << c;
        EXPECT_EQ(game->FaceDown(c), c) << "column " << c;
    }
    for (int slot = 0; slot < 7; ++slot) {
        EXPECT_NE(game->ReserveCard(slot), Card());
    }
    EXPECT_EQ(game->GetDeck().Remaining(), 0);
    EXPECT_EQ(game->Points(), 0);
}

struct MoveCase {
    const char* name;
    int fromColumn; // -1: reserve slot fromSlot
    int fromSlot;
    int toColumn; // -1: foundation 0
    bool accepted;
    int points;
};

// The rows part the rules from one another. The two Sevens differ only in suit, so the black one
// fails for its colour. The King goes onto the Ace of hearts, so building runs on past the Ace,
// yet the Two of hearts refuses the Ace of spades although rank and colour would follow. An empty
// column does take that Ace. Only the card sent home scores.
const MoveCase kMoves[] = {
    {"red Seven onto a black Eight", 1, 0, 0, true, 0},
    {"black Seven onto a black Eight", 2, 0, 0, false, 0},
    {"King onto an Ace of the other colour", 4, 0, 3, true, 0},
    {"an Ace onto a column top", -1, 0, 5, false, 0},
    {"an Ace into an empty column", -1, 0, 6, true, 0},
    {"a reserve card onto a column", -1, 4, 2, true, 0},
    {"a reserve Ace home", -1, 0, -1, true, 5},
    {"a Two home before its Ace", 5, 0, -1, false, 0},
};

TEST_F(PrinceAlbertGameTest, MovesFromColumnsAndTheReserve) {
    for (const MoveCase& c : kMoves) {
        SCOPED_TRACE(c.name);
        auto game = SmallPosition();
        // The card and both spots are read before the drag, because the move changes the tops and
        // counts they are worked out from.
        const Card moving =
            c.fromColumn >= 0 ? game->ColumnTop(c.fromColumn) : game->ReserveCard(c.fromSlot);
        const Spot from =
            c.fromColumn >= 0 ? game->TopSpot(c.fromColumn) : game->ReserveSpot(c.fromSlot);
        const Spot to = c.toColumn >= 0 ? game->NextSpot(c.toColumn) : game->FoundationSpot(0);
        const int undos = game->UndoCount();
        Drag(*game, from, to);
        EXPECT_EQ(game->UndoCount(), undos + (c.accepted ? 1 : 0));
        if (c.toColumn >= 0) {
            EXPECT_EQ(game->ColumnTop(c.toColumn) == moving, c.accepted);
        } else {
            EXPECT_EQ(game->FoundationTop(0) == moving, c.accepted);
        }
        EXPECT_EQ(game->Points(), c.points);
    }
}

TEST_F(PrinceAlbertGameTest, APressTurnsAFaceDownTopForFivePointsAndAnEmptyColumnIgnoresIt) {
    auto game = SmallPosition();
    game->SetColumn(7, {Card(kDiamond, 2), Card(kDiamond, 3)}, 2);
    game->Settle();
    Click(*game, game->CardSpot(6, 0)); // an empty column
    EXPECT_EQ(game->UndoCount(), 0);
    Click(*game, game->TopSpot(7));
    EXPECT_EQ(game->FaceDown(7), 1);
    EXPECT_EQ(game->Points(), 5);
    EXPECT_EQ(game->UndoCount(), 1);
}

TEST_F(PrinceAlbertGameTest, ADoubleClickSendsACardHomeInOneUndoStep) {
    auto game = SmallPosition();
    const Spot ace = game->CardSpot(3, 0);
    game->OnLButtonDblClk(MK_LBUTTON, ace.x, ace.y);
    EXPECT_EQ(game->FoundationTop(0), Card(kHeart, kAce));
    EXPECT_EQ(game->ColumnSize(3), 0);
    EXPECT_EQ(game->Points(), 5);
    EXPECT_EQ(game->UndoCount(), 1);
}

// A full column refuses a further card instead of writing past its cells.
TEST_F(PrinceAlbertGameTest, AFullColumnTakesNoMoreCards) {
    auto game = SmallPosition();
    // Filled to the last cell with a black Eight on top, the column would suit the red Seven by
    // rank and colour, so only its being full can cause the refusal.
    std::vector<Card> full;
    for (int i = 0; i < PrinceAlbertGame::kColumnCapacity - 1; ++i) {
        full.push_back(Card(kClub, 0));
    }
    full.push_back(Card(kSpade, 6)); // a black Eight on top
    game->SetColumn(8, full, 19);
    game->Settle();
    Drag(*game, game->TopSpot(1), game->NextSpot(8));
    EXPECT_EQ(game->ColumnSize(8), PrinceAlbertGame::kColumnCapacity);
    EXPECT_EQ(game->ColumnTop(1), Card(kHeart, 5));
}

struct OverCase {
    const char* name;
    std::vector<std::pair<std::vector<Card>, int>> columns; // cards, face-down count
    std::vector<Card> reserve;
    std::vector<Card> foundations;
    bool over;
};

// Filler columns of a lone black Five each stand in the way of nothing.
const OverCase kOverCases[] = {
    {"nothing moves", {{{Card(kHeart, 3)}, 0}}, {}, {}, true},
    {"a reserve card fits a column top", {{{Card(kHeart, 3)}, 0}}, {Card(kSpade, 2)}, {}, false},
    {"an empty column and a reserve card",
     {{{Card(kHeart, 3)}, 0}, {{}, 0}},
     {Card(kHeart, 9)},
     {},
     false},
    {"a move that exposes an Ace", {{{Card(kDiamond, kAce), Card(kHeart, 2)}, 0}}, {}, {}, false},
    {"a move that clears down to a face-down card",
     {{{Card(kDiamond, 8), Card(kHeart, 2)}, 1}},
     {},
     {},
     false},
    {"a move that exposes only a card with nowhere to go",
     {{{Card(kDiamond, 8), Card(kHeart, 2)}, 0}},
     {},
     {},
     true},
    {"a top that fits a started foundation",
     {{{Card(kHeart, 0)}, 0}},
     {},
     {Card(kHeart, kAce)},
     false},
    {"an all-face-down column", {{{Card(kHeart, 3)}, 1}}, {}, {}, false},
    // The Four of hearts goes onto a Five and leaves its column empty: the Seven of hearts moved
    // there uncovers the card below it.
    {"a card moved into a column another move emptied uncovers a face-down card",
     {{{Card(kDiamond, 8), Card(kHeart, 5)}, 1}, {{Card(kHeart, 2)}, 0}},
     {},
     {},
     false},
    {"the same with a face-up card under it that has nowhere to go",
     {{{Card(kDiamond, 8), Card(kHeart, 5)}, 0}, {{Card(kHeart, 2)}, 0}},
     {},
     {},
     true},
};

// A legal move alone does not keep the game open. A Four of hearts on a face-up Ten of diamonds
// can go onto a black Five, but the Ten it bares has no place to go, so the game is over. With the
// Ten face down, the same move leaves a card to turn and the game goes on.
TEST_F(PrinceAlbertGameTest, GameOverTestOnCraftedPositions) {
    for (const OverCase& c : kOverCases) {
        SCOPED_TRACE(c.name);
        auto game = StartGame();
        game->ClearTable();
        for (int col = 0; col < 9; ++col) {
            if (col < static_cast<int>(c.columns.size())) {
                game->SetColumn(col, c.columns[col].first, c.columns[col].second);
            } else {
                // Columns the case does not list are filled, so a column is empty only where the
                // case says so; a stray empty one would give cards a place and change the answer.
                // The black Fives also take a case's red Four.
                game->SetColumn(col, {Card(col % 2 == 0 ? kSpade : kClub, 3)}, 0);
            }
        }
        for (size_t s = 0; s < c.reserve.size(); ++s) {
            game->SetReserve(static_cast<int>(s), c.reserve[s]);
        }
        for (size_t f = 0; f < c.foundations.size(); ++f) {
            game->SetFoundation(static_cast<int>(f), c.foundations[f]);
        }
        EXPECT_EQ(game->CheckGameOver(), c.over) << "the end test answers the over flag";
        EXPECT_EQ(game->IsOver(), c.over);
        EXPECT_FALSE(game->IsWon());
    }
}

TEST_F(PrinceAlbertGameTest, EverythingHomeWins) {
    auto game = StartGame();
    game->ClearTable();
    // Three finished foundations and one at the Queen leave a single card to play. The game must
    // not count as over while that last King still lies in its column.
    for (int f = 0; f < 3; ++f) {
        game->SetFoundation(f, Card(f, kKing));
    }
    game->SetFoundation(3, Card(3, kQueen));
    game->SetColumn(0, {Card(3, kKing)}, 0);
    game->Settle();
    EXPECT_FALSE(game->IsOver());
    Drag(*game, game->TopSpot(0), game->FoundationSpot(3));
    EXPECT_TRUE(game->IsWon());
    EXPECT_TRUE(game->IsOver());
}

TEST_F(PrinceAlbertGameTest, UndoRestoresTheSnapshotByteForByteAndCostsFive) {
    auto game = SmallPosition();
    // A score above zero lets the cost show: the move home makes 35, and the undo returns to the
    // snapshot's 30 and takes off 5, leaving 25.
    game->SetPoints(30);
    Drag(*game, game->ReserveSpot(0), game->FoundationSpot(1));
    ASSERT_EQ(game->FoundationTop(1), Card(kSpade, kAce));
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    // Foundations, reserve, 9 x 20 cells, counts, face-down counts, points, seconds.
    ASSERT_EQ(taken.size(), kFrameBytes + 32 + 56 + 180 * 8 + 36 + 36 + 8 + kTrailerBytes);
    game->Undo();
    EXPECT_EQ(game->Points(), 25);
    EXPECT_EQ(game->ReserveCard(0), Card(kSpade, kAce));
    EXPECT_EQ(game->FoundationTop(1), Card());
    game->SetPoints(30);
    // With the points set back to 30 the state is the one before the move again, so a new snapshot
    // must have the same bytes; at 25 the points would differ.
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

} // namespace
