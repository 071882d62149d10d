/*
 * Tests the four Canfield games that share one class by dealing them or laying out positions by
 * hand, then acting through mouse gestures, commands or direct rule queries. A crafted game gives
 * access to the piles; after a layout, Refresh has to run before the end of the deal is judged.
 * Ranks run from Two (0) to Ace (12) and wrap round, so kTwo + 5 is a Seven and an Ace goes down
 * on a Two. Settings live in the registry and outlast a game object, so tests that change them
 * between cases restore them or switch to a new file.
 */
#include "games/stock/CanfieldGame.h"
#include "tests/games/CraftedCanfield.h"
#include "tests/games/PilePlaces.h"

#include <gtest/gtest.h>

#include "tests/support/CardNames.h"
#include "tests/support/CardTally.h"
#include "tests/support/GameFixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryKey.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/Message.h"
#include "settings/Preferences.h"
#include "settings/RegistryRoutines.h"
#include "toolkit/Dialog.h"
#include "toolkit/InputSteps.h"

namespace {

// Exposes the piles so that tests can lay out positions of their own.
using CraftedCanfield = CraftedCanfieldOf<CanfieldGame>;

class CanfieldGameTest : public GameFixture {
protected:
    std::unique_ptr<CraftedCanfield> StartGame(int32_t id) { return Deal<CraftedCanfield>(id); }

    // Writes under Canfield's own key, so it steers Canfield games; the other variants here play
    // with fixed values.
    static void SetOption(const char* name, uint32_t value) {
        const RegistryKey key = RegistryKey::Create(SettingsPath("Canfield"));
        RegSetDword(key, name, value);
    }
};

// Counts the cards of the whole table and expects one full pack, which exposes both a lost card
// and one that lies in two places.
void ExpectWholePack(const CanfieldGame& game) {
    ExpectWholePacks(TallyCanfieldCards(game).Cards(), 1);
}

// The counts are compared before the cards they govern, since a's count bounds the comparison in
// both arrays. The waste and reserve are compared up to their counts, but all 52 pile cells (4
// piles of 13) are compared, so a leftover card beyond a pile's count also makes two positions
// differ.
bool SamePiles(const CanfieldGame::Piles& a, const CanfieldGame::Piles& b) {
    auto same = [](const Card* x, const Card* y, int n) { return std::equal(x, x + n, y); };
    return a.baseCard == b.baseCard && same(a.foundations, b.foundations, 4) &&
           a.wasteCount == b.wasteCount && same(a.waste, b.waste, a.wasteCount) &&
           a.reserveCount == b.reserveCount && same(a.reserve, b.reserve, a.reserveCount) &&
           std::equal(a.tableauCount, a.tableauCount + 4, b.tableauCount) &&
           same(&a.tableau[0][0], &b.tableau[0][0], 52) && a.baseChosen == b.baseChosen &&
           same(a.choices, b.choices, 5) && a.pileZeroOpen == b.pileZeroOpen;
}

// ---- Deals -------------------------------------------------------------------------------------

struct DealCase {
    int32_t id;
    const char* name;
    // With the pile cards, the pack and the filled foundations, this must add up to 52: Canfield
    // has 13 + 4 + 34 + 1. Selective Canfield reaches just 47, because five cards are still on
    // offer as the base card.
    int reserve;
    int pileCards[4];
    int packLeft;
    int foundationsFilled;
};

const DealCase kDeals[] = {
    {CanfieldGame::kCanfieldId, "Canfield", 13, {1, 1, 1, 1}, 34, 1},
    {CanfieldGame::kSelectiveCanfieldId, "Selective Canfield", 13, {0, 0, 0, 0}, 34, 0},
    {CanfieldGame::kStorehouseId, "Storehouse", 13, {1, 1, 1, 1}, 31, 4},
    {CanfieldGame::kChameleonId, "Chameleon", 12, {0, 1, 1, 1}, 36, 1},
};

TEST_F(CanfieldGameTest, EachGameDealsItsLayout) {
    SCOPED_TRACE(testing::Message() << "deal clock " << kDealClock);
    for (const DealCase& c : kDeals) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(c.id);
        const auto& p = game->GetPiles();
        EXPECT_EQ(game->GetName(), c.name);
        EXPECT_EQ(p.reserveCount, c.reserve);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(p.tableauCount[i], c.pileCards[i]);
        }
        EXPECT_EQ(game->GetDeck().Remaining(), c.packLeft);
        EXPECT_EQ(
            std::count_if(p.foundations, p.foundations + 4, [](Card f) { return f != Card(); }),
            c.foundationsFilled);
        // Foundation 0 holds the base card wherever the deal fills a foundation. In Selective
        // Canfield it stays empty until the player has chosen.
        EXPECT_EQ(p.foundations[0], c.foundationsFilled > 0 ? p.baseCard : Card());
        EXPECT_FALSE(game->IsOver());
        EXPECT_EQ(game->Points(), 0);
        ExpectWholePack(*game);
    }
}

TEST_F(CanfieldGameTest, StorehouseStartsFromTheTwosAndNeverDealsOne) {
    auto game = StartGame(CanfieldGame::kStorehouseId);
    const auto& p = game->GetPiles();
    // The order of the suits on the foundations is fixed, whatever the shuffle. With all four Twos
    // placed there, none may turn up in the pack or the reserve.
    const Card expected[4] = {Card(3, kTwo), Card(1, kTwo), Card(2, kTwo), Card(0, kTwo)};
    EXPECT_TRUE(std::equal(p.foundations, p.foundations + 4, expected));
    EXPECT_EQ(game->BaseRank(), kTwo);
    for (int i = 0; i < game->GetDeck().Remaining(); ++i) {
        EXPECT_NE(game->GetDeck().PeekCard(i).GetRank(), kTwo);
    }
    for (int i = 0; i < p.reserveCount; ++i) {
        EXPECT_NE(p.reserve[i].GetRank(), kTwo);
    }
}

