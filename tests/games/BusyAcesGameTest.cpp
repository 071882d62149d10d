#include "games/stock/BusyAcesGame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryKey.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/Message.h"
#include "settings/Preferences.h"
#include "tests/games/CraftedTableauGame.h"
#include "tests/games/EffectLogFixture.h"
#include "tests/support/CardNames.h"
#include "tests/support/CardTally.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PileLayout.h"
#include "toolkit/InputSteps.h"

namespace {

constexpr size_t kFrameBytes = 960;
constexpr size_t kTrailerBytes = 16;

constexpr int32_t kGames[] = {BusyAcesGame::kBusyAcesId, BusyAcesGame::kFourSeasonsId,
                              BusyAcesGame::kRougeEtNoirId, BusyAcesGame::kSimplicityId};

// Exposes the piles so that tests can lay out positions of their own.
class CraftedGame : public CraftedTableauGame<BusyAcesGame> {
public:
    using CraftedTableauGame::CraftedTableauGame;
    void SetRecyclesUsed(int n) { recyclesUsed = n; }
    void SetStartRank(int rank) { startRank = rank; }
    // Every pile a Two, every foundation a Five: nothing moves, and a Six of a foundation's suit
    // is the one card that would go home. The start rank is the Ace.
    void LayOutBlocked() {
        piles = Piles();
        SetPack({});
        startRank = kAce;
        for (int i = 0; i < variant.pileTotal; ++i) {
            SetPile(i, {Card(i % 4, kTwo)});
        }
        for (int j = 0; j < variant.foundationTotal; ++j) {
            piles.foundations[j] = Card(j % 4, kFive);
        }
        recyclesUsed = 1;
    }
};

class BusyAcesGameTest : public GameFixture {
protected:
    std::unique_ptr<CraftedGame> StartGame(int32_t id) { return Deal<CraftedGame>(id); }

    static RegistryKey OptionsKey(int32_t id) {
        return RegistryKey::Create(std::string("SOFTWARE\\Varnel Software\\Solitaire\\") +
                                   BusyAcesGame::VariantFor(id).optionsKey);
    }
};

// Every card of the table, the waste and the pack, with the cards implied under each foundation.
CardTally::Counts CardsInPlay(const BusyAcesGame& game) {
    CardTally tally;
    const auto& p = game.GetPiles();
    const auto& v = game.GetVariant();
    for (int i = 0; i < game.GetWaste().Count(); ++i) {
        tally.Add(game.GetWaste().At(i));
    }
    for (int i = 0; i < v.pileTotal; ++i) {
        tally.Add(p.tableau[i], p.tableauCount[i]);
    }
    for (int j = 0; j < v.foundationTotal; ++j) {
        tally.AddFoundation(p.foundations[j], game.StartRank());
    }
    tally.AddDeck(game.GetDeck());
    return tally.Cards();
}

void ExpectWholePacks(const BusyAcesGame& game) {
    ::ExpectWholePacks(CardsInPlay(game), game.GetVariant().packs);
}

// The piles and the waste of a game, to compare whole tables.
struct Table {
    BusyAcesGame::Piles piles;
    std::vector<Card> waste;

    explicit Table(const BusyAcesGame& game)
        : piles(game.GetPiles()),
          waste(game.GetWaste().Cards(), game.GetWaste().Cards() + game.GetWaste().Count()) {}
    bool operator==(const Table& other) const {
        return std::memcmp(&piles, &other.piles, sizeof(piles)) == 0 && waste == other.waste;
    }
};

Card Filler(int k) {
    return Card(k % 4, 5 + k % 3); // Sevens, Eights and Nines: none fits in the blocked layout
}

std::vector<Card> Fillers(int n) {
    std::vector<Card> cards;
    for (int k = 0; k < n; ++k) {
        cards.push_back(Filler(k));
    }
    return cards;
}

const Card kUseful(kSpade, kSix); // goes home on foundation 0

// ---- Deals -------------------------------------------------------------------------------------

struct DealCase {
    int32_t id;
    const char* name;
    int packLeft;
    int startedFoundations; // foundations holding a card after the deal
    size_t ownRecordBytes;  // the undo record after the frame, trailer excluded
};

const DealCase kDeals[] = {
    {BusyAcesGame::kBusyAcesId, "Busy Aces", 92, 0, 2216},
    {BusyAcesGame::kFourSeasonsId, "Four Seasons", 46, 1, 980},
    {BusyAcesGame::kRougeEtNoirId, "Rouge Et Noir", 88, 8, 1784},
    {BusyAcesGame::kSimplicityId, "Simplicity", 39, 1, 1736},
};

TEST_F(BusyAcesGameTest, EachGameDealsItsLayoutWithItsDefaults) {
    SCOPED_TRACE(testing::Message() << "deal clock " << kDealClock);
    for (const DealCase& c : kDeals) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(c.id);
        const auto& v = game->GetVariant();
        EXPECT_EQ(game->GetName(), c.name);
        for (int i = 0; i < v.pileTotal; ++i) {
            EXPECT_EQ(game->GetPiles().tableauCount[i], 1);
        }
        int started = 0;
        for (int j = 0; j < v.foundationTotal; ++j) {
            started += game->GetPiles().foundations[j] != Card() ? 1 : 0;
        }
        EXPECT_EQ(started, c.startedFoundations);
        EXPECT_EQ(game->GetDeck().Remaining(), c.packLeft);
        if (c.startedFoundations == 1) {
            EXPECT_EQ(game->StartRank(), game->GetPiles().foundations[0].GetRank())
                << "the card after the piles fixes the start rank";
        } else {
            EXPECT_EQ(game->StartRank(), kAce);
        }
        EXPECT_EQ(game->Points(), 0);
        EXPECT_FALSE(game->IsOver());
        ExpectWholePacks(*game);
    }
}

