#include "games/removal/CribbageSolitaireIGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>

#include "framework/HighScores.h"
#include "games/removal/CribbageHand.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/Message.h"
#include "settings/Preferences.h"
#include "tests/support/GameFixture.h"
#include "toolkit/InputSteps.h"

namespace {

// The frame's deck and card lists, then the crib, hand, starter, face-up flags, points, seconds,
// then the undo file's trailer.
constexpr size_t kSnapshotBytes = 960 + 100 + 16;

using Game = CribbageSolitaireIGame;
using Point = ::Point;

// The setters write the fields directly: no rule is checked, no snapshot is saved and no points
// are worked out. A test that plants a position must bring the game up to date itself, for example
// with CheckGameOver.
class CraftedCribbage : public Game {
public:
    using Game::Game;
    Table& MutableTable() { return table; }
    Deck& MutableDeck() { return deck; }
    void SetPoints(int n) { points = n; }
    void SetFinalScore(int n) { finalScore = n; }
};

class CribbageSolitaireIGameTest : public GameFixture {
protected:
    void SetUp() override {
        UsePrivateStoreAndClock();
        // The high score test looks for this name in the table to see whether the game entered its
        // score, so it must differ from the name used for the planted entries.
        PlayerName = "Tester";
    }

    std::unique_ptr<CraftedCribbage> StartGame() { return Deal<CraftedCribbage>(Game::kGameId); }
};

// Positions are top left corners. Adding the same 10 pixels at both ends puts the pointer inside
// the card and moves the card by exactly `to` minus `from`.
void Drag(GameBase& game, Point from, Point to) {
    game.OnLButtonDown(MK_LBUTTON, from.x + 10, from.y + 10);
    game.OnMouseMove(MK_LBUTTON, to.x + 10, to.y + 10);
    game.OnLButtonUp(0, to.x + 10, to.y + 10);
}

// Hand places 0 and 1 into crib places 2 and 3: one round.
void PlayRound(Game& game) {
    Drag(game, game.HandPosition(0), game.CribPosition(2));
    // This drop fills the crib, so the scoring and the next deal happen inside it. Hand places 0
    // and 1 are then filled again, which lets the function be called round after round.
    Drag(game, game.HandPosition(1), game.CribPosition(3));
}

// The cards of the table and the pack: each of the 52 exactly once.
void ExpectWholePack(const CraftedCribbage& game) {
    // Counts cards by suit and rank. Both checks at the end are needed: 52 different keys show
    // that none is missing, and counts of 1 show that none is there twice, which 53 cards with one
    // double would otherwise hide.
    std::map<std::pair<int, int>, int> seen;
    auto add = [&](Card c) {
        if (c != Card()) {
            ++seen[{c.GetSuit(), c.GetRank()}];
        }
    };
    for (Card c : game.GetTable().crib) {
        add(c);
    }
    for (Card c : game.GetTable().hand) {
        add(c);
    }
    add(game.GetTable().starter);
    // A card in the player's hand lies in no place of the table, so it is counted separately.
    add(game.HeldCard());
    for (int i = 0; i < game.GetDeck().Remaining(); ++i) {
        add(game.GetDeck().PeekCard(i));
    }
    EXPECT_EQ(seen.size(), 52u);
    for (const auto& [card, count] : seen) {
        EXPECT_EQ(count, 1) << card.first << "/" << card.second;
    }
}

TEST_F(CribbageSolitaireIGameTest, DealsSixToTheHandAndTwoFaceDownToTheCrib) {
    SCOPED_TRACE(testing::Message() << "deal clock " << kDealClock);
    auto game = StartGame();
    const Game::Table& t = game->GetTable();
    for (Card c : t.hand) {
        EXPECT_NE(c, Card());
    }
    EXPECT_NE(t.crib[0], Card());
    EXPECT_NE(t.crib[1], Card());
    EXPECT_EQ(t.crib[2], Card());
    EXPECT_EQ(t.crib[3], Card());
    EXPECT_EQ(t.cribFaceUp[0] + t.cribFaceUp[1], 0);
    EXPECT_EQ(t.starter, Card());
    EXPECT_EQ(game->HeldIndex(), Game::kHeldAfterDeal);
    // 52 cards less six in the hand and two in the crib leave 44; the starter is not cut until the
    // crib is full.
    EXPECT_EQ(game->GetDeck().Remaining(), 44);
    // Every hand card may be dragged; only the two empty crib places take one.
    EXPECT_EQ(game->DragSourceCount(), 6u);
    ASSERT_EQ(game->DropTargetCount(), 2u);
    EXPECT_EQ(game->DropTargetByIndex(0)->x, game->CribPosition(2).x);
    EXPECT_EQ(game->DropTargetByIndex(0)->kind, 2);
    ExpectWholePack(*game);
}

TEST_F(CribbageSolitaireIGameTest, AFullCribScoresHandAndCribWithTheCutStarter) {
    auto game = StartGame();
    // A copy, not a reference: the second drag deals a new round over these cards.
    const Game::Table dealt = game->GetTable();
    // The starter is the next card of the pack once the crib is full.
    const Card starter = game->GetDeck().PeekCard(0);
    // The hand scored is the four cards not dragged, places 2 to 5. The crib is its two dealt
    // cards and the two dragged there. The starter counts with both.
    const int expected =
        CribbageHand::Score(starter, dealt.hand[2], dealt.hand[3], dealt.hand[4], dealt.hand[5]) +
        CribbageHand::Score(starter, dealt.crib[0], dealt.crib[1], dealt.hand[0], dealt.hand[1]);
    Drag(*game, game->HandPosition(0), game->CribPosition(2));
    EXPECT_EQ(game->GetTable().crib[2], dealt.hand[0]);
    EXPECT_EQ(game->GetTable().cribFaceUp[2], 1);
    EXPECT_EQ(game->HeldIndex(), Game::kNothingHeld);
    // Nothing is scored until the crib holds four cards.
    EXPECT_EQ(game->Points(), 0);
    Drag(*game, game->HandPosition(1), game->CribPosition(3));
    EXPECT_EQ(game->Points(), expected);
    // The next round is dealt at once, the starter back in the pack: 44 - 1 + 1 - 8.
    EXPECT_EQ(game->GetDeck().Remaining(), 36);
    EXPECT_EQ(game->GetTable().crib[2], Card());
    EXPECT_EQ(game->DragSourceCount(), 6u);
}

TEST_F(CribbageSolitaireIGameTest, RefusedDropsReturnTheCardAndLeaveNoSnapshot) {
    auto game = StartGame();
    const Game::Table dealt = game->GetTable();
    const struct {
        const char* name;
        Point to;
    } drops[] = {
        {"a filled crib place", game->CribPosition(0)},
        {"another hand place", game->HandPosition(3)},
        {"the stock", {130, 110}},
    };
    // One deal serves all three cases, because a refused drop must leave the table as it was. Card
    // 4 is therefore still there to drag the next time.
    for (const auto& drop : drops) {
        Drag(*game, game->HandPosition(4), drop.to);
        EXPECT_EQ(game->GetTable().hand[4], dealt.hand[4]) << drop.name;
        EXPECT_EQ(game->HeldCard(), Card()) << drop.name;
        EXPECT_EQ(game->HeldIndex(), Game::kNothingHeld) << drop.name;
        EXPECT_EQ(game->UndoCount(), 0) << drop.name;
        EXPECT_EQ(game->DragSourceCount(), 6u) << drop.name;
    }
}

TEST_F(CribbageSolitaireIGameTest, UndoRestoresTheSnapshotByteForByte) {
    auto game = StartGame();
    // A known total makes the charge visible: the snapshot holds 40 and the undo leaves 40 - 5 =
    // 35.
    game->SetPoints(40);
    Drag(*game, game->HandPosition(2), game->CribPosition(3));
    ASSERT_EQ(game->UndoCount(), 1);
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    ASSERT_EQ(taken.size(), kSnapshotBytes);
    game->Undo();
    EXPECT_EQ(game->Points(), 35);
    EXPECT_EQ(game->GetTable().crib[3], Card());
    // The charge is the one difference the undo leaves in what a snapshot records. With 40 points
    // put back, a fresh snapshot must match the first in each byte.
    game->SetPoints(40);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

TEST_F(CribbageSolitaireIGameTest, UndoAfterTheFourthCribCardTakesBackTheRoundAndItsDeal) {
    auto game = StartGame();
    Drag(*game, game->HandPosition(0), game->CribPosition(2));
    const Game::Table beforeLastDrop = game->GetTable();
    const int packBefore = game->GetDeck().Remaining();
    Drag(*game, game->HandPosition(1), game->CribPosition(3));
    const int scored = game->Points();
    game->Undo();
    EXPECT_EQ(std::memcmp(&game->GetTable(), &beforeLastDrop, sizeof(beforeLastDrop)), 0);
    EXPECT_EQ(game->GetDeck().Remaining(), packBefore);
    // The points before the last drop were 0, so the charge of 5 takes them below zero; they are
    // not held at 0.
    EXPECT_EQ(game->Points(), -5);
    EXPECT_NE(scored, -5);
    // Both moves undone: the deal as it was; the charge is taken from the points saved then.
    game->Undo();
    // Not -10: the older snapshot also holds 0 points, and the first charge is lost when it is
    // restored.
    EXPECT_EQ(game->Points(), -5);
    EXPECT_EQ(game->GetDeck().Remaining(), 44);
    ExpectWholePack(*game);
}

TEST_F(CribbageSolitaireIGameTest, DamagedSnapshotsAreRefused) {
    // Offsets count from the start of the file: 960 bytes of frame data, then the crib in 32 bytes
    // and the hand in 48, at 8 bytes a card with the rank 4 bytes in, then 8 for the starter. The
    // first face-up flag is thus at 960 + 88.
    const struct {
        const char* name;
        size_t offset;
        uint8_t value;
    } damages[] = {
        {"crib card of suit 9", 960 + 0, 9},
        {"hand card of rank 40", 960 + 32 + 4, 40},
        {"face-up flag 2", 960 + 32 + 48 + 8, 2},
    };
    for (const auto& damage : damages) {
        auto game = StartGame();
        Drag(*game, game->HandPosition(0), game->CribPosition(2));
        const Game::Table after = game->GetTable();
        const auto file = game->Undos().FileFor(game->UndoCount());
        std::vector<uint8_t> bytes = NewestSnapshotFile(*game);
        bytes[damage.offset] = damage.value;
        // The stream is a temporary that closes at the end of this statement, so the damaged bytes
        // are on disk before Undo reads them.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        game->Undo();
        EXPECT_EQ(std::memcmp(&game->GetTable(), &after, sizeof(after)), 0) << damage.name;
        // Still 0, not -5: a refused undo costs nothing.
        EXPECT_EQ(game->Points(), 0) << damage.name;
    }
}

TEST_F(CribbageSolitaireIGameTest, SixRoundsUseUpThePackAndEndTheGame) {
    auto game = StartGame();
    // The deals leave 44, 36, 28, 20, 12 and 4 cards, since the starter goes back each time. After
    // the sixth round 4 cards are too few for another eight.
    for (int round = 1; round <= 6; ++round) {
        ASSERT_FALSE(game->IsOver()) << "round " << round;
        PlayRound(*game);
    }
    EXPECT_TRUE(game->IsOver());
    EXPECT_EQ(game->GetDeck().Remaining(), 4);
    EXPECT_EQ(game->DragSourceCount(), 0u);
    EXPECT_EQ(game->DropTargetCount(), 0u);
    // No time term and no factors: the final score is the points.
    EXPECT_EQ(game->ComputeScore(), game->Points());
}

TEST_F(CribbageSolitaireIGameTest, WonExactlyWhenTheScoreEntersTheTable) {
    const std::string name = "Cribbage Solitaire I";
    const struct {
        const char* name;
        int tableScores; // ten entries of this score; 0: an empty table
        int finalScore;
        bool won;
    } cases[] = {
        {"empty table, positive score", 0, 12, true},
        {"empty table, no points", 0, 0, false},
        {"empty table, negative score", 0, -10, false},
        {"full table, above its lowest", 20, 21, true},
        {"full table, equal to its lowest", 20, 20, false},
        {"full table, below its lowest", 20, 5, false},
    };
    for (const auto& c : cases) {
        DeleteHighScores(name);
        // The entries rise by one from tableScores, so 20 gives 20, 21, 22 and so on, with 20 the
        // lowest. A value of 0 skips the loop and leaves the table empty.
        for (int i = 0; c.tableScores > 0 && i < HighScoreTableSize; ++i) {
            ASSERT_TRUE(AddHighScore(name, "Other", c.tableScores + i));
        }
        auto game = StartGame();
        game->SetPoints(c.finalScore);
        // A blank table and an empty pack leave nothing to play or deal, so CheckGameOver must
        // report the end without six rounds being played.
        game->MutableTable() = Game::Table();
        while (game->GetDeck().Remaining() > 0) {
            game->MutableDeck().NextCard();
        }
        ASSERT_TRUE(game->CheckGameOver()) << c.name;
        // The win is decided with the final score in place, before the table is offered it.
        game->SetFinalScore(c.finalScore);
        EXPECT_EQ(game->IsWon(), c.won) << c.name;
        // The planted score is withdrawn so that GetScore has to go through the end of the game,
        // where the score is offered to the table.
        game->SetFinalScore(GameBase::kNoFinalScore);
        EXPECT_EQ(game->GetScore(), c.finalScore) << c.name; // runs the end of the game
        const auto table = ReadHighScores(name);
        const bool entered = std::any_of(table.begin(), table.end(),
                                         [](const auto& e) { return e.name == "Tester"; });
        EXPECT_EQ(entered, c.won) << c.name;
    }
}

TEST_F(CribbageSolitaireIGameTest, EndGameEndsTheDealAndStopsTheMouse) {
    auto game = StartGame();
    // HandleCommand takes its command from this global, so it is set first.
    CommandId = kCommandEndGame;
    EXPECT_TRUE(game->HandleCommand());
    EXPECT_TRUE(game->IsOver());
    EXPECT_EQ(game->DragSourceCount(), 0u);
    const Game::Table before = game->GetTable();
    // The same drag is legal in a fresh deal, so only the end of the game can be what refuses it
    // here.
    Drag(*game, game->HandPosition(0), game->CribPosition(2));
    EXPECT_EQ(std::memcmp(&game->GetTable(), &before, sizeof(before)), 0);
    EXPECT_EQ(game->UndoCount(), 0);
}

} // namespace
