/*
 * Checks the three games played by one class, SpiderGame: their deals, which card goes on which,
 * suits going home, stock rows, undo and the search for a dead position. Options go into the
 * registry before StartGame, because a deal takes its rules from there. Tests that need a certain
 * position overwrite the piles of a dealt game, then call CheckGameOver before any click or drag
 * is sent. Ranks are numbered from 0 for the Two to 11 for the King, with the Ace at 12, so a
 * literal 5 is a Seven.
 */
#include "games/building/SpiderGame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>

#include "platform/registry/RegistryKey.h"
#include "tests/games/CraftedPiles.h"
#include "tests/games/PilePlaces.h"
#include "tests/support/CardNames.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PileLayout.h"
#include "toolkit/InputSteps.h"

namespace {

constexpr const char* kKey = "SOFTWARE\\Varnel Software\\Solitaire\\Spider";

using Game = SpiderGame;

// Adds nothing but the constructors. ClearTable, SetColumn and the Mutable calls are inherited,
// and they change piles without the checks a player's move goes through, so a test can lay out
// positions that no deal would give.
class CraftedGame : public CraftedColumns<SpiderGame> {
public:
    using CraftedColumns::CraftedColumns;
};

// The run of one suit from `top` down to `bottom` (ranks counted downwards), bottom card first.
std::vector<Card> SuitRun(int suit, int bottom, int length) {
    std::vector<Card> cards;
    for (int k = 0; k < length; ++k) {
        // Adding 13 keeps the remainder from going negative where the run steps below the Two. A
        // full suit from the King ends with 11 - 12 + 13 = 12, the Ace.
        cards.push_back(Card(suit, (bottom - k + 13) % 13));
    }
    return cards;
}

class SpiderGameTest : public GameFixture {
protected:
    std::unique_ptr<CraftedGame> StartGame(int32_t id) { return Deal<CraftedGame>(id); }
    // Writes to Spider's own key and has to run before StartGame to affect that deal. A failed
    // ASSERT leaves only this helper, so the test itself would go on.
    static void WriteOption(const char* name, uint32_t value) {
        ASSERT_TRUE(RegistryKey::Create(kKey).WriteDword(name, value));
    }
};

// Counts the pack and the columns but not the foundations. The sum is therefore constant under
// stock deals and moves between columns, and drops by 13 when a suit goes home.
int CardsOnTable(const Game& game) {
    int n = game.GetDeck().Remaining();
    for (int c = 0; c < Game::kMaxColumns; ++c) {
        n += game.GetPiles().columnCount[c];
    }
    return n;
}

// ---- Deals -------------------------------------------------------------------------------------

struct DealCase {
    // Entries of the two arrays past `columns` are zero and are not read by the test.
    int32_t id;
    const char* name;
    int columns;
    int cards[10];
    int faceDown[10];
    int packLeft;
};

// Each layout accounts for whole packs: Spider has 4 * 6 + 6 * 5 = 54 cards in columns and 50
// left, 104 in all, while Spiderette has 28 + 24 and Will o' the Wisp 21 + 31, both 52. The last
// card of every column is dealt face up, so the face-down count is one less than the card count.
const DealCase kDeals[] = {
    {Game::kSpiderId,
     "Spider",
     10,
     {6, 6, 6, 6, 5, 5, 5, 5, 5, 5},
     {5, 5, 5, 5, 4, 4, 4, 4, 4, 4},
     50},
    {Game::kSpideretteId, "Spiderette", 7, {1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6}, 24},
    {Game::kWillOTheWispId,
     "Will o' the Wisp",
     7,
     {3, 3, 3, 3, 3, 3, 3},
     {2, 2, 2, 2, 2, 2, 2},
     31},
};

TEST_F(SpiderGameTest, EachGameDealsItsLayout) {
    SCOPED_TRACE(testing::Message() << "deal clock " << kDealClock);
    for (const DealCase& c : kDeals) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(c.id);
        EXPECT_EQ(game->GetName(), c.name);
        // Runs past the columns the game uses, so a seven-column game is also shown to leave the
        // others empty.
        for (int col = 0; col < Game::kMaxColumns; ++col) {
            EXPECT_EQ(game->GetPiles().columnCount[col], col < c.columns ? c.cards[col] : 0);
            EXPECT_EQ(game->GetPiles().faceDownCount[col], col < c.columns ? c.faceDown[col] : 0);
        }
        EXPECT_EQ(game->GetDeck().Remaining(), c.packLeft);
        EXPECT_DOUBLE_EQ(game->DifficultyFactor(), 1.875);
        EXPECT_FALSE(game->IsOver());
    }
}