TEST_F(BusyAcesGameTest, RougeEtNoirFillsInTheEightAcesAndTheRecordHasTheGamesSize) {
    auto game = StartGame(BusyAcesGame::kRougeEtNoirId);
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(game->GetPiles().foundations[j], Card(j % 4, kAce));
    }
    EXPECT_EQ(game->GetDeck().Total(), 96);
    for (const DealCase& c : kDeals) {
        SCOPED_TRACE(c.name);
        auto dealt = StartGame(c.id);
        dealt->SaveUndo();
        EXPECT_EQ(NewestSnapshotFile(*dealt).size(),
                  kFrameBytes + c.ownRecordBytes + kTrailerBytes);
    }
}

TEST_F(BusyAcesGameTest, FilledInWithTheStartCardFromThePackNamesItsRankOnly) {
    for (const int32_t id : kGames) {
        SCOPED_TRACE(id);
        const RegistryKey key = OptionsKey(id);
        ASSERT_TRUE(key.WriteDword("FilledIn", 1));
        ASSERT_TRUE(key.WriteDword("StartCard", 0xFFFFFFFFu));
        auto game = StartGame(id);
        const int start = game->StartRank();
        ASSERT_GE(start, 0);
        for (int j = 0; j < game->GetVariant().foundationTotal; ++j) {
            EXPECT_EQ(game->GetPiles().foundations[j], Card(j % 4, start));
        }
        EXPECT_EQ(game->GetDeck().Total(), 48 * game->GetVariant().packs);
        ExpectWholePacks(*game);
    }
}

// ---- Stock -------------------------------------------------------------------------------------

// Three cards a click; after the pack runs out the recycle gives the former waste top first in
// three games and the former bottom card first in Simplicity, for 5 points.
TEST_F(BusyAcesGameTest, StockClicksTurnCardsAndTheRecycleKeepsEachGamesOrder) {
    AutoGameOverOn = 0; // the clicks go on even where the search would end the deal
    for (const int32_t id : kGames) {
        SCOPED_TRACE(id);
        const RegistryKey key = OptionsKey(id);
        ASSERT_TRUE(key.WriteDword("CardsDealt", 3));
        ASSERT_TRUE(key.WriteDword("Recycles", 1));
        auto game = StartGame(id);
        const Card third = game->GetDeck().PeekCard(2);
        PressStock(*game);
        EXPECT_EQ(game->GetWaste().Count(), 3);
        EXPECT_EQ(game->GetWaste().At(2), third);
        EXPECT_EQ(game->FannedCount(), 3);
        EXPECT_EQ(game->UndoCount(), 1);
        while (game->GetDeck().Remaining() > 0) {
            PressStock(*game);
        }
        const Card bottom = game->GetWaste().At(0);
        const Card top = game->GetWaste().Top();
        const int wasted = game->GetWaste().Count();
        PressStock(*game);
        EXPECT_EQ(game->RecyclesUsed(), 1);
        EXPECT_EQ(game->GetWaste().Count(), 0);
        EXPECT_EQ(game->GetDeck().Remaining(), wasted);
        EXPECT_EQ(game->Points(), -5);
        EXPECT_EQ(game->GetDeck().PeekCard(0),
                  game->GetVariant().recycle == StockWaste::Recycle::BottomFirst ? bottom : top);
        ExpectWholePacks(*game);
        // No recycle left: a click on the empty stock does nothing and leaves no undo step.
        while (game->GetDeck().Remaining() > 0) {
            PressStock(*game);
        }
        const int undos = game->UndoCount();
        PressStock(*game);
        EXPECT_EQ(game->UndoCount(), undos);
        EXPECT_EQ(game->RecyclesUsed(), 1);
    }
}

