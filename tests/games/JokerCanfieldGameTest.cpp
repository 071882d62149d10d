#include "games/stock/JokerCanfieldGame.h"
#include "tests/games/CraftedCanfield.h"
#include "tests/games/PilePlaces.h"

#include <gtest/gtest.h>

#include "tests/support/CardNames.h"
#include "tests/support/CardTally.h"
#include "tests/support/GameFixture.h"

#include <algorithm>
#include <vector>

#include "platform/registry/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/Message.h"
#include "settings/Preferences.h"
#include "toolkit/Dialog.h"

namespace {

constexpr Card kJoker(4, 13);

class CraftedJoker : public CraftedCanfieldOf<JokerCanfieldGame> {
public:
    using CraftedCanfieldOf<JokerCanfieldGame>::CraftedCanfieldOf;
    void ClearTable(Card base) {
        CraftedCanfieldOf<JokerCanfieldGame>::ClearTable(base);
        jokerCard = Card();
        jokerFoundation = -1;
    }
    void StandJoker(int f, Card named) {
        jokerCard = named;
        jokerFoundation = f;
        piles.foundations[f] = named;
    }
    Card NameBase(Card dealt) { return NameBaseCard(dealt); }
};

class JokerCanfieldGameTest : public GameFixture {
protected:
    std::unique_ptr<CraftedJoker> StartGame() {
        return Deal<CraftedJoker>(CanfieldGame::kJokerCanfieldId);
    }
};

// Joker Canfield has dialogs of its own, and its view of the rules bears its own title.
TEST_F(JokerCanfieldGameTest, RulesViewBearsTheGamesOwnTitle) {
    auto game = StartGame();
    std::string shown;
    platform.Script().Call([&shown] {
        if (const Dialog* view = Dialog::Innermost()) {
            shown = view->GetText();
        }
    });
    game->OpenRules();
    EXPECT_EQ(shown, "View Joker Canfield Rules");
    EXPECT_EQ(Dialog::Innermost(), nullptr);
}

// Every real card of the game once, and the joker once: lying somewhere, or standing on a
// foundation in place of the card it names.
void ExpectWholePack(const JokerCanfieldGame& game) {
    CardTally tally = TallyCanfieldCards(game);
    if (game.JokerCard() != Card()) {
        tally.Remove(game.JokerCard());
        tally.Add(kJoker);
    }
    const CardTally::Counts& cards = tally.Cards();
    EXPECT_EQ(cards.size(), 53u);
    for (const auto& [card, count] : cards) {
        EXPECT_EQ(count, 1) << "suit " << card.first << " rank " << card.second;
    }
}

// ---- The deal ----------------------------------------------------------------------------------

TEST_F(JokerCanfieldGameTest, DealsCanfieldsLayoutFromAPackWithOneJoker) {
    SCOPED_TRACE(testing::Message() << "deal clock " << kDealClock);
    auto game = StartGame();
    const auto& p = game->GetPiles();
    EXPECT_EQ(game->GetName(), "Joker Canfield");
    // A joker dealt to a pile is played at once and the reserve refills the pile.
    EXPECT_GE(p.reserveCount, 12);
    EXPECT_NE(p.foundations[0], Card());
    EXPECT_EQ(game->GetDeck().Remaining(), 35);
    ExpectWholePack(*game);
}

TEST_F(JokerCanfieldGameTest, AJokerTurnedUpAsTheBaseIsNamedAndItsRealCardReleasesIt) {
    auto game = StartGame();
    game->ClearTable(Card());
    const Card named = game->NameBase(kJoker);
    // Without a screen the suit dialog's first offer stands: the Ace of suit 3.
    ASSERT_EQ(named, Card(kDiamond, kAce));
    game->MutablePiles().baseCard = named;
    game->MutablePiles().foundations[0] = named;
    EXPECT_EQ(game->JokerCard(), named);
    EXPECT_EQ(game->JokerFoundation(), 0);
    game->SetPile(0, {Card(kSpade, kSeven)});
    game->SetPile(1, {Card(kSpade, kSix)});
    game->SetPile(2, {Card(kClub, kSix)});
    game->SetPile(3, {Card(kClub, kSeven)});
    game->SetWaste({Card(kDiamond, kAce)});
    game->Refresh();
    // The real base card goes onto the foundation where the joker stands; the joker is named
    // again, as the Two of diamonds that foundation needs next.
    Drag(*game, Inside(game->WasteTopPosition()), Inside(game->FoundationPos(0)));
    EXPECT_EQ(game->GetPiles().wasteCount, 0);
    EXPECT_EQ(game->JokerCard(), Card(kDiamond, kTwo));
    EXPECT_EQ(game->GetPiles().foundations[0], Card(kDiamond, kTwo));
    EXPECT_EQ(game->Points(), 10);
}

// ---- Naming the joker --------------------------------------------------------------------------

struct NeededCase {
    const char* name;
    Card tops[4];
    Card needed[4];
    bool offered[4];
};

const NeededCase kNeeded[] = {
    {"the next card in suit, and the base rank in the free suits 3, 1, 2, 0",
     {Card(kClub, kFive), Card(), Card(kDiamond, kTwo), Card()},
     {Card(kClub, kSix), Card(kHeart, kTwo), Card(kDiamond, kTwo + 1), Card(kSpade, kTwo)},
     {true, true, true, true}},
    // A complete suit is offered nothing, and its base card is not offered elsewhere.
    {"a complete foundation",
     {Card(kDiamond, kAce), Card(), Card(kHeart, kThree), Card(kSpade, kTwo)},
     {Card(), Card(kClub, kTwo), Card(kHeart, kThree + 1), Card(kSpade, kThree)},
     {false, true, true, true}},
    {"no free suit left for an empty foundation",
     {Card(kDiamond, kFive), Card(kHeart, kFive), Card(), Card(kClub, kAce)},
     {Card(kDiamond, kSix), Card(kHeart, kSix), Card(kSpade, kTwo), Card()},
     {true, true, true, false}},
};

TEST_F(JokerCanfieldGameTest, NextNeededCardsOfferWhatEachFoundationTakesNext) {
    for (const NeededCase& c : kNeeded) {
        SCOPED_TRACE(c.name);
        auto game = StartGame();
        game->ClearTable(Card(kSpade, kTwo));
        std::copy(c.tops, c.tops + 4, game->MutablePiles().foundations);
        Card needed[4];
        bool offered[4];
        game->NextNeededCards(needed, offered);
        for (int f = 0; f < 4; ++f) {
            SCOPED_TRACE(f);
            EXPECT_EQ(offered[f], c.offered[f]);
            if (c.offered[f]) {
                EXPECT_EQ(needed[f], c.needed[f]);
            }
        }
    }
}

TEST_F(JokerCanfieldGameTest, AJokerTurnedOntoTheWasteIsPlayedAtOnce) {
    auto game = StartGame();
    game->ClearTable(Card(kClub, kSeven));
    game->SetPile(0, {Card(kSpade, kTwo)});
    game->PutInPack(kJoker);
    game->PutInPack(Card(kHeart, kTwo));
    game->Refresh();
    PressStock(*game);
    EXPECT_EQ(game->GetPiles().wasteCount, 0);
    EXPECT_EQ(game->JokerCard(), Card(kClub, kSeven + 1));
    EXPECT_EQ(game->GetPiles().foundations[0], Card(kClub, kSeven + 1));
    EXPECT_EQ(game->Points(), 0);
}

TEST_F(JokerCanfieldGameTest, AJokerUncoveredOnTheWasteIsOfferedLikeAReserveJoker) {
    auto game = StartGame();
    game->ClearTable(Card(kClub, kSeven));
    game->SetPile(0, {Card(kHeart, kSeven + 2)});
    game->SetWaste({kJoker, Card(kSpade, kSeven + 1)});
    game->Refresh();
    Drag(*game, Inside(game->WasteTopPosition()), Inside(PileNextPlace(*game, 0)));
    EXPECT_EQ(game->GetPiles().tableauCount[0], 2);
    EXPECT_EQ(game->GetPiles().wasteCount, 0);
    EXPECT_EQ(game->JokerCard(), Card(kClub, kSeven + 1));
}

TEST_F(JokerCanfieldGameTest, AJokerDroppedByHandOnAFoundationIsPlayedAsANamedCard) {
    auto game = StartGame();
    game->ClearTable(Card(kClub, kSeven));
    game->SetPile(0, {Card(kSpade, kThree)});
    game->SetPile(1, {Card(kHeart, kThree)});
    game->SetPile(2, {Card(kClub, kSix)});
    game->SetPile(3, {Card(kSpade, kSix)});
    game->SetReserve({Card(kDiamond, kAce)});
    game->SetWaste({kJoker});
    game->Refresh();
    // The joker is built on the black Three, never on the red one.
    Drag(*game, Inside(game->WasteTopPosition()), Inside(PileNextPlace(*game, 1)));
    EXPECT_EQ(game->GetPiles().tableauCount[1], 1);
    Drag(*game, Inside(game->WasteTopPosition()), Inside(PileNextPlace(*game, 0)));
    ASSERT_EQ(game->GetPiles().tableauCount[0], 2);
    EXPECT_EQ(game->Points(), 5);
    // From the pile to a foundation: it stands there as a named card, scoring nothing.
    Drag(*game, Inside(PileTopPlace(*game, 0)), Inside(game->FoundationPos(2)));
    EXPECT_EQ(game->GetPiles().tableauCount[0], 1);
    EXPECT_EQ(game->JokerCard(), Card(kClub, kSeven + 1));
    EXPECT_EQ(game->GetPiles().foundations[0], Card(kClub, kSeven + 1));
    EXPECT_EQ(game->GetPiles().foundations[2], Card());
    EXPECT_EQ(game->Points(), 5);
}

TEST_F(JokerCanfieldGameTest, BaseRankCardsAndFullPilesAreRefused) {
    auto game = StartGame();
    game->ClearTable(Card(kClub, kSeven));
    // Thirteen cards down around the circle in alternating colours, ending with a black Three.
    std::vector<Card> full;
    for (int k = 0; k < 13; ++k) {
        full.push_back(Card((12 - k) % 2 == 0 ? kSpade : kHeart, (13 - k) % 13));
    }
    ASSERT_EQ(full.back(), Card(kSpade, kThree));
    game->SetPile(0, full);
    game->SetPile(1, {Card(kDiamond, kSeven + 1)});
    game->SetWaste({Card(kClub, kSeven), kJoker});
    game->Refresh();
    // The joker would be the pile's fourteenth card.
    Drag(*game, Inside(game->WasteTopPosition()), Inside(PileNextPlace(*game, 0)));
    EXPECT_EQ(game->GetPiles().tableauCount[0], 13);
    EXPECT_EQ(game->GetPiles().wasteCount, 2);
    game->SetWaste({Card(kClub, kSeven)});
    game->Refresh();
    // A base-rank card never goes on a pile, nor on an empty foundation while its suit has one.
    Drag(*game, Inside(game->WasteTopPosition()), Inside(PileNextPlace(*game, 1)));
    Drag(*game, Inside(game->WasteTopPosition()), Inside(game->FoundationPos(1)));
    EXPECT_EQ(game->GetPiles().wasteCount, 1);
    EXPECT_EQ(game->GetPiles().foundations[1], Card());
}

// ---- Undo and the end --------------------------------------------------------------------------

TEST_F(JokerCanfieldGameTest, UndoRestoresTheStandingJoker) {
    auto game = StartGame();
    game->ClearTable(Card(kClub, kSeven));
    game->StandJoker(0, Card(kClub, kSeven + 1));
    game->SetPile(0, {Card(kSpade, kTwo)});
    game->SetWaste({Card(kClub, kSeven + 1)});
    game->PutInPack(Card(kHeart, kTwo)); // a card still to turn keeps the deal going
    game->Refresh();
    game->SetPoints(40);
    Drag(*game, Inside(game->WasteTopPosition()), Inside(game->FoundationPos(0)));
    ASSERT_EQ(game->JokerCard(), Card(kClub, kSeven + 2));
    EXPECT_EQ(NewestSnapshotFile(*game).size(), 960u + 872u + 12u + 16u);
    game->Undo();
    EXPECT_EQ(game->JokerCard(), Card(kClub, kSeven + 1));
    EXPECT_EQ(game->JokerFoundation(), 0);
    EXPECT_EQ(game->GetPiles().wasteCount, 1);
    EXPECT_EQ(game->Points(), 35);
}

TEST_F(JokerCanfieldGameTest, TheDealIsWonOnlyWhenTheJokerNoLongerStands) {
    auto game = StartGame();
    game->ClearTable(Card(kClub, kSeven));
    for (int f = 0; f < 4; ++f) {
        game->MutablePiles().foundations[f] = Card(f, kSix);
    }
    game->StandJoker(3, Card(kDiamond, kSix));
    game->Refresh();
    EXPECT_FALSE(game->IsWon());
    game->ClearTable(Card(kClub, kSeven));
    for (int f = 0; f < 4; ++f) {
        game->MutablePiles().foundations[f] = Card(f, kSix);
    }
    game->Refresh();
    EXPECT_TRUE(game->IsWon());
    EXPECT_TRUE(game->IsOver());
}

} // namespace
