/*
 * Checks the Gate game on real deals and on positions laid out by hand: how the cards are dealt,
 * which drags are taken and what they score, what undo brings back, when a deal is over and how
 * the options are read. A test writes its options to the registry, deals through the fixture, then
 * often clears the table and lays piles, posts and waste directly. Such changes go round the
 * game's own moves, so the end check has to be run again before IsOver or IsWon is read.
 */
#include "games/stock/GateGame.h"

#include <gtest/gtest.h>

#include "tests/games/CardsInPlay.h"
#include "tests/games/CraftedPiles.h"
#include "tests/games/DeadTableEnds.h"
#include "tests/games/PilePlaces.h"
#include "tests/support/CardNames.h"
#include "tests/support/GameFixture.h"
#include "tests/support/InterleavedChains.h"
#include "tests/support/PileLayout.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryKey.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/Message.h"
#include "settings/Preferences.h"
#include "settings/RegistryRoutines.h"
#include "toolkit/InputSteps.h"

namespace {

// Exposes the piles so that tests can lay out positions of their own.
class CraftedGate : public CraftedPiles<GateGame> {
public:
    using CraftedPiles::CraftedPiles;
    // ClearTable does not reset this count, so a position that depends on it sets it itself.
    void SetRecyclesUsed(int n) { recyclesUsed = n; }
    // Fresh Piles empty the foundations, posts, waste and tableau in one go. The start rank is
    // part of them and so is set after the reset. The pack is drained too, because before the
    // first recycle a deal stays open while the pack has cards.
    void ClearTable(int startRank) {
        piles = Piles();
        piles.startRank = startRank;
        DrainPack(deck);
    }
    void SetPile(int p, std::vector<Card> cards) {
        LayPile(piles.tableau[p], piles.tableauCount[p], cards);
    }
    // Cards are listed bottom first, so the last one is in play. The copy has no bound of its own:
    // the list must fit the array, and slots past the new count keep their old cards.
    void SetWaste(std::vector<Card> cards) {
        piles.wasteCount = static_cast<int32_t>(cards.size());
        std::copy(cards.begin(), cards.end(), piles.waste);
    }
    // Bottom first as well: the Eight of diamonds and then the Eight of clubs puts the clubs in
    // play with the diamonds beneath. A post is dealt five cards, so a list stays within five.
    void SetLeftPost(std::vector<Card> cards) {
        piles.leftPostCount = static_cast<int32_t>(cards.size());
        std::copy(cards.begin(), cards.end(), piles.leftPost);
    }
    // The setters change the table without judging it. Call this once the position is complete and
    // before asking whether the deal is over.
    void Refresh() { CheckGameOver(); }
};

class GateGameTest : public GameFixture {
protected:
    std::unique_ptr<CraftedGate> StartGame() { return Deal<CraftedGate>(GateGame::kGateId); }

