/*
 * Checks the rules, scoring, undo, game-over search, stored options and sounds of Klondike, Thumb
 * and Pouch, Whitehead and Aces Up through one game class. A case deals a game or lays out piles
 * by hand, then acts through mouse calls and stock presses and compares piles, points and snapshot
 * count. Cards carry ranks from 0 for the Two to 12 for the Ace, so rank 3 is a Five. Hand-laid
 * piles need CheckGameOver before a drag, because that call also rebuilds the list of runs that
 * can be picked up. Options pass through the registry, and some cases change them while a game
 * runs.
 */
#include "games/stock/KlondikeGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "platform/kit/Kit.h"
#include "platform/kit/MemoryPresenter.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryKey.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/Message.h"
#include "settings/Preferences.h"
#include "tests/games/CraftedPiles.h"
#include "tests/games/EffectLogFixture.h"
#include "tests/games/PilePlaces.h"
#include "tests/support/CardNames.h"
#include "tests/support/CardTally.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PileLayout.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/InputSteps.h"

namespace {

// Exposes the piles so that tests can lay out positions of their own.
class CraftedKlondike : public CraftedColumns<KlondikeGame> {
public:
    using CraftedColumns::CraftedColumns;
    // Sets the counter alone, with no snapshot and no change to the piles, so a case can start at
    // the edge of the recycle limit without playing the passes before it.
    void SetRecyclesUsed(int n) { recyclesUsed = n; }
};

class KlondikeGameTest : public GameFixture {
protected:
    // Repeated calls with one id and unchanged options give the same deal, as
    // TheSameClockDealsTheSameGame checks, so expected counts and cards can be compared across
    // games.
    std::unique_ptr<CraftedKlondike> StartGame(int32_t id) { return Deal<CraftedKlondike>(id); }
};

// Every card of the table, the hand, the pack and the cards implied under each foundation top.
CardTally::Counts CardsInPlay(const KlondikeGame& game) {
    CardTally tally;
    const auto& p = game.GetPiles();
    tally.Add(p.waste, p.wasteCount);
    for (int c = 0; c < KlondikeGame::kColumns; ++c) {
        tally.Add(p.columns[c], p.columnCount[c]);
    }
    for (const Card& top : p.foundations) {
        // A foundation stores just its top card, so the start rank is needed to count what lies
        // beneath: with Aces starting, a Two of diamonds on top stands for the Ace and the Two.
        tally.AddFoundation(top, game.StartRank());
    }
    tally.AddDeck(game.GetDeck());
    return tally.Cards();
}

void ExpectWholePack(const KlondikeGame& game) {
    // The 1 is the number of packs: a card lost, or one held in two places, makes the tally differ
    // from a single full pack.
    ExpectWholePacks(CardsInPlay(game), 1);
}

// ---- Deals -------------------------------------------------------------------------------------

struct DealCase {
    int32_t id;
    const char* name;
    // Counts the whole column, its face-down cards included.
    int columnCards[7];
    int faceDown[7];
    // What remains of 52 after the deal: 1 + 2 + .. + 7 = 28 cards leave 24, and the seven columns
    // of three in Aces Up leave 31.
    int packLeft;
};

const DealCase kDeals[] = {
    {KlondikeGame::kKlondikeId, "Klondike", {1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6}, 24},
    {KlondikeGame::kThumbAndPouchId,
     "Thumb and Pouch",
     {1, 2, 3, 4, 5, 6, 7},
     {0, 1, 2, 3, 4, 5, 6},
     24},
    {KlondikeGame::kWhiteheadId, "Whitehead", {1, 2, 3, 4, 5, 6, 7}, {0, 0, 0, 0, 0, 0, 0}, 24},
    {KlondikeGame::kAcesUpId, "Aces Up", {3, 3, 3, 3, 3, 3, 3}, {2, 2, 2, 2, 2, 2, 2}, 31},
};

TEST_F(KlondikeGameTest, EachGameDealsItsLayout) {
    SCOPED_TRACE(testing::Message() << "deal clock " << kDealClock);
    for (const DealCase& c : kDeals) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(c.id);
        EXPECT_EQ(game->GetName(), c.name);
        for (int col = 0; col < 7; ++col) {
            EXPECT_EQ(game->GetPiles().columnCount[col], c.columnCards[col]);
            EXPECT_EQ(game->GetPiles().faceDownCount[col], c.faceDown[col]);
        }
        EXPECT_EQ(game->GetDeck().Remaining(), c.packLeft);
        EXPECT_EQ(game->Points(), 0);
        EXPECT_FALSE(game->IsOver());
        EXPECT_TRUE(game->ClockStarted());
        ExpectWholePack(*game);
    }
}

TEST_F(KlondikeGameTest, TheSameClockDealsTheSameGame) {
    auto first = StartGame(KlondikeGame::kKlondikeId);
    auto second = StartGame(KlondikeGame::kKlondikeId);
    // The comparison covers the raw bytes of the piles, so unused array slots have to match as
    // well as the cards in play.
    EXPECT_EQ(std::memcmp(&first->GetPiles(), &second->GetPiles(), sizeof(KlondikeGame::Piles)), 0);
}

// ---- Stock -------------------------------------------------------------------------------------

TEST_F(KlondikeGameTest, StockPressesTurnThreeThenRecycleTopFirst) {
    auto game = StartGame(KlondikeGame::kKlondikeId);
    // Three cards are turned at a time and the last of them ends on top, so the card at index 2 of
    // the pack must be noted before the press.
    const Card firstTurned = game->GetDeck().PeekCard(2);
    auto press = [&] { PressStock(*game); };
    press();
    EXPECT_EQ(game->GetPiles().wasteCount, 3);
    EXPECT_EQ(game->FannedCount(), 3);
    EXPECT_EQ(game->GetPiles().waste[2], firstTurned);
    EXPECT_EQ(game->UndoCount(), 1);
    // With the first press these seven make eight turns of three, which use up the 24 cards of the
    // pack exactly.
    for (int i = 0; i < 7; ++i) {
        press();
    }
    ASSERT_EQ(game->GetDeck().Remaining(), 0);
    // Has to be read before the recycle empties the waste.
    const Card wasteTop = game->GetPiles().waste[game->GetPiles().wasteCount - 1];
    press(); // recycle
    EXPECT_EQ(game->GetPiles().wasteCount, 0);
    EXPECT_EQ(game->RecyclesUsed(), 1);
    // The turns cost nothing; the recycle takes five points.
    EXPECT_EQ(game->Points(), -5);
    EXPECT_EQ(game->GetDeck().Remaining(), 24);
    // The recycled pack starts with the old waste top, so the cards come round in reverse order
    // and different ones can surface when three are turned at a time.
    EXPECT_EQ(game->GetDeck().PeekCard(0), wasteTop);
    ExpectWholePack(*game);
}

TEST_F(KlondikeGameTest, ShortPacksAndRecycleLimits) {
    const RegistryKey key = RegistryKey::Create("SOFTWARE\\Varnel Software\\Solitaire\\Klondike");
    auto game = StartGame(KlondikeGame::kKlondikeId);
    while (game->GetDeck().Remaining() > 2) {
        // The cards drawn here go to no pile, which is why this case makes no whole-pack check at
        // its end.
        game->MutableDeck().NextCard();
    }
    PressStock(*game);
    EXPECT_EQ(game->GetPiles().wasteCount, 2) << "a three-card turn from a pack of two";
    EXPECT_EQ(game->FannedCount(), 2);

    // Stored after the deal on purpose: the running game reads the limit again at the next press.
    ASSERT_TRUE(key.WriteDword("Recycles", 0));
    const int undos = game->UndoCount();
    PressStock(*game);
    EXPECT_EQ(game->GetPiles().wasteCount, 2) << "no recycle allowed";
    // A press that is refused must leave no snapshot, or the next undo would appear to do nothing.
    EXPECT_EQ(game->UndoCount(), undos);
    EXPECT_EQ(game->Points(), 0);

    ASSERT_TRUE(key.WriteDword("Recycles", 99999));
    // Starts far beyond the default limit of three, so that the recycle can succeed just because
    // the stored value means no limit.
    game->SetRecyclesUsed(1000);
    PressStock(*game);
    EXPECT_EQ(game->GetPiles().wasteCount, 0) << "unlimited recycles";
    EXPECT_EQ(game->RecyclesUsed(), 1001);
    game->Undo();
    EXPECT_EQ(game->GetPiles().wasteCount, 2);
    EXPECT_EQ(game->GetDeck().Remaining(), 0);
    EXPECT_EQ(game->RecyclesUsed(), 1000) << "an undo gives the recycle back";
    // The snapshot held 0 points and the undo itself costs five.
    EXPECT_EQ(game->Points(), -5);
}