TEST_F(BusyAcesGameTest, UnlimitedRecyclesAndAShortPack) {
    const RegistryKey key = OptionsKey(BusyAcesGame::kBusyAcesId);
    ASSERT_TRUE(key.WriteDword("CardsDealt", 3));
    ASSERT_TRUE(key.WriteDword("Recycles", 99999));
    auto game = StartGame(BusyAcesGame::kBusyAcesId);
    game->SetPack({Card(kSpade, kNine), Card(kHeart, kNine)});
    game->SetRecyclesUsed(500);
    PressStock(*game);
    EXPECT_EQ(game->GetWaste().Count(), 2) << "a three-card turn from a pack of two";
    EXPECT_EQ(game->FannedCount(), 2);
    PressStock(*game);
    EXPECT_EQ(game->RecyclesUsed(), 501);
    EXPECT_EQ(game->GetDeck().Remaining(), 2);
    // An undo gives the waste and the recycle back.
    game->Undo();
    EXPECT_EQ(game->GetWaste().Count(), 2);
    EXPECT_EQ(game->RecyclesUsed(), 500);
    EXPECT_LE(game->FannedCount(), game->GetWaste().Count());
}

// ---- Moves through the mouse -------------------------------------------------------------------

// The blocked layout plus: pile 0 a Nine of hearts, pile 1 a Ten of hearts (a Nine goes on it in
// every game but the alternating-colour ones), the waste a Six of spades for foundation 0.
void LayOutSmallPosition(CraftedGame& game) {
    game.LayOutBlocked();
    game.SetPile(0, {Card(kHeart, kNine)});
    game.SetPile(1, {Card(kClub, kTen)});
    game.SetWaste({Card(kSpade, kSix)});
    game.CheckGameOver();
}

struct MoveCase {
    const char* name;
    int32_t id;
    bool nineOnTen; // a Nine of hearts on a Ten of clubs
};

const MoveCase kMoves[] = {
    {"Busy Aces: same suit only", BusyAcesGame::kBusyAcesId, false},
    {"Four Seasons: any suit", BusyAcesGame::kFourSeasonsId, true},
    {"Rouge Et Noir: other colour", BusyAcesGame::kRougeEtNoirId, true},
    {"Simplicity: other colour", BusyAcesGame::kSimplicityId, true},
};

TEST_F(BusyAcesGameTest, PileMovesFollowEachGamesRuleAndRefusedOnesChangeNothing) {
    for (const MoveCase& c : kMoves) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(c.id);
        LayOutSmallPosition(*game);
        const Table before(*game);
        const int undos = game->UndoCount();
        Drag(*game, Inside(game->PileTopPlace(0)), Inside(game->PileNextPlace(1)));
        EXPECT_FALSE(game->IsDragging());
        if (c.nineOnTen) {
            EXPECT_EQ(game->GetPiles().tableauCount[1], 2);
            EXPECT_EQ(game->GetPiles().tableauCount[0], 0);
            EXPECT_EQ(game->UndoCount(), undos + 1);
            EXPECT_EQ(game->Points(), 0) << "between piles scores nothing";
        } else {
            EXPECT_EQ(Table(*game), before);
            EXPECT_EQ(game->UndoCount(), undos);
        }
        // A release far from every target puts the card back and drops its snapshot.
        const Table now(*game);
        const int undosNow = game->UndoCount();
        Drag(*game, Inside(game->WasteTopPosition()), {780, 580});
        EXPECT_EQ(Table(*game), now);
        EXPECT_EQ(game->UndoCount(), undosNow);
    }
}

TEST_F(BusyAcesGameTest, PointsByWhereTheCardCameFromAndWentTo) {
    for (const int32_t id : kGames) {
        SCOPED_TRACE(id);
        auto game = StartGame(id);
        LayOutSmallPosition(*game);
        game->SetWaste({Card(kSpade, kSix), Card(kHeart, kSix)});
        game->SetPile(2, {Card(kSpade, kTwo), Card(kDiamond, kSix)});
        game->SetPile(3, {Card(kDiamond, 5)});
        game->CheckGameOver();
        // Waste to a foundation: 10. The Six of hearts goes on foundation 1 (the Five of hearts).
        Drag(*game, Inside(game->WasteTopPosition()), Inside(game->FoundationPos(1)));
        EXPECT_EQ(game->GetPiles().foundations[1], Card(kHeart, kSix));
        EXPECT_EQ(game->Points(), 10);
        // A pile to a foundation: 5.
        Drag(*game, Inside(game->PileTopPlace(2)), Inside(game->FoundationPos(3)));
        EXPECT_EQ(game->GetPiles().foundations[3], Card(kDiamond, kSix));
        EXPECT_EQ(game->Points(), 15);
        // The waste to an empty pile: 5 (pile 0 emptied by hand).
        game->SetPile(0, {});
        game->CheckGameOver();
        Drag(*game, Inside(game->WasteTopPosition()), Inside(game->PileNextPlace(0)));
        EXPECT_EQ(game->GetPiles().tableau[0][0], Card(kSpade, kSix));
        EXPECT_EQ(game->Points(), 20);
        // An undo costs 5.
        game->Undo();
        EXPECT_EQ(game->Points(), 10);
        EXPECT_EQ(game->GetWaste().Count(), 1);
    }
}