TEST_F(SpiderGameTest, SpiderOptionsShapeTheDealAndTheFactor) {
    // Two rows face down is below the default of five, so it fits under the face-up card in both
    // the columns of six and those of five, and all ten give the same count.
    WriteOption("RowsFaceDown", 2);
    WriteOption("SuitAssembled", 0);
    auto game = StartGame(Game::kSpiderId);
    for (int col = 0; col < 10; ++col) {
        EXPECT_EQ(game->GetPiles().faceDownCount[col], 2);
    }
    EXPECT_DOUBLE_EQ(game->DifficultyFactor(), 1.1);
    // Spiderette plays its fixed rules whatever Spider's key holds.
    auto other = StartGame(Game::kSpideretteId);
    EXPECT_TRUE(other->SuitAssembled());
    EXPECT_DOUBLE_EQ(other->DifficultyFactor(), 1.875);
    // A value past the dialog's range acts as the default.
    WriteOption("RowsFaceDown", 9);
    // Takes a new deal, because the games above were dealt before this value was written. With 9
    // stored, the game reports 5 rows.
    EXPECT_EQ(StartGame(Game::kSpiderId)->RowsFaceDown(), 5);
}

// "Next card from deck" stores -1, which the game plays as it stands: no card has that rank.
TEST_F(SpiderGameTest, NextCardFromDeckPlaysWithoutAStartRank) {
    // The registry holds unsigned values. All bits set is read back as the signed rank -1.
    WriteOption("StartCard", 0xFFFFFFFFu);
    WriteOption("SuitAssembled", 0);
    auto game = StartGame(Game::kSpiderId);
    EXPECT_EQ(game->StartRank(), -1);
    EXPECT_EQ(CardsOnTable(*game), 104);
    // The third argument chooses the foundation rules. With no start rank, an empty foundation
    // takes neither an Ace nor a Two as a single card, although suits need not be assembled here.
    EXPECT_FALSE(game->FitsOn(Card(kHeart, kAce), Card(), true)) << "no single card starts";
    EXPECT_FALSE(game->FitsOn(Card(kHeart, kTwo), Card(), true));
    // Column rules do not depend on the start rank: the King still goes into an empty column but
    // not on an Ace, and the Ace still goes on a Two.
    EXPECT_FALSE(game->FitsOn(Card(kHeart, kKing), Card(kClub, kAce), false));
    EXPECT_TRUE(game->FitsOn(Card(kHeart, kKing), Card(), false));
    EXPECT_TRUE(game->FitsOn(Card(kHeart, kAce), Card(kClub, kTwo), false));
    // A complete suit still goes home, and the undo step keeps the deal's rules.
    game->ClearTable();
    game->SetColumn(0, SuitRun(kHeart, kKing, 13), 0);
    game->SetColumn(1, {Card(kClub, kAce)}, 1); // a card to turn keeps the deal open
    game->CheckGameOver();
    Drag(*game, Inside(game->CardPlace(0, 0)), Inside(game->FoundationPos(0)));
    EXPECT_EQ(game->GetPiles().columnCount[0], 0);
    // Read after the drag, so it includes the snapshot of that move. Undo uses up one snapshot and
    // brings the thirteen cards back.
    const int undos = game->UndoCount();
    game->Undo();
    EXPECT_EQ(game->UndoCount(), undos - 1);
    EXPECT_EQ(game->GetPiles().columnCount[0], 13);
    EXPECT_EQ(game->StartRank(), -1);
}

