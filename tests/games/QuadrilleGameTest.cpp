// Quadrille on seeded deals and crafted positions: the layout, the nine piles' rules, the stock
// and its recycles, moves from the waste with their points, the game-over search, the won test,
// the undo record, the options and the settings dialog.

#include "games/stock/QuadrilleGame.h"

#include <gtest/gtest.h>

#include <optional>

#include "framework/RuleLayoutDialog.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryKey.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/Message.h"
#include "settings/Preferences.h"
#include "settings/RegistryRoutines.h"
#include "tests/games/EffectLogFixture.h"
#include "tests/support/CardNames.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PileLayout.h"
#include "tests/support/WidgetClicks.h"
#include "toolkit/CheckBox.h"
#include "toolkit/SkinButton.h"

namespace {

constexpr size_t kFrameBytes = 968; // the frame's own part of every undo file
constexpr int kUp = QuadrilleGame::kUp;
constexpr int kCentre = QuadrilleGame::kCentre;
constexpr int32_t kFive = 3, kSix = 4, kJack = 9, kQueen = 10;

class CraftedQuadrille : public QuadrilleGame {
public:
    CraftedQuadrille() : QuadrilleGame(nullptr, kId) {}
    void SetDown(int slot, Card top) { downFoundations[slot] = top; }
    void SetUpTop(int slot, Card top) { upFoundations[slot] = top; }
    void SetRecyclesUsed(int n) { recyclesUsed = n; }
    void SetPoints(int n) { points = n; }
    // The pack holds exactly these cards, the first one to be turned first; the waste empties.
    void SetPack(const std::vector<Card>& cards) {
        LoadPack(deck, cards);
        waste.Clear();
    }
    void Turn(int n) { waste.Turn(deck, n); }
    void Refresh() { CheckGameOver(); }
};

class QuadrilleGameTest : public GameFixture {
protected:
    static void Store(const char* name, int32_t value) {
        RegSetDword(RegistryKey::Create(SettingsPath("Quadrille")), name,
                    static_cast<uint32_t>(value));
    }
    static std::optional<int32_t> Stored(const char* name) {
        const auto v = RegReadDword(RegistryKey::Create(SettingsPath("Quadrille")), name);
        return v ? std::optional<int32_t>(static_cast<int32_t>(*v)) : std::nullopt;
    }
    std::unique_ptr<CraftedQuadrille> StartGame() { return Deal<CraftedQuadrille>(); }
    void ClickButton(const Widget* w) { ClickCentre(platform.Script(), w); }
};

void Drag(GameBase& game, Point from, Point to) {
    game.OnLButtonDown(MK_LBUTTON, from.x + 10, from.y + 10);
    game.OnMouseMove(MK_LBUTTON, (from.x + to.x) / 2, (from.y + to.y) / 2);
    game.OnMouseMove(MK_LBUTTON, to.x + 10, to.y + 10);
    game.OnLButtonUp(0, to.x + 10, to.y + 10);
}

TEST_F(QuadrilleGameTest, TheWholePackIsTheStockUnlessTheStartCardsAreFilledIn) {
    auto game = StartGame();
    EXPECT_EQ(game->GetDeck().Remaining(), 52);
    EXPECT_EQ(game->QueenCount(), 0);
    EXPECT_EQ(game->Waste().Count(), 0);
    EXPECT_EQ(game->GetName(), "Quadrille");

    Store("FilledIn", 1);
    auto filled = StartGame();
    EXPECT_EQ(filled->GetDeck().Remaining(), 40);
    EXPECT_EQ(filled->QueenCount(), 4);
    EXPECT_EQ(filled->CentreTop(), Card(1, kQueen)); // the last placed: slot 3's suit
    for (int slot = 0; slot < 4; ++slot) {
        const int32_t suit = QuadrilleGame::kSlotSuit[slot];
        EXPECT_EQ(filled->DownFoundation(slot), Card(suit, kFive));
        EXPECT_EQ(filled->UpFoundation(slot), Card(suit, kSix));
        EXPECT_FALSE(filled->GetDeck().InComposition(suit, kQueen) &&
                     filled->GetDeck().CopiesInPack(suit, kQueen) > 0);
    }
}

TEST_F(QuadrilleGameTest, EachPileTakesOnlyItsCards) {
    CraftedQuadrille game;
    struct Case {
        const char* what;
        Card card;
        Card below;
        int target;
        bool fits;
    };
    const Card none;
    const Case cases[] = {
        {"an empty down pile takes its suit's Five", Card(2, kFive), none, 1, true},
        {"... not another suit's", Card(3, kFive), none, 1, false},
        {"... nor another card", Card(2, kSix), none, 1, false},
        {"an empty up pile takes its suit's Six", Card(1, kSix), none, kUp + 3, true},
        {"... not a Five", Card(1, kFive), none, kUp + 3, false},
        {"down builds down in suit", Card(3, 2), Card(3, kFive), 0, true},
        {"... not up", Card(3, kSix), Card(3, kFive), 0, false},
        {"the King goes on the Ace", Card(3, kKing), Card(3, kAce), 0, true},
        {"nothing on the finished King", Card(3, kQueen), Card(3, kKing), 0, false},
        {"up builds up in suit", Card(0, 5), Card(0, kSix), kUp + 2, true},
        {"nothing on the finished Jack", Card(0, kQueen), Card(0, kJack), kUp + 2, false},
        {"a Queen goes to the centre", Card(2, kQueen), none, kCentre, true},
        {"... on other Queens too", Card(2, kQueen), Card(1, kQueen), kCentre, true},
        {"nothing else goes to the centre", Card(2, kKing), none, kCentre, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game.FitsOn(c.card, c.below, c.target), c.fits) << c.what;
    }
}

TEST_F(QuadrilleGameTest, StockPressesTurnCardsAndRecycleTopFirst) {
    Store("Recycles", 1);
    auto game = StartGame();
    // The Five of suit 3 keeps the deal open: down pile 0 could take it.
    game->SetPack({Card(0, 0), Card(3, kFive), Card(0, 2)});
    game->Refresh();
    for (int i = 0; i < 3; ++i) {
        PressStock(*game);
    }
    ASSERT_EQ(game->Waste().Count(), 3);
    EXPECT_EQ(game->Waste().Top(), Card(0, 2));
    PressStock(*game); // the recycle
    EXPECT_EQ(game->RecyclesUsed(), 1);
    EXPECT_EQ(game->Waste().Count(), 0);
    EXPECT_EQ(game->Points(), -5);
    PressStock(*game); // the former top is turned first
    EXPECT_EQ(game->Waste().Top(), Card(0, 2));
    PressStock(*game);
    PressStock(*game);
    PressStock(*game); // no recycle left: nothing happens
    EXPECT_EQ(game->Waste().Count(), 3);
    EXPECT_EQ(game->RecyclesUsed(), 1);
}

TEST_F(QuadrilleGameTest, WasteCardsGoToTheirPilesForFivePointsAndRefusedOnesReturn) {
    auto game = StartGame();
    game->SetPack({Card(2, kFive), Card(1, kQueen), Card(2, kSix)});
    game->Refresh();
    PressStock(*game);
    const int undos = game->UndoCount();
    // The Five of suit 2 on up pile 1 is refused and comes back; on down pile 1 it stays.
    Drag(*game, game->WasteTopPosition(), game->UpFoundationPos(1));
    EXPECT_EQ(game->Waste().Top(), Card(2, kFive));
    EXPECT_EQ(game->UndoCount(), undos);
    Drag(*game, game->WasteTopPosition(), game->DownFoundationPos(1));
    EXPECT_EQ(game->DownFoundation(1), Card(2, kFive));
    EXPECT_EQ(game->Points(), 5);
    EXPECT_EQ(game->UndoCount(), undos + 1);
    PressStock(*game);
    Drag(*game, game->WasteTopPosition(), game->CentrePos());
    EXPECT_EQ(game->CentreTop(), Card(1, kQueen));
    EXPECT_EQ(game->Points(), 10);
}

TEST_F(QuadrilleGameTest, GameOverSearchReachesThePacksLastCard) {
    Store("CardsDealt", 3);
    Store("Recycles", 0);
    auto game = StartGame();
    // A recycle was used; the pack's two cards come to the waste only as a short turn: the
    // last of them is the Five the empty down pile 0 needs.
    game->SetPack({Card(0, 0), Card(3, kFive)});
    game->SetRecyclesUsed(1);
    game->Refresh();
    EXPECT_FALSE(game->IsOver());
    game->SetPack({Card(0, 0), Card(0, 1)});
    game->Refresh();
    EXPECT_TRUE(game->IsOver());
    EXPECT_FALSE(game->IsWon());
}

// Three a turn, the pass after one recycle deals Seven, Queen, Two, Two from the top down and
// turns up the two Twos; only the pass after a second recycle, in the first order again, turns
// up the Queen that the centre takes.
TEST_F(QuadrilleGameTest, GameOverSearchCountsThePassAfterASecondRecycle) {
    Store("CardsDealt", 3);
    Store("Recycles", 3);
    const Card queen(2, kQueen);
    for (const int used : {1, 2}) {
        SCOPED_TRACE(testing::Message() << used << " recycles used");
        auto game = StartGame();
        game->SetPack({Card(0, 0), Card(1, 0), queen, Card(3, 5)});
        game->Turn(4);
        game->SetRecyclesUsed(used);
        game->Refresh();
        EXPECT_EQ(game->IsOver(), used == 2);
    }
}

TEST_F(QuadrilleGameTest, KingsAndJacksOnEveryPileWin) {
    auto game = StartGame();
    game->SetPack({});
    game->SetRecyclesUsed(1);
    for (int slot = 0; slot < 4; ++slot) {
        game->SetDown(slot, Card(QuadrilleGame::kSlotSuit[slot], kKing));
        game->SetUpTop(slot, Card(QuadrilleGame::kSlotSuit[slot], kJack));
    }
    game->Refresh();
    EXPECT_TRUE(game->IsOver());
    EXPECT_TRUE(game->IsWon());
    game->SetDown(2, Card(0, kAce));
    EXPECT_FALSE(game->IsWon());
}

TEST_F(QuadrilleGameTest, UndoRestoresTheRecordByteForByte) {
    auto game = StartGame();
    game->SetPack({Card(2, kFive), Card(1, kQueen), Card(2, kSix)});
    game->Refresh();
    PressStock(*game);
    game->SetPoints(40);
    Drag(*game, game->WasteTopPosition(), game->DownFoundationPos(1));
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    // The frame, the centre, the two sets of foundations, the waste, the recycles used, then
    // the points, the seconds and the check trailer.
    ASSERT_EQ(taken.size(), kFrameBytes + 32u + 4u + 32u + 32u + 416u + 4u + 4u + 16u);
    game->Undo();
    EXPECT_EQ(game->DownFoundation(1), Card());
    EXPECT_EQ(game->Waste().Top(), Card(2, kFive));
    EXPECT_EQ(game->Points(), 35);
    game->SetPoints(40);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

TEST_F(QuadrilleGameTest, OptionsAreClampedAndSetTheScoreFactor) {
    struct Case {
        int32_t cardsDealt;
        int32_t filledIn;
        int expectedDealt;
        double factor;
    };
    const Case cases[] = {{1, 0, 1, 1.0}, {2, 0, 2, 1.1}, {3, 1, 3, 0.9 * 1.2}, {7, 0, 1, 1.0}};
    for (const Case& c : cases) {
        Store("CardsDealt", c.cardsDealt);
        Store("FilledIn", c.filledIn);
        CraftedQuadrille game;
        EXPECT_EQ(game.GetCardsDealt(), c.expectedDealt);
        EXPECT_DOUBLE_EQ(game.DifficultyFactor(), c.factor);
    }
    Store("Recycles", -3);
    EXPECT_EQ(CraftedQuadrille().GetRecycles(), 2);
}

TEST_F(QuadrilleGameTest, TheSettingsDialogWritesItsThreeOptionsAndTheRulesViewShowsThem) {
    Store("Recycles", 4);
    RuleLayoutDialog dialog(QuadrilleGame::SettingsLayout(), false);
    ClickButton(dialog.CheckFor("FilledIn"));
    ClickButton(dialog.StartButton());
    EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kStarted);
    EXPECT_EQ(Stored("FilledIn"), 1);
    EXPECT_EQ(Stored("CardsDealt"), 1);
    EXPECT_EQ(Stored("Recycles"), 4);
    EXPECT_EQ(Stored("DontShowAgain"), 0);
    EXPECT_EQ(CraftedQuadrille().RuleLines(),
              (std::vector<std::string>{"Foundation already filled in: Yes", "Cards Dealt: 1",
                                        "Number of recycles: 4"}));
}

} // namespace

namespace {

// The game on a graphics manager (without artwork, in the test's folder), whose effect calls the
// log records.
class QuadrilleSoundTest : public WithEffectLog<QuadrilleGameTest> {};

TEST_F(QuadrilleSoundTest, UndoSoundsWithOrWithoutAMoveToTakeBack) {
    auto game = DealOnScreen<QuadrilleGame>(QuadrilleGame::kId);
    ASSERT_EQ(game->UndoCount(), 0);
    Played();
    const int points = game->Points();
    game->Undo();
    EXPECT_EQ(Played(), Effects{"undo.wav"}) << "nothing to take back still sounds";
    EXPECT_EQ(game->Points(), points);
    EXPECT_EQ(game->GetDeck().Remaining(), 52);

    PressStock(*game);
    ASSERT_EQ(game->UndoCount(), 1);
    Played();
    game->Undo();
    EXPECT_EQ(Played(), Effects{"undo.wav"}) << "one sound for one move taken back";
    EXPECT_EQ(game->Waste().Count(), 0);
    EXPECT_EQ(game->UndoCount(), 0);
}

} // namespace