TEST_F(KlondikeGameTest, AcesUpStockDealsARowAndIgnoresAnEmptyStock) {
    auto game = StartGame(KlondikeGame::kAcesUpId);
    const auto top = Inside(game->StockTopPosition());
    game->OnLButtonDown(MK_LBUTTON, top.x, top.y);
    // One press puts a card on each of the seven columns, taking them from three cards to four,
    // and leaves the waste unused.
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(game->GetPiles().columnCount[c], 4);
    }
    EXPECT_EQ(game->GetPiles().wasteCount, 0);
    // With the pack gone there is no waste to recycle in Aces Up, so the second press must change
    // neither the snapshots nor the points.
    game->EmptyPack();
    const int undos = game->UndoCount();
    game->OnLButtonDown(MK_LBUTTON, top.x, top.y);
    EXPECT_EQ(game->UndoCount(), undos);
    EXPECT_EQ(game->Points(), 0);
}

// ---- Moves through the mouse -------------------------------------------------------------------

// A small position: column 0 holds a red Five on a face-down card, column 1 a black Six, column 2
// a black Four; the waste holds a red Ace; foundations are empty. Start rank is the Ace.
void LayOutSmallPosition(CraftedKlondike& game) {
    game.ClearTable();
    // The last argument is the number of face-down cards counted from the bottom: the Jack of
    // clubs is hidden and the Five of hearts is open.
    game.SetColumn(0, {Card(kClub, 9), Card(kHeart, 3)}, 1);
    game.SetColumn(1, {Card(kSpade, 4)}, 0);
    game.SetColumn(2, {Card(kClub, 2)}, 0);
    auto& p = game.MutablePiles();
    p.waste[0] = Card(kDiamond, kAce);
    p.wasteCount = 1;
    // The piles were written directly, so the runs that can be dragged still belong to the old
    // deal until this call rebuilds them.
    game.CheckGameOver();
}

TEST_F(KlondikeGameTest, LegalDragMovesTheCardAndTakesOneSnapshot) {
    auto game = StartGame(KlondikeGame::kKlondikeId);
    LayOutSmallPosition(*game);
    const int undos = game->UndoCount();
    Drag(*game, Inside(ColumnTopPlace(*game, 0)), Inside(ColumnNextPlace(*game, 1)));
    const auto& p = game->GetPiles();
    // The hidden Jack stays behind, still face down: uncovering it does not turn it.
    EXPECT_EQ(p.columnCount[0], 1);
    EXPECT_EQ(p.columnCount[1], 2);
    EXPECT_EQ(p.columns[1][1], Card(kHeart, 3));
    EXPECT_EQ(game->Points(), 0); // between columns scores nothing
    EXPECT_EQ(game->UndoCount(), undos + 1);
    EXPECT_FALSE(game->IsDragging());
}

struct RefusedCase {
    const char* name;
    // The dragged card is the black Six of column 1, so column 2 refuses it for its black Four and
    // the empty column 3 because it is no King.
    int toColumn; // -1: release far from every target
};

const RefusedCase kRefused[] = {
    {"wrong rank", 2},
    {"empty column takes only a King", 3},
    {"nowhere", -1},
};

TEST_F(KlondikeGameTest, RefusedDropsPutTheRunBackAndDropTheSnapshot) {
    for (const RefusedCase& c : kRefused) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(KlondikeGame::kKlondikeId);
        LayOutSmallPosition(*game);
        // A copy, since GetPiles refers to the live piles, which would otherwise be compared with
        // themselves.
        const KlondikeGame::Piles before = game->GetPiles();
        const int undos = game->UndoCount();
        const Point to =
            c.toColumn < 0 ? Point{700, 60} : Inside(ColumnNextPlace(*game, c.toColumn));
        Drag(*game, Inside(ColumnTopPlace(*game, 1)), to);
        EXPECT_EQ(std::memcmp(&before, &game->GetPiles(), sizeof(before)), 0);
        // The snapshot that belongs to the attempted move must not outlive the refusal, so the
        // count returns to its value before the press.
        EXPECT_EQ(game->UndoCount(), undos);
        EXPECT_FALSE(game->IsDragging());
    }
}

TEST_F(KlondikeGameTest, FoundationMovesScoreByWhereTheCardCameFrom) {
    auto game = StartGame(KlondikeGame::kKlondikeId);
    LayOutSmallPosition(*game);
    game->SetColumn(4, {Card(kDiamond, 0)}, 0); // the Two of the waste Ace's suit
    // Column 4 was filled after the layout's own check, so the Two could not be picked up without
    // a second one.
    game->CheckGameOver();
    Drag(*game, Inside(game->WasteTopPosition()), Inside(game->FoundationPos(2)));
    EXPECT_EQ(game->GetPiles().foundations[2], Card(kDiamond, kAce));
    // Ten points for a card from the waste; the Two that follows from a column adds five, which
    // makes 15.
    EXPECT_EQ(game->Points(), 10);
    Drag(*game, Inside(ColumnTopPlace(*game, 4)), Inside(game->FoundationPos(2)));
    EXPECT_EQ(game->GetPiles().foundations[2], Card(kDiamond, 0));
    EXPECT_EQ(game->Points(), 15);
    EXPECT_EQ(game->GetPiles().columnCount[4], 0);
}

TEST_F(KlondikeGameTest, DoubleClickSendsACardHomeAsOneUndoStep) {
    auto game = StartGame(KlondikeGame::kKlondikeId);
    LayOutSmallPosition(*game);
    const int undos = game->UndoCount();
    const auto at = Inside(game->WasteTopPosition());
    game->OnLButtonDblClk(MK_LBUTTON, at.x, at.y);
    // A double click names no target; with four empty foundations the Ace lands on the first,
    // whereas the drag in the case above chose the third.
    EXPECT_EQ(game->GetPiles().foundations[0], Card(kDiamond, kAce));
    EXPECT_EQ(game->GetPiles().wasteCount, 0);
    EXPECT_EQ(game->Points(), 10);
    EXPECT_EQ(game->UndoCount(), undos + 1);
    game->Undo();
    EXPECT_EQ(game->GetPiles().wasteCount, 1) << "one undo takes the whole move back";
    // The undo returns to the 0 points of the snapshot, dropping the ten just earned, and then
    // charges five.
    EXPECT_EQ(game->Points(), -5);
}

TEST_F(KlondikeGameTest, PressOnAFaceDownTopTurnsItForFivePoints) {
    auto game = StartGame(KlondikeGame::kKlondikeId);
    LayOutSmallPosition(*game);
    // Takes the Five off the hidden Jack, so that a face-down card becomes the top of column 0.
    Drag(*game, Inside(ColumnTopPlace(*game, 0)), Inside(ColumnNextPlace(*game, 1)));
    ASSERT_EQ(game->GetPiles().faceDownCount[0], 1);
    Click(*game, Inside(ColumnTopPlace(*game, 0)));
    EXPECT_EQ(game->GetPiles().faceDownCount[0], 0);
    // The drag between columns scored nothing, so the five points come from the turn alone.
    EXPECT_EQ(game->Points(), 5);
    // An empty column never reacts.
    const int undos = game->UndoCount();
    Click(*game, Inside(game->CardPlace(5, 0)));
    EXPECT_EQ(game->UndoCount(), undos);
}