// ---- Card rules --------------------------------------------------------------------------------

struct FitCase {
    // An empty Card() as the target stands for an empty column or an empty foundation, depending
    // on `toFoundation`.
    const char* name;
    Card card;
    Card target;
    bool toFoundation;
    bool fits;
};

// Columns build down in any suit and foundations build up in one suit. The Ace's rank of 12 lies
// just above the King's 11, so plain arithmetic would let a King go on an Ace; two rows make sure
// it does not.
const FitCase kFits[] = {
    {"down in any suit", Card(kHeart, 5), Card(kSpade, 6), false, true},
    {"not up", Card(kHeart, 7), Card(kSpade, 6), false, false},
    {"a King into an empty column", Card(kHeart, kKing), Card(), false, true},
    {"a King never on an Ace", Card(kHeart, kKing), Card(kHeart, kAce), false, false},
    {"nothing on an Ace", Card(kHeart, 0), Card(kHeart, kAce), false, false},
    {"an Ace on a Two", Card(kHeart, kAce), Card(kClub, 0), false, true},
    {"an Ace starts a foundation", Card(kHeart, kAce), Card(), true, true},
    {"the Two follows in suit", Card(kHeart, 0), Card(kHeart, kAce), true, true},
    {"not in another suit", Card(kClub, 0), Card(kHeart, kAce), true, false},
};

TEST_F(SpiderGameTest, CardRules) {
    auto game = StartGame(Game::kSpiderId);
    for (const FitCase& c : kFits) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(game->FitsOn(c.card, c.target, c.toFoundation), c.fits);
    }
}

TEST_F(SpiderGameTest, OnlyOneSuitRunsArePickedUp) {
    auto game = StartGame(Game::kSpiderId);
    game->ClearTable();
    // Hearts Nine, Eight, then the Seven of Spades: only the Seven moves alone, and with partial
    // runs the Eight and Seven do not go together.
    game->SetColumn(0, {Card(kClub, 3), Card(kHeart, 7), Card(kHeart, 6), Card(kSpade, 5)}, 1);
    // Ten, Nine, Eight and Seven of Clubs. A run may begin at any of the four cards, which gives
    // the four sources expected below.
    game->SetColumn(1, SuitRun(kClub, 8, 4), 0);
    game->CheckGameOver();
    std::map<int, int> sources; // column -> runs offered
    for (size_t s = 0; s < game->DragSourceCount(); ++s) {
        // The x position tells the columns apart: a source that is not in line with column 0 is
        // counted for column 1, the only other column with cards.
        ++sources[game->DragSourceByIndex(s)->x == game->CardPlace(0, 0).x ? 0 : 1];
    }
    EXPECT_EQ(sources[0], 1);
    EXPECT_EQ(sources[1], 4);
}

// ---- Foundations -------------------------------------------------------------------------------

TEST_F(SpiderGameTest, CompleteSuitsGoToAnyFoundationAndShortRunsNever) {
    auto game = StartGame(Game::kSpiderId);
    game->ClearTable();
    game->SetColumn(0, SuitRun(kHeart, kKing, 13), 0);
    game->SetColumn(1, SuitRun(kClub, 4, 3), 0);
    // With assembled suits a foundation shows the Ace of the suit last laid there. The drag below
    // puts Hearts on this one, so an occupied foundation does not refuse a complete suit.
    game->MutablePiles().foundations[2] = Card(kSpade, kAce); // already shows a suit
    game->CheckGameOver();
    const int undos = game->UndoCount();
    // Grabs the lowest of the three Clubs, Six, Five and Four, so the whole run is carried. The
    // refusal leaves the column alone and takes no snapshot.
    Drag(*game, Inside(game->CardPlace(1, 0)), Inside(game->FoundationPos(0)));
    EXPECT_EQ(game->GetPiles().columnCount[1], 3) << "three cards are no suit";
    EXPECT_EQ(game->UndoCount(), undos);
    Drag(*game, Inside(game->CardPlace(0, 0)), Inside(game->FoundationPos(2)));
    EXPECT_EQ(game->GetPiles().columnCount[0], 0);
    EXPECT_EQ(game->GetPiles().foundations[2], Card(kHeart, kAce));
    // Thirteen cards at five points each.
    EXPECT_EQ(game->Points(), 65);
}