// Storehouse shares Chameleon's pile-0 flag without reading it: every deal lowers it, as in
// Chameleon, and an undo leaves it down, while pile 0 plays from the start.
TEST_F(CanfieldGameTest, StorehouseDealsWithThePileZeroFlagDownAndAnUndoKeepsItDown) {
    auto game = StartGame(CanfieldGame::kStorehouseId);
    EXPECT_FALSE(game->GetPiles().pileZeroOpen);
    EXPECT_TRUE(game->PileInPlay(0));
    PressStock(*game);
    ASSERT_EQ(game->GetPiles().wasteCount, 1);
    game->Undo();
    ASSERT_EQ(game->GetPiles().wasteCount, 0);
    EXPECT_FALSE(game->GetPiles().pileZeroOpen);
    EXPECT_TRUE(game->PileInPlay(0));
}

// ---- Card rules --------------------------------------------------------------------------------

struct FitCase {
    const char* name;
    int32_t id;
    Card card;
    Card onto;
    bool fits;
};

// Base rank Seven in every row (the table is cleared with a Seven of clubs on foundation 0).
const FitCase kPileFits[] = {
    {"Canfield: King on an Ace", CanfieldGame::kCanfieldId, Card(kHeart, kKing), Card(kSpade, kAce),
     true},
    {"Canfield: Ace on a Two", CanfieldGame::kCanfieldId, Card(kHeart, kAce), Card(kClub, kTwo),
     true},
    {"Canfield: same colour", CanfieldGame::kCanfieldId, Card(kSpade, kKing), Card(kClub, kAce),
     false},
    {"Canfield: two ranks down", CanfieldGame::kCanfieldId, Card(kHeart, kKing - 1),
     Card(kSpade, kAce), false},
    {"Canfield: base rank may go on a pile", CanfieldGame::kCanfieldId, Card(kHeart, kSeven),
     Card(kSpade, kSeven + 1), true},
    {"Storehouse: same suit", CanfieldGame::kStorehouseId, Card(kHeart, kKing), Card(kHeart, kAce),
     true},
    {"Storehouse: other suit of the colour", CanfieldGame::kStorehouseId, Card(kHeart, kKing),
     Card(kDiamond, kAce), false},
    {"Chameleon: any suit", CanfieldGame::kChameleonId, Card(kClub, kKing), Card(kSpade, kAce),
     true},
    {"Chameleon: base rank never on a pile", CanfieldGame::kChameleonId, Card(kHeart, kSeven),
     Card(kSpade, kSeven + 1), false},
};

TEST_F(CanfieldGameTest, PilesBuildDownAroundTheCircleByEachGamesRule) {
    for (const FitCase& c : kPileFits) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(c.id);
        // The base rank has to be known before the question is put: the same Seven on an Eight is
        // allowed in Canfield and refused in Chameleon because Seven is the base.
        game->ClearTable(Card(kClub, kSeven));
        EXPECT_EQ(game->FitsOnPile(c.card, c.onto), c.fits);
    }
}

TEST_F(CanfieldGameTest, FoundationsRunFromTheBaseRankAroundTheCircle) {
    auto game = StartGame(CanfieldGame::kCanfieldId);
    game->ClearTable(Card(kClub, kSeven));
    EXPECT_TRUE(game->FitsOnFoundation(Card(kHeart, kSeven), Card()));
    EXPECT_FALSE(game->FitsOnFoundation(Card(kHeart, kSeven + 1), Card()));
    EXPECT_TRUE(game->FitsOnFoundation(Card(kClub, kSeven + 1), Card(kClub, kSeven)));
    // From the King (11) the next rank is the Ace (12), and from the Ace (12 + 1) % 13 gives 0,
    // the Two, so a foundation runs on past the end of the rank order.
    EXPECT_TRUE(game->FitsOnFoundation(Card(kClub, kAce), Card(kClub, kKing)));
    EXPECT_TRUE(game->FitsOnFoundation(Card(kClub, kTwo), Card(kClub, kAce)));
    EXPECT_FALSE(game->FitsOnFoundation(Card(kSpade, kSeven + 1), Card(kClub, kSeven)));
    // The Six ends a Seven foundation: the Seven may not start it round again.
    EXPECT_FALSE(game->FitsOnFoundation(Card(kClub, kSeven), Card(kClub, kSeven - 1)));
}

// ---- Moves through the mouse -------------------------------------------------------------------

TEST_F(CanfieldGameTest, WasteAndReserveCardsScoreOnThePilesAndFoundations) {
    auto game = StartGame(CanfieldGame::kCanfieldId);
    game->ClearTable(Card(kClub, kSeven));
    // All four piles start with a card, so no refill from the reserve can blur the scores until
    // pile 1 is emptied.
    game->SetPile(0, {Card(kSpade, kTwo + 5)});
    game->SetPile(1, {Card(kHeart, kKing)});
    game->SetPile(2, {Card(kSpade, kAce)});
    game->SetPile(3, {Card(kDiamond, kAce)});
    // The reserve is listed bottom first: the Eight of clubs is on top and goes home, which leaves
    // the Ace of hearts for the later refill.
    game->SetReserve({Card(kHeart, kAce), Card(kClub, kSeven + 1)});
    game->SetWaste({Card(kHeart, kTwo + 4)});
    game->Refresh();
    // Reserve top (Eight of clubs) home: +10.
    Drag(*game, Inside(game->ReserveTopPosition()), Inside(game->FoundationPos(0)));
    EXPECT_EQ(game->GetPiles().foundations[0], Card(kClub, kSeven + 1));
    EXPECT_EQ(game->Points(), 10);
    // Waste Six of hearts on the Seven of spades: +5.
    Drag(*game, Inside(game->WasteTopPosition()), Inside(PileNextPlace(*game, 0)));
    EXPECT_EQ(game->GetPiles().tableauCount[0], 2);
    EXPECT_EQ(game->Points(), 15);
    // Pile 1's King of hearts onto the Ace of spades: a pile move scores nothing, and the emptied
    // pile takes the reserve's top card for 10 more.
    Drag(*game, Inside(PileTopPlace(*game, 1)), Inside(PileNextPlace(*game, 2)));
    EXPECT_EQ(game->GetPiles().tableauCount[2], 2);
    EXPECT_EQ(game->GetPiles().tableauCount[1], 1);
    EXPECT_EQ(game->GetPiles().tableau[1][0], Card(kHeart, kAce));
    EXPECT_EQ(game->GetPiles().reserveCount, 0);
    EXPECT_EQ(game->Points(), 25);
}