    // StartCard and FilledIn shape the deal, so they are set before StartGame. FillFromWaste also
    // works on a deal already on the table.
    static void SetOption(const char* name, uint32_t value) {
        const RegistryKey key = RegistryKey::Create(SettingsPath("Gate"));
        RegSetDword(key, name, value);
    }
};

// The waste is compared only up to its count, and the order of the terms makes sure that the
// counts agree before a waste card is read. Posts and tableau are compared slot by slot over all 5
// and all 104 places, so a card left behind past a count also makes two tables differ.
bool SamePiles(const GateGame::Piles& a, const GateGame::Piles& b) {
    auto same = [](const Card* x, const Card* y, int n) { return std::equal(x, x + n, y); };
    return a.startRank == b.startRank && same(a.foundations, b.foundations, 4) &&
           a.wasteCount == b.wasteCount && same(a.waste, b.waste, a.wasteCount) &&
           a.leftPostCount == b.leftPostCount && same(a.leftPost, b.leftPost, 5) &&
           a.rightPostCount == b.rightPostCount && same(a.rightPost, b.rightPost, 5) &&
           std::equal(a.tableauCount, a.tableauCount + 8, b.tableauCount) &&
           same(&a.tableau[0][0], &b.tableau[0][0], 8 * 13);
}

// ---- Deals -------------------------------------------------------------------------------------

TEST_F(GateGameTest, TheDefaultDealLetsThePackChooseTheStartRank) {
    SCOPED_TRACE(testing::Message() << "deal clock " << kDealClock);
    auto game = StartGame();
    const auto& p = game->GetPiles();
    EXPECT_NE(p.foundations[0], Card());
    // The start rank comes from the card that was turned up, so it is compared with that card and
    // not with a fixed rank.
    EXPECT_EQ(p.startRank, p.foundations[0].GetRank());
    EXPECT_EQ(p.leftPostCount, 5);
    EXPECT_EQ(p.rightPostCount, 5);
    for (int i = 0; i < GateGame::kPiles; ++i) {
        EXPECT_EQ(p.tableauCount[i], 1);
    }
    // One foundation card, five on each post and one on each of the eight piles leave 33.
    EXPECT_EQ(game->GetDeck().Remaining(), 52 - 1 - 10 - 8);
    EXPECT_FALSE(game->IsOver());
    // Each card is paired with the number of times it was found. 52 different cards, each found
    // once, mean that the deal neither lost nor doubled a card.
    const auto cards = CardsInPlay(*game);
    EXPECT_EQ(cards.size(), 52u);
    EXPECT_TRUE(
        std::all_of(cards.begin(), cards.end(), [](const auto& c) { return c.second == 1; }));
}

TEST_F(GateGameTest, FilledInWithAnAceStartPutsTheAcesHomeInSuitOrder) {
    SetOption("FilledIn", 1);
    SetOption("StartCard", kAce);
    auto game = StartGame();
    const auto& p = game->GetPiles();
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(p.foundations[f], Card(f, kAce));
    }
    // Four Aces at home instead of a single card leave 30 in the pack.
    EXPECT_EQ(game->GetDeck().Remaining(), 52 - 4 - 10 - 8);
    // The Aces must have been taken out of the pack and not copied, or one would turn up a second
    // time.
    for (int i = 0; i < game->GetDeck().Remaining(); ++i) {
        EXPECT_NE(game->GetDeck().PeekCard(i).GetRank(), kAce);
    }
    EXPECT_EQ(CardsInPlay(*game).size(), 52u);
}

// ---- Moves -------------------------------------------------------------------------------------

TEST_F(GateGameTest, PostAndWasteCardsScoreAndEmptyPilesTakeOnlyPostCards) {
    auto game = StartGame();
    game->ClearTable(kSeven);
    game->MutablePiles().foundations[0] = Card(kClub, kSeven);
    game->SetPile(0, {Card(kSpade, kSeven + 2)});
    game->SetPile(1, {Card(kHeart, kTwo)});
    game->SetLeftPost({Card(kDiamond, kSeven + 1), Card(kClub, kSeven + 1)});
    game->SetWaste({Card(kHeart, kSeven + 1), Card(kSpade, kTwo + 3)});
    game->Refresh();
    // Places are taken when each move starts, since every move changes them.
    struct Move {
        const char* name;
        std::function<Point()> from;
        std::function<Point()> to;
        bool moves;
        // The running total after the move, not the points of the move alone: 10 for the Eight of
        // clubs going home, 5 more for the Eight of diamonds on the Nine of spades, and still 15
        // after the refused drag.
        int points;
    };
    const GateGame& g = *game;
    // The moves build on each other: the Eight of clubs has to go home before the Eight of
    // diamonds beneath it can be dragged.
    const Move moves[] = {
        {"the start rank never goes on a pile", [&] { return g.WasteTopPosition(); },
         [&] { return PileNextPlace(g, 0); }, false, 0},
        {"a post card home", [&] { return g.PostTopPosition(true); },
         [&] { return g.FoundationPos(0); }, true, 10},
        {"a post card on a pile, once per move", [&] { return g.PostTopPosition(true); },
         [&] { return PileNextPlace(g, 0); }, true, 15},
        {"a pile card to an empty pile is refused", [&] { return g.CardPlace(1, 0); },
         [&] { return g.CardPlace(5, 0); }, false, 15},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        // A copy, since the drag changes the piles the game holds.
        const GateGame::Piles before = game->GetPiles();
        Drag(*game, Inside(m.from()), Inside(m.to()));
        EXPECT_EQ(!SamePiles(before, game->GetPiles()), m.moves);
        EXPECT_EQ(game->Points(), m.points);
    }
    // With FillFromWaste an empty pile takes anything.
    SetOption("FillFromWaste", 1);
    // The option changes in the middle of a deal. The same Two of hearts that was refused a moment
    // ago may now go to the same empty pile.
    game->Refresh();
    Drag(*game, Inside(game->CardPlace(1, 0)), Inside(game->CardPlace(5, 0)));
    EXPECT_EQ(game->GetPiles().tableauCount[5], 1);
}