TEST_F(BusyAcesGameTest, AFullPileRefusesACardAndDoubleClickSendsHome) {
    auto game = StartGame(BusyAcesGame::kFourSeasonsId);
    LayOutSmallPosition(*game);
    std::vector<Card> full;
    for (int k = 0; k < 12; ++k) {
        full.push_back(Card(kClub, kAce));
    }
    full.push_back(Card(kClub, kTen));
    game->SetPile(1, full);
    game->CheckGameOver();
    const Table before(*game);
    Drag(*game, Inside(game->PileTopPlace(0)), Inside(game->PileNextPlace(1)));
    EXPECT_EQ(Table(*game), before);

    const Point waste = Inside(game->WasteTopPosition());
    game->OnLButtonDblClk(MK_LBUTTON, waste.x, waste.y);
    EXPECT_EQ(game->GetPiles().foundations[0], Card(kSpade, kSix));
    EXPECT_EQ(game->Points(), 10);
}

// The two-pack games: a foundation that has gone from the Ace round to the King is complete, so
// the second Ace of its suit goes to an empty foundation (on the full one it would leave another
// foundation short, and a deal with every card home would be lost).
TEST_F(BusyAcesGameTest, ACompleteFoundationLeavesTheSecondStartCardToAnEmptyOne) {
    for (const int32_t id : {BusyAcesGame::kBusyAcesId, BusyAcesGame::kRougeEtNoirId}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(OptionsKey(id).WriteDword("FilledIn", 0));
        auto game = StartGame(id);
        game->LayOutBlocked();
        game->MutablePiles().foundations[0] = Card(kSpade, kKing);
        game->MutablePiles().foundations[4] = Card();
        game->SetPile(0, {Card(kSpade, kAce)});
        game->CheckGameOver();
        const Point ace = Inside(game->PileTopPlace(0));
        game->OnLButtonDblClk(MK_LBUTTON, ace.x, ace.y);
        EXPECT_EQ(game->GetPiles().foundations[0], Card(kSpade, kKing));
        EXPECT_EQ(game->GetPiles().foundations[4], Card(kSpade, kAce));
    }
}

// ---- Undo --------------------------------------------------------------------------------------

TEST_F(BusyAcesGameTest, UndoRestoresTheRecordByteForByte) {
    for (const int32_t id : kGames) {
        SCOPED_TRACE(id);
        auto game = StartGame(id);
        game->SetPoints(40);
        const Table dealt(*game);
        PressStock(*game);
        const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
        game->Undo();
        EXPECT_EQ(game->Points(), 35);
        EXPECT_EQ(Table(*game), dealt);
        game->SetPoints(40);
        game->SaveUndo();
        EXPECT_EQ(NewestSnapshotFile(*game), taken);
    }
}

struct RecordDamage {
    const char* name;
    size_t offset; // into Busy Aces' record, after the frame
    uint8_t value;
};

const RecordDamage kRecordDamages[] = {
    {"pile count past its array", 1248, 14},
    {"a card that is no card", 0, 77},
    {"start rank outside the ranks", 1248 + 48 + 64, 13},
    {"waste count past its array", 1248 + 48 + 64 + 4 + 832, 105},
    {"recycles used below zero", 1248 + 48 + 64 + 4 + 832 + 4 + 4 + 3, 0x80},
};

TEST_F(BusyAcesGameTest, DamagedRecordsAreRefusedAndLoadNothing) {
    for (const RecordDamage& c : kRecordDamages) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(BusyAcesGame::kBusyAcesId);
        game->SaveUndo();
        const auto path = game->Undos().FileFor(game->UndoCount());
        std::vector<uint8_t> bytes = NewestSnapshotFile(*game);
        bytes.resize(bytes.size() - kTrailerBytes);
        bytes[kFrameBytes + c.offset] = c.value;
        UndoStack forger(game->Undos().Folder());
        ASSERT_TRUE(forger.Push(game->GameId(), bytes));
        ASSERT_EQ(forger.FileFor(forger.Count()), path);
        const Table before(*game);
        game->Undo();
        EXPECT_EQ(Table(*game), before);
        EXPECT_EQ(game->Points(), 0);
    }
}