TEST_F(CanfieldGameTest, RefusedMovesLeaveEverythingInPlace) {
    auto game = StartGame(CanfieldGame::kCanfieldId);
    game->ClearTable(Card(kClub, kSeven));
    // A Seven of spades with a Six of hearts on it is a valid run of two, so the second move below
    // is refused for its target and not for its source.
    game->SetPile(0, {Card(kSpade, kTwo + 5), Card(kHeart, kTwo + 4)});
    game->SetPile(1, {Card(kClub, kTwo + 2)});
    game->SetPile(2, {Card(kSpade, kAce)});
    game->SetPile(3, {Card(kHeart, kTwo)});
    game->SetReserve({Card(kHeart, kAce)});
    game->SetWaste({Card(kDiamond, kTwo + 2)});
    game->Refresh();
    // A copy is needed here; a reference would follow the live piles and the comparison would hold
    // whatever happened.
    const CanfieldGame::Piles before = game->GetPiles();
    struct Move {
        const char* name;
        Point from;
        Point to;
    };
    const Move refused[] = {
        {"a card that does not follow on a pile", Inside(game->WasteTopPosition()),
         Inside(PileNextPlace(*game, 2))},
        {"a run onto a foundation", Inside(game->CardPlace(0, 0)), Inside(game->FoundationPos(1))},
        {"a card that does not follow on a foundation", Inside(PileTopPlace(*game, 0)),
         Inside(game->FoundationPos(0))},
        {"a card onto the reserve", Inside(PileTopPlace(*game, 1)),
         Inside(game->ReserveTopPosition())},
    };
    for (const Move& m : refused) {
        SCOPED_TRACE(m.name);
        Drag(*game, m.from, m.to);
        EXPECT_TRUE(SamePiles(before, game->GetPiles()));
        EXPECT_EQ(game->Points(), 0);
        // Nothing may stay in the hand: a refused drag has to put its cards back where they came
        // from.
        EXPECT_EQ(game->HandCount(), 0);
    }
    // Undo steps are for moves that took place, so four refused drags leave none.
    EXPECT_EQ(game->UndoCount(), 0);
}

TEST_F(CanfieldGameTest, AnEmptyPileTakesOnlyTheReserveCardWhileTheReserveLasts) {
    auto game = StartGame(CanfieldGame::kCanfieldId);
    game->ClearTable(Card(kClub, kSeven));
    game->SetPile(0, {Card(kSpade, kTwo + 5), Card(kHeart, kTwo + 4)});
    game->SetReserve({Card(kHeart, kAce)});
    game->SetWaste({Card(kDiamond, kKing)});
    game->Refresh();
    // The rule is asked directly through CanDrop instead of by dragging, so one position can be
    // tested with several sources and nothing moves. The target is identified by its place alone,
    // here the first card place of pile 1.
    DropTarget empty;
    empty.x = game->CardPlace(1, 0).x;
    empty.y = game->CardPlace(1, 0).y;
    // Builds a held run from its place, its lowest card and its length. The cards above the lowest
    // are not filled in, so the queries made with it must not depend on them.
    auto held = [&](Point at, Card first, int count) {
        DragSource run;
        run.x = at.x;
        run.y = at.y;
        run.cards[0] = first;
        run.count = count;
        return run;
    };
    DragSource waste = held(game->WasteTopPosition(), Card(kDiamond, kKing), 1);
    DragSource run = held(game->CardPlace(0, 0), Card(kSpade, kTwo + 5), 2);
    DragSource reserve = held(game->ReserveTopPosition(), Card(kHeart, kAce), 1);
    EXPECT_FALSE(game->CanDrop(&waste, &empty));
    EXPECT_FALSE(game->CanDrop(&run, &empty));
    EXPECT_TRUE(game->CanDrop(&reserve, &empty));
    // Once the reserve is gone an empty pile accepts the waste card and a whole run alike.
    game->SetReserve({});
    EXPECT_TRUE(game->CanDrop(&waste, &empty));
    EXPECT_TRUE(game->CanDrop(&run, &empty));
    // The running game takes up the changed option without a new deal: with the reserve filled
    // again, the waste card is now accepted as well.
    SetOption("FillFromStock", 0);
    game->SetReserve({Card(kHeart, kAce)});
    EXPECT_TRUE(game->CanDrop(&waste, &empty));
}

TEST_F(CanfieldGameTest, APileNeverPassesThirteenCards) {
    auto game = StartGame(CanfieldGame::kCanfieldId);
    game->ClearTable(Card(kClub, kSeven));
    // Thirteen cards from the Ace down around the circle, alternating colours: the Two of spades
    // ends the pile, and the red Ace would follow it.
    std::vector<Card> full;
    // The rank falls from 12 to 0 while the suits alternate, so even places are spades and odd
    // ones hearts, and k = 12 gives the Two of spades.
    for (int k = 0; k < 13; ++k) {
        full.push_back(Card(k % 2 == 0 ? kSpade : kHeart, kAce - k));
    }
    ASSERT_EQ(full.back(), Card(kSpade, kTwo));
    game->SetPile(0, full);
    game->SetPile(1, {Card(kDiamond, kAce)});
    game->Refresh();
    // FitsOnPile judges rank, colour and base rank but not the height of the pile. It accepts the
    // Ace here, so the refusal of the drag below can come only from the limit of thirteen.
    ASSERT_TRUE(game->FitsOnPile(Card(kDiamond, kAce), full.back()));
    Drag(*game, Inside(PileTopPlace(*game, 1)), Inside(PileNextPlace(*game, 0)));
    EXPECT_EQ(game->GetPiles().tableauCount[0], 13);
    EXPECT_EQ(game->GetPiles().tableauCount[1], 1);
    EXPECT_EQ(game->Points(), 0);
}