TEST_F(KlondikeGameTest, CancelledDragLosesAndDuplicatesNothing) {
    auto game = StartGame(KlondikeGame::kKlondikeId);
    const KlondikeGame::Piles before = game->GetPiles();
    const int undos = game->UndoCount();
    // Column 6 is dealt six face-down cards and one open card, so a press on its top picks up a
    // run of one.
    const auto from = Inside(ColumnTopPlace(*game, 6));
    game->OnLButtonDown(MK_LBUTTON, from.x, from.y);
    ASSERT_TRUE(game->IsDragging());
    // Moves the run well away from its column first, so that the cancel has to bring it back and
    // not merely let go of it.
    game->OnMouseMove(MK_LBUTTON, from.x - 100, from.y + 40);
    game->CancelDrag();
    EXPECT_FALSE(game->IsDragging());
    EXPECT_EQ(std::memcmp(&before, &game->GetPiles(), sizeof(before)), 0);
    EXPECT_EQ(game->UndoCount(), undos);
    // A second press without a release in between puts the first run back too.
    game->OnLButtonDown(MK_LBUTTON, from.x, from.y);
    // This press arrives while the first run is still held. If that run were not put back first,
    // its card would be missing from the piles or appear twice after the release.
    game->OnLButtonDown(MK_LBUTTON, from.x, from.y);
    // The point lies far from every target, so the second run is refused and slides back too.
    game->OnLButtonUp(0, 700, 60);
    EXPECT_EQ(std::memcmp(&before, &game->GetPiles(), sizeof(before)), 0);
    EXPECT_EQ(game->UndoCount(), undos);
    ExpectWholePack(*game);
}

TEST_F(KlondikeGameTest, PausedOrOverGamesIgnoreTheMouse) {
    auto game = StartGame(KlondikeGame::kKlondikeId);
    LayOutSmallPosition(*game);
    const KlondikeGame::Piles before = game->GetPiles();
    // HandleCommand acts on this global, and the same command both pauses and resumes; the second
    // call below therefore needs no new value.
    CommandId = kCommandPause;
    ASSERT_TRUE(game->HandleCommand());
    ASSERT_TRUE(game->IsPaused());
    Drag(*game, Inside(ColumnTopPlace(*game, 0)), Inside(ColumnNextPlace(*game, 1)));
    EXPECT_EQ(std::memcmp(&before, &game->GetPiles(), sizeof(before)), 0);
    ASSERT_TRUE(game->HandleCommand());
    ASSERT_FALSE(game->IsPaused());
    Drag(*game, Inside(ColumnTopPlace(*game, 0)), Inside(ColumnNextPlace(*game, 1)));
    // The very same drag now succeeds, which shows that the pause stopped the first one and not a
    // bad pair of points.
    EXPECT_NE(std::memcmp(&before, &game->GetPiles(), sizeof(before)), 0);
}

// ---- Undo --------------------------------------------------------------------------------------

TEST_F(KlondikeGameTest, UndoRestoresTheSnapshotByteForByte) {
    auto game = StartGame(KlondikeGame::kKlondikeId);
    LayOutSmallPosition(*game);
    // A value other than zero shows that the points come from the snapshot: 40 restored, less the
    // five for the undo, gives 35.
    game->SetPoints(40);
    Drag(*game, Inside(ColumnTopPlace(*game, 0)), Inside(ColumnNextPlace(*game, 1)));
    // The snapshot is written before the move, so these bytes describe the position that the undo
    // has to bring back.
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    // The frame, the piles with the start rank, the recycles used and the fan, then the rest.
    ASSERT_EQ(taken.size(), 960u + 1604u + 12u + 16u);
    game->Undo();
    EXPECT_EQ(game->Points(), 35);
    // The undo's charge is part of the saved state; without setting 40 again the two files would
    // differ although everything else was restored.
    game->SetPoints(40);
    game->SaveUndo();
    // Saving the restored position must produce the same file, so a field the undo forgot to
    // restore would show here if its value had changed.
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

TEST_F(KlondikeGameTest, UndoWithAnEmptyStackChangesNothing) {
    auto game = StartGame(KlondikeGame::kKlondikeId);
    const KlondikeGame::Piles before = game->GetPiles();
    game->Undo();
    EXPECT_EQ(std::memcmp(&before, &game->GetPiles(), sizeof(before)), 0);
    // With nothing to restore, the undo does not take its five points either.
    EXPECT_EQ(game->Points(), 0);
}

struct SnapshotDamage {
    const char* name;
    // The terms add up field by field: the waste count lies at 1376, the count of column 0 at 1376
    // + 4 + 1120 = 2500, and its face-down count 28 bytes later, past seven counts of four bytes.
    size_t offset; // into the file
    // Replaces a single byte. The counts are small and stored low byte first, so changing the low
    // byte changes the count to exactly this value.
    uint8_t value;
};

// Offsets of the class's fields: waste count, column 0's count, its face-down count.
const SnapshotDamage kSnapshotDamages[] = {
    {"waste count past its array", 960 + 32 + 104 + 280, 200},
    {"column count past its array", 960 + 32 + 104 + 280 + 4 + 1120, 21},
    {"more face-down cards than cards", 960 + 32 + 104 + 280 + 4 + 1120 + 28, 9},
};

TEST_F(KlondikeGameTest, DamagedSnapshotsAreRefusedAndLoadNothing) {
    for (const SnapshotDamage& c : kSnapshotDamages) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(KlondikeGame::kKlondikeId);
        game->SaveUndo();
        // Taken before the forgery, so that the assertion below can prove the forged file replaced
        // the one that the undo will open.
        const auto path = game->Undos().FileFor(game->UndoCount());
        std::vector<uint8_t> bytes = NewestSnapshotFile(*game);
        // Keep the file's guard intact by rewriting it through a fresh stack of the same game:
        // only the checks of the fields themselves can refuse it then.
        bytes.resize(bytes.size() - 16);
        // The trailing 16 bytes are cut off before this because Push adds its own for the altered
        // contents.
        bytes[c.offset] = c.value;
        UndoStack forger(game->Undos().Folder());
        // Fills the lower places of the new stack so that the forged snapshot gets the same number
        // as the real one; when the game holds one snapshot, the loop adds nothing.
        for (int i = 1; i < game->UndoCount(); ++i) {
            ASSERT_TRUE(forger.Push(game->GameId(), {0}));
        }
        ASSERT_TRUE(forger.Push(game->GameId(), bytes));
        ASSERT_EQ(forger.FileFor(forger.Count()), path);
        // Taken after the forgery and before the undo: a refused snapshot must leave piles, pack
        // and points untouched, with no part of it loaded before the bad field is met.
        const KlondikeGame::Piles before = game->GetPiles();
        const int deckLeft = game->GetDeck().Remaining();
        game->Undo();
        EXPECT_EQ(std::memcmp(&before, &game->GetPiles(), sizeof(before)), 0);
        EXPECT_EQ(game->GetDeck().Remaining(), deckLeft);
        // A refused snapshot costs nothing, unlike an undo that works.
        EXPECT_EQ(game->Points(), 0);
    }
}

