/*
 * Plays Auld Lang Syne through simulated clicks and stock presses, then reads piles, foundations,
 * points and undo count back from the game. Options go into the registry first, because a deal
 * takes them up; a new option needs a new StartGame. Tests that need a given position clear the
 * dealt table and lay their own cards before clicking. CardsInPlay ties the deal and random-play
 * tests together: pack, piles and foundations must still add up to 52.
 */
#include "games/building/AuldLangSyneGame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/registry/RegistryKey.h"
#include "tests/games/CraftedPiles.h"
#include "tests/support/CardNames.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PileLayout.h"
#include "toolkit/InputSteps.h"

namespace {

constexpr const char* kKey = "SOFTWARE\\Varnel Software\\Solitaire\\Auld Lang Syne";

using Game = AuldLangSyneGame;

class CraftedGame : public CraftedPiles<AuldLangSyneGame> {
public:
    using CraftedPiles::CraftedPiles;
    // Writes the pile and its count together but leaves the pack alone, so a laid card may also
    // still be in the pack. Clear the table first, and do not expect CardsInPlay to give 52
    // afterwards.
    void SetPile(int pile, std::vector<Card> cards) {
        LayPile(piles.tableau[pile], piles.tableauCount[pile], cards);
    }
};

class AuldLangSyneGameTest : public GameFixture {
protected:
    std::unique_ptr<CraftedGame> StartGame() { return Deal<CraftedGame>(Game::kAuldLangSyneId); }
    // A failed ASSERT leaves this helper but not the calling test, which would go on with the old
    // option.
    static void WriteOption(const char* name, uint32_t value) {
        ASSERT_TRUE(RegistryKey::Create(kKey).WriteDword(name, value));
    }
};

// The pile must hold a card: an empty one would ask for the place of index -1.
Point PileTopPlace(const Game& game, int pile) {
    return game.PilePlace(pile, game.GetPiles().tableauCount[pile] - 1);
}

int CardsInPlay(const Game& game) {
    int n = game.GetDeck().Remaining();
    for (int i = 0; i < Game::kPiles; ++i) {
        n += game.GetPiles().tableauCount[i];
    }
    // A foundation keeps just its top card, so the number beneath is worked out from the distance
    // to the start rank, going round past the Ace. With the Ace (12) as start and a Three (1) on
    // top, (1 - 12 + 13) % 13 + 1 = 3 cards.
    for (const Card& top : game.GetPiles().foundations) {
        if (top != Card()) {
            n += (top.GetRank() - game.StartRank() + 13) % 13 + 1;
        }
    }
    return n;
}

// ---- Deals -------------------------------------------------------------------------------------

TEST_F(AuldLangSyneGameTest, TheDealLaysOneRowAndTheOptionsShapeTheFoundations) {
    auto game = StartGame();
    for (int i = 0; i < Game::kPiles; ++i) {
        EXPECT_EQ(game->GetPiles().tableauCount[i], 1);
        EXPECT_EQ(game->GetPiles().foundations[i], Card());
    }
    EXPECT_EQ(game->GetDeck().Remaining(), 48);
    EXPECT_DOUBLE_EQ(game->DifficultyFactor(), 1.0);
    EXPECT_EQ(CardsInPlay(*game), 52);

    // Four Aces go out before the row is dealt, so the pack keeps 52 - 4 - 4 = 44 cards.
    WriteOption("FilledIn", 1);
    game = StartGame();
    for (int j = 0; j < Game::kFoundations; ++j) {
        EXPECT_EQ(game->GetPiles().foundations[j], Card(j, kAce));
    }
    EXPECT_EQ(game->GetDeck().Remaining(), 44) << "twelve rows of four";
    EXPECT_DOUBLE_EQ(game->DifficultyFactor(), 0.75);
    EXPECT_EQ(CardsInPlay(*game), 52);

    // Options stay in the registry between deals, so the Aces must be switched off again before
    // the start card is tested alone.
    WriteOption("FilledIn", 0);
    // This is -1 as a DWORD: the start rank then comes from a card the deal itself puts on the
    // first foundation.
    WriteOption("StartCard", 0xFFFFFFFFu);
    game = StartGame();
    EXPECT_NE(game->GetPiles().foundations[0], Card());
    EXPECT_EQ(game->StartRank(), game->GetPiles().foundations[0].GetRank());
    EXPECT_EQ(CardsInPlay(*game), 52);

    WriteOption("StartCard", 77); // out of range: the default Ace
    EXPECT_EQ(StartGame()->StartRank(), kAce);
}

TEST_F(AuldLangSyneGameTest, StockPressesDealRowsAndTheLastRowMayBeShort) {
    auto game = StartGame();
    // The drawn cards are thrown away, not dealt, which leaves a short last row without touching
    // the piles.
    while (game->GetDeck().Remaining() > 3) {
        game->MutableDeck().NextCard();
    }
    // The first and the last pile are enough: a short row is dealt from pile 0 upwards, so pile 3
    // is the one left out.
    const int before[] = {game->GetPiles().tableauCount[0], game->GetPiles().tableauCount[3]};
    PressStock(*game);
    EXPECT_EQ(game->GetPiles().tableauCount[0], before[0] + 1);
    EXPECT_EQ(game->GetPiles().tableauCount[3], before[1]) << "three cards for four piles";
    EXPECT_EQ(game->UndoCount(), 1);
    PressStock(*game);
    EXPECT_EQ(game->UndoCount(), 1) << "an empty stock deals nothing and takes no step";
}

// ---- Clicks ------------------------------------------------------------------------------------

TEST_F(AuldLangSyneGameTest, AClickSendsATopCardHomeAsOneUndoStep) {
    auto game = StartGame();
    game->ClearTable();
    // Once the Ace and the Two are home, the Six on pile 2 fits nowhere. With an empty pack that
    // would end the deal before the last click and the undo.
    game->MutableDeck().PutBack(Card(kClub, 5)); // keeps the deal open
    game->SetPile(1, {Card(kClub, 0), Card(kHeart, kAce)});
    game->SetPile(2, {Card(kClub, 4)});
    game->CheckGameOver();
    Click(*game, Inside(PileTopPlace(*game, 1)));
    EXPECT_EQ(game->GetPiles().foundations[0], Card(kHeart, kAce));
    EXPECT_EQ(game->Points(), 5);
    EXPECT_EQ(game->UndoCount(), 1);
    // The Ace has gone, so the same pile now offers the Two that lay beneath it.
    Click(*game, Inside(PileTopPlace(*game, 1)));
    EXPECT_EQ(game->GetPiles().foundations[0], Card(kClub, 0)) << "suits never matter";
    EXPECT_EQ(game->Points(), 10);
    // A card that fits nowhere stays and leaves no step.
    Click(*game, Inside(PileTopPlace(*game, 2)));
    EXPECT_EQ(game->GetPiles().tableauCount[2], 1);
    EXPECT_EQ(game->UndoCount(), 2);
    // The newest snapshot dates from before the Two went home, so the Ace is still on its
    // foundation.
    game->Undo();
    EXPECT_EQ(game->GetPiles().foundations[0], Card(kHeart, kAce));
    EXPECT_EQ(game->Points(), 0) << "the snapshot's five points, less five";
}

TEST_F(AuldLangSyneGameTest, AFoundationEndsWithItsThirteenthCard) {
    auto game = StartGame();
    game->MutablePiles().foundations[0] = Card(kHeart, kKing);
    // Counting from the Ace, the King is the thirteenth card. By rank alone an Ace would come
    // next, so the full foundation has to be refused explicitly.
    EXPECT_FALSE(game->FitsFoundation(Card(kClub, kAce), game->GetPiles().foundations[0]));
    EXPECT_TRUE(game->FitsFoundation(Card(kClub, kAce), Card()));
    EXPECT_TRUE(game->FitsFoundation(Card(kClub, 0), Card(kHeart, kAce)));
}

// ---- The end -----------------------------------------------------------------------------------

TEST_F(AuldLangSyneGameTest, TheDealEndsWhenThePackIsOutAndNoTopCardFits) {
    auto game = StartGame();
    game->ClearTable();
    // A Seven cannot open a foundation while the start rank is the Ace, and there is no pack left
    // to deal from.
    game->SetPile(0, {Card(kClub, 5)});
    EXPECT_TRUE(game->CheckGameOver());
    EXPECT_FALSE(game->IsWon());

    auto open = StartGame();
    open->ClearTable();
    open->SetPile(0, {Card(kClub, kAce)});
    EXPECT_FALSE(open->CheckGameOver()) << "an Ace for an empty foundation";

    auto won = StartGame();
    // Nothing is laid after clearing: an empty table with an empty pack is what counts as won
    // here.
    won->ClearTable();
    EXPECT_TRUE(won->CheckGameOver());
    EXPECT_TRUE(won->IsWon());
}

// ---- Undo --------------------------------------------------------------------------------------

TEST_F(AuldLangSyneGameTest, UndoRestoresTheSnapshotByteForByte) {
    auto game = StartGame();
    // Set before the press, so the snapshot holds 40 points; the undo then gives 40 - 5 = 35.
    game->SetPoints(40);
    PressStock(*game);
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    // The frame, the piles of the layout, the start rank, points and seconds, the guard.
    ASSERT_EQ(taken.size(), 960u + (32 + 416 + 16) + 4 + 8 + 16u);
    game->Undo();
    EXPECT_EQ(game->Points(), 35);
    EXPECT_EQ(game->GetDeck().Remaining(), 48);
    // Undo changed the points, so they must be put back before saving, or the two files would
    // differ there.
    game->SetPoints(40);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

TEST_F(AuldLangSyneGameTest, RandomClicksThenAsManyUndosRestoreTheDeal) {
    const uint32_t seed = 404u;
    SCOPED_TRACE(testing::Message() << "move seed " << seed);
    AutoGameOverOn = 0;
    auto game = StartGame();
    const Game::Piles dealt = game->GetPiles();
    std::mt19937 random(seed);
    int moves = 0;
    for (int attempt = 0; attempt < 200 && !game->IsOver(); ++attempt) {
        const int undos = game->UndoCount();
        // Values 0 to 3 pick a pile and 4 the stock. An empty pile also falls to the stock, as it
        // has no top card to click.
        const int pile = static_cast<int>(random() % 5);
        if (pile == 4 || game->GetPiles().tableauCount[pile] == 0) {
            PressStock(*game);
        } else {
            Click(*game, Inside(PileTopPlace(*game, pile)));
        }
        ASSERT_EQ(CardsInPlay(*game), 52);
        // Clicks that fit nowhere leave no step, so the growth of the undo count is added up, not
        // the attempts.
        moves += game->UndoCount() - undos;
    }
    // Guards against a seed that hardly moves anything, which would let the comparison below pass
    // for nothing.
    ASSERT_GT(moves, 5);
    for (int i = 0; i < moves; ++i) {
        game->Undo();
    }
    // Compares the whole structure, so cells above a pile's count must come back as they were
    // dealt too.
    EXPECT_EQ(std::memcmp(&dealt, &game->GetPiles(), sizeof(dealt)), 0);
}

} // namespace