TEST_F(CanfieldGameTest, StorehouseRefillsEveryEmptyPileInTheDropWithoutPoints) {
    auto game = StartGame(CanfieldGame::kStorehouseId);
    game->ClearTable(Card(kClub, kTwo));
    // The Five of hearts lets the Six of hearts from pile 0 go home, which triggers the refills.
    game->MutablePiles().foundations[1] = Card(kHeart, kTwo + 3);
    game->SetPile(0, {Card(kHeart, kTwo + 4)});
    // This pile stays empty through the Refresh below. Had it been filled there, it would hold the
    // King of clubs instead of the Ace of diamonds that the drop gives it.
    game->SetPile(1, {});
    game->SetPile(2, {Card(kSpade, kKing)});
    game->SetPile(3, {Card(kSpade, kAce)});
    game->SetReserve({Card(kDiamond, kKing), Card(kDiamond, kAce), Card(kClub, kKing)});
    game->PutInPack(Card(kSpade, kFive)); // a first pass to come keeps the deal open
    game->Refresh();
    // The Six of hearts goes home (+10); piles 0 and 1 are both refilled, in pile order.
    Drag(*game, Inside(PileTopPlace(*game, 0)), Inside(game->FoundationPos(1)));
    // A reference to the live piles, so the later checks see each new position, including the one
    // after the undo.
    const auto& p = game->GetPiles();
    EXPECT_EQ(p.foundations[1], Card(kHeart, kTwo + 4));
    EXPECT_EQ(game->Points(), 10);
    EXPECT_EQ(p.tableau[0][0], Card(kClub, kKing));
    EXPECT_EQ(p.tableau[1][0], Card(kDiamond, kAce));
    EXPECT_EQ(p.reserveCount, 1);
    // King of spades onto the Ace of spades: same suit, no points; pile 2 refilled at once.
    Drag(*game, Inside(PileTopPlace(*game, 2)), Inside(PileNextPlace(*game, 3)));
    EXPECT_EQ(p.tableauCount[3], 2);
    EXPECT_EQ(p.tableau[2][0], Card(kDiamond, kKing));
    EXPECT_EQ(game->Points(), 10);
    // Undo adds five in this game.
    game->Undo();
    // The undo goes back to the score of 10 from before the pile move and then adds 5.
    EXPECT_EQ(game->Points(), 15);
    EXPECT_EQ(p.tableau[2][0], Card(kSpade, kKing));
}

// Storehouse right after a recycle: nothing on the waste or in the reserve, a pile empty, and no
// card of the pack fits anywhere. The pack still counts for the empty pile: its next card can be
// turned and laid there, so the deal is not over.
TEST_F(CanfieldGameTest, StorehouseKeepsADealOpenWhileThePackCanFillAnEmptyPile) {
    auto game = StartGame(CanfieldGame::kStorehouseId);
    game->ClearTable(Card(kDiamond, kTwo));
    game->MutablePiles().foundations[1] = Card(kHeart, kTwo);
    game->MutablePiles().foundations[2] = Card(kClub, kTwo);
    game->MutablePiles().foundations[3] = Card(kSpade, kTwo);
    // Storehouse builds down in suit, so the Nine of diamonds finds no place on the Ten of hearts,
    // and no pile shows the Six of hearts that the Five would need. The foundations all wait for
    // Threes.
    game->SetPile(0, {Card(kSpade, kSeven)});
    game->SetPile(1, {Card(kHeart, kTen)});
    game->SetPile(2, {Card(kClub, kQueen)});
    game->SetPile(3, {});
    // The first card put in the pack is the first one turned, so the Nine of diamonds is what the
    // stock press brings up.
    game->PutInPack(Card(kDiamond, kNine));
    game->PutInPack(Card(kHeart, kFive));
    // A used recycle means that the first pass is over. The pack then no longer keeps the deal
    // open by itself, and the verdict has to come from the empty pile.
    game->SetRecyclesUsed(1);
    game->Refresh();
    ASSERT_FALSE(game->IsOver());
    PressStock(*game);
    ASSERT_EQ(game->GetPiles().wasteCount, 1);
    Drag(*game, Inside(game->WasteTopPosition()), Inside(PileNextPlace(*game, 3)));
    EXPECT_EQ(game->GetPiles().tableau[3][0], Card(kDiamond, kNine));
    EXPECT_EQ(game->GetPiles().wasteCount, 0);
}