// The undo of the only recycle gives it back: the waste card the next pass would bring keeps the
// deal open again. A record written before the count was kept still loads and leaves it alone.
TEST_F(BusyAcesGameTest, UndoOfARecycleGivesTheRecycleBack) {
    for (const int32_t id : kGames) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(OptionsKey(id).WriteDword("Recycles", 1));
        auto game = StartGame(id);
        game->LayOutBlocked();
        game->SetRecyclesUsed(0);
        game->SetWaste({kUseful, Filler(0), Filler(1)});
        ASSERT_FALSE(game->CheckGameOver());
        PressStock(*game);
        ASSERT_EQ(game->RecyclesUsed(), 1);
        ASSERT_FALSE(game->IsOver());
        game->Undo();
        EXPECT_EQ(game->RecyclesUsed(), 0);
        EXPECT_EQ(game->GetWaste().Count(), 3);
        EXPECT_FALSE(game->IsOver());
    }
    auto game = StartGame(BusyAcesGame::kBusyAcesId);
    game->SaveUndo();
    std::vector<uint8_t> bytes = NewestSnapshotFile(*game);
    bytes.resize(bytes.size() - kTrailerBytes);
    const size_t recyclesAt = kFrameBytes + 1248 + 48 + 64 + 4 + 832 + 4 + 4;
    ASSERT_EQ(bytes.size(), recyclesAt + 4 + 8);
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(recyclesAt),
                bytes.begin() + static_cast<std::ptrdiff_t>(recyclesAt + 4));
    UndoStack forger(game->Undos().Folder());
    ASSERT_TRUE(forger.Push(game->GameId(), bytes));
    const Table dealt(*game);
    game->SetRecyclesUsed(2);
    game->SetPile(0, {});
    game->Undo();
    EXPECT_EQ(Table(*game), dealt);
    EXPECT_EQ(game->RecyclesUsed(), 2);
}

// Legal moves chosen at random (stock clicks, drags onto accepting targets), then as many undos:
// the deal comes back exactly and no card is ever lost or doubled on the way.
TEST_F(BusyAcesGameTest, RandomLegalMovesThenAsManyUndosRestoreTheDeal) {
    for (const int32_t id : kGames) {
        const uint32_t seed = 1515u + static_cast<uint32_t>(id);
        SCOPED_TRACE(testing::Message() << "game " << id << " move seed " << seed);
        AutoGameOverOn = 0; // a blocked deal stays open, so that its moves can still be undone
        ASSERT_TRUE(OptionsKey(id).WriteDword("Recycles", 99999));
        auto game = StartGame(id);
        const Table dealt(*game);
        const int deckLeft = game->GetDeck().Remaining();
        std::mt19937 random(seed);
        const int moves = PlayRandomMoves(
            *game, random,
            {.attempts = 300, .enoughMoves = 60, .stockOdds = 3, .oneSnapshotPerStep = true},
            [&] { ExpectWholePacks(*game); });
        ASSERT_GT(moves, 10);
        UndoMoves(*game, moves, [] {});
        ExpectWholePacks(*game);
        EXPECT_EQ(Table(*game), dealt);
        EXPECT_EQ(game->GetDeck().Remaining(), deckLeft);
    }
}

// ---- Won and lost ends -------------------------------------------------------------------------

TEST_F(BusyAcesGameTest, AllFoundationsCompleteIsAWonGame) {
    for (const int32_t id : kGames) {
        SCOPED_TRACE(id);
        auto game = StartGame(id);
        game->LayOutBlocked();
        for (int i = 0; i < game->GetVariant().pileTotal; ++i) {
            game->SetPile(i, {});
        }
        for (int j = 0; j < game->GetVariant().foundationTotal; ++j) {
            game->MutablePiles().foundations[j] = Card(j % 4, kKing);
        }
        EXPECT_TRUE(game->CheckGameOver());
        EXPECT_TRUE(game->IsWon());
        ExpectWholePacks(*game);
        // One foundation short of its King is a lost game once nothing moves.
        game->MutablePiles().foundations[0] = Card(kSpade, 10);
        game->SetPile(0, {Card(kSpade, kKing)});
        game->SetPile(1, {Card(kHeart, 1)});
        EXPECT_FALSE(game->IsWon());
    }
}

TEST_F(BusyAcesGameTest, ABlockedDealIsLostAndWithoutAutoGameOverStaysOpen) {
    auto game = StartGame(BusyAcesGame::kBusyAcesId);
    game->LayOutBlocked();
    EXPECT_TRUE(game->CheckGameOver());
    EXPECT_FALSE(game->IsWon());
    EXPECT_EQ(game->DragSourceCount(), 0u);
    AutoGameOverOn = 0;
    EXPECT_FALSE(game->CheckGameOver());
    CommandId = kCommandEndGame;
    ASSERT_TRUE(game->HandleCommand());
    EXPECT_TRUE(game->IsOver());
    EXPECT_NE(game->FinalScore(), GameBase::kNoFinalScore);
}