TEST_F(GateGameTest, AStrayPressLeavesNoUndoStep) {
    auto game = StartGame();
    Click(*game, Point{400, 560});
    Click(*game, Point{game->CardPlace(7, 0).x + 60, game->CardPlace(7, 0).y});
    EXPECT_EQ(game->UndoCount(), 0);
    game->SetPoints(20);
    // With no step to take back, undo must not charge its usual five points either.
    game->Undo();
    EXPECT_EQ(game->Points(), 20);
}

// ---- Undo --------------------------------------------------------------------------------------

TEST_F(GateGameTest, UndoGivesARecycleBackAndRestoresTheSnapshotByteForByte) {
    SetOption("Recycles", 1);
    // The whole pack is turned without a card being played, and the automatic end must not close
    // the deal before the recycle.
    AutoGameOverOn = 0;
    auto game = StartGame();
    while (game->GetDeck().Remaining() > 0) {
        PressStock(*game);
    }
    game->SetPoints(40);
    const GateGame::Piles before = game->GetPiles();
    // The pack is empty, so this press takes the waste back. The snapshot made for it still holds
    // the full waste.
    PressStock(*game);
    ASSERT_EQ(game->RecyclesUsed(), 1);
    ASSERT_EQ(game->GetPiles().wasteCount, 0);
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    ASSERT_EQ(taken.size(), 960u + 1292u + 16u);
    game->Undo();
    EXPECT_EQ(game->RecyclesUsed(), 0);
    EXPECT_TRUE(SamePiles(before, game->GetPiles()));
    // The 40 points come back less the 5 that an undo costs.
    EXPECT_EQ(game->Points(), 35);
    // The score is put back to 40 so that the charge for the undo does not show up as a difference
    // between the two snapshots.
    game->SetPoints(40);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

// ---- The end of a deal -------------------------------------------------------------------------

// Piles 2 to 7 hold the Eight to the King of diamonds, of which none fits another, the start
// rank is the Seven and a recycle has been used.
TEST_F(GateGameTest, TheSearchSeesMovesFromThePostsWasteAndPiles) {
    struct Position {
        const char* name;
        std::vector<Card> pile0;
        std::vector<Card> pile1;
        std::vector<Card> leftPost = {};
        std::vector<Card> waste = {};
        bool over;
        Card foundation = Card(kClub, kSeven);
        uint32_t fillFromWaste = 0;
    };
    // The last four cases form two pairs. With FillFromWaste the Eight of spades goes on the Nine
    // of hearts and the Two of hearts fills the gap; without it the same cards are dead. The Eight
    // of hearts goes on the black Nine and frees the Nine of clubs for the foundation, but a red
    // Nine refuses it.
    const Position positions[] = {
        {"nothing fits", {Card(kSpade, kTwo)}, {Card(kClub, kTwo)}, {}, {Card(kHeart, kTwo)}, true},
        {"a post card and an empty pile",
         {Card(kSpade, kTwo)},
         {},
         {Card(kHeart, kTwo)},
         {},
         false},
        {"the waste top fits a pile",
         {Card(kSpade, kTwo + 1)},
         {Card(kClub, kTwo)},
         {},
         {Card(kHeart, kTwo)},
         false},
        {"a pile top goes home", {Card(kClub, kSeven + 1)}, {Card(kClub, kTwo)}, {}, {}, false},
        {.name = "with FillFromWaste a pile moves whole onto another and the waste top fills it",
         .pile0 = {Card(kSpade, kEight)},
         .pile1 = {Card(kHeart, kNine)},
         .waste = {Card(kHeart, kTwo)},
         .over = false,
         .fillFromWaste = 1},
        {.name = "without FillFromWaste the emptied pile takes only post cards",
         .pile0 = {Card(kSpade, kEight)},
         .pile1 = {Card(kHeart, kNine)},
         .waste = {Card(kHeart, kTwo)},
         .over = true},
        {.name = "the top card alone moves and uncovers a card that goes home",
         .pile0 = {Card(kClub, kNine), Card(kHeart, kEight)},
         .pile1 = {Card(kSpade, kNine)},
         .over = false,
         .foundation = Card(kClub, kEight)},
        {.name = "the top card alone has nowhere to go",
         .pile0 = {Card(kClub, kNine), Card(kHeart, kEight)},
         .pile1 = {Card(kHeart, kNine)},
         .over = true,
         .foundation = Card(kClub, kEight)},
    };
    for (const Position& c : positions) {
        SCOPED_TRACE(c.name);
        // Written for each case, 0 included, because the value of the case before is still stored.
        SetOption("FillFromWaste", c.fillFromWaste);
        // A new deal for each position, so that the end of one case is not carried into the next.
        auto game = StartGame();
        game->ClearTable(kSeven);
        game->MutablePiles().foundations[0] = c.foundation;
        game->SetRecyclesUsed(1);
        for (int p = 2; p < GateGame::kPiles; ++p) {
            game->SetPile(p, {Card(kDiamond, p + 4)}); // Eight to King: no pair fits
        }
        game->SetPile(0, c.pile0);
        game->SetPile(1, c.pile1);
        game->SetLeftPost(c.leftPost);
        game->SetWaste(c.waste);
        game->Refresh();
        EXPECT_EQ(game->IsOver(), c.over);
    }
}

// The largest dead table known, its piles reaching 4,096 arrangements: the chains on the piles,
// the other cards on the waste with no recycle left, so that only its top is in play.
void LayOutLargestDeadTable(CraftedGate& game) {
    game.ClearTable(kAce);
    auto& piles = game.MutablePiles();
    ASSERT_EQ(LayInterleavedChains(piles.tableau, piles.tableauCount, {2, 4, 6, 8, 10, 11}), 8);
    game.SetWaste(CardsBesideTheChains());
    game.SetRecyclesUsed(1);
}

TEST_F(GateGameTest, OneCheckEndsTheLargestDeadTable) {
    // Runs of every length may now move, not only top cards and whole piles, which gives the
    // search more arrangements to go through before it can call the table dead.
    SetOption("MovePartial", 1);
    auto game = StartGame();
    LayOutLargestDeadTable(*game);
    ExpectTheDealToEnd(*game);
}

TEST_F(GateGameTest, WithoutTheAutomaticEndADeadDealWaitsForEndGame) {
    auto game = StartGame();
    LayOutLargestDeadTable(*game);
    ExpectTheDealToWaitForEndGame(*game);
}

TEST_F(GateGameTest, AWonDealShowsTheRankBelowTheStartOnEveryFoundation) {
    auto game = StartGame();
    game->ClearTable(kSeven);
    // A foundation begun with the Seven runs past the King and the Ace and finishes with the Six:
    // (Six - Seven + 13) % 13 + 1 = 13 cards, a full suit.
    for (int f = 0; f < 4; ++f) {
        game->MutablePiles().foundations[f] = Card(f, kSix);
    }
    game->Refresh();
    EXPECT_TRUE(game->IsWon());
    EXPECT_TRUE(game->IsOver());
}

TEST_F(GateGameTest, OptionsOutOfRangeActAsTheirDefaults) {
    // Ranks run from 0 to 12, so 13 is the first value past them. The -1 expected below leaves the
    // choice of start rank to the pack.
    SetOption("StartCard", 13);
    SetOption("Recycles", 7);
    GateGame game(nullptr, GateGame::kGateId);
    EXPECT_EQ(game.GetStartCard(), -1);
    EXPECT_EQ(game.GetRecycles(), 0);
    EXPECT_DOUBLE_EQ(game.DifficultyFactor(), 1.0);
    SetOption("MovePartial", 1);
    SetOption("FilledIn", 1);
    SetOption("FillFromWaste", 1);
    SetOption("Recycles", 99999);
    // 99999 is accepted although 7 is not, so the check on this option is more than an upper
    // limit.
    EXPECT_EQ(game.GetRecycles(), 99999);
    // The same game object now gives 0.64125 instead of 1.0: the options are read again at each
    // call, not kept from construction.
    EXPECT_DOUBLE_EQ(game.DifficultyFactor(), 0.95 * 0.9 * 0.75);
}

} // namespace