TEST_F(CanfieldGameTest, ChameleonOpensPileZeroOnceTheReserveIsUsedUp) {
    auto game = StartGame(CanfieldGame::kChameleonId);
    ASSERT_FALSE(game->GetPiles().pileZeroOpen);
    EXPECT_FALSE(game->PileInPlay(0));
    game->ClearTable(Card(kClub, kSeven));
    game->MutablePiles().pileZeroOpen = false;
    game->SetPile(1, {Card(kSpade, kKing)});
    game->SetPile(2, {Card(kHeart, kAce)});
    game->SetPile(3, {Card(kClub, kTwo + 3)});
    // A single reserve card, so the first refill both empties the reserve and opens pile 0.
    game->SetReserve({Card(kDiamond, kTwo + 2)});
    game->SetWaste({Card(kClub, kSeven + 1)});
    game->Refresh();
    // A drop on pile 0's place is refused while it is closed.
    Drag(*game, Inside(PileTopPlace(*game, 1)), Inside(game->CardPlace(0, 0)));
    EXPECT_EQ(game->GetPiles().tableauCount[1], 1);
    // King onto Ace: pile 1 takes the last reserve card and pile 0 opens.
    Drag(*game, Inside(PileTopPlace(*game, 1)), Inside(PileNextPlace(*game, 2)));
    EXPECT_EQ(game->GetPiles().tableau[1][0], Card(kDiamond, kTwo + 2));
    EXPECT_TRUE(game->GetPiles().pileZeroOpen);
    // Runs move from any card in Chameleon; an open empty pile takes the whole run.
    Drag(*game, Inside(game->CardPlace(2, 0)), Inside(game->CardPlace(0, 0)));
    EXPECT_EQ(game->GetPiles().tableauCount[0], 2);
    // Undo goes back across the opening: pile 0 is closed again with the card back on the
    // reserve, and nothing lies hidden on it.
    game->Undo();
    // The first undo takes the run back to pile 2. This one takes back the King's move together
    // with the refill and the opening that came with it.
    game->Undo();
    EXPECT_FALSE(game->GetPiles().pileZeroOpen);
    EXPECT_EQ(game->GetPiles().reserveCount, 1);
    EXPECT_EQ(game->GetPiles().tableauCount[0], 0);
}

// ---- Selective Canfield ------------------------------------------------------------------------

TEST_F(CanfieldGameTest, SelectiveCanfieldWaitsForTheBaseCardThenDealsTheRest) {
    auto game = StartGame(CanfieldGame::kSelectiveCanfieldId);
    // Copied so that the five offered cards can still be looked up after the choice has cleared
    // them.
    const CanfieldGame::Piles before = game->GetPiles();
    ASSERT_FALSE(before.baseChosen);
    // Stock presses, drags and presses beside the offered cards do nothing.
    PressStock(*game);
    Drag(*game, Inside(game->ReserveTopPosition()), Inside(game->CardPlace(0, 0)));
    // Ten to the left of the first offered card, at a height where a card would be hit, so only
    // the horizontal position makes this press miss.
    Click(*game, Point{game->ChoicePos(0).x - 10, game->ChoicePos(0).y + 10});
    EXPECT_TRUE(SamePiles(before, game->GetPiles()));
    EXPECT_EQ(game->UndoCount(), 0);
    EXPECT_FALSE(game->IsOver());
    Click(*game, Inside(game->ChoicePos(2)));
    const auto& p = game->GetPiles();
    EXPECT_TRUE(p.baseChosen);
    EXPECT_EQ(p.foundations[0], before.choices[2]);
    EXPECT_EQ(game->BaseRank(), before.choices[2].GetRank());
    // The offered cards that were not chosen go to piles 0 to 3 in their old order. Choosing
    // number 2 leaves 0, 1, 3 and 4, so pile 2 gets offered card 3.
    const int order[4] = {0, 1, 3, 4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p.tableauCount[i], 1);
        EXPECT_EQ(p.tableau[i][0], before.choices[order[i]]);
    }
    EXPECT_TRUE(std::all_of(p.choices, p.choices + 5, [](Card c) { return c == Card(); }));
    // Choosing the base card leaves no undo step, so the choice itself cannot be taken back.
    EXPECT_EQ(game->UndoCount(), 0);
    ExpectWholePack(*game);
    // Three cards a press now.
    PressStock(*game);
    EXPECT_EQ(p.wasteCount, 3);
}

