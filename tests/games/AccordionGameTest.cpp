/*
 * Drives a real accordion game through mouse events and checks the line, the score, the undo count
 * and the end of the game. After the test of the deal itself, the tests overwrite the dealt line
 * with a small crafted one, drag a card and read the fields back. Start comes first, then the
 * layout, then the drag, because a layout only replaces the cards of a running game.
 */
#include "games/removal/AccordionGame.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/games/RemovalGameFixture.h"

namespace {

using namespace removal_test;

using CraftedAccordion = Crafted<AccordionGame>;

class AccordionGameTest : public RemovalGameTest {
protected:
    std::unique_ptr<CraftedAccordion> Start() {
        return StartGame<CraftedAccordion>(AccordionGame::kId);
    }
    // Lays the cards into the listed places; every other place is empty.
    static void LayOut(CraftedAccordion& game, std::initializer_list<std::pair<int, Card>> cards) {
        // Clearing the whole record first removes the dealt cards, so a place that is not listed
        // counts as a gap.
        game.Mutable() = AccordionGame::Fields();
        for (const auto& [place, card] : cards) {
            game.Mutable().line[place] = card;
        }
        // Writing the fields directly is not a move, so the end of the game has to be judged here
        // by hand. It also clears a win left by an earlier layout.
        game.CheckGameOver();
    }
    // The press, move and release land ten pixels inside each place, and the target is named by
    // its place even when cards or gaps lie between.
    static void Drag(GameBase& game, int from, int to) {
        const Point a = AccordionGame::PlacePosition(from);
        const Point b = AccordionGame::PlacePosition(to);
        game.OnLButtonDown(MK_LBUTTON, a.x + 10, a.y + 10);
        game.OnMouseMove(MK_LBUTTON, b.x + 10, b.y + 10);
        game.OnLButtonUp(0, b.x + 10, b.y + 10);
    }
};

TEST_F(AccordionGameTest, DealsThePackIntoOneLineInRowsOfEleven) {
    auto game = Start();
    std::set<std::pair<int, int>> seen;
    for (int p = 0; p < AccordionGame::kLine; ++p) {
        seen.insert({game->GetFields().line[p].GetSuit(), game->GetFields().line[p].GetRank()});
    }
    // The set drops repeats, so a card dealt twice would not count towards the 52.
    EXPECT_EQ(seen.size(), 52u);
    EXPECT_EQ(game->GetFields().line[52], Card());
    EXPECT_EQ(AccordionGame::PlacePosition(11).x, 100);
    EXPECT_EQ(AccordionGame::PlacePosition(11).y, 170);
    EXPECT_EQ(AccordionGame::PlaceAt(AccordionGame::PlacePosition(23)), 23);
}

struct MoveCase {
    const char* name;
    int from;
    int to;
    bool moves;
};

// Line: 0 Two of suit 0, 1 Five of suit 1, 3 Six of suit 2 (place 2 empty), 4 Two of suit 1,
// 5 Nine of suit 1. Walking left from place 5 the first card is place 4, the third place 1.
const MoveCase kMoves[] = {
    {"onto the first card to the left, same suit", 5, 4, true},
    {"onto the first card to the left over a gap, no match", 3, 1, false},
    {"onto the third card to the left over a gap, same rank", 4, 0, true},
    {"the second card to the left is never a target", 5, 3, false},
    {"onto the third card to the left, same suit", 5, 1, true},
    {"onto the first card to the left, no match", 1, 0, false},
};

TEST_F(AccordionGameTest, ACardGoesOntoTheFirstOrThirdCardToItsLeftWhenTheyMatch) {
    for (const MoveCase& c : kMoves) {
        SCOPED_TRACE(c.name);
        auto game = Start();
        LayOut(
            *game,
            {{0, Card(0, 0)}, {1, Card(1, 3)}, {3, Card(2, 4)}, {4, Card(1, 0)}, {5, Card(1, 7)}});
        // Copied before the drag, since an accepted move empties the place it came from.
        const Card moved = game->GetFields().line[c.from];
        Drag(*game, c.from, c.to);
        EXPECT_EQ(game->GetFields().line[c.to] == moved, c.moves);
        EXPECT_EQ(game->GetFields().line[c.from] == Card(), c.moves) << "the line never closes";
        EXPECT_EQ(game->Points(), c.moves ? 5 : 0);
        EXPECT_EQ(game->UndoCount(), c.moves ? 1 : 0) << "a refused drop takes its snapshot back";
    }
}

TEST_F(AccordionGameTest, TheFirstCardNeverMovesAndALoneCardWins) {
    for (const int autoGameOver : {1, 0}) {
        SCOPED_TRACE(autoGameOver);
        AutoGameOverOn = autoGameOver;
        auto game = Start();
        // Both cards share suit 0, so the card at 30 finds place 0 as its first card to the left
        // across 29 gaps.
        LayOut(*game, {{0, Card(0, 0)}, {30, Card(0, 5)}});
        Drag(*game, 0, 30);
        EXPECT_EQ(game->GetFields().line[0], Card(0, 0));
        Drag(*game, 30, 0);
        EXPECT_TRUE(game->IsOver());
        EXPECT_TRUE(game->IsWon());
        LayOut(*game, {{0, Card(0, 0)}, {30, Card(1, 5)}});
        // Neither suit nor rank matches now, so the deal is stuck; that ends the game only with
        // the option on, while the win above comes either way.
        EXPECT_EQ(game->IsOver(), autoGameOver != 0);
        EXPECT_FALSE(game->IsWon());
    }
}

TEST_F(AccordionGameTest, UndoRestoresTheLineByteForByte) {
    auto game = Start();
    LayOut(*game,
           {{0, Card(0, 0)}, {1, Card(0, 3)}, {2, Card(1, 3)}, {10, Card(3, 7)}, {11, Card(3, 8)}});
    game->SetPoints(40);
    Drag(*game, 2, 1);
    // Read before the undo, while the snapshot taken ahead of the move is still the newest.
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    EXPECT_EQ(taken.size(), kFrameBytes + 440 + 8 + kTrailerBytes);
    game->Undo();
    // The snapshot held 40 points and the undo itself costs 5, so 35 remain.
    EXPECT_EQ(game->Points(), 35);
    EXPECT_EQ(game->GetFields().line[2], Card(1, 3));
    // The score is part of the snapshot, so it must be 40 again for the bytes to match.
    game->SetPoints(40);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

} // namespace
