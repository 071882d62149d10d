// Agnes on seeded deals and crafted positions: the deal and the reserve presses, what may be
// dragged from the reserves and where it goes, the points, the game-over search, the won test,
// the undo record, the options and the settings dialog.

#include "games/stock/AgnesGame.h"

#include <gtest/gtest.h>

#include <optional>

#include "framework/RuleLayoutDialog.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryKey.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/Message.h"
#include "settings/Preferences.h"
#include "settings/RegistryRoutines.h"
#include "tests/games/DeadTableEnds.h"
#include "tests/support/CardNames.h"
#include "tests/support/GameFixture.h"
#include "tests/support/InterleavedChains.h"
#include "tests/support/PileLayout.h"
#include "toolkit/DropListBox.h"
#include "toolkit/SkinButton.h"

namespace {

constexpr size_t kFrameBytes = 968;

class CraftedAgnes : public AgnesGame {
public:
    CraftedAgnes() : AgnesGame(nullptr, kAgnesId) {}
    Piles& MutablePiles() { return piles; }
    void SetStartRank(int rank) { startRank = rank; }
    void SetPoints(int n) { points = n; }
    void ClearTable() {
        piles = Piles();
        ClearExtraPiles();
        DrainPack(deck);
    }
    void SetReserve(int pile, std::vector<Card> cards) {
        reserveCount[pile] = static_cast<int32_t>(cards.size());
        reserveLowest[pile] = std::max(0, reserveCount[pile] - 1);
        std::copy(cards.begin(), cards.end(), reserves[pile]);
    }
    void SetColumn(int c, std::vector<Card> cards, int faceDown) {
        piles.columnCount[c] = static_cast<int32_t>(cards.size());
        piles.faceDownCount[c] = faceDown;
        std::copy(cards.begin(), cards.end(), piles.columns[c]);
    }
    void Refresh() { CheckGameOver(); }
};

class AgnesGameTest : public GameFixture {
protected:
    static void Store(const char* name, int32_t value) {
        RegSetDword(RegistryKey::Create(SettingsPath("Agnes")), name, static_cast<uint32_t>(value));
    }
    static std::optional<int32_t> Stored(const char* name) {
        const auto v = RegReadDword(RegistryKey::Create(SettingsPath("Agnes")), name);
        return v ? std::optional<int32_t>(static_cast<int32_t>(*v)) : std::nullopt;
    }
    std::unique_ptr<CraftedAgnes> StartGame() { return Deal<CraftedAgnes>(); }
};

void Drag(GameBase& game, Point from, Point to) {
    game.OnLButtonDown(MK_LBUTTON, from.x + 10, from.y + 10);
    game.OnMouseMove(MK_LBUTTON, (from.x + to.x) / 2, (from.y + to.y) / 2);
    game.OnMouseMove(MK_LBUTTON, to.x + 10, to.y + 10);
    game.OnLButtonUp(0, to.x + 10, to.y + 10);
}

TEST_F(AgnesGameTest, StockPressesFillTheReservesAsThePackAllows) {
    struct Case {
        const char* what;
        int32_t startCard;
        int32_t filledIn;
        int packAfterDeal;
        int presses;
        int counts[9];
    };
    const Case cases[] = {
        {"start rank from the first card", -1, 0, 23, 3, {3, 3, 3, 3, 3, 3, 3, 1, 1}},
        {"filled in", -1, 1, 20, 3, {3, 3, 3, 3, 3, 3, 2, 0, 0}},
        // The fourth press lays a fourth card on the first three piles.
        {"a fixed start rank", 12, 0, 24, 4, {4, 4, 4, 3, 3, 3, 3, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store("StartCard", c.startCard);
        Store("FilledIn", c.filledIn);
        auto game = StartGame();
        EXPECT_EQ(game->GetDeck().Remaining(), c.packAfterDeal);
        for (int column = 0; column < 7; ++column) {
            EXPECT_EQ(game->GetPiles().columnCount[column], column + 1);
            EXPECT_EQ(game->GetPiles().faceDownCount[column], column);
        }
        for (int press = 0; press < c.presses; ++press) {
            EXPECT_FALSE(game->IsOver()) << "press " << press;
            PressStock(*game);
        }
        EXPECT_EQ(game->GetDeck().Remaining(), 0);
        for (int pile = 0; pile < AgnesGame::kReserves; ++pile) {
            EXPECT_EQ(game->ReserveCount(pile), c.counts[pile]) << "pile " << pile;
        }
        PressStock(*game); // an empty stock does nothing
        EXPECT_EQ(game->GetDeck().Remaining(), 0);
    }
}

TEST_F(AgnesGameTest, TheLastTwoCardsAreAnUndoStepOfTheirOwn) {
    auto game = StartGame();
    PressStock(*game);
    PressStock(*game);
    const int before = game->UndoCount();
    PressStock(*game);
    EXPECT_EQ(game->UndoCount(), before + 2);
    game->Undo();
    EXPECT_EQ(game->ReserveCount(7), 0);
    EXPECT_EQ(game->ReserveCount(0), 3);
    EXPECT_EQ(game->GetDeck().Remaining(), 2);
}

TEST_F(AgnesGameTest, OnlyAReserveTopMovesAndAnEmptiedPileIsNoSource) {
    auto game = StartGame();
    game->ClearTable();
    game->SetStartRank(kAce);
    game->MutablePiles().foundations[0] = Card(0, kAce);
    game->SetReserve(0, {Card(1, 6), Card(0, 0)});
    game->SetReserve(1, {Card(2, 7)});
    game->SetColumn(0, {Card(3, 9), Card(1, 8)}, 1);
    game->Refresh();
    auto sourcesAt = [&](Point p) {
        int n = 0;
        for (size_t i = 0; i < game->DragSourceCount(); ++i) {
            const DragSource* s = game->DragSourceByIndex(i);
            n += s->x == p.x && s->y == p.y ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(sourcesAt(game->ReservePlace(0, 1)), 1);
    EXPECT_EQ(sourcesAt(game->ReservePlace(0, 0)), 0);
    // The Two of suit 0 goes home for 5 points; the pile's Eight is its top now.
    Drag(*game, game->ReservePlace(0, 1), game->FoundationPos(0));
    EXPECT_EQ(game->GetPiles().foundations[0], Card(0, 0));
    EXPECT_EQ(game->Points(), 5);
    EXPECT_EQ(sourcesAt(game->ReservePlace(0, 0)), 1);
    // The Nine of suit 2 goes onto the red Ten for nothing, and its pile is no source any more.
    Drag(*game, game->ReservePlace(1, 0), game->CardPlace(0, 2));
    EXPECT_EQ(game->GetPiles().columnCount[0], 3);
    EXPECT_EQ(game->ReserveCount(1), 0);
    EXPECT_EQ(game->Points(), 5);
    EXPECT_EQ(sourcesAt(game->ReservePlace(1, 0)), 0);
    // A refused drop puts the card back on its pile, which stays a source.
    const int undos = game->UndoCount();
    Drag(*game, game->ReservePlace(0, 0), game->ReservePlace(1, 0));
    EXPECT_EQ(game->ReserveCount(0), 1);
    EXPECT_EQ(game->ReserveLowest(0), 0);
    EXPECT_EQ(game->UndoCount(), undos);
    EXPECT_EQ(sourcesAt(game->ReservePlace(0, 0)), 1);
}

TEST_F(AgnesGameTest, TheGameOverSearchLooksAtTheReserveTops) {
    auto game = StartGame();
    EXPECT_FALSE(game->IsOver()); // never over while the stock has cards
    game->ClearTable();
    game->SetStartRank(kAce);
    game->MutablePiles().foundations[0] = Card(0, kAce);
    game->SetColumn(0, {Card(3, 9)}, 0);
    game->SetColumn(1, {Card(1, 2)}, 0);
    struct Case {
        const char* what;
        Card top;
        bool over;
    };
    const Case cases[] = {
        {"a reserve card for a foundation", Card(0, 0), false},
        {"a start card", Card(2, kAce), false},
        {"a reserve card for a column", Card(0, 8), false},
        {"nothing to play", Card(2, 5), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game->SetReserve(4, {Card(1, 6), c.top});
        game->Refresh();
        EXPECT_EQ(game->IsOver(), c.over);
    }
}

// Positions whose only way on takes two moves, each beside the same position with that way
// gone: columns 2 to 6 hold a face-down card under a Three or a Five, which nothing takes and
// which go nowhere, the start rank is the Ace and the Ace of spades alone is home.
TEST_F(AgnesGameTest, TheGameOverSearchFollowsMovesThatLeadOn) {
    struct Case {
        const char* what;
        std::vector<Card> column0; // all face up
        std::vector<Card> column1; // over one face-down card
        Card reserveTop;
        bool over;
    };
    const Case cases[] = {
        {"the Eight moves off its column and the reserve's King fills it",
         {Card(kHeart, kEight)},
         {Card(kSpade, kNine)},
         Card(kClub, kKing),
         false},
        {"the Eight moves off its column, but no reserve card fills it",
         {Card(kHeart, kEight)},
         {Card(kSpade, kNine)},
         Card(kDiamond, kQueen),
         true},
        {"the Jack joins the King's run, which moves to the emptied column and turns a card",
         {Card(kClub, kJack)},
         {Card(kSpade, kKing), Card(kHeart, kQueen)},
         Card(kClub, kThree),
         false},
        {"the Jack fits no run and the King's run stays where it is",
         {Card(kHeart, kJack)},
         {Card(kSpade, kKing), Card(kHeart, kQueen)},
         Card(kClub, kThree),
         true},
    };
    const Card quietTops[] = {Card(kDiamond, kThree), Card(kHeart, kThree), Card(kDiamond, kFive),
                              Card(kHeart, kFive), Card(kSpade, kFive)};
    Store("TableauStart", 1);
    auto game = StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game->ClearTable();
        game->SetStartRank(kAce);
        game->MutablePiles().foundations[0] = Card(kSpade, kAce);
        game->SetColumn(0, c.column0, 0);
        std::vector<Card> column1 = {Card(kDiamond, kTwo)};
        column1.insert(column1.end(), c.column1.begin(), c.column1.end());
        game->SetColumn(1, column1, 1);
        for (int column = 2; column < 7; ++column) {
            game->SetColumn(column, {Card(kClub, kTwo), quietTops[column - 2]}, 1);
        }
        game->SetReserve(0, {c.reserveTop});
        game->Refresh();
        EXPECT_EQ(game->IsOver(), c.over);
    }
}

// The largest dead table known, its columns reaching 1,024 arrangements: the chains on the
// columns, the other cards on seven reserve piles with the Aces at their bottoms.
void LayOutLargestDeadTable(CraftedAgnes& game) {
    game.ClearTable();
    game.SetStartRank(kAce);
    auto& piles = game.MutablePiles();
    ASSERT_EQ(LayInterleavedChains(piles.columns, piles.columnCount, {2, 4, 6, 8, 10}), 7);
    const std::vector<Card> others = CardsBesideTheChains();
    for (int pile = 0; pile < 7; ++pile) {
        std::vector<Card> cards;
        for (size_t i = static_cast<size_t>(pile); i < others.size(); i += 7) {
            cards.push_back(others[i]);
        }
        game.SetReserve(pile, cards);
    }
}

TEST_F(AgnesGameTest, OneCheckEndsTheLargestDeadTable) {
    Store("MovePartial", 1);
    auto game = StartGame();
    LayOutLargestDeadTable(*game);
    ExpectTheDealToEnd(*game);
}

TEST_F(AgnesGameTest, WithoutTheAutomaticEndADeadDealWaitsForEndGame) {
    auto game = StartGame();
    LayOutLargestDeadTable(*game);
    ExpectTheDealToWaitForEndGame(*game);
}

TEST_F(AgnesGameTest, EverythingHomeIsWon) {
    auto game = StartGame();
    game->ClearTable();
    game->SetStartRank(kAce);
    for (int f = 0; f < 4; ++f) {
        game->MutablePiles().foundations[f] = Card(f, kKing);
    }
    game->SetReserve(8, {Card(3, kKing)});
    game->Refresh();
    EXPECT_FALSE(game->IsWon());
    game->SetReserve(8, {});
    game->Refresh();
    EXPECT_TRUE(game->IsOver());
    EXPECT_TRUE(game->IsWon());
}

TEST_F(AgnesGameTest, UndoRestoresTheRecordByteForByte) {
    auto game = StartGame();
    PressStock(*game);
    game->SetPoints(40);
    game->SaveUndo();
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    // The frame, Klondike's piles and deal state (the start rank among them), the reserves with
    // their counts and lowest indices, then the points, the seconds and the check trailer.
    ASSERT_EQ(taken.size(), kFrameBytes + 1596u + 12u + 288u + 36u + 36u + 16u);
    PressStock(*game);
    game->Undo();
    EXPECT_EQ(game->ReserveCount(0), 1);
    EXPECT_EQ(game->Points(), 35);
    game->SetPoints(40);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

TEST_F(AgnesGameTest, OptionsScoreFactorAndSettingsDialog) {
    auto game = StartGame();
    EXPECT_TRUE(game->GetMovePartial());
    EXPECT_EQ(game->GetStartCard(), -1);
    EXPECT_DOUBLE_EQ(game->DifficultyFactor(), 0.95 * 1.25);
    EXPECT_EQ(game->GetName(), "Agnes");

    RuleLayoutDialog dialog(AgnesGame::AgnesSettingsLayout(), true);
    platform.Script().Call([&] {
        EXPECT_EQ(dialog.StartCardList()->ItemCount(), 14);
        EXPECT_EQ(dialog.StartCardList()->SelectedIndex(), 13); // "Next card from deck"
        dialog.StartCardList()->SelectItem(3);
    });
    const SkinButton* start = dialog.StartButton();
    platform.Script().Click(start->GetX() + 50, start->GetY() + 15);
    EXPECT_EQ(dialog.RunModal(), RuleSettingsDialog::kStarted);
    EXPECT_EQ(Stored("StartCard"), 3);
    EXPECT_EQ(Stored("MovePartial"), 1);
    EXPECT_EQ(game->AgnesRuleLines().back(), "Starting Card: Five");
    Store("StartCard", -1);
    EXPECT_EQ(game->AgnesRuleLines().back(), "Starting Card: Next Card form Deck");
    EXPECT_EQ(game->AgnesRuleLines().size(), 5u);
}

} // namespace