// Each game's rules view lists the values it plays with: stored ones in Canfield (their defaults
// here), Selective Canfield's fixed ones, under the title of Canfield's view, whose dialogs
// Selective Canfield shares.
TEST_F(CanfieldGameTest, EachGamesRulesViewShowsItsTitleAndValues) {
    struct Case {
        int32_t id;
        const char* title;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {CanfieldGame::kCanfieldId,
         "View Canfield Rules",
         {"Can move partial rows: No", "Fill from stock only: Yes", "Cards Dealt: 1",
          "Number of recycles: 0"}},
        {CanfieldGame::kSelectiveCanfieldId,
         "View Canfield Rules",
         {"Can move partial rows: No", "Fill from stock only: Yes", "Cards Dealt: 3",
          "Number of recycles: Infinite"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto game = StartGame(c.id);
        std::string shown;
        // The rules view is modal, so the look at its title is queued before OpenRules and runs
        // while the view is open. The captured string outlives the call because OpenRules returns
        // first.
        platform.Script().Call([&shown] {
            if (const Dialog* view = Dialog::Innermost()) {
                shown = view->GetText();
            }
        });
        game->OpenRules();
        EXPECT_EQ(shown, c.title);
        EXPECT_EQ(game->Lines(), c.lines);
        // The view must be closed again by now, or the next case would start with a dialog still
        // open.
        EXPECT_EQ(Dialog::Innermost(), nullptr);
    }
}

TEST_F(CanfieldGameTest, UndoIntoThePreviousDealNeverDuplicatesTheOfferedCards) {
    auto game = StartGame(CanfieldGame::kSelectiveCanfieldId);
    Click(*game, Inside(game->ChoicePos(0)));
    PressStock(*game);
    // The one step belongs to the stock press; the choice of the base card has added none.
    ASSERT_EQ(game->UndoCount(), 1);
    // The new deal offers five cards of its own while the undo step of the old deal is kept.
    game->NewGame(true);
    ASSERT_FALSE(game->GetPiles().baseChosen);
    // This restores a position in which the base was already chosen. If the new deal's five
    // offered cards survived it, they would be counted twice and the whole-pack check would fail.
    game->Undo();
    EXPECT_TRUE(game->GetPiles().baseChosen);
    EXPECT_EQ(game->GetPiles().wasteCount, 0);
    ExpectWholePack(*game);
}

// ---- Stock and recycles ------------------------------------------------------------------------

struct RecycleCase {
    int32_t id;
    const char* name;
    // Tells which end of the waste becomes the next card after a recycle: the former top card if
    // true, otherwise the card that was turned first.
    bool topFirst;
    // The expected score after a single recycle. Turning the pack scores nothing, so this is also
    // the whole score at that point.
    int pointsPerRecycle;
    int recycles;
};

const RecycleCase kRecycles[] = {
    {CanfieldGame::kSelectiveCanfieldId, "Selective Canfield", true, -5, 99999},
    {CanfieldGame::kStorehouseId, "Storehouse", false, 0, 2},
    {CanfieldGame::kChameleonId, "Chameleon", true, 0, 0},
};

TEST_F(CanfieldGameTest, RecyclesComeBackInEachGamesOrderUpToTheLimit) {
    AutoGameOverOn = 0; // keep the deal going however blocked
    for (const RecycleCase& c : kRecycles) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(c.id);
        // Until a base card is chosen, stock presses do nothing, and the loop that empties the
        // pack below would not end.
        if (!game->GetPiles().baseChosen) {
            Click(*game, Inside(game->ChoicePos(0)));
        }
        game->MutablePiles().reserveCount = 0; // no automatic refills in the way
        std::vector<Card> dealt;
        // The order of the pack is noted before any card is turned, because the recycled pack is
        // later checked against its first card.
        for (int i = 0; i < game->GetDeck().Remaining(); ++i) {
            dealt.push_back(game->GetDeck().PeekCard(i));
        }
        while (game->GetDeck().Remaining() > 0) {
            PressStock(*game);
        }
        const auto& p = game->GetPiles();
        ASSERT_EQ(p.wasteCount, static_cast<int>(dealt.size()));
        // A copy of the card, since the recycle empties the waste it is read from.
        const Card top = p.waste[p.wasteCount - 1];
        // With the pack empty, this press asks for a recycle. Chameleon allows none, so its waste
        // has to stay as it is.
        PressStock(*game);
        if (c.recycles == 0) {
            EXPECT_EQ(p.wasteCount, static_cast<int>(dealt.size()));
            continue;
        }
        EXPECT_EQ(p.wasteCount, 0);
        EXPECT_EQ(game->Points(), c.pointsPerRecycle);
        EXPECT_EQ(game->GetDeck().PeekCard(0), c.topFirst ? top : dealt.front());
        if (c.recycles == 2) {
            // Storehouse has used one recycle so far. The first round turns the pack and uses the
            // second; the next round turns it again, but its last press is refused, so the count
            // stays at 2 and the waste stays full.
            for (int pass = 0; pass < 2; ++pass) {
                while (game->GetDeck().Remaining() > 0) {
                    PressStock(*game);
                }
                PressStock(*game);
            }
            EXPECT_EQ(game->RecyclesUsed(), 2);
            EXPECT_EQ(p.wasteCount, static_cast<int>(dealt.size()));
        }
    }
}

TEST_F(CanfieldGameTest, AGameThatIsOverTakesNoStockPresses) {
    auto game = StartGame(CanfieldGame::kStorehouseId);
    // The deal is ended by command with cards still in the pack, so it is the end of the deal, and
    // not an empty stock, that makes the press do nothing.
    CommandId = kCommandEndGame;
    game->HandleCommand();
    ASSERT_TRUE(game->IsOver());
    const int left = game->GetDeck().Remaining();
    PressStock(*game);
    EXPECT_EQ(game->GetDeck().Remaining(), left);
    EXPECT_EQ(game->GetPiles().wasteCount, 0);
}

// ---- Undo --------------------------------------------------------------------------------------

struct SnapshotSizeCase {
    int32_t id;
    const char* name;
    // The bytes between the frame and the guard. For Canfield the whole file has 960 + 872 + 16 =
    // 1848 bytes. A new saved field changes these sizes and the offsets in the damage test below.
    size_t ownBytes;
};

// The frame (960 bytes) and the file's guard (16) around each game's own fields.
const SnapshotSizeCase kSnapshotSizes[] = {
    {CanfieldGame::kCanfieldId, "Canfield", 872},
    {CanfieldGame::kSelectiveCanfieldId, "Selective Canfield", 872 + 4 + 40},
    {CanfieldGame::kStorehouseId, "Storehouse", 880},
    {CanfieldGame::kChameleonId, "Chameleon", 880 + 4},
};

TEST_F(CanfieldGameTest, UndoRestoresTheSnapshotByteForByte) {
    for (const SnapshotSizeCase& c : kSnapshotSizes) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(c.id);
        if (!game->GetPiles().baseChosen) {
            Click(*game, Inside(game->ChoicePos(1)));
        }
        // A score other than zero shows whether the points are restored and in which direction the
        // undo changes them.
        game->SetPoints(40);
        const CanfieldGame::Piles before = game->GetPiles();
        PressStock(*game);
        // The file written by the stock press holds the position from before that press, with 40
        // points and an empty waste.
        const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
        ASSERT_EQ(taken.size(), 960u + c.ownBytes + 16u);
        game->Undo();
        EXPECT_TRUE(SamePiles(before, game->GetPiles()));
        // The saved 40 points come back first, then the undo is scored: Storehouse and Chameleon
        // add 5, the two others take 5 away.
        EXPECT_EQ(game->Points(),
                  c.id == CanfieldGame::kStorehouseId || c.id == CanfieldGame::kChameleonId ? 45
                                                                                            : 35);
        // The undo has changed the score, so it is set back before saving. The new file can then
        // match the first one only if the undo restored all that a snapshot records.
        game->SetPoints(40);
        game->SaveUndo();
        EXPECT_EQ(NewestSnapshotFile(*game), taken);
    }
}