TEST_F(SpiderGameTest, WithoutAssembledSuitsSingleCardsBuildTheFoundations) {
    WriteOption("SuitAssembled", 0);
    auto game = StartGame(Game::kSpiderId);
    game->ClearTable();
    // The cards come off the top in the order Ace of Hearts, Two of Hearts, Two of Clubs. The
    // first two build foundation 1, and the last has the right rank for neither suit nor place.
    game->SetColumn(0, {Card(kClub, 0), Card(kHeart, 0), Card(kHeart, kAce)}, 0);
    game->CheckGameOver();
    Drag(*game, Inside(ColumnTopPlace(*game, 0)), Inside(game->FoundationPos(1)));
    EXPECT_EQ(game->GetPiles().foundations[1], Card(kHeart, kAce));
    Drag(*game, Inside(ColumnTopPlace(*game, 0)), Inside(game->FoundationPos(1)));
    EXPECT_EQ(game->GetPiles().foundations[1], Card(kHeart, 0));
    Drag(*game, Inside(ColumnTopPlace(*game, 0)), Inside(game->FoundationPos(1)));
    EXPECT_EQ(game->GetPiles().foundations[1], Card(kHeart, 0)) << "a Club on the Hearts";
    // Two accepted cards at five points each; the refused Club adds nothing.
    EXPECT_EQ(game->Points(), 10);
    // Runs of two or more that are no complete suit are refused.
    game->SetColumn(2, {Card(kSpade, 1), Card(kSpade, 0)}, 0);
    game->MutablePiles().foundations[3] = Card(kSpade, kAce);
    game->CheckGameOver();
    Drag(*game, Inside(game->CardPlace(2, 0)), Inside(game->FoundationPos(3)));
    EXPECT_EQ(game->GetPiles().columnCount[2], 2);
}

// ---- Stock and columns -------------------------------------------------------------------------

TEST_F(SpiderGameTest, StockDealsARowOntoEveryColumnAndAnEmptyStockNothing) {
    auto game = StartGame(Game::kSpiderId);
    // Clears a column before the stock is pressed. All ten columns then take a card, so the pack
    // goes from 50 to 40.
    game->SetColumn(3, {}, 0);
    game->CheckGameOver();
    PressStock(*game);
    EXPECT_EQ(game->GetDeck().Remaining(), 40);
    EXPECT_EQ(game->GetPiles().columnCount[3], 1) << "an empty column gets its card too";
    EXPECT_EQ(game->GetPiles().columnCount[0], 7);
    EXPECT_EQ(game->UndoCount(), 1);
    // Draws straight from the pack, past the game, so the undo count stays at 1 and shows whether
    // the second press saved anything.
    while (game->GetDeck().Remaining() > 0) {
        game->MutableDeck().NextCard();
    }
    PressStock(*game);
    EXPECT_EQ(game->UndoCount(), 1);
}

TEST_F(SpiderGameTest, AColumnNeverPassesThirtyCards) {
    auto game = StartGame(Game::kSpiderId);
    std::vector<Card> tall;
    for (int i = 0; i < Game::kColumnCapacity; ++i) {
        tall.push_back(Card(kClub, 5));
    }
    // Column 0 is full and column 1 is one card short. Only the top card of each is face up.
    game->SetColumn(0, tall, 29);
    tall.pop_back();
    game->SetColumn(1, tall, 28);
    game->SetColumn(2, {Card(kHeart, 4), Card(kHeart, 3)}, 0);
    game->CheckGameOver();
    const int packBefore = game->GetDeck().Remaining();
    PressStock(*game);
    EXPECT_EQ(game->GetPiles().columnCount[0], Game::kColumnCapacity);
    // Nine columns have room, so the pack goes from 50 to 41 and the skipped card is not lost.
    EXPECT_EQ(game->GetDeck().Remaining(), packBefore - 9) << "the full column's card stays";
    // Column 1 now holds thirty cards too; a drop onto it is refused.
    const Game::Piles before = game->GetPiles();
    Drag(*game, Inside(game->CardPlace(2, 1)), Inside(ColumnNextPlace(*game, 1)));
    EXPECT_EQ(std::memcmp(&before, &game->GetPiles(), sizeof(before)), 0);
}