TEST_F(KlondikeGameTest, UndoAfterANewDealReachesThePreviousDeal) {
    auto game = StartGame(KlondikeGame::kKlondikeId);
    LayOutSmallPosition(*game);
    Drag(*game, Inside(ColumnTopPlace(*game, 0)), Inside(ColumnNextPlace(*game, 1)));
    game->ClearHitLists();
    game->NewGame(true);
    // The one snapshot is from the drag: the new deal neither clears the stack nor adds a step of
    // its own.
    EXPECT_EQ(game->UndoCount(), 1);
    game->Undo();
    // The undo passes over the new deal to the position before the drag, where the Five still lies
    // on the hidden Jack.
    EXPECT_EQ(game->GetPiles().columns[0][1], Card(kHeart, 3));
}

// Legal moves chosen at random (stock presses, drags onto accepting targets), then as many undos:
// the deal comes back exactly and no card is ever lost or doubled on the way.
TEST_F(KlondikeGameTest, RandomLegalMovesThenAsManyUndosRestoreTheDeal) {
    for (int32_t id : {KlondikeGame::kKlondikeId, KlondikeGame::kThumbAndPouchId,
                       KlondikeGame::kWhiteheadId, KlondikeGame::kAcesUpId}) {
        // Each game gets its own fixed seed, and the trace prints it, so that a failing sequence
        // can be played again.
        const uint32_t seed = 4242u + static_cast<uint32_t>(id);
        SCOPED_TRACE(testing::Message() << "game " << id << " move seed " << seed);
        AutoGameOverOn = 0; // a blocked deal stays open, so that its moves can still be undone
        auto game = StartGame(id);
        const KlondikeGame::Piles dealt = game->GetPiles();
        const int deckLeft = game->GetDeck().Remaining();
        std::mt19937 random(seed);
        // Counts the moves that were made, not the attempts. With one snapshot demanded for each
        // step, the same number of undos must lead back to the deal.
        const int moves = PlayRandomMoves(
            *game, random,
            {.attempts = 200, .enoughMoves = 40, .stockOdds = 3, .oneSnapshotPerStep = true},
            [&] { ExpectWholePack(*game); });
        // Guards against an empty result: with hardly any moves made, the comparison with the deal
        // would prove nothing.
        ASSERT_GT(moves, 5);
        UndoMoves(*game, moves, [&] { ExpectWholePack(*game); });
        EXPECT_EQ(std::memcmp(&dealt, &game->GetPiles(), sizeof(dealt)), 0);
        EXPECT_EQ(game->GetDeck().Remaining(), deckLeft);
    }
}

// ---- The game-over search ----------------------------------------------------------------------

TEST_F(KlondikeGameTest, AllCardsHomeIsAWonGameWithTheBonus) {
    auto game = StartGame(KlondikeGame::kKlondikeId);
    // Clears the pack as well as the table, so the four Kings set below, with the cards implied
    // under them, make up the whole 52.
    game->ClearTable();
    for (int f = 0; f < 4; ++f) {
        game->MutablePiles().foundations[f] = Card(f, kKing);
    }
    game->SetPoints(100);
    EXPECT_TRUE(game->CheckGameOver());
    EXPECT_TRUE(game->IsWon());
    ExpectWholePack(*game);
    // (100 - 0) x 1.5 = 150, then x 1.5 for the win.
    EXPECT_EQ(game->ComputeScore(), 225);
}

// Two black Nines on a face-down card and alone; foundations end at Fives; nothing left to turn.
void LayOutBlockedPosition(CraftedKlondike& game) {
    game.ClearTable();
    for (int f = 0; f < 4; ++f) {
        // Rank 3 is a Five, so each foundation waits for the Six of its suit, and neither Nine nor
        // the hidden Ten can go home.
        game.MutablePiles().foundations[f] = Card(f, 3);
    }
    game.SetColumn(0, {Card(kHeart, 8), Card(kSpade, 7)}, 1);
    game.SetColumn(1, {Card(kClub, 7)}, 0);
    // Klondike allows three recycles by default, so this uses up the last one.
    game.SetRecyclesUsed(3);
}

struct SearchCase {
    const char* name;
    // Applied after the blocked position is laid out, so each case states just its difference from
    // it. Being a plain function pointer, it takes lambdas without captures.
    void (*alter)(CraftedKlondike&);
    bool over;
};

const SearchCase kSearches[] = {
    {"blocked", [](CraftedKlondike&) {}, true},
    {"a red Eight can uncover a card",
     [](CraftedKlondike& g) {
         // The Eight can go on either black Nine, which leaves the hidden Three to be turned. In
         // the next case the same Eight has no card under it, and moving it gains nothing.
         g.SetColumn(2, {Card(kClub, 1), Card(kHeart, 6)}, 1);
     },
     false},
    {"a red Eight that would only empty its column",
     [](CraftedKlondike& g) { g.SetColumn(2, {Card(kHeart, 6)}, 0); }, true},
    {"a column of face-down cards", [](CraftedKlondike& g) { g.SetColumn(3, {Card(kClub, 1)}, 1); },
     false},
    {"a King for an empty column from the waste",
     [](CraftedKlondike& g) {
         // The columns from 2 on are empty and take a King, so the waste top can be played.
         g.MutablePiles().waste[0] = Card(kHeart, kKing);
         g.MutablePiles().wasteCount = 1;
     },
     false},
    {"a Six for its foundation on a column",
     [](CraftedKlondike& g) { g.SetColumn(4, {Card(kClub, 4)}, 0); }, false},
    {"a recycle left", [](CraftedKlondike& g) { g.SetRecyclesUsed(1); }, true},
    {"a recycle left and a useful waste card the next pass turns up",
     [](CraftedKlondike& g) {
         g.SetRecyclesUsed(1);
         // Listed from the bottom up: Jack, Eight, Queen, Four. After a recycle the pack runs
         // Four, Queen, Eight, Jack, so the first turn of three leaves the Eight on top, ready for
         // a black Nine.
         const Card waste[] = {Card(kClub, 9), Card(kHeart, 6), Card(kDiamond, 10),
                               Card(kHeart, 2)};
         std::copy(std::begin(waste), std::end(waste), g.MutablePiles().waste);
         g.MutablePiles().wasteCount = 4;
     },
     false},
    // The recycle deals the old top card first, so three at a time the red Eight stays buried;
    // a second recycle turns the pile over again and brings it up.
    {"the last recycle left and a useful waste card the next pass never turns up",
     [](CraftedKlondike& g) {
         g.SetRecyclesUsed(2);
         // From the bottom up: Jack, Queen, Eight, Four. The recycle gives Four, Eight, Queen,
         // Jack; the turn of three shows the Queen and the last turn the Jack, and neither can be
         // played.
         const Card waste[] = {Card(kClub, 9), Card(kDiamond, 10), Card(kHeart, 6),
                               Card(kHeart, 2)};
         std::copy(std::begin(waste), std::end(waste), g.MutablePiles().waste);
         g.MutablePiles().wasteCount = 4;
     },
     true},
    {"two recycles left and a useful waste card only the second one turns up",
     [](CraftedKlondike& g) {
         // Two recycles remain. The first pass shows the Queen and the Jack as above; the second
         // recycle reverses the order again to Jack, Queen, Eight, Four, and its first turn shows
         // the Eight.
         g.SetRecyclesUsed(1);
         const Card waste[] = {Card(kClub, 9), Card(kDiamond, 10), Card(kHeart, 6),
                               Card(kHeart, 2)};
         std::copy(std::begin(waste), std::end(waste), g.MutablePiles().waste);
         g.MutablePiles().wasteCount = 4;
     },
     false},
    {"the same waste without a recycle",
     [](CraftedKlondike& g) {
         // The limit stays used up, so just the Four on top can be reached, and it fits neither a
         // foundation nor a column; the Eight below it does not count.
         const Card waste[] = {Card(kClub, 9), Card(kDiamond, 10), Card(kHeart, 6),
                               Card(kHeart, 2)};
         std::copy(std::begin(waste), std::end(waste), g.MutablePiles().waste);
         g.MutablePiles().wasteCount = 4;
     },
     true},
};