TEST_F(CanfieldGameTest, DamagedSnapshotsAreRefusedAndLoadNothing) {
    struct Damage {
        const char* name;
        // The offsets follow the saved order: after the 960-byte frame come 8 + 32 bytes, the
        // waste of 280, its count at 1280, the reserve of 104 from 1284 and its count at 1388. A
        // card takes 8 bytes, so the waste holds 35 cards and the reserve 13, and the values 36
        // and 14 are one too many.
        size_t offset; // into the file
        uint8_t value;
    };
    const Damage damages[] = {
        {"waste count past its array", 960 + 8 + 32 + 280, 36},
        {"reserve count past its array", 960 + 8 + 32 + 280 + 4 + 104, 14},
        {"pile count past its array", 960 + 8 + 32 + 280 + 4 + 104 + 4 + 416, 14},
        {"a card of no suit", 960 + 8 + 32 + 280 + 4, 9},
    };
    for (const Damage& c : damages) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(CanfieldGame::kCanfieldId);
        game->SaveUndo();
        const auto path = game->Undos().FileFor(game->UndoCount());
        std::vector<uint8_t> bytes = NewestSnapshotFile(*game);
        // Takes off the 16-byte guard of the file. Push below writes a new one that matches the
        // altered bytes, so the snapshot is turned down for its contents and not for a broken
        // guard.
        bytes.resize(bytes.size() - 16);
        bytes[c.offset] = c.value;
        // A second stack on the same folder starts its numbering anew, so its first push replaces
        // the game's own first step. The path check below confirms that the game will read the
        // altered file.
        UndoStack forger(game->Undos().Folder());
        ASSERT_TRUE(forger.Push(game->GameId(), bytes));
        ASSERT_EQ(forger.FileFor(forger.Count()), path);
        const CanfieldGame::Piles before = game->GetPiles();
        game->Undo();
        EXPECT_TRUE(SamePiles(before, game->GetPiles()));
        // A refused snapshot costs nothing either: the 5 points that an undo takes in Canfield are
        // not charged.
        EXPECT_EQ(game->Points(), 0);
    }
}

// ---- The end of a deal -------------------------------------------------------------------------

// A Seven-based Canfield table with no pack, waste or reserve left and no recycle: the four pile
// cards fit nowhere.
void LayOutBlockedTable(CraftedCanfield& game) {
    // The King of spades needs a red Ace, the Two of spades a red Three and the two Sixes a Seven
    // of the other colour, none of which is on a pile. The foundation waits for the Eight of
    // clubs. The caller has to call Refresh, so that a test can alter the position before it is
    // judged.
    game.ClearTable(Card(kClub, kSeven));
    // With the recycle option at 0 or 1, one used recycle leaves none, and it also marks the first
    // pass as done.
    game.SetRecyclesUsed(1);
    game.SetPile(0, {Card(kSpade, kKing)});
    game.SetPile(1, {Card(kSpade, kTwo)});
    game.SetPile(2, {Card(kClub, kTwo + 4)});
    game.SetPile(3, {Card(kDiamond, kTwo + 4)});
}