TEST_F(SpiderGameTest, AFaceDownTopTurnsForFivePoints) {
    auto game = StartGame(Game::kWillOTheWispId);
    game->ClearTable();
    // Both cards are face down, so the click turns the top one and leaves one back beneath it.
    game->SetColumn(0, {Card(kClub, 4), Card(kClub, 3)}, 2);
    game->CheckGameOver();
    Click(*game, Inside(ColumnTopPlace(*game, 0)));
    EXPECT_EQ(game->GetPiles().faceDownCount[0], 1);
    EXPECT_EQ(game->Points(), 5);
    const int undos = game->UndoCount();
    Click(*game, Inside(game->CardPlace(4, 0))); // an empty column
    EXPECT_EQ(game->UndoCount(), undos);
}

// ---- Undo --------------------------------------------------------------------------------------

TEST_F(SpiderGameTest, UndoRestoresTheSnapshotByteForByte) {
    auto game = StartGame(Game::kSpiderId);
    // A known score, since the snapshot taken by the stock press stores the points as well.
    game->SetPoints(40);
    PressStock(*game);
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    ASSERT_EQ(taken.size(), 960u + 2568u + 4u + 16u); // the start rank after the layout
    game->Undo();
    EXPECT_EQ(game->Points(), 35);
    EXPECT_EQ(game->GetDeck().Remaining(), 50);
    // Undo charged five points, 40 down to 35. Setting 40 again gives the state of the first
    // snapshot, so saving once more has to produce the same bytes.
    game->SetPoints(40);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

TEST_F(SpiderGameTest, RandomLegalMovesThenAsManyUndosRestoreTheDeal) {
    for (int32_t id : {Game::kSpiderId, Game::kSpideretteId, Game::kWillOTheWispId}) {
        // Each game gets its own fixed move sequence. The seed is also in the trace, so a failure
        // can be repeated.
        const uint32_t seed = 5353u + static_cast<uint32_t>(id);
        SCOPED_TRACE(testing::Message() << "game " << id << " move seed " << seed);
        AutoGameOverOn = 0;
        auto game = StartGame(id);
        const Game::Piles dealt = game->GetPiles();
        const int total = CardsOnTable(*game);
        std::mt19937 random(seed);
        const int moves =
            PlayRandomMoves(*game, random, {.attempts = 300, .enoughMoves = 50, .stockOdds = 4},
                            [&] { ASSERT_EQ(CardsOnTable(*game), total); });
        // Guards against an empty test: with hardly any moves made, the comparison after the undos
        // would prove little.
        ASSERT_GT(moves, 5);
        UndoMoves(*game, moves, [] {});
        // Compares the whole structure, so places beyond a column's count must be restored too,
        // not just the visible cards.
        EXPECT_EQ(std::memcmp(&dealt, &game->GetPiles(), sizeof(dealt)), 0);
    }
}

// ---- The game-over search ----------------------------------------------------------------------

void LayOutBlockedPosition(CraftedGame& game) {
    game.ClearTable();
    // No column may stay empty, because an empty column takes cards and would open the position.
    // The cases below replace single columns and leave the other Aces as blocks.
    for (int c = 0; c < 10; ++c) {
        game.SetColumn(c, {Card(c % 4, kAce)}, 0); // nothing goes on an Ace
    }
}

struct SearchCase {
    const char* name;
    // Changes the blocked position. The lambdas in the table capture nothing, so they convert to a
    // plain function pointer.
    void (*alter)(CraftedGame&);
    bool over;
};

const SearchCase kSearches[] = {
    {"blocked", [](CraftedGame&) {}, true},
    {"cards in the pack", [](CraftedGame& g) { g.MutableDeck().PutBack(Card(kClub, 3)); }, false},
    {"a face-down column", [](CraftedGame& g) { g.SetColumn(3, {Card(kClub, 3)}, 1); }, false},
    {"a complete suit on a column",
     [](CraftedGame& g) { g.SetColumn(4, SuitRun(kHeart, kKing, 13), 0); }, false},
    {"a run that uncovers a face-down card",
     [](CraftedGame& g) {
         // The Six and Five of Hearts go together onto the Seven of Spades, which frees the Ten
         // lying face down.
         g.SetColumn(2, {Card(kClub, 8), Card(kHeart, 4), Card(kHeart, 3)}, 1);
         g.SetColumn(3, {Card(kSpade, 5)}, 0);
     },
     false},
    {"a run that uncovers only a face-up card",
     [](CraftedGame& g) {
         // The same move is possible here, but the Ten is already face up. A move that only shifts
         // cards does not keep the deal open.
         g.SetColumn(2, {Card(kClub, 8), Card(kHeart, 4), Card(kHeart, 3)}, 0);
         g.SetColumn(3, {Card(kSpade, 5)}, 0);
     },
     true},
    // The Five over the face-down card goes onto the Six only once the Three on the Six has gone
    // onto the Four: a chain of two moves.
    {"two moves that uncover a face-down card",
     [](CraftedGame& g) {
         g.SetColumn(2, {Card(kClub, 8), Card(kHeart, 3)}, 1);   // a back under a Five
         g.SetColumn(3, {Card(kClub, 4), Card(kDiamond, 1)}, 0); // a Six under a Three
         g.SetColumn(4, {Card(kSpade, 2)}, 0);                   // a Four
     },
     false},
    {"the same with the Four covered",
     [](CraftedGame& g) {
         g.SetColumn(2, {Card(kClub, 8), Card(kHeart, 3)}, 1);
         g.SetColumn(3, {Card(kClub, 4), Card(kDiamond, 1)}, 0);
         // The Ace blocks the Four, so the Three has nowhere to go, the Six stays covered and the
         // Five cannot leave the face-down Ten.
         g.SetColumn(4, {Card(kSpade, 2), Card(kClub, kAce)}, 0);
     },
     true},
    {"a run that completes a suit",
     [](CraftedGame& g) {
         // Six cards here and seven in the next column. Once the Seven goes onto the Eight, 6 + 7
         // = 13 cards form the suit; no card is face down, so that is what keeps the deal open.
         g.SetColumn(5, SuitRun(kHeart, kKing, 6), 0); // King .. Eight
         g.SetColumn(6, SuitRun(kHeart, 5, 7), 0);     // Seven .. Ace
         g.SetColumn(7, {Card(kClub, 7)}, 0);          // a Nine of Clubs
     },
     false},
};

TEST_F(SpiderGameTest, GameOverSearchOnCraftedPositions) {
    for (const SearchCase& c : kSearches) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(Game::kSpiderId);
        LayOutBlockedPosition(*game);
        c.alter(*game);
        // Over must not be confused with won: all of these positions still have cards on the
        // table, so none counts as a win.
        EXPECT_EQ(game->CheckGameOver(), c.over);
        EXPECT_FALSE(game->IsWon());
    }
}

TEST_F(SpiderGameTest, AnEmptyTableIsWon) {
    auto game = StartGame(Game::kSpideretteId);
    game->ClearTable();
    // Four Aces are what finished foundations show when suits are built from Two... up to the
    // thirteenth card of an assembled run.
    for (int f = 0; f < 4; ++f) {
        game->MutablePiles().foundations[f] = Card(f, kAce);
    }
    EXPECT_TRUE(game->CheckGameOver());
    EXPECT_TRUE(game->IsWon());
}

} // namespace