TEST_F(KlondikeGameTest, GameOverSearchOnCraftedPositions) {
    for (const SearchCase& c : kSearches) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(KlondikeGame::kKlondikeId);
        LayOutBlockedPosition(*game);
        c.alter(*game);
        EXPECT_EQ(game->CheckGameOver(), c.over);
        EXPECT_FALSE(game->IsWon());
        // An ended game offers no run to pick up, while an open one must offer at least one.
        EXPECT_EQ(game->DragSourceCount() == 0, c.over);
    }
}

// The same blocked position in each game, with columns added: a top card moved alone uncovers a
// Six that goes home where the game's column rule lets it move, and Thumb and Pouch lets a column
// empty because any card may fill it.
struct GameSearchCase {
    const char* name;
    int32_t id;
    // Both added columns are laid wholly face up, bottom card first; an empty list leaves the
    // column empty.
    std::vector<Card> column2;
    std::vector<Card> column3;
    bool over;
};

// In the longer columns the Six of diamonds lies under the Eight of spades. Once the Eight can
// move, the Six goes home on the Five of diamonds. The black Nines already in columns 0 and 1 take
// the Eight as well where a game's colour or suit rule allows it.
const GameSearchCase kGameSearches[] = {
    {"Aces Up: a black Eight onto a red Nine uncovers a Six",
     KlondikeGame::kAcesUpId,
     {Card(kDiamond, 4), Card(kSpade, 6)},
     {Card(kHeart, 7)},
     false},
    {"Aces Up: a black Eight does not go on a black Nine",
     KlondikeGame::kAcesUpId,
     {Card(kDiamond, 4), Card(kSpade, 6)},
     {Card(kClub, 7)},
     true},
    {"Whitehead: a black Eight onto a black Nine uncovers a Six",
     KlondikeGame::kWhiteheadId,
     {Card(kDiamond, 4), Card(kSpade, 6)},
     {Card(kClub, 7)},
     false},
    {"Klondike: without partial moves the black Eight still moves alone and uncovers the Six",
     KlondikeGame::kKlondikeId,
     {Card(kDiamond, 4), Card(kSpade, 6)},
     {Card(kHeart, 7)},
     false},
    {"Thumb and Pouch: an Eight may leave its column empty for any card",
     KlondikeGame::kThumbAndPouchId,
     {Card(kSpade, 6)},
     {},
     false},
    {"Klondike: the same Eight does not go on a black Nine",
     KlondikeGame::kKlondikeId,
     {Card(kSpade, 6)},
     {},
     true},
};

// The red Eight lies where only the pass after the second recycle turns it up: the deal stays
// open through both passes, and the Eight then goes on the black Nine.
TEST_F(KlondikeGameTest, ACardThatOnlyALaterPassTurnsUpKeepsTheDealOpenUntilPlayed) {
    auto game = StartGame(KlondikeGame::kKlondikeId);
    LayOutBlockedPosition(*game);
    game->SetRecyclesUsed(1);
    const Card eight(kHeart, 6);
    const Card waste[] = {Card(kClub, 9), Card(kDiamond, 10), eight, Card(kHeart, 2)};
    std::copy(std::begin(waste), std::end(waste), game->MutablePiles().waste);
    game->MutablePiles().wasteCount = 4;
    ASSERT_FALSE(game->CheckGameOver());
    // Gives an empty card while the waste is empty, as it is right after each recycle, so the loop
    // below can compare without a check of its own.
    auto wasteTop = [&game] {
        const auto& p = game->GetPiles();
        return p.wasteCount > 0 ? p.waste[p.wasteCount - 1] : Card();
    };
    int presses = 0;
    while (wasteTop() != eight) {
        ASSERT_FALSE(game->IsOver()) << "after " << presses << " presses";
        // Five presses are enough: recycle, turn three, turn one, recycle, turn three. The bound
        // ends the loop if the Eight never comes up.
        ASSERT_LT(presses, 10);
        PressStock(*game);
        ++presses;
    }
    // One recycle was counted before the loop and two were needed, so the Eight appears on the
    // last pass that the limit allows.
    EXPECT_EQ(game->RecyclesUsed(), 3);
    Drag(*game, Inside(game->WasteTopPosition()),
         Inside(game->CardPlace(0, game->GetPiles().columnCount[0])));
    // Index 2 is the place above the hidden Ten and the Nine of spades.
    EXPECT_EQ(game->GetPiles().columns[0][2], eight);
}

TEST_F(KlondikeGameTest, GameOverSearchOfEachGame) {
    for (const GameSearchCase& c : kGameSearches) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(c.id);
        LayOutBlockedPosition(*game);
        game->SetColumn(2, c.column2, 0);
        game->SetColumn(3, c.column3, 0);
        EXPECT_EQ(game->CheckGameOver(), c.over);
    }
}

// Without partial moves the Queen of clubs may still leave the King of hearts alone, onto the
// King of diamonds, and the King of hearts then goes home on the hearts built up to the Queen.
struct UncoverCase {
    const char* name;
    // The target offered to the Queen of clubs: the King of diamonds takes her, the Five of spades
    // does not.
    std::vector<Card> column3;
    bool over;
};

const UncoverCase kUncovers[] = {
    {"the Queen moves onto the King of diamonds", {Card(kDiamond, kKing)}, false},
    {"the Queen has nowhere to go", {Card(kSpade, 3)}, true},
};

TEST_F(KlondikeGameTest, ATopCardMovedAloneUncoversACardThatGoesHome) {
    for (const UncoverCase& c : kUncovers) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(KlondikeGame::kKlondikeId);
        // With partial moves on, every run could be picked up and the case would no longer show
        // that the top card may also move by itself.
        ASSERT_FALSE(game->GetMovePartial());
        game->ClearTable();
        for (int f = 0; f < 4; ++f) {
            game->MutablePiles().foundations[f] = Card(f, 3);
        }
        // Replaces the Five set by the loop, so that the King of hearts is the next card wanted
        // there.
        game->MutablePiles().foundations[kHeart] = Card(kHeart, kQueen);
        game->SetColumn(0, {Card(kHeart, kKing), Card(kClub, kQueen)}, 0);
        game->SetColumn(3, c.column3, 0);
        game->SetRecyclesUsed(3);
        ASSERT_EQ(game->CheckGameOver(), c.over);
        if (c.over) {
            continue;
        }
        // Plays out the two moves the search relied on, in the order they need: the King can go
        // home just after the Queen has left him.
        Drag(*game, Inside(game->CardPlace(0, 1)), Inside(game->CardPlace(3, 1)));
        Drag(*game, Inside(game->CardPlace(0, 0)), Inside(game->FoundationPos(kHeart)));
        EXPECT_EQ(game->GetPiles().foundations[kHeart], Card(kHeart, kKing));
    }
}

TEST_F(KlondikeGameTest, WithoutAutoGameOverABlockedGameStaysOpenUntilEnded) {
    auto game = StartGame(KlondikeGame::kKlondikeId);
    LayOutBlockedPosition(*game);
    AutoGameOverOn = 0;
    // No move is left, yet the answer is no: with the setting off, a blocked deal is not ended
    // automatically.
    EXPECT_FALSE(game->CheckGameOver());
    CommandId = kCommandEndGame;
    ASSERT_TRUE(game->HandleCommand());
    EXPECT_TRUE(game->IsOver());
    EXPECT_TRUE(game->EndedByUser());
    EXPECT_NE(game->FinalScore(), GameBase::kNoFinalScore);
}

// ---- Rules -------------------------------------------------------------------------------------

struct FitCase {
    int32_t id;
    Card card;
    // An empty card stands for an empty pile.
    Card below;
    // Chooses between the rule for building up on a foundation and the rule for building down on a
    // column.
    bool toFoundation;
    bool fits;
};