TEST_F(CanfieldGameTest, TheSearchFindsTheLastMovesAndTheBlockedEnd) {
    auto game = StartGame(CanfieldGame::kCanfieldId);
    LayOutBlockedTable(*game);
    game->Refresh();
    EXPECT_TRUE(game->IsOver());
    EXPECT_FALSE(game->IsWon());
    struct Case {
        const char* name;
        // Applied to the blocked table before Refresh, so each row differs from a finished deal by
        // just this change.
        std::function<void(CraftedCanfield&)> change;
        bool over;
    };
    const Case cases[] = {
        {"a base-rank card can start an empty foundation",
         [](CraftedCanfield& g) { g.SetPile(3, {Card(kHeart, kSeven)}); }, false},
        {"a whole pile moves onto another and a pack card can fill the pile it leaves",
         [](CraftedCanfield& g) {
             // The Ace of diamonds can go on the Two of spades, or the King of spades on the Ace.
             // Either move empties a pile, and the Four of hearts can be turned and laid there.
             // The next row has the same piles without the pack card, and there the move leads
             // nowhere.
             g.SetPile(3, {Card(kDiamond, kAce)});
             g.PutInPack(Card(kHeart, kFour));
         },
         false},
        {"a whole pile moves onto another but nothing can fill the pile it leaves",
         [](CraftedCanfield& g) { g.SetPile(3, {Card(kDiamond, kAce)}); }, true},
        {"the top card moves onto another pile and uncovers a card that goes home",
         [](CraftedCanfield& g) {
             // The Five of hearts goes on the Six of clubs in pile 2, and the Eight of clubs
             // beneath it then follows the Seven on the foundation.
             g.SetPile(3, {Card(kClub, kEight), Card(kHeart, kFive)});
         },
         false},
        {"a waste card fits the card a pile move uncovers",
         [](CraftedCanfield& g) {
             // Once the Five of hearts has moved to the Six of clubs, the Nine of hearts lies open
             // and takes the black Eight from the waste. The search must look past the pile move,
             // which by itself is no progress.
             g.SetPile(3, {Card(kHeart, kNine), Card(kHeart, kFive)});
             g.SetWaste({Card(kSpade, kEight)});
         },
         false},
        {"the reserve top can go home",
         [](CraftedCanfield& g) { g.SetReserve({Card(kClub, kSeven + 1)}); }, false},
        {"a buried waste card with a recycle left",
         [](CraftedCanfield& g) {
             // The recycle turns the Two of hearts first and the Eight of clubs after it, which
             // can then go home.
             g.SetRecyclesUsed(0);
             SetOption("Recycles", 1);
             g.SetWaste({Card(kClub, kSeven + 1), Card(kHeart, kTwo)});
         },
         false},
        // Three at a time the recycle deals Nine, Four, Three (up), Eight, Two (up, the last).
        {"a buried waste card that no pass turns up, three cards a turn",
         [](CraftedCanfield& g) {
             g.SetRecyclesUsed(0);
             SetOption("Recycles", 1);
             SetOption("CardsDealt", 3);
             // Listed bottom first. The Eight of clubs would fit the foundation, but it comes up
             // under the Two of hearts, and neither the Three nor the Two that lie on top fits
             // anywhere, so the only recycle changes nothing.
             g.SetWaste({Card(kHeart, kTwo), Card(kClub, kEight), Card(kHeart, kThree),
                         Card(kHeart, kFour), Card(kHeart, kNine)});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The options stay in the registry from one case to the next, so they are reset before
        // each deal; otherwise a recycle allowed in one row would keep a later table open.
        SetOption("Recycles", 0);
        SetOption("CardsDealt", 1);
        auto changed = StartGame(CanfieldGame::kCanfieldId);
        LayOutBlockedTable(*changed);
        c.change(*changed);
        changed->Refresh();
        EXPECT_EQ(changed->IsOver(), c.over);
    }
    SetOption("Recycles", 0);
    SetOption("CardsDealt", 1);
    // Without automatic game over a blocked deal waits for the player.
    AutoGameOverOn = 0;
    auto waiting = StartGame(CanfieldGame::kCanfieldId);
    LayOutBlockedTable(*waiting);
    waiting->Refresh();
    EXPECT_FALSE(waiting->IsOver());
}

TEST_F(CanfieldGameTest, AllFoundationsCompleteWinTheDeal) {
    for (int32_t id : {CanfieldGame::kCanfieldId, CanfieldGame::kStorehouseId}) {
        auto game = StartGame(id);
        // The base is read from the deal because Canfield's varies, while Storehouse's is the Two.
        const int base = game->BaseRank();
        game->ClearTable(Card(kClub, base));
        for (int f = 0; f < 4; ++f) {
            // A complete foundation shows the card twelve ranks past its base: base Seven (5)
            // gives 17 % 13 = 4, a Six, and base Two (0) gives 12, an Ace. Each foundation gets a
            // suit of its own, and foundation 0 loses the card that ClearTable put there.
            game->MutablePiles().foundations[f] = Card(f, (base + 12) % 13);
        }
        for (int p = 0; p < 4; ++p) {
            // The piles are emptied too, so the finished table has nothing left to play.
            game->SetPile(p, {});
        }
        game->Refresh();
        EXPECT_TRUE(game->IsWon());
        EXPECT_TRUE(game->IsOver());
    }
}

// ---- Options -----------------------------------------------------------------------------------

struct OptionCase {
    const char* name;
    // Just the values to be stored; a name left out stays absent from the registry, so its default
    // is tested along with the rest of the row.
    std::map<const char*, uint32_t> stored;
    int cardsDealt;
    int recycles;
    bool movePartial;
    bool fillFromStock;
    // A product of one factor per rule: filling from the stock counts 0.9, while three cards with
    // infinite recycles make 1.2 together. The defaults therefore give 0.9, and the row without
    // filling from the stock gives 1.2.
    double factor;
};

// A value out of range is replaced by the default and not by the nearest limit: 7 cards become 1,
// and 50 recycles become 0. The last row stores 0xFFFFFFFF, which is -1 as a signed count.
const OptionCase kOptions[] = {
    {"defaults", {}, 1, 0, false, true, 0.9},
    {"three cards, infinite recycles",
     {{"CardsDealt", 3}, {"Recycles", 99999}, {"FillFromStock", 0}},
     3,
     99999,
     false,
     false,
     1.2},
    {"partial rows, two cards",
     {{"MovePartial", 1}, {"CardsDealt", 2}},
     2,
     0,
     true,
     true,
     0.95 * 0.9 * 1.1},
    {"values out of range act as the defaults",
     {{"CardsDealt", 7}, {"Recycles", 50}},
     1,
     0,
     false,
     true,
     0.9},
    {"a negative count acts as the default", {{"CardsDealt", 0xFFFFFFFFu}}, 1, 0, false, true, 0.9},
};

TEST_F(CanfieldGameTest, CanfieldReadsItsOptionsAndTheOthersPlayFixedValues) {
    for (const OptionCase& c : kOptions) {
        SCOPED_TRACE(c.name);
        // Each row gets a registry file of its own, so values missing from a row are truly absent
        // and not left over from the row before.
        Registry::UseFile(folder.Path() / (std::string(c.name) + ".sqlite"));
        for (const auto& [name, value] : c.stored) {
            SetOption(name, value);
        }
        // No window and no deal are needed, since the options can be asked of a newly built game.
        // It is built after the values are stored.
        CanfieldGame canfield(nullptr, CanfieldGame::kCanfieldId);
        EXPECT_EQ(canfield.GetCardsDealt(), c.cardsDealt);
        EXPECT_EQ(canfield.GetRecycles(), c.recycles);
        EXPECT_EQ(canfield.GetMovePartial(), c.movePartial);
        EXPECT_EQ(canfield.GetFillFromStock(), c.fillFromStock);
        EXPECT_DOUBLE_EQ(canfield.DifficultyFactor(), c.factor);
        // Built while the row's Canfield options are in the registry, so any influence of them on
        // Selective Canfield's fixed rules would show.
        CanfieldGame selective(nullptr, CanfieldGame::kSelectiveCanfieldId);
        EXPECT_EQ(selective.GetCardsDealt(), 3);
        EXPECT_EQ(selective.GetRecycles(), 99999);
        EXPECT_FALSE(selective.GetMovePartial());
        EXPECT_TRUE(selective.GetFillFromStock());
        EXPECT_DOUBLE_EQ(selective.DifficultyFactor(), 0.9 * 1.2);
    }
    for (int32_t id : {CanfieldGame::kStorehouseId, CanfieldGame::kChameleonId}) {
        // These two have a fixed factor of 1.0, so they are tested once, outside the loop over the
        // option rows.
        CanfieldGame game(nullptr, id);
        EXPECT_DOUBLE_EQ(game.DifficultyFactor(), 1.0);
    }
}

} // namespace