// ---- The game-over search ----------------------------------------------------------------------

struct SearchCase {
    const char* name;
    int32_t id;
    uint32_t cardsDealt;
    uint32_t recycles;
    int recyclesUsed;
    int wasteCards;
    int usefulInWaste; // -1: not in the waste
    int packCards;
    int usefulInPack; // -1: not in the pack
    bool over;
};

const SearchCase kSearches[] = {
    {"blocked", BusyAcesGame::kBusyAcesId, 1, 0, 1, 6, -1, 6, -1, true},
    {"the waste top goes home", BusyAcesGame::kBusyAcesId, 1, 0, 1, 6, 5, 0, -1, false},
    {"a card under the waste top cannot surface", BusyAcesGame::kBusyAcesId, 1, 0, 1, 6, 4, 0, -1,
     true},
    {"every third card of the pack", BusyAcesGame::kBusyAcesId, 3, 0, 1, 0, -1, 7, 5, false},
    {"a card between the turns stays hidden", BusyAcesGame::kBusyAcesId, 3, 0, 1, 0, -1, 7, 4,
     true},
    {"the last card of a short pack surfaces", BusyAcesGame::kBusyAcesId, 3, 0, 1, 0, -1, 7, 6,
     false},
    // The recycle turns the former waste top first: of six waste cards dealt three at a time
    // the fourth from the bottom and the bottom card surface, not the third and the sixth.
    {"next pass, top first: the fourth surfaces", BusyAcesGame::kBusyAcesId, 3, 2, 1, 6, 3, 0, -1,
     false},
    {"next pass, top first: the third does not", BusyAcesGame::kBusyAcesId, 3, 2, 1, 6, 2, 0, -1,
     true},
    {"next pass, top first: the bottom card comes last", BusyAcesGame::kRougeEtNoirId, 3, 2, 1, 7,
     0, 0, -1, false},
    {"next pass in the first order: the third surfaces", BusyAcesGame::kSimplicityId, 3, 2, 1, 6, 2,
     0, -1, false},
    {"next pass in the first order: the fourth does not", BusyAcesGame::kSimplicityId, 3, 2, 1, 6,
     3, 0, -1, true},
    {"no recycle left: the waste stays buried", BusyAcesGame::kSimplicityId, 3, 1, 1, 6, 2, 0, -1,
     true},
    // With two packs the list of candidates passes 128: a waste card met late in the next pass
    // still counts.
    {"two packs, a long list", BusyAcesGame::kBusyAcesId, 1, 99999, 1, 80, 10, 90, -1, false},
    {"first pass of Busy Aces is never over", BusyAcesGame::kBusyAcesId, 1, 0, 0, 0, -1, 6, -1,
     false},
    {"Four Seasons searches in the first pass", BusyAcesGame::kFourSeasonsId, 1, 0, 0, 0, -1, 6, -1,
     true},
};

TEST_F(BusyAcesGameTest, GameOverSearchOnCraftedPositions) {
    for (const SearchCase& c : kSearches) {
        SCOPED_TRACE(c.name);
        const RegistryKey key = OptionsKey(c.id);
        ASSERT_TRUE(key.WriteDword("CardsDealt", c.cardsDealt));
        ASSERT_TRUE(key.WriteDword("Recycles", c.recycles));
        auto game = StartGame(c.id);
        game->LayOutBlocked();
        game->SetRecyclesUsed(c.recyclesUsed);
        std::vector<Card> waste = Fillers(c.wasteCards);
        if (c.usefulInWaste >= 0) {
            waste[static_cast<size_t>(c.usefulInWaste)] = kUseful;
        }
        std::vector<Card> pack = Fillers(c.packCards);
        if (c.usefulInPack >= 0) {
            pack[static_cast<size_t>(c.usefulInPack)] = kUseful;
        }
        game->SetWaste(waste);
        game->SetPack(pack);
        EXPECT_EQ(game->CheckGameOver(), c.over);
        EXPECT_EQ(game->DragSourceCount() == 0, c.over);
    }
}

struct ChainCase {
    const char* name;
    std::vector<Card> pile0;
    std::vector<Card> pile1;
    std::vector<Card> pile2;
    std::vector<Card> waste;
    bool over;
};