// Ranks run in a circle: a King (11) goes on an Ace (12) in a column, and a Two (0) follows the
// Ace on a foundation. A card of the start rank never goes on a column card, so the Ace is refused
// on a Two.
const FitCase kFits[] = {
    {KlondikeGame::kKlondikeId, Card(kHeart, 7), Card(kSpade, 8), false, true},
    {KlondikeGame::kKlondikeId, Card(kClub, 7), Card(kSpade, 8), false, false},
    {KlondikeGame::kKlondikeId, Card(kHeart, kKing), Card(kSpade, kAce), false, true}, // ranks wrap
    {KlondikeGame::kKlondikeId, Card(kHeart, kAce), Card(kSpade, 0), false, false},    // start rank
    {KlondikeGame::kKlondikeId, Card(kHeart, kAce), Card(), true, true},
    {KlondikeGame::kKlondikeId, Card(kHeart, 0), Card(kHeart, kAce), true, true},
    {KlondikeGame::kKlondikeId, Card(kHeart, 0), Card(kDiamond, kAce), true, false},
    {KlondikeGame::kThumbAndPouchId, Card(kClub, 7), Card(kSpade, 8), false, true},
    {KlondikeGame::kThumbAndPouchId, Card(kSpade, 7), Card(kSpade, 8), false, false},
    {KlondikeGame::kWhiteheadId, Card(kClub, 5), Card(kSpade, 6), false, true},
    {KlondikeGame::kWhiteheadId, Card(kHeart, 5), Card(kSpade, 6), false, false},
    {KlondikeGame::kAcesUpId, Card(kHeart, 5), Card(kSpade, 6), false, true},
};

TEST_F(KlondikeGameTest, CardRulesOfEachGame) {
    for (const FitCase& c : kFits) {
        SCOPED_TRACE(testing::Message()
                     << "game " << c.id << " card " << c.card.GetSuit() << "/" << c.card.GetRank()
                     << " on " << c.below.GetSuit() << "/" << c.below.GetRank());
        // Nothing is dealt, since the rule depends on the two cards, the game's id and a start
        // rank that is the Ace here.
        CraftedKlondike game(nullptr, c.id);
        EXPECT_EQ(game.FitsOn(c.card, c.below, c.toFoundation), c.fits);
    }
}

TEST_F(KlondikeGameTest, WhiteheadSameColourCardsOfTwoSuitsDoNotMoveTogether) {
    auto game = StartGame(KlondikeGame::kWhiteheadId);
    game->ClearTable();
    // An Eight of spades with a Seven of clubs: Whitehead lets this be built, one black on
    // another, but the suits differ, so just the Seven can be lifted.
    game->SetColumn(0, {Card(kSpade, 6), Card(kClub, 5)}, 0);
    game->SetColumn(1, {Card(kSpade, 6), Card(kSpade, 5)}, 0);
    game->SetColumn(2, {Card(kHeart, 0)}, 1); // keeps the game open
    game->CheckGameOver();
    std::vector<int> runLengths;
    for (size_t s = 0; s < game->DragSourceCount(); ++s) {
        runLengths.push_back(game->DragSourceByIndex(s)->count);
    }
    // The sources come column by column, the top card before longer runs: one card from column 0,
    // then one card and the pair of spades from column 1.
    EXPECT_EQ(runLengths, (std::vector<int>{1, 1, 2}));
}

// The runs each game offers from one column over a face-down card: Klondike without MovePartial
// the top card and the whole face-up run, with it every run; Thumb and Pouch every run; Aces Up
// only runs of alternating colours and Whitehead only runs of one suit, each a value apart.
struct RunCase {
    const char* name;
    int32_t id;
    uint32_t movePartial; // the stored option; only Klondike reads it
    std::vector<Card> faceUp;
    // The expected run lengths in the order the game lists them, shortest first.
    std::vector<int> counts;
};

// Nine, Eight, Seven, Six with red and black in turn, as a Klondike column is built.
const std::vector<Card> kAlternating = {Card(kHeart, 7), Card(kSpade, 6), Card(kHeart, 5),
                                        Card(kSpade, 4)};
// The same ranks with three spades on top of a red Nine, so the run of one suit ends at the Eight.
const std::vector<Card> kOneSuitOnTop = {Card(kHeart, 7), Card(kSpade, 6), Card(kSpade, 5),
                                         Card(kSpade, 4)};

// In the one-suit column Whitehead stops after three cards, at the heart, and Aces Up after one,
// as Six and Seven share a colour. Klondike with MovePartial and Thumb and Pouch offer all four
// lengths, since they do not compare the cards inside a run.
const RunCase kRuns[] = {
    {"Klondike, top card or whole run", KlondikeGame::kKlondikeId, 0, kAlternating, {1, 4}},
    {"Klondike with MovePartial", KlondikeGame::kKlondikeId, 1, kOneSuitOnTop, {1, 2, 3, 4}},
    {"Thumb and Pouch", KlondikeGame::kThumbAndPouchId, 0, kOneSuitOnTop, {1, 2, 3, 4}},
    {"Aces Up, alternating colours", KlondikeGame::kAcesUpId, 0, kAlternating, {1, 2, 3, 4}},
    {"Aces Up, one colour", KlondikeGame::kAcesUpId, 0, kOneSuitOnTop, {1}},
    {"Whitehead, one suit", KlondikeGame::kWhiteheadId, 0, kOneSuitOnTop, {1, 2, 3}},
    {"Whitehead, alternating colours", KlondikeGame::kWhiteheadId, 0, kAlternating, {1}},
};

TEST_F(KlondikeGameTest, DragSourcesOfEachGame) {
    const RegistryKey key = RegistryKey::Create("SOFTWARE\\Varnel Software\\Solitaire\\Klondike");
    for (const RunCase& c : kRuns) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(key.WriteDword("MovePartial", c.movePartial));
        auto game = StartGame(c.id);
        game->ClearTable();
        std::vector<Card> column = {Card(kClub, 0)};
        column.insert(column.end(), c.faceUp.begin(), c.faceUp.end());
        game->SetColumn(0, column, 1);
        // A face-down card still to be turned counts as a move. Without it the game could be found
        // over, and its list of runs would then be empty.
        game->SetColumn(6, {Card(kHeart, 0)}, 1); // keeps the game open
        game->CheckGameOver();
        std::vector<int> counts;
        for (size_t s = 0; s < game->DragSourceCount(); ++s) {
            const DragSource* run = game->DragSourceByIndex(s);
            // Finds the lowest card of the run from its length: in this column of five, a run of
            // four starts at index 1, just above the face-down card.
            const int first = static_cast<int>(column.size()) - run->count;
            const Point place = game->CardPlace(0, first);
            EXPECT_EQ(run->x, place.x);
            EXPECT_EQ(run->y, place.y);
            EXPECT_EQ(run->cards[0], column[static_cast<size_t>(first)]);
            counts.push_back(run->count);
        }
        EXPECT_EQ(counts, c.counts);
    }
}

// ---- Options -----------------------------------------------------------------------------------

struct OptionCase {
    const char* name;
    // The raw 32-bit value as the registry holds it; negative settings appear as large unsigned
    // numbers.
    uint32_t stored;
    int (*read)(const KlondikeGame&);
    int expected;
};

