// Joker Klondike on seeded deals and crafted positions: the 53-card pack, the joker's plays and
// the card it stands for, the real card taking its place, the settings it reads, its undo record
// and the end of a deal with the joker left over.

#include "games/stock/JokerKlondikeGame.h"

#include <gtest/gtest.h>

#include "games/stock/ChooseCardDialog.h"
#include "games/stock/ChooseSuitDialog.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryKey.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/Message.h"
#include "settings/Preferences.h"
#include "settings/RegistryRoutines.h"
#include "tests/support/CardNames.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PileLayout.h"
#include "tests/support/WidgetClicks.h"
#include "toolkit/SkinButton.h"

namespace {

constexpr Card kJoker = JokerKlondikeGame::kJoker;

class CraftedJokerKlondike : public JokerKlondikeGame {
public:
    CraftedJokerKlondike() : JokerKlondikeGame(nullptr, kJokerKlondikeId) {}
    Piles& MutablePiles() { return piles; }
    void SetStartRank(int rank) { startRank = rank; }
    void SetJoker(Card card, int foundation) {
        jokerCard = card;
        jokerFoundation = foundation;
    }
    // Nothing on the table and nothing in the pack.
    void ClearTable() {
        piles = Piles();
        DrainPack(deck);
        SetJoker(Card(), -1);
    }
    void SetWaste(std::vector<Card> cards) {
        piles.wasteCount = static_cast<int32_t>(cards.size());
        std::copy(cards.begin(), cards.end(), piles.waste);
        fannedCount = 1;
    }
    // The joker stands for the Seven of suit 1 on foundation 2 with the Eight on it, and the real
    // Seven lies on the waste; nothing else is in play.
    void LayOutJokerUnderTheEight() {
        ClearTable();
        SetStartRank(kAce);
        piles.foundations[2] = Card(1, 6);
        SetJoker(Card(1, 5), 2);
        SetWaste({Card(1, 5)});
    }
    // A pack of jokers only, so the next card turned is a joker.
    void PackOfJokers() {
        for (int rank = 0; rank < 13; ++rank) {
            deck.RemoveRank(rank);
        }
        deck.AddRank(Card::kJokerRank);
    }
    void TakeFirstCard() { TakeStartCard(); }
    void SetPoints(int n) { points = n; }
    void Refresh() { CheckGameOver(); }
};

class JokerKlondikeGameTest : public GameFixture {
protected:
    static void Store(const char* name, int32_t value) {
        RegSetDword(RegistryKey::Create(SettingsPath("Joker Klondike")), name,
                    static_cast<uint32_t>(value));
    }
    std::unique_ptr<CraftedJokerKlondike> StartGame() { return Deal<CraftedJokerKlondike>(); }
    // Clicks in the middle of a choose dialog's card or its "OK".
    void ClickCard(const CardChoiceDialog& layout, int index) {
        const ScreenRect r = layout.CardRect(index);
        platform.Script().Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void ClickOk(const CardChoiceDialog& layout) {
        ClickCentre(platform.Script(), layout.OkButton());
    }
};

int CardsOutsideFoundations(const KlondikeGame& game) {
    const auto& p = game.GetPiles();
    int n = p.wasteCount + game.GetDeck().Remaining();
    for (int c = 0; c < KlondikeGame::kColumns; ++c) {
        n += p.columnCount[c];
    }
    return n;
}

TEST_F(JokerKlondikeGameTest, TheDealUsesFiftyThreeCardsAndTheFirstSetsTheStartRank) {
    SCOPED_TRACE(testing::Message() << "deal clock " << kDealClock);
    auto game = StartGame();
    const auto& p = game->GetPiles();
    for (int c = 0; c < KlondikeGame::kColumns; ++c) {
        EXPECT_EQ(p.faceDownCount[c], c);
    }
    ASSERT_NE(p.foundations[0], Card());
    EXPECT_EQ(game->StartRank(), p.foundations[0].GetRank());
    // 53 cards: the first on foundation 0 (a joker there stands for its card), any joker that
    // turned up in the deal on a foundation, the rest on the table and in the pack.
    int onFoundations = 0;
    for (const Card& top : p.foundations) {
        onFoundations += top != Card() ? 1 : 0;
    }
    EXPECT_EQ(CardsOutsideFoundations(*game) + onFoundations, 53);
    EXPECT_EQ(game->GetName(), "Joker Klondike");
}

TEST_F(JokerKlondikeGameTest, NextNeededCardsNeverOfferACompleteSuit) {
    struct Case {
        const char* name;
        Card tops[4];
        Card cards[4];
        bool enabled[4];
    };
    const Card none;
    // Start rank Ace: a foundation is complete with its King.
    const Case cases[] = {
        {"all empty",
         {none, none, none, none},
         {{3, kAce}, {1, kAce}, {2, kAce}, {0, kAce}},
         {true, true, true, true}},
        {"one started",
         {none, {0, 3}, none, none},
         {{3, kAce}, {0, 4}, {1, kAce}, {2, kAce}},
         {true, true, true, true}},
        {"a complete suit is not offered to an empty foundation",
         {{3, kKing}, none, none, {1, 5}},
         {none, {2, kAce}, {0, kAce}, {1, 6}},
         {false, true, true, true}},
        {"everything complete",
         {{3, kKing}, {1, kKing}, {2, kKing}, {0, kKing}},
         {none, none, none, none},
         {false, false, false, false}},
    };
    CraftedJokerKlondike game;
    game.NewGame(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.ClearTable();
        game.SetStartRank(kAce);
        std::copy(std::begin(c.tops), std::end(c.tops), game.MutablePiles().foundations);
        Card cards[4];
        bool enabled[4];
        game.NextNeededCards(cards, enabled);
        for (int f = 0; f < 4; ++f) {
            EXPECT_EQ(cards[f], c.cards[f]) << "slot " << f;
            EXPECT_EQ(enabled[f], c.enabled[f]) << "slot " << f;
        }
    }
}

TEST_F(JokerKlondikeGameTest, AJokerOnTheWasteStandsForTheCardThePlayerNames) {
    auto game = StartGame();
    game->ClearTable();
    game->SetStartRank(kAce);
    game->MutablePiles().foundations[0] = Card(2, 4); // the Six of suit 2 on foundation 0
    game->SetWaste({Card(1, 9), kJoker});
    const int points = game->Points();
    // The card form offers the Seven of suit 2 first; the player picks the second card instead:
    // the Ace of suit 3 for the first empty foundation.
    const Card offered[4] = {{2, 5}, {3, kAce}, {1, kAce}, {0, kAce}};
    const bool enabled[4] = {true, true, true, true};
    ChooseSuitDialog layout(offered, enabled);
    ClickCard(layout, 1);
    ClickOk(layout);
    game->PlayJoker(JokerKlondikeGame::kFromWasteTop);
    EXPECT_EQ(game->JokerCard(), Card(3, kAce));
    EXPECT_EQ(game->JokerFoundation(), 1);
    EXPECT_EQ(game->GetPiles().foundations[1], Card(3, kAce));
    EXPECT_EQ(game->GetPiles().wasteCount, 1);
    EXPECT_EQ(game->Points(), points);
}

TEST_F(JokerKlondikeGameTest, TheRealCardTakesTheJokersPlaceAndTheJokerPlaysAgain) {
    auto game = StartGame();
    game->LayOutJokerUnderTheEight();
    game->Refresh();
    ASSERT_FALSE(game->IsOver());
    const Point from = game->WasteTopPosition();
    const Point to = game->FoundationPos(2);
    game->OnLButtonDown(MK_LBUTTON, from.x + 10, from.y + 10);
    game->OnMouseMove(MK_LBUTTON, (from.x + to.x) / 2, (from.y + to.y) / 2);
    game->OnMouseMove(MK_LBUTTON, to.x + 10, to.y + 10);
    game->OnLButtonUp(0, to.x + 10, to.y + 10);
    // Accepted under the Eight, which stays on top; the joker is played again at once and, with
    // nobody to name another card, stands for the first card offered: the Nine of suit 1.
    EXPECT_EQ(game->GetPiles().wasteCount, 0);
    EXPECT_EQ(game->GetPiles().foundations[2], Card(1, 6));
    EXPECT_EQ(game->JokerFoundation(), 0);
    EXPECT_EQ(game->JokerCard(), Card(3, kAce));
    EXPECT_EQ(game->GetPiles().foundations[0], Card(3, kAce));
}

TEST_F(JokerKlondikeGameTest, FoundationRulesWithTheJoker) {
    CraftedJokerKlondike game;
    game.NewGame(false);
    game.ClearTable();
    game.SetStartRank(kAce);
    game.SetJoker(Card(1, 5), 2);
    struct Case {
        Card card;
        Card below;
        bool fits;
    };
    const Case cases[] = {
        {kJoker, Card(0, 3), true},         // the joker goes on any started foundation
        {kJoker, Card(0, kKing), false},    // ... but never on a complete one
        {Card(1, 5), Card(1, 8), true},     // the card the joker stands for, under a higher top
        {Card(1, 5), Card(2, 8), false},    // ... only on its own suit
        {Card(1, 5), Card(1, kKing), true}, // ... even once that foundation is complete
        {Card(0, 4), Card(0, 3), true},     // the ordinary rule
        {Card(0, 5), Card(0, 3), false},
        {Card(0, kAce), Card(), false}, // start-rank cards are the drop test's
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game.FitsOn(c.card, c.below, true), c.fits)
            << c.card.GetSuit() << "/" << c.card.GetRank() << " on " << c.below.GetSuit() << "/"
            << c.below.GetRank();
    }
}

// The joker stands for the Seven of hearts; the hearts are built on it up to the King, which
// completes the foundation, and only then does the real Seven turn up: it still goes home under
// the King, the joker is freed with nothing left to stand for, and the deal is won.
TEST_F(JokerKlondikeGameTest, ADealIsWonThroughAJokerWhoseFoundationBecameComplete) {
    auto game = StartGame();
    game->ClearTable();
    game->SetStartRank(kAce);
    auto& p = game->MutablePiles();
    p.foundations[0] = Card(kSpade, kKing);
    p.foundations[1] = Card(kClub, kKing);
    p.foundations[2] = Card(kHeart, kSix);
    p.foundations[3] = Card(kDiamond, kKing);
    // The hearts Eight to King, one to a column; the real Seven lies under the joker on the waste.
    for (int c = 0; c < 6; ++c) {
        p.columns[c][0] = Card(kHeart, kEight + c);
        p.columnCount[c] = 1;
    }
    game->SetWaste({Card(kHeart, kSeven), kJoker});
    // Nobody names a card: the joker stands for the first one offered, the Seven of hearts.
    game->PlayJoker(JokerKlondikeGame::kFromWasteTop);
    ASSERT_EQ(game->JokerCard(), Card(kHeart, kSeven));
    ASSERT_EQ(game->JokerFoundation(), 2);
    for (int c = 0; c < 6; ++c) {
        Drag(*game, Inside(game->CardPlace(c, 0)), Inside(game->FoundationPos(2)));
        ASSERT_EQ(game->GetPiles().foundations[2], Card(kHeart, kEight + c));
    }
    // The foundation is complete, and the real Seven is still a move.
    EXPECT_FALSE(game->IsOver());
    Drag(*game, Inside(game->WasteTopPosition()), Inside(game->FoundationPos(2)));
    EXPECT_EQ(game->GetPiles().wasteCount, 0);
    EXPECT_EQ(game->GetPiles().foundations[2], Card(kHeart, kKing));
    EXPECT_EQ(game->JokerCard(), Card());
    EXPECT_TRUE(game->IsOver());
    EXPECT_TRUE(game->IsWon());
}

TEST_F(JokerKlondikeGameTest, AStartCardCannotOpenASuitTheJokerStandsFor) {
    auto game = StartGame();
    game->ClearTable();
    game->SetStartRank(kAce);
    game->MutablePiles().foundations[0] = Card(3, kAce); // the joker as the Ace of suit 3
    game->SetJoker(Card(3, kAce), 0);
    game->SetWaste({Card(3, kAce)});
    game->Refresh();
    DragSource held;
    held.cards[0] = Card(3, kAce);
    held.count = 1;
    DropTarget empty{game->FoundationPos(1).x, game->FoundationPos(1).y};
    DropTarget jokers{game->FoundationPos(0).x, game->FoundationPos(0).y};
    EXPECT_FALSE(game->CanDrop(&held, &empty));
    EXPECT_TRUE(game->CanDrop(&held, &jokers));
}

TEST_F(JokerKlondikeGameTest, AJokerAsTheFirstCardIsNamedWithTheSuitForm) {
    for (const bool filledIn : {false, true}) {
        SCOPED_TRACE(filledIn);
        Store("FilledIn", filledIn ? 1 : 0);
        CraftedJokerKlondike game;
        game.NewGame(false);
        game.ClearTable();
        game.PackOfJokers();
        // The Ace of suit 2, then the Five in the card dialog.
        ChooseSuitDialog suits;
        ClickCard(suits, 2);
        ClickOk(suits);
        ChooseCardDialog cards(2);
        ClickCard(cards, 4);
        ClickOk(cards);
        game.TakeFirstCard();
        EXPECT_EQ(game.GetPiles().foundations[0], Card(2, 3));
        EXPECT_EQ(game.StartRank(), 3);
        // With the start cards filled in the named card is a real card on its foundation, so
        // the joker stands for nothing until it is played again.
        EXPECT_EQ(game.JokerCard(), filledIn ? Card() : Card(2, 3));
        EXPECT_EQ(game.JokerFoundation(), filledIn ? -1 : 0);
    }
}

TEST_F(JokerKlondikeGameTest, AFinishedDealWithTheJokerLeftOverIsWon) {
    // The joker turned up last, with every foundation complete: on the waste, or face up on a
    // column it was dealt to face down.
    const struct {
        const char* where;
        bool onAColumn;
    } cases[] = {{"on the waste", false}, {"face up on a column", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        auto game = StartGame();
        game->ClearTable();
        game->SetStartRank(kAce);
        for (int f = 0; f < 4; ++f) {
            game->MutablePiles().foundations[f] = Card(f, kKing);
        }
        if (c.onAColumn) {
            auto& piles = game->MutablePiles();
            piles.columns[2][0] = kJoker;
            piles.columnCount[2] = 1;
        } else {
            game->SetWaste({kJoker});
        }
        game->Refresh();
        EXPECT_TRUE(game->IsOver());
        EXPECT_TRUE(game->IsWon());
    }
    // While the joker stands for a card the deal is not won.
    auto other = StartGame();
    other->ClearTable();
    other->SetStartRank(kAce);
    for (int f = 0; f < 4; ++f) {
        other->MutablePiles().foundations[f] = Card(f, kKing);
    }
    other->SetJoker(Card(0, kKing), 0);
    other->Refresh();
    EXPECT_FALSE(other->IsWon());
}

TEST_F(JokerKlondikeGameTest, UndoCarriesTheJokerStateByteForByte) {
    auto game = StartGame();
    game->LayOutJokerUnderTheEight();
    game->SetPoints(40);
    game->Refresh();
    ASSERT_FALSE(game->IsOver());
    game->SaveUndo();
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    // Klondike's record, then the joker's card and foundation.
    ASSERT_EQ(taken.size(), 960u + 1604u + 12u + 12u + 16u);
    game->SetJoker(Card(), -1);
    game->Undo();
    EXPECT_EQ(game->JokerCard(), Card(1, 5));
    EXPECT_EQ(game->JokerFoundation(), 2);
    EXPECT_EQ(game->Points(), 35);
    game->SetPoints(40);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

TEST_F(JokerKlondikeGameTest, TheOptionsAndTheScoreFactorComeFromItsOwnKey) {
    Store("MovePartial", 1);
    Store("CardsDealt", 9); // out of range: the default
    auto game = StartGame();
    EXPECT_TRUE(game->GetMovePartial());
    EXPECT_EQ(game->GetCardsDealt(), 3);
    EXPECT_EQ(game->GetStartCard(), -1);
    EXPECT_DOUBLE_EQ(game->DifficultyFactor(), 0.95 * 1.25 * 1.2);
}

} // namespace

namespace {

// The joker is played the moment it shows: turned face up on a column, or uncovered on the
// waste when the card above it leaves.
TEST_F(JokerKlondikeGameTest, AJokerThatTurnsUpIsPlayedAtOnce) {
    auto game = StartGame();
    game->ClearTable();
    game->SetStartRank(kAce);
    game->MutablePiles().foundations[0] = Card(0, 3);
    auto& p = game->MutablePiles();
    p.columns[2][0] = kJoker;
    p.columnCount[2] = 1;
    p.faceDownCount[2] = 1;
    game->SetWaste({Card(1, 9)});
    game->Refresh();
    const Point top = game->CardPlace(2, 0);
    game->OnLButtonDown(MK_LBUTTON, top.x + 10, top.y + 10);
    EXPECT_EQ(game->GetPiles().columnCount[2], 0);
    EXPECT_EQ(game->JokerCard(), Card(0, 4)); // the first card offered
    EXPECT_EQ(game->GetPiles().foundations[0], Card(0, 4));

    // Now the joker lies under a Queen on the waste; the Queen goes to an empty column.
    game->SetJoker(Card(), -1);
    game->MutablePiles().foundations[0] = Card(0, 4);
    game->SetWaste({kJoker, Card(1, 10)});
    game->Refresh();
    const Point from = game->WasteTopPosition();
    const Point to = game->CardPlace(2, 0);
    game->OnLButtonDown(MK_LBUTTON, from.x + 10, from.y + 10);
    game->OnMouseMove(MK_LBUTTON, (from.x + to.x) / 2, (from.y + to.y) / 2);
    game->OnMouseMove(MK_LBUTTON, to.x + 10, to.y + 10);
    game->OnLButtonUp(0, to.x + 10, to.y + 10);
    // TableauStart: only a King may fill an empty column, so the Queen went back; the joker
    // stays covered and unplayed.
    EXPECT_EQ(game->GetPiles().wasteCount, 2);
    EXPECT_EQ(game->JokerCard(), Card());
    Store("TableauStart", 0);
    game->Refresh();
    game->OnLButtonDown(MK_LBUTTON, from.x + 10, from.y + 10);
    game->OnMouseMove(MK_LBUTTON, (from.x + to.x) / 2, (from.y + to.y) / 2);
    game->OnMouseMove(MK_LBUTTON, to.x + 10, to.y + 10);
    game->OnLButtonUp(0, to.x + 10, to.y + 10);
    EXPECT_EQ(game->GetPiles().columnCount[2], 1);
    EXPECT_EQ(game->GetPiles().wasteCount, 0);
    EXPECT_EQ(game->JokerCard(), Card(0, 5));
}

} // namespace