// Busy Aces builds in suit: a Nine of hearts can go on the Ten of hearts. Every other pile holds
// a Two, every foundation a Five.
const ChainCase kChains[] = {
    {"uncovers a Six for its foundation",
     {Card(kSpade, kSix), Card(kHeart, kNine)},
     {Card(kHeart, kTen)},
     {Card(kClub, kTwo)},
     {},
     false},
    {"uncovers nothing useful",
     {Card(kClub, kNine), Card(kHeart, kNine)},
     {Card(kHeart, kTen)},
     {Card(kClub, kTwo)},
     {},
     true},
    {"empties a pile while the waste has a card",
     {Card(kHeart, kNine)},
     {Card(kHeart, kTen)},
     {Card(kClub, kTwo)},
     {Card(kClub, kNine)},
     false},
    {"empties a pile with nothing to fill it",
     {Card(kHeart, kNine)},
     {Card(kHeart, kTen)},
     {Card(kClub, kTwo)},
     {},
     true},
    {"a card parked on an empty pile uncovers a Six",
     {Card(kSpade, kSix), Card(kClub, kNine)},
     {},
     {Card(kClub, kTwo)},
     {},
     false},
    {"a lone card on an empty pile changes nothing",
     {Card(kClub, kNine)},
     {},
     {Card(kClub, kTwo)},
     {},
     true},
    {"uncovers a Ten the waste card fits",
     {Card(kHeart, kTen), Card(kClub, kNine)},
     {Card(kClub, kTen)},
     {Card(kClub, kTwo)},
     {Card(kHeart, kNine)},
     false},
    // Another pile's top must move first: the Ten of hearts onto the Jack frees the Nine of
    // clubs for the Eight, which uncovers the Six.
    {"a move elsewhere frees the place",
     {Card(kSpade, kSix), Card(kClub, kEight)},
     {Card(kHeart, kJack)},
     {Card(kClub, kNine), Card(kHeart, kTen)},
     {},
     false},
    {"a move elsewhere frees a place the Eight cannot use",
     {Card(kSpade, kSix), Card(kClub, kEight)},
     {Card(kHeart, kJack)},
     {Card(kDiamond, kNine), Card(kHeart, kTen)},
     {},
     true},
};

TEST_F(BusyAcesGameTest, GameOverSearchPlaysPilesOntoEachOther) {
    for (const ChainCase& c : kChains) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(BusyAcesGame::kBusyAcesId);
        game->LayOutBlocked();
        game->SetPile(0, c.pile0);
        game->SetPile(1, c.pile1);
        game->SetPile(2, c.pile2);
        game->SetWaste(c.waste);
        EXPECT_EQ(game->CheckGameOver(), c.over);
    }
    // The same useful chain onto a full pile is no move.
    auto game = StartGame(BusyAcesGame::kBusyAcesId);
    game->LayOutBlocked();
    std::vector<Card> full(12, Card(kClub, kNine));
    full.push_back(Card(kHeart, kTen));
    game->SetPile(0, {Card(kSpade, kSix), Card(kHeart, kNine)});
    game->SetPile(1, full);
    EXPECT_TRUE(game->CheckGameOver());
}

// ---- Sounds ------------------------------------------------------------------------------------

class BusyAcesSoundTest : public WithEffectLog<BusyAcesGameTest> {};

// Of the four games only Simplicity sounds its undo, and it does so also with nothing to undo.
TEST_F(BusyAcesSoundTest, OnlySimplicitySoundsItsUndoAlsoWithNothingLeft) {
    for (const int32_t id : kGames) {
        SCOPED_TRACE(id);
        auto game = DealOnScreen<CraftedGame>(id);
        const Effects undo = id == BusyAcesGame::kSimplicityId ? Effects{"undo.wav"} : Effects();
        PressStock(*game);
        ASSERT_EQ(game->UndoCount(), 1);
        Played();
        game->Undo();
        EXPECT_EQ(game->UndoCount(), 0);
        EXPECT_EQ(Played(), undo) << "undo of a stock press";
        game->Undo();
        EXPECT_EQ(Played(), undo) << "nothing left to undo";
    }
}

// ---- Rules and options -------------------------------------------------------------------------

struct FitCase {
    int32_t id;
    Card card;
    Card below;
    bool toFoundation;
    bool fits;
    int startRank = kAce;
};