// StartCard 0xFFFFFFFF reads as -1, which is in range; 0xFFFFFFFE reads as -2 and 13 lies past the
// last rank, so both fall back to 12, the Ace. Recycles is valid up to 99999, so 100000 and the
// negative 0x80000000 give the default 3. For MovePartial a number other than zero, such as 5,
// counts as on.
const OptionCase kOptions[] = {
    {"CardsDealt", 1, [](const KlondikeGame& g) { return g.GetCardsDealt(); }, 1},
    {"CardsDealt", 7, [](const KlondikeGame& g) { return g.GetCardsDealt(); }, 3},
    {"CardsDealt", 0, [](const KlondikeGame& g) { return g.GetCardsDealt(); }, 3},
    {"StartCard", 0xFFFFFFFFu, [](const KlondikeGame& g) { return g.GetStartCard(); }, -1},
    {"StartCard", 13, [](const KlondikeGame& g) { return g.GetStartCard(); }, 12},
    {"StartCard", 0xFFFFFFFEu, [](const KlondikeGame& g) { return g.GetStartCard(); }, 12},
    {"Recycles", 99999, [](const KlondikeGame& g) { return g.GetRecycles(); }, 99999},
    {"Recycles", 100000, [](const KlondikeGame& g) { return g.GetRecycles(); }, 3},
    {"Recycles", 0x80000000u, [](const KlondikeGame& g) { return g.GetRecycles(); }, 3},
    {"MovePartial", 5, [](const KlondikeGame& g) { return g.GetMovePartial() ? 1 : 0; }, 1},
};

TEST_F(KlondikeGameTest, StoredOptionsOutsideTheirRangeActAsTheirDefaults) {
    const RegistryKey key = RegistryKey::Create("SOFTWARE\\Varnel Software\\Solitaire\\Klondike");
    for (const OptionCase& c : kOptions) {
        SCOPED_TRACE(testing::Message() << c.name << " = " << c.stored);
        ASSERT_TRUE(key.WriteDword(c.name, c.stored));
        CraftedKlondike game(nullptr, KlondikeGame::kKlondikeId);
        EXPECT_EQ(c.read(game), c.expected);
    }
}

TEST_F(KlondikeGameTest, MissingOptionsAreWrittenBackWithTheirDefaults) {
    CraftedKlondike game(nullptr, KlondikeGame::kKlondikeId);
    // Reading the option is part of the case: it finds no stored value, answers with the default,
    // and the default is then expected in the registry.
    EXPECT_EQ(game.GetCardsDealt(), 3);
    const RegistryKey key =
        RegistryKey::OpenForReading("SOFTWARE\\Varnel Software\\Solitaire\\Klondike");
    const auto stored = key.Read("CardsDealt");
    ASSERT_TRUE(stored.has_value());
    // A registry DWORD lies low byte first, so 3 is stored as 3, 0, 0, 0.
    EXPECT_EQ(stored->data, (std::vector<uint8_t>{3, 0, 0, 0}));
    // The games of the class that play with fixed values never touch the store.
    CraftedKlondike whitehead(nullptr, KlondikeGame::kWhiteheadId);
    EXPECT_EQ(whitehead.GetRecycles(), 2);
}

TEST_F(KlondikeGameTest, StartCardFromThePackAndFilledInFoundations) {
    const RegistryKey key = RegistryKey::Create("SOFTWARE\\Varnel Software\\Solitaire\\Klondike");
    // The value -1 lets a card from the pack decide the start rank instead of a fixed one.
    key.WriteDword("StartCard", 0xFFFFFFFFu);
    auto game = StartGame(KlondikeGame::kKlondikeId);
    const Card first = game->GetPiles().foundations[0];
    ASSERT_NE(first, Card());
    EXPECT_EQ(game->StartRank(), first.GetRank());
    // 52 cards less the 28 in the columns and the one laid on the first foundation.
    EXPECT_EQ(game->GetDeck().Remaining(), 23);
    ExpectWholePack(*game);

    key.WriteDword("FilledIn", 1);
    auto filled = StartGame(KlondikeGame::kKlondikeId);
    const int start = filled->StartRank();
    for (int f = 0; f < 4; ++f) {
        // StartCard is still -1 here: one rank is chosen, and the foundations receive that rank in
        // all four suits.
        EXPECT_EQ(filled->GetPiles().foundations[f], Card(f, start));
    }
    // The four cards placed in advance are taken out of the pack, so 48 are left to deal from; the
    // tally still finds 52 through the foundations.
    EXPECT_EQ(filled->GetDeck().Total(), 48);
    ExpectWholePack(*filled);
}

} // namespace

namespace {

// ---- Sound effects -----------------------------------------------------------------------------

// The games on a graphics manager (without artwork, in the test's folder), whose effect calls
// the log records.
class KlondikeSoundTest : public WithEffectLog<KlondikeGameTest> {
protected:
    std::unique_ptr<CraftedKlondike> StartGameOnScreen(int32_t id) {
        return DealOnScreen<CraftedKlondike>(id);
    }
};

TEST_F(KlondikeSoundTest, EveryDealtCardSounds) {
    struct DealSoundCase {
        int32_t id;
        const char* effect;
        // One sound for each card: 1 + 2 + .. + 7 = 28, and 7 x 3 = 21 for Aces Up.
        size_t cards;
    };
    const DealSoundCase cases[] = {
        {KlondikeGame::kKlondikeId, "deal.wav", 28},
        {KlondikeGame::kThumbAndPouchId, "deal.wav", 28},
        {KlondikeGame::kWhiteheadId, "deal.wav", 28},
        {KlondikeGame::kAcesUpId, "flip.wav", 21},
    };
    for (const DealSoundCase& c : cases) {
        SCOPED_TRACE(c.id);
        auto game = StartGameOnScreen(c.id);
        EXPECT_EQ(Played(), Effects(c.cards, c.effect));
    }
}

TEST_F(KlondikeSoundTest, StockPressesSoundTurnRecycleAndRowDeal) {
    auto klondike = StartGameOnScreen(KlondikeGame::kKlondikeId);
    // Reading the log also empties it, so this drops the sounds of the deal and the next reading
    // holds just those of the press.
    Played();
    PressStock(*klondike);
    EXPECT_EQ(Played(), Effects{"flip.wav"});
    // The cards of the first turn still lie on the waste, so the next press recycles them instead
    // of turning.
    klondike->EmptyPack();
    PressStock(*klondike);
    EXPECT_EQ(klondike->RecyclesUsed(), 1);
    EXPECT_EQ(Played(), Effects{"shuffle.wav"});

    auto acesUp = StartGameOnScreen(KlondikeGame::kAcesUpId);
    Played();
    PressStock(*acesUp);
    EXPECT_EQ(Played(), Effects{"deal.wav"}) << "one sound for the whole row";
}

TEST_F(KlondikeSoundTest, MovesSoundWhereTheyLandAndUndoSoundsOnlyWithASnapshot) {
    auto game = StartGameOnScreen(KlondikeGame::kKlondikeId);
    LayOutSmallPosition(*game);
    Played();
    // A refused run slides back; only one moved 10 pixels or more sounds.
    const Point held = Inside(ColumnTopPlace(*game, 2));
    // One case on each side of the limit: nine pixels slide back silently, ten are heard.
    for (const int moved : {9, 10}) {
        SCOPED_TRACE(moved);
        Drag(*game, held, {held.x + moved, held.y});
        EXPECT_FALSE(game->IsDragging());
        EXPECT_EQ(Played(), moved >= 10 ? Effects{"invalid.wav"} : Effects());
    }
    // The refused drags above left no snapshot, so the drag that follows supplies the single step
    // that the first undo uses up.
    ASSERT_EQ(game->UndoCount(), 0);
    Drag(*game, Inside(ColumnTopPlace(*game, 0)), Inside(ColumnNextPlace(*game, 1)));
    EXPECT_EQ(Played(), Effects{"tableau.wav"});
    game->Undo();
    EXPECT_EQ(game->GetPiles().columnCount[1], 1);
    EXPECT_EQ(Played(), Effects{"undo.wav"});
    game->Undo();
    EXPECT_EQ(Played(), Effects()) << "no snapshot left: not even a sound";

    Drag(*game, Inside(game->WasteTopPosition()), Inside(game->FoundationPos(2)));
    EXPECT_EQ(Played(), Effects{"foundation.wav"});
    // The undo put the Five back on the hidden Jack, so it has to be moved again before that card
    // can be turned.
    Drag(*game, Inside(ColumnTopPlace(*game, 0)), Inside(ColumnNextPlace(*game, 1)));
    EXPECT_EQ(Played(), Effects{"tableau.wav"});
    Click(*game, Inside(ColumnTopPlace(*game, 0))); // turns the face-down card, silently
    EXPECT_EQ(game->GetPiles().faceDownCount[0], 0);
    EXPECT_EQ(Played(), Effects());
}

} // namespace

// ---- One player action, one undo step; a deal's own values travel with its snapshots ----------

namespace {

class KlondikeUndoStepsTest : public KlondikeGameTest {
protected:
    void SetOption(const char* name, uint32_t value) {
        RegistryKey::Create("SOFTWARE\\Varnel Software\\Solitaire\\Klondike")
            .WriteDword(name, value);
    }
};

} // namespace

TEST_F(KlondikeUndoStepsTest, APressAndReleaseThatMovesNothingLeavesNoStep) {
    auto game = StartGame(KlondikeGame::kKlondikeId);
    LayOutSmallPosition(*game);
    const int undos = game->UndoCount();
    // The red Five fits the black Six it lies on: put back where it lay, it still made no move.
    game->SetColumn(1, {Card(kSpade, 4), Card(kHeart, 3)}, 0);
    // Column 1 was changed by hand, so the Five on it can be picked up just after this call.
    game->CheckGameOver();
    Click(*game, Inside(ColumnTopPlace(*game, 1)));
    // A release on the column the run came from must count as no move, even though the card rule
    // would accept the Five on the Six.
    EXPECT_EQ(game->UndoCount(), undos);
    EXPECT_EQ(game->GetPiles().columnCount[1], 2);
    // The waste card released on the table is refused and slides back: no step either.
    const Point waste = Inside(game->WasteTopPosition());
    game->OnLButtonDown(MK_LBUTTON, waste.x, waste.y);
    // Here the release point, not the rule for the same column, decides: no pile lies under it, so
    // the card returns to the waste.
    game->OnLButtonUp(0, 700, 500);
    EXPECT_EQ(game->UndoCount(), undos);
    EXPECT_EQ(game->GetPiles().wasteCount, 1);
}

TEST_F(KlondikeUndoStepsTest, TheClickSequenceOfADoubleClickLeavesOneStep) {
    auto game = StartGame(KlondikeGame::kKlondikeId);
    LayOutSmallPosition(*game);
    const int undos = game->UndoCount();
    const Point at = Inside(game->WasteTopPosition());
    // Windows reports a double click as press, release, double click, release. The first pair
    // picks the card up and puts it back, and must leave no step besides the one for the move
    // home.
    game->OnLButtonDown(MK_LBUTTON, at.x, at.y);
    game->OnLButtonUp(0, at.x, at.y);
    game->OnLButtonDblClk(MK_LBUTTON, at.x, at.y);
    game->OnLButtonUp(0, at.x, at.y);
    EXPECT_EQ(game->GetPiles().foundations[0], Card(kDiamond, kAce));
    EXPECT_EQ(game->UndoCount(), undos + 1);
}

TEST_F(KlondikeUndoStepsTest, UndoRightAfterANewDealRestoresTheOldDealWhole) {
    SetOption("FilledIn", 1);
    SetOption("StartCard", 5); // Sevens start the foundations
    auto game = StartGame(KlondikeGame::kKlondikeId);
    PressStock(*game);
    ASSERT_EQ(game->StartRank(), 5);
    // Taken after the stock press, which moves cards from pack to waste and leaves the columns
    // alone; that is why just the columns are compared at the end.
    const KlondikeGame::Piles before = game->GetPiles();
    const int turned = game->GetPiles().wasteCount;

    SetOption("StartCard", 12); // the next deal starts with Aces
    game->NewGame(true);
    ASSERT_EQ(game->StartRank(), 12);
    // The sole snapshot dates from before the stock press, so it restores the old deal with an
    // empty waste. The start rank must come from that snapshot, because the stored option now
    // names the Ace.
    game->Undo();
    EXPECT_EQ(game->StartRank(), 5) << "the old deal is played under its own start rank";
    EXPECT_EQ(game->GetPiles().wasteCount, 0) << "back to before the stock press";
    EXPECT_EQ(game->GetPiles().foundations[0], Card(0, 5));
    // Four cards on the foundations and 28 in the columns leave 20, the full pack from before the
    // press.
    EXPECT_EQ(game->GetDeck().Remaining(), 52 - 4 - 28);
    // Makes sure the press did turn cards, as an empty waste after the undo would otherwise prove
    // nothing.
    EXPECT_GT(turned, 0);
    EXPECT_EQ(std::memcmp(before.columns, game->GetPiles().columns, sizeof(before.columns)), 0);
}

TEST_F(KlondikeUndoStepsTest, AScoredLossStaysOverWhenAutoGameOverIsSwitchedOff) {
    auto game = StartGame(KlondikeGame::kKlondikeId);
    LayOutBlockedPosition(*game);
    ASSERT_TRUE(game->CheckGameOver());
    const int finalScore = game->GetScore(); // runs the end of the game, recording the score
    ASSERT_NE(game->FinalScore(), GameBase::kNoFinalScore);
    AutoGameOverOn = 0;
    game->OnLButtonDown(MK_LBUTTON, 300, 300);
    // The search alone would report an open game now that the setting is off; the recorded final
    // score has to take precedence.
    EXPECT_TRUE(game->CheckGameOver()) << "a scored game never reopens";
    EXPECT_TRUE(game->IsOver());
    EXPECT_EQ(game->GetScore(), finalScore);
}

TEST_F(KlondikeUndoStepsTest, ScoreFactorsAreAppliedWithoutRoundingLoss) {
    SetOption("TableauStart", 1); // x 1.25
    SetOption("CardsDealt", 3);   // x 1.2
    SetOption("FilledIn", 1);     // x 0.9: 1.35 in all
    auto game = StartGame(KlondikeGame::kKlondikeId);
    // 1.25 x 1.2 x 0.9 = 1.35. The comparison allows for tiny floating-point differences, which
    // are the very thing the scores below must not be affected by.
    ASSERT_DOUBLE_EQ(game->DifficultyFactor(), 1.35);
    game->SetPoints(20);
    // 20 x 1.35 is 27, but the product in binary may come out slightly below it, and cutting off
    // the fraction would give 26.
    EXPECT_EQ(game->ComputeScore(), 27);
    game->SetPoints(-20);
    // The negative score must mirror the positive one, so -20 gives -27 and not -26.
    EXPECT_EQ(game->ComputeScore(), -27);
}

// The running score is computed ten times a second from options read on every use: a setting
// stored while the game runs counts from the next score on.
TEST_F(KlondikeUndoStepsTest, TheRunningScoreFollowsAnOptionStoredDuringTheGame) {
    SetOption("TableauStart", 0);
    SetOption("CardsDealt", 1); // x 1.0
    SetOption("FilledIn", 0);
    // With these four options the factor is 1.0, so 20 points score 20.
    SetOption("MovePartial", 0);
    auto game = StartGame(KlondikeGame::kKlondikeId);
    game->SetPoints(20);
    const int before = game->ComputeScore();
    SetOption("TableauStart", 1); // x 1.25
    // Whole-number arithmetic is exact here: 20 x 5 / 4 = 25, the same as 20 x 1.25.
    EXPECT_EQ(game->ComputeScore(), before * 5 / 4);
    SetOption("TableauStart", 0);
    // Setting the option back restores the first score, so the factor is worked out afresh each
    // time and is not multiplied onto the last one.
    EXPECT_EQ(game->ComputeScore(), before);
}