const FitCase kFits[] = {
    {BusyAcesGame::kBusyAcesId, Card(kHeart, 7), Card(kHeart, 8), false, true},
    {BusyAcesGame::kBusyAcesId, Card(kDiamond, 7), Card(kHeart, 8), false, false},
    {BusyAcesGame::kBusyAcesId, Card(kHeart, kKing), Card(kHeart, kAce), false, true},
    {BusyAcesGame::kBusyAcesId, Card(kHeart, kAce), Card(kHeart, kKing), true, true, kFive},
    // A foundation ends at the rank below the start rank: no second round of its suit.
    {BusyAcesGame::kBusyAcesId, Card(kHeart, kAce), Card(kHeart, kKing), true, false},
    {BusyAcesGame::kBusyAcesId, Card(kHeart, kFive), Card(kHeart, kFour), true, false, kFive},
    {BusyAcesGame::kRougeEtNoirId, Card(kHeart, kAce), Card(kHeart, kKing), true, false},
    {BusyAcesGame::kBusyAcesId, Card(kHeart, kAce), Card(), true, true},
    {BusyAcesGame::kBusyAcesId, Card(kHeart, kTwo), Card(), true, false},
    {BusyAcesGame::kBusyAcesId, Card(kHeart, kTwo), Card(kSpade, kAce), true, false},
    {BusyAcesGame::kFourSeasonsId, Card(kSpade, 7), Card(kHeart, 8), false, true},
    {BusyAcesGame::kFourSeasonsId, Card(kSpade, 7), Card(kHeart, 9), false, false},
    {BusyAcesGame::kRougeEtNoirId, Card(kHeart, kAce), Card(kSpade, kTwo), false, true},
    {BusyAcesGame::kRougeEtNoirId, Card(kClub, kKing), Card(kDiamond, kAce), false, true},
    {BusyAcesGame::kRougeEtNoirId, Card(kClub, kKing), Card(kSpade, kAce), false, false},
    {BusyAcesGame::kSimplicityId, Card(kHeart, 5), Card(kClub, 6), false, true},
    {BusyAcesGame::kSimplicityId, Card(kHeart, 5), Card(kDiamond, 6), false, false},
};

TEST_F(BusyAcesGameTest, CardRulesOfEachGame) {
    for (const FitCase& c : kFits) {
        SCOPED_TRACE(testing::Message()
                     << "game " << c.id << " card " << c.card.GetSuit() << "/" << c.card.GetRank()
                     << " on " << c.below.GetSuit() << "/" << c.below.GetRank());
        CraftedGame game(nullptr, c.id);
        game.SetStartRank(c.startRank);
        EXPECT_EQ(game.FitsOn(c.card, c.below, c.toFoundation), c.fits);
    }
}

struct OptionCase {
    int32_t id;
    const char* name;
    uint32_t stored;
    int (*read)(const BusyAcesGame&);
    int expected;
};

int CardsDealt(const BusyAcesGame& g) {
    return g.GetCardsDealt();
}
int Recycles(const BusyAcesGame& g) {
    return g.GetRecycles();
}
int StartCard(const BusyAcesGame& g) {
    return g.GetStartCard();
}

const OptionCase kOptions[] = {
    {BusyAcesGame::kBusyAcesId, "CardsDealt", 0, CardsDealt, 1},
    {BusyAcesGame::kBusyAcesId, "CardsDealt", 4, CardsDealt, 1},
    {BusyAcesGame::kBusyAcesId, "CardsDealt", 2, CardsDealt, 2},
    {BusyAcesGame::kBusyAcesId, "StartCard", 13, StartCard, 12},
    {BusyAcesGame::kFourSeasonsId, "StartCard", 13, StartCard, -1},
    {BusyAcesGame::kRougeEtNoirId, "Recycles", 100000, Recycles, 1},
    {BusyAcesGame::kSimplicityId, "Recycles", 0x80000000u, Recycles, 2},
    {BusyAcesGame::kSimplicityId, "Recycles", 99999, Recycles, 99999},
};

TEST_F(BusyAcesGameTest, StoredOptionsOutsideTheirRangeActAsTheirDefaults) {
    for (const OptionCase& c : kOptions) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.name << " = " << c.stored);
        ASSERT_TRUE(OptionsKey(c.id).WriteDword(c.name, c.stored));
        CraftedGame game(nullptr, c.id);
        EXPECT_EQ(c.read(game), c.expected);
    }
    // A missing Recycles reads as the same default the settings dialog offers.
    CraftedGame fourSeasons(nullptr, BusyAcesGame::kFourSeasonsId);
    EXPECT_EQ(fourSeasons.GetRecycles(), 2);
}

struct FactorCase {
    uint32_t cardsDealt;
    uint32_t filledIn;
    double factor;
};

const FactorCase kFactors[] = {
    {1, 0, 1.0}, {2, 0, 1.1}, {3, 0, 1.2}, {1, 1, 0.9}, {3, 1, 0.9 * 1.2},
};

TEST_F(BusyAcesGameTest, ScoreFactorComesFromTheOptions) {
    for (const FactorCase& c : kFactors) {
        SCOPED_TRACE(testing::Message() << c.cardsDealt << " cards, filled in " << c.filledIn);
        const RegistryKey key = OptionsKey(BusyAcesGame::kSimplicityId);
        ASSERT_TRUE(key.WriteDword("CardsDealt", c.cardsDealt));
        ASSERT_TRUE(key.WriteDword("FilledIn", c.filledIn));
        CraftedGame game(nullptr, BusyAcesGame::kSimplicityId);
        EXPECT_DOUBLE_EQ(game.DifficultyFactor(), c.factor);
    }
}

} // namespace
