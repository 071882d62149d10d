/*
 * Plays the ten solitaire variants of one game class through simulated mouse and stock input and
 * checks deals, stored options, card rules, scoring, undo and the game-over search. A typical test
 * writes options to the registry, deals a game, which reads them, lays out a crafted position and
 * runs CheckGameOver on it, then drags, clicks or undoes and compares piles, points and undo
 * count. Tables of cases drive the larger tests, with a trace naming the failing row. Several
 * tests also count the cards, since two whole packs must be in play after a deal and after legal
 * moves.
 */
#include "games/building/FortyThievesGame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/registry/RegistryKey.h"
#include "tests/games/CraftedPiles.h"
#include "tests/games/PilePlaces.h"
#include "tests/support/CardNames.h"
#include "tests/support/CardTally.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PileLayout.h"
#include "toolkit/InputSteps.h"

namespace {

// Options are read from this key when a game is dealt, so a test must write a value before
// StartGame or NewGame for it to take effect.
constexpr const char* kKey = "SOFTWARE\\Varnel Software\\Solitaire\\Forty Thieves";

using Game = FortyThievesGame;

// Exposes the piles so that tests can lay out positions of their own.
class CraftedGame : public CraftedColumns<FortyThievesGame> {
public:
    using CraftedColumns::CraftedColumns;
    // Stands in for redeals already made, so a search test can reach a given count without playing
    // the stock through.
    void SetRecyclesUsed(int n) { recyclesUsed = n; }
    // Fills a foundation from the deal's start rank up to topRank, wrapping after 12. Ranks count
    // from 0 for the Two to 12 for the Ace, so with an Ace start and topRank 2 the loop writes 12,
    // 0, 1, 2, which is Ace to Four and a count of 4. The rank must lie in 0 to 12, because the
    // loop stops only on a match.
    void SetFoundation(int f, int suit, int topRank) {
        int n = 0;
        for (int rank = startRank;; rank = (rank + 1) % 13) {
            piles.foundations[f][n++] = Card(suit, rank);
            if (rank == topRank) {
                break;
            }
        }
        piles.foundationCount[f] = n;
    }
    // Ends the game the way the menu does, by setting the command and letting the game handle it.
    // Tests use it where CheckGameOver alone would not close the deal.
    void EndGameForTest() {
        CommandId = kCommandEndGame;
        HandleCommand();
    }
    // The last card of the list becomes the waste's top, the one a player can drag. The list must
    // fit the waste array, since the copy has no bound of its own.
    void SetWaste(std::vector<Card> cards) {
        piles.wasteCount = static_cast<int32_t>(cards.size());
        std::copy(cards.begin(), cards.end(), piles.waste);
    }
};

class FortyThievesGameTest : public GameFixture {
protected:
    std::unique_ptr<CraftedGame> StartGame(int32_t id) { return Deal<CraftedGame>(id); }

    // A failed write reports a fatal failure but returns only from this helper, so the calling
    // test carries on with its next statement.
    static void WriteOption(const char* name, uint32_t value) {
        ASSERT_TRUE(RegistryKey::Create(kKey).WriteDword(name, value));
    }
};

// Every card of the table, the pack and the foundations, counted by kind.
CardTally::Counts CardsInPlay(const Game& game) {
    CardTally tally;
    const auto& p = game.GetPiles();
    tally.Add(p.waste, p.wasteCount);
    for (int c = 0; c < Game::kColumns; ++c) {
        tally.Add(p.columns[c], p.columnCount[c]);
    }
    for (int f = 0; f < Game::kFoundations; ++f) {
        tally.Add(p.foundations[f], p.foundationCount[f]);
    }
    // A free reserve slot holds a default Card, which must be left out or it would be counted as a
    // card of its own. The piles need no such test because their counts bound what is read.
    for (const Card& c : p.reserve) {
        if (c != Card()) {
            tally.Add(c);
        }
    }
    // The undealt cards belong to the total too. Without them the tally would fall short of 104
    // whenever the stock is not empty.
    tally.AddDeck(game.GetDeck());
    return tally.Cards();
}

// Two packs: no card lost or doubled.
void ExpectBothPacks(const Game& game) {
    ExpectWholePacks(CardsInPlay(game), 2);
}

const int32_t kAllGames[] = {Game::kEmperorId,    Game::kFortyThievesId, Game::kIndianId,
                             Game::kLimitedId,    Game::kLucasId,        Game::kMariaId,
                             Game::kMidshipmanId, Game::kNumberTenId,    Game::kOctaveId,
                             Game::kRankAndFileId};

// ---- Deals -------------------------------------------------------------------------------------

struct DealCase {
    int32_t id;
    const char* name;
    int columns;
    int rows;
    // Face-down cards in each column, counted from the bottom. Emperor's 3 of 4 rows leave just
    // the top card showing.
    int faceDown;
    int firstColumnX;
    int columnPitch;
    // What remains of 104 cards after the table, the filled foundations and the reserve. Lucas has
    // 104 - 13 x 3 - 8 = 57 left, Octave 104 - 8 x 3 - 8 = 72.
    int packLeft;
    double factor;
};

const DealCase kDeals[] = {
    {Game::kEmperorId, "Emperor", 10, 4, 3, 130, 60, 64, 1.256375},
    {Game::kFortyThievesId, "Forty Thieves", 10, 4, 0, 130, 60, 64, 1.15},
    {Game::kIndianId, "Indian", 10, 3, 1, 130, 60, 74, 1.155},
    {Game::kLimitedId, "Limited", 12, 3, 0, 40, 60, 68, 1.1},
    {Game::kLucasId, "Lucas", 13, 3, 0, 40, 55, 57, 0.99},
    {Game::kMariaId, "Maria", 9, 4, 0, 160, 60, 68, 1.0925},
    {Game::kMidshipmanId, "Midshipman", 9, 4, 2, 160, 60, 68, 1.1416625},
    {Game::kNumberTenId, "Number Ten", 10, 4, 2, 130, 60, 64, 1.265},
    {Game::kOctaveId, "Octave", 8, 3, 2, 40, 60, 72, 1.089},
    {Game::kRankAndFileId, "Rank and File", 10, 4, 3, 130, 60, 64, 1.3225},
};

TEST_F(FortyThievesGameTest, EachGameDealsItsLayoutAndFactor) {
    SCOPED_TRACE(testing::Message() << "deal clock " << kDealClock);
    for (const DealCase& c : kDeals) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(c.id);
        EXPECT_EQ(game->GetName(), c.name);
        // The loop runs over the full width of the table, not just the columns the variant uses,
        // so that a card dealt into an unused column is caught.
        for (int col = 0; col < Game::kColumns; ++col) {
            const bool used = col < c.columns;
            EXPECT_EQ(game->GetPiles().columnCount[col], used ? c.rows : 0);
            EXPECT_EQ(game->GetPiles().faceDownCount[col], used ? c.faceDown : 0);
        }
        EXPECT_EQ(game->CardPlace(0, 0).x, c.firstColumnX);
        EXPECT_EQ(game->CardPlace(1, 0).x - game->CardPlace(0, 0).x, c.columnPitch);
        EXPECT_EQ(game->GetDeck().Remaining(), c.packLeft);
        // The factor is a product of several doubles, so it is compared with a few units of
        // rounding allowed rather than bit for bit.
        EXPECT_DOUBLE_EQ(game->DifficultyFactor(), c.factor);
        EXPECT_EQ(game->Points(), 0);
        EXPECT_FALSE(game->IsOver());
        // Lucas is the one variant in the table that starts with a card on each foundation. That
        // accounts for the eight cards missing from its pack.
        const bool filled = c.id == Game::kLucasId;
        for (int f = 0; f < Game::kFoundations; ++f) {
            EXPECT_EQ(game->GetPiles().foundationCount[f], filled ? 1 : 0);
        }
        ExpectBothPacks(*game);
    }
}

TEST_F(FortyThievesGameTest, OctaveDealsItsReserveAndStandsApart) {
    auto game = StartGame(Game::kOctaveId);
    for (int slot = 0; slot < Game::kReserveSlots; ++slot) {
        EXPECT_NE(game->GetPiles().reserve[slot], Card());
    }
    EXPECT_EQ(game->CardPlace(0, 0).y, 176);
    EXPECT_EQ(game->ReservePos(7).x, 700);
    EXPECT_EQ(game->ReservePos(7).y, 280);
}

struct OptionCase {
    const char* name;
    std::vector<std::pair<const char*, uint32_t>> stored;
    int columns;
    int rows;
    int faceDown;
};

// A value out of range falls back to the default rather than to the nearest limit: 13 columns give
// 10, 4000 rows give 4. Face-down rows must stay below the row count, so 2 of 2 gives 0, while 4
// of 5 is kept. 0xFFFFFFFF is -1 once read as a signed number.
const OptionCase kOptionCases[] = {
    {"defaults", {}, 10, 4, 0},
    {"five by five, four face down", {{"Columns", 5}, {"Rows", 5}, {"RowsFaceDown", 4}}, 5, 5, 4},
    {"columns past the dialog's range", {{"Columns", 13}}, 10, 4, 0},
    {"a huge row count", {{"Rows", 4000}}, 10, 4, 0},
    {"as many face-down rows as rows", {{"Rows", 2}, {"RowsFaceDown", 2}}, 10, 2, 0},
    {"a negative column count", {{"Columns", 0xFFFFFFFFu}}, 10, 4, 0},
};

TEST_F(FortyThievesGameTest, StoredOptionsAreClampedToWhatTheDialogOffers) {
    for (const OptionCase& c : kOptionCases) {
        SCOPED_TRACE(c.name);
        // Values stay in the registry between rows of the table, so they are cleared first.
        // Otherwise the five columns of one case would carry over into the next.
        RegistryKey::Create(kKey).DeleteValue("Columns");
        RegistryKey::Create(kKey).DeleteValue("Rows");
        RegistryKey::Create(kKey).DeleteValue("RowsFaceDown");
        for (const auto& [name, value] : c.stored) {
            WriteOption(name, value);
        }
        auto game = StartGame(Game::kFortyThievesId);
        for (int col = 0; col < Game::kColumns; ++col) {
            EXPECT_EQ(game->GetPiles().columnCount[col], col < c.columns ? c.rows : 0);
            EXPECT_EQ(game->GetPiles().faceDownCount[col], col < c.columns ? c.faceDown : 0);
        }
        // With valid options the pack shrinks by columns times rows: 5 x 5 leaves 79, 10 x 2
        // leaves 84.
        EXPECT_EQ(game->GetDeck().Remaining(), 104 - c.columns * c.rows);
        ExpectBothPacks(*game);
    }
}

TEST_F(FortyThievesGameTest, StartCardFromThePackAndFilledInFoundations) {
    // Stored as all ones, this is -1 and asks for the start card to be drawn from the pack. The
    // card goes to foundation 0 and its rank becomes the start rank of the whole deal, whatever it
    // happens to be.
    WriteOption("StartCard", 0xFFFFFFFFu);
    auto game = StartGame(Game::kFortyThievesId);
    const Card first = game->GetPiles().foundations[0][0];
    EXPECT_EQ(game->GetPiles().foundationCount[0], 1);
    EXPECT_EQ(game->StartRank(), first.GetRank());
    // One card went to the foundation and 10 x 4 to the columns, which leaves 63.
    EXPECT_EQ(game->GetDeck().Remaining(), 104 - 1 - 40);
    ExpectBothPacks(*game);

    WriteOption("StartCard", 4);
    // With the foundations filled in, the eight cards of the start rank leave the pack before the
    // columns are dealt, so 96 - 40 = 56 remain. Foundation f gets suit f % 4, which gives each
    // suit two foundations. The easier start multiplies the difficulty factor by 0.9.
    WriteOption("FilledIn", 1);
    game = StartGame(Game::kFortyThievesId);
    EXPECT_EQ(game->StartRank(), 4);
    for (int f = 0; f < Game::kFoundations; ++f) {
        EXPECT_EQ(game->GetPiles().foundations[f][0], Card(f % 4, 4));
    }
    EXPECT_EQ(game->GetDeck().Remaining(), 96 - 40);
    ExpectBothPacks(*game);
    EXPECT_DOUBLE_EQ(game->DifficultyFactor(), 1.15 * 0.9);
}

// ---- Card rules --------------------------------------------------------------------------------

struct FitCase {
    const char* name;
    int32_t id;
    Card card;
    // A default Card means the pile is empty.
    Card target;
    bool toFoundation;
    bool fits;
};

// Foundations go up in suit and columns go down by one rank. Ranks are compared as numbers from 0
// for the Two to 12 for the Ace: a King, 11, goes on an Ace, 12, but an Ace does not go on a Two,
// 0. The three games stand for the three build modes of the columns: same suit, alternate colours
// and any other suit.
const FitCase kFits[] = {
    {"an Ace starts a foundation", Game::kFortyThievesId, Card(kHeart, kAce), Card(), true, true},
    {"a Two does not", Game::kFortyThievesId, Card(kHeart, 0), Card(), true, false},
    {"the Two follows the Ace in suit", Game::kFortyThievesId, Card(kHeart, 0), Card(kHeart, kAce),
     true, true},
    {"not in another suit", Game::kFortyThievesId, Card(kDiamond, 0), Card(kHeart, kAce), true,
     false},
    {"same suit down on a column", Game::kFortyThievesId, Card(kClub, 5), Card(kClub, 6), false,
     true},
    {"same suit refuses another suit", Game::kFortyThievesId, Card(kSpade, 5), Card(kClub, 6),
     false, false},
    {"a King goes on an Ace", Game::kFortyThievesId, Card(kClub, kKing), Card(kClub, kAce), false,
     true},
    {"an Ace only into an empty column", Game::kFortyThievesId, Card(kClub, kAce), Card(kClub, 0),
     false, false},
    {"any card into an empty column", Game::kFortyThievesId, Card(kClub, 7), Card(), false, true},
    {"alternate colours", Game::kMariaId, Card(kHeart, 5), Card(kClub, 6), false, true},
    {"alternate colours refuse the same colour", Game::kMariaId, Card(kSpade, 5), Card(kClub, 6),
     false, false},
    {"any other suit, same colour", Game::kIndianId, Card(kSpade, 5), Card(kClub, 6), false, true},
    {"any other suit refuses the suit", Game::kIndianId, Card(kClub, 5), Card(kClub, 6), false,
     false},
};

TEST_F(FortyThievesGameTest, CardRulesOfEachBuildMode) {
    for (const FitCase& c : kFits) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(c.id);
        // The rule is asked directly, with no piles involved, so the random deal behind the game
        // has no effect on the result.
        EXPECT_EQ(game->FitsOn(c.card, c.target, c.toFoundation), c.fits);
    }
}

// ---- Moves through the mouse -------------------------------------------------------------------

// Column 0: a face-down card under the Five of Clubs; column 1: the Six of Clubs; column 2: the
// Four of Hearts; the waste's top is the Ace of Diamonds over the Four of Clubs.
void LayOutSmallPosition(CraftedGame& game) {
    game.ClearTable();
    game.SetColumn(0, {Card(kSpade, 9), Card(kClub, 3)}, 1);
    game.SetColumn(1, {Card(kClub, 4)}, 0);
    game.SetColumn(2, {Card(kHeart, 2)}, 0);
    game.SetWaste({Card(kClub, 2), Card(kDiamond, kAce)});
    // The search runs on the finished layout. The position must offer a move, as the Five on the
    // Six does here, or CheckGameOver would declare the deal over before the test has dragged
    // anything.
    game.CheckGameOver();
}

struct MoveCase {
    const char* name;
    int from;     // column, or -1 the waste
    int toColumn; // -1 none
    int toFoundation;
    bool accepted;
    // Points expected after the single move, starting from 0. A waste card played to a foundation
    // earns 10, a card moved between columns nothing.
    int points;
};

const MoveCase kMoves[] = {
    {"column to column", 0, 1, -1, true, 0},
    {"waste Ace to a foundation", -1, -1, 3, true, 10},
    {"a Five on a Four", 0, 2, -1, false, 0},
    {"a Five to a foundation", 0, -1, 0, false, 0},
    {"a column card released nowhere", 0, -1, -1, false, 0},
};

TEST_F(FortyThievesGameTest, DragsMoveLegalCardsAndSlideTheOthersBack) {
    for (const MoveCase& c : kMoves) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(Game::kFortyThievesId);
        LayOutSmallPosition(*game);
        // A full copy of the piles. The later memcmp covers the whole structure, so a refused drag
        // must also leave alone the array entries beyond the counts.
        const Game::Piles before = game->GetPiles();
        const int undos = game->UndoCount();
        const Point from =
            Inside(c.from < 0 ? game->WasteTopPosition() : ColumnTopPlace(*game, c.from));
        // The drop aims at the place where the column's next card would lie, not at its top card.
        // A move with neither target is released at a spot away from the piles.
        const Point to = c.toColumn >= 0       ? Inside(ColumnNextPlace(*game, c.toColumn))
                         : c.toFoundation >= 0 ? Inside(game->FoundationPos(c.toFoundation))
                                               : Point{760, 560};
        Drag(*game, from, to);
        EXPECT_FALSE(game->IsDragging());
        EXPECT_EQ(game->Points(), c.points);
        // An accepted drag adds one undo step. A refused one must leave the count as it was, even
        // though a card was picked up and slid back.
        EXPECT_EQ(game->UndoCount(), undos + (c.accepted ? 1 : 0));
        if (!c.accepted) {
            EXPECT_EQ(std::memcmp(&before, &game->GetPiles(), sizeof(before)), 0);
        } else {
            EXPECT_NE(std::memcmp(&before, &game->GetPiles(), sizeof(before)), 0);
        }
    }
}

TEST_F(FortyThievesGameTest, WasteCardsScoreFiveOnAColumnAndStacksNeverGoHome) {
    // Lets a drag take part of a column, which the stack at the end of this test needs.
    WriteOption("MovePartial", 1);
    auto game = StartGame(Game::kFortyThievesId);
    LayOutSmallPosition(*game);
    game->MutablePiles().waste[1] = Card(kClub, 5);
    game->CheckGameOver();
    Drag(*game, Inside(game->WasteTopPosition()), Inside(ColumnNextPlace(*game, 2)));
    EXPECT_EQ(game->Points(), 0) << "a Six of Clubs does not go on a Four";
    Drag(*game, Inside(game->WasteTopPosition()), Inside(ColumnNextPlace(*game, 1)));
    ASSERT_EQ(game->Points(), 0) << "nor on the Five";
    game->SetColumn(3, {Card(kClub, 6)}, 0);
    game->CheckGameOver();
    Drag(*game, Inside(game->WasteTopPosition()), Inside(ColumnNextPlace(*game, 3)));
    EXPECT_EQ(game->Points(), 5);
    EXPECT_EQ(game->GetPiles().columnCount[3], 2);
    // A stack of two dropped on a foundation slides back.
    game->SetFoundation(5, kClub, 4);
    game->CheckGameOver();
    const Game::Piles before = game->GetPiles();
    // The foundation runs up to rank 4 and the stack's outer card has rank 5, so that card alone
    // would go home. The press on row 0 lifts both cards, and the drop is refused with the piles
    // unchanged.
    Drag(*game, Inside(game->CardPlace(3, 0)), Inside(game->FoundationPos(5)));
    EXPECT_EQ(std::memcmp(&before, &game->GetPiles(), sizeof(before)), 0);
}

TEST_F(FortyThievesGameTest, AColumnNeverPassesItsCapacity) {
    WriteOption("MovePartial", 1);
    auto game = StartGame(Game::kFortyThievesId);
    game->ClearTable();
    // Column 0 holds fifteen cards topped by the Seven of Spades; column 1 a two-card stack
    // whose bottom card, the Six of Spades, fits on it.
    std::vector<Card> tall;
    for (int i = 0; i < 14; ++i) {
        tall.push_back(Card(kHeart, i % 12));
    }
    tall.push_back(Card(kSpade, 5));
    // Fourteen of the fifteen cards are face down, so the Seven of Spades is the one card that
    // decides what fits.
    game->SetColumn(0, tall, 14);
    game->SetColumn(1, {Card(kSpade, 4), Card(kDiamond, 9)}, 0);
    game->CheckGameOver();
    const Game::Piles before = game->GetPiles();
    // The rank and suit fit, so capacity alone must refuse the drop: 15 + 2 = 17 cards are more
    // than the 16 a column can hold.
    Drag(*game, Inside(game->CardPlace(1, 0)), Inside(ColumnNextPlace(*game, 0)));
    EXPECT_EQ(std::memcmp(&before, &game->GetPiles(), sizeof(before)), 0) << "seventeen cards";
    // The top card alone still fits.
    game->SetColumn(1, {Card(kSpade, 4)}, 0);
    game->CheckGameOver();
    Drag(*game, Inside(game->CardPlace(1, 0)), Inside(ColumnNextPlace(*game, 0)));
    // 15 + 1 = 16 reaches the capacity exactly, which is still allowed.
    EXPECT_EQ(game->GetPiles().columnCount[0], Game::kColumnCapacity);
}

TEST_F(FortyThievesGameTest, APressOnAFaceDownTopTurnsItForFivePoints) {
    auto game = StartGame(Game::kFortyThievesId);
    LayOutSmallPosition(*game);
    // Moving the Five away leaves the Jack face down as the column's top. Automatic flipping was
    // not switched on, so the card stays that way until it is pressed.
    Drag(*game, Inside(ColumnTopPlace(*game, 0)), Inside(ColumnNextPlace(*game, 1)));
    ASSERT_EQ(game->GetPiles().faceDownCount[0], 1);
    const int undos = game->UndoCount();
    Click(*game, Inside(ColumnTopPlace(*game, 0)));
    EXPECT_EQ(game->GetPiles().faceDownCount[0], 0);
    EXPECT_EQ(game->Points(), 5);
    // The flip is a move of its own and can be undone apart from the drag that uncovered the card.
    EXPECT_EQ(game->UndoCount(), undos + 1);
    // An empty column never reacts.
    Click(*game, Inside(game->CardPlace(5, 0)));
    EXPECT_EQ(game->UndoCount(), undos + 1);
}

TEST_F(FortyThievesGameTest, AutoFlipTurnsUncoveredCardsAsAMoveOfItsOwn) {
    WriteOption("AutoFlip", 1);
    auto game = StartGame(Game::kFortyThievesId);
    LayOutSmallPosition(*game);
    const int undos = game->UndoCount();
    Drag(*game, Inside(ColumnTopPlace(*game, 0)), Inside(ColumnNextPlace(*game, 1)));
    EXPECT_EQ(game->GetPiles().faceDownCount[0], 0);
    EXPECT_EQ(game->Points(), 5);
    // One step for the drag and one for the flip that followed it, so a single undo turns the card
    // face down again and leaves the Five where it was dropped.
    EXPECT_EQ(game->UndoCount(), undos + 2);
}

// ---- Stock -------------------------------------------------------------------------------------

TEST_F(FortyThievesGameTest, StockDealsOneCardAndRedealsTopFirst) {
    // Allows one redeal, which the second half of the test uses up.
    WriteOption("Recycle", 1);
    auto game = StartGame(Game::kFortyThievesId);
    // Index 0 of the pack is the next card to be dealt.
    const Card next = game->GetDeck().PeekCard(0);
    PressStock(*game);
    EXPECT_EQ(game->GetPiles().wasteCount, 1);
    EXPECT_EQ(game->GetPiles().waste[0], next);
    EXPECT_EQ(game->UndoCount(), 1);
    EXPECT_EQ(game->Points(), 0);
    while (game->GetDeck().Remaining() > 0) {
        PressStock(*game);
    }
    ASSERT_EQ(game->GetPiles().wasteCount, 64);
    const Card top = game->GetPiles().waste[63];
    PressStock(*game);
    EXPECT_EQ(game->GetPiles().wasteCount, 0);
    // The waste's last card is the first to come out again, so a redeal plays the cards in the
    // reverse order of the first pass.
    EXPECT_EQ(game->GetDeck().PeekCard(0), top);
    // A redeal costs five points, and the score may go below zero.
    EXPECT_EQ(game->Points(), -5);
    EXPECT_EQ(game->RecyclesUsed(), 1);
    ExpectBothPacks(*game);
    // The undone redeal stays counted: the stock cannot be redealt a second time.
    game->Undo();
    EXPECT_EQ(game->GetPiles().wasteCount, 64);
    EXPECT_EQ(game->RecyclesUsed(), 1);
    const int undos = game->UndoCount();
    PressStock(*game);
    EXPECT_EQ(game->GetPiles().wasteCount, 64);
    EXPECT_EQ(game->UndoCount(), undos);
}

TEST_F(FortyThievesGameTest, OctaveDealsOnlyOntoAnEmptyWaste) {
    auto game = StartGame(Game::kOctaveId);
    PressStock(*game);
    ASSERT_EQ(game->GetPiles().wasteCount, 1);
    const int undos = game->UndoCount();
    // The waste still holds a card, so this press must deal nothing and leave no undo step behind.
    PressStock(*game);
    EXPECT_EQ(game->GetPiles().wasteCount, 1);
    EXPECT_EQ(game->UndoCount(), undos);
}

// ---- Octave's reserve --------------------------------------------------------------------------

TEST_F(FortyThievesGameTest, OctaveReserveTakesAnyCardAndAnEdgePressLeavesNoUndoStep) {
    auto game = StartGame(Game::kOctaveId);
    game->ClearTable();
    game->SetColumn(0, {Card(kClub, 3)}, 0);
    game->MutablePiles().reserve[0] = Card(kHeart, 8);
    game->MutableDeck().PutBack(Card(kSpade, 2)); // a stock to deal keeps the deal open
    game->CheckGameOver();
    // The slot's right and bottom edges lie outside the pick-up area of its card.
    const Point slot = game->ReservePos(0);
    const int undos = game->UndoCount();
    Click(*game, Point{slot.x + 51, slot.y + 81});
    EXPECT_EQ(game->UndoCount(), undos);
    EXPECT_EQ(game->GetPiles().reserve[0], Card(kHeart, 8));
    // Column card into an empty slot, no points.
    Drag(*game, Inside(ColumnTopPlace(*game, 0)), Inside(game->ReservePos(1)));
    EXPECT_EQ(game->GetPiles().reserve[1], Card(kClub, 3));
    EXPECT_EQ(game->Points(), 0);
    EXPECT_EQ(game->UndoCount(), undos + 1);
    // A refused reserve card goes back to its slot.
    Drag(*game, Inside(game->ReservePos(0)), Inside(game->ReservePos(1)));
    EXPECT_EQ(game->GetPiles().reserve[0], Card(kHeart, 8));
    EXPECT_EQ(game->UndoCount(), undos + 1);
}

TEST_F(FortyThievesGameTest, OctaveIsWonOnlyWithTheReserveEmpty) {
    auto game = StartGame(Game::kOctaveId);
    game->ClearTable();
    for (int f = 0; f < Game::kFoundations; ++f) {
        game->SetFoundation(f, f % 4, kKing);
    }
    // Foundation 7 has suit 7 % 4 = 3, so lowering its count from 13 to 12 removes the King of
    // suit 3, and the next line puts that same card in the reserve. Columns and waste are empty,
    // which leaves the reserve as the sole obstacle to a win.
    game->MutablePiles().foundationCount[7] = 12; // its King lies in the reserve
    game->MutablePiles().reserve[3] = Card(3, kKing);
    game->EndGameForTest();
    EXPECT_TRUE(game->IsOver());
    EXPECT_FALSE(game->IsWon());
}

// ---- Foundation tops taken back ----------------------------------------------------------------

TEST_F(FortyThievesGameTest, EmperorTakesFoundationTopsBackForFivePoints) {
    auto game = StartGame(Game::kEmperorId);
    game->ClearTable();
    // Ace to Five of Hearts, five cards. The Five fits the Six of Spades in column 0, because this
    // variant lets a foundation's top card return to the table.
    game->SetFoundation(0, kHeart, 3);
    game->SetColumn(0, {Card(kSpade, 4)}, 0);
    game->SetColumn(1, {Card(kClub, 8)}, 1); // a flip keeps the deal open
    game->CheckGameOver();
    Drag(*game, Inside(game->FoundationPos(0)), Inside(ColumnNextPlace(*game, 0)));
    EXPECT_EQ(game->GetPiles().columnCount[0], 2);
    EXPECT_EQ(game->GetPiles().foundationCount[0], 4);
    // The five points taken here match the five earned when the card goes home again, so moving it
    // back and forth gains nothing.
    EXPECT_EQ(game->Points(), -5);
    // Back home from the column: five points.
    Drag(*game, Inside(ColumnTopPlace(*game, 0)), Inside(game->FoundationPos(0)));
    EXPECT_EQ(game->Points(), 0);
    // A refused take-back returns the card to its foundation.
    const Game::Piles before = game->GetPiles();
    Drag(*game, Inside(game->FoundationPos(0)), Point{760, 560});
    EXPECT_EQ(std::memcmp(&before, &game->GetPiles(), sizeof(before)), 0);
}

TEST_F(FortyThievesGameTest, ShuttlingACardBetweenFoundationsScoresNothing) {
    auto game = StartGame(Game::kMidshipmanId);
    game->ClearTable();
    game->SetFoundation(0, kHeart, kAce);
    game->SetColumn(0, {Card(kSpade, 4)}, 1); // a flip keeps the deal open
    game->CheckGameOver();
    // The Ace is the start rank and so fits whichever of the two foundations is empty. Six moves
    // take it across and back three times, and a score for any direction that the other did not
    // cancel would show up in the total.
    for (int i = 0; i < 6; ++i) {
        const int from = i % 2 == 0 ? 0 : 1;
        Drag(*game, Inside(game->FoundationPos(from)), Inside(game->FoundationPos(1 - from)));
        ASSERT_EQ(game->GetPiles().foundationCount[1 - from], 1) << "move " << i;
    }
    EXPECT_EQ(game->Points(), 0);
}

// ---- Undo --------------------------------------------------------------------------------------

TEST_F(FortyThievesGameTest, UndoRestoresTheSnapshotByteForByte) {
    auto game = StartGame(Game::kFortyThievesId);
    LayOutSmallPosition(*game);
    // A score other than zero makes the charge for the undo visible below.
    game->SetPoints(40);
    Drag(*game, Inside(ColumnTopPlace(*game, 0)), Inside(ColumnNextPlace(*game, 1)));
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    // The frame, the piles and points and seconds of the file layout, the deal's start rank,
    // redeals and columns, the guard.
    ASSERT_EQ(taken.size(), 960u + 3508u + 12u + 16u);
    game->Undo();
    // The snapshot holds 40 points, and an undo costs 5 on top of restoring it.
    EXPECT_EQ(game->Points(), 35);
    EXPECT_EQ(game->GetPiles().columnCount[0], 2);
    // The charge for the undo is removed first, because the points are part of the file and a
    // difference there would hide whether the piles match.
    game->SetPoints(40);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

TEST_F(FortyThievesGameTest, UndoAfterANewDealRestoresTheOldDealsStartRank) {
    WriteOption("StartCard", 3);
    auto game = StartGame(Game::kFortyThievesId);
    PressStock(*game);
    const Game::Piles before = game->GetPiles();
    // This press saves the state held in before. The new deal adds no step of its own, so one undo
    // afterwards goes straight back to the point before this press.
    PressStock(*game);
    WriteOption("StartCard", 7);
    game->ClearHitLists();
    game->NewGame(true);
    // The new deal has read the changed option, so the 3 expected after the undo can only come
    // from the snapshot.
    ASSERT_EQ(game->StartRank(), 7);
    game->Undo();
    EXPECT_EQ(game->StartRank(), 3);
    EXPECT_EQ(std::memcmp(&before, &game->GetPiles(), sizeof(before)), 0);
}

// A restart with fewer columns, then an undo: the old deal comes back with all its columns laid
// out and playable.
TEST_F(FortyThievesGameTest, UndoAfterARestartWithFewerColumnsRestoresTheOldLayout) {
    auto game = StartGame(Game::kFortyThievesId);
    PressStock(*game);
    const Game::Piles before = game->GetPiles();
    // Taken while ten columns are laid out, to check after the undo that the outer column is back
    // in its old place as well as holding its cards.
    const Point lastColumn = game->CardPlace(9, 0);
    PressStock(*game);
    WriteOption("Columns", 6);
    game->ClearHitLists();
    game->NewGame(true);
    ASSERT_EQ(game->GetPiles().columnCount[9], 0);
    game->Undo();
    EXPECT_EQ(std::memcmp(&before, &game->GetPiles(), sizeof(before)), 0);
    EXPECT_EQ(game->CardPlace(9, 0).x, lastColumn.x);
    // The outer column's top card is offered for a drag again, and it is drawn.
    const Point top = ColumnTopPlace(*game, 9);
    bool offered = false;
    // Restoring the piles is not enough: the list of draggable places must be rebuilt for ten
    // columns too, or the outer cards would show but not react.
    for (size_t s = 0; s < game->DragSourceCount(); ++s) {
        offered = offered || (game->DragSourceByIndex(s)->x == top.x &&
                              game->DragSourceByIndex(s)->y == top.y);
    }
    EXPECT_TRUE(offered);
    // A new deal then plays the stored six columns.
    game->ClearHitLists();
    game->NewGame(true);
    // The column count is read from the options again. The ten columns brought back by the undo
    // belong to the old deal alone.
    EXPECT_EQ(game->GetPiles().columnCount[6], 0);
    EXPECT_EQ(game->GetPiles().columnCount[5], 4);
}

struct SnapshotDamage {
    const char* name;
    size_t offset; // into the file
    // Replaces a single byte, the low one of a 32-bit count. The other three are zero for counts
    // this small, so the count becomes exactly this value.
    uint8_t value;
};

// Offsets of the class's fields: a foundation count, the waste count, a column count.
const SnapshotDamage kSnapshotDamages[] = {
    {"foundation count past its array", 960 + 832, 14},
    {"waste count past its array", 960 + 832 + 32 + 800, 101},
    {"column count past its array", 960 + 832 + 32 + 800 + 4 + 1664, 17},
    {"more face-down cards than cards", 960 + 832 + 32 + 800 + 4 + 1664 + 52, 9},
    // The piles, then the start rank and redeals, then the columns laid out.
    {"more columns than the table has", 960 + 3500 + 8, 14},
    {"no column at all", 960 + 3500 + 8, 0},
    {"cards in a column the deal does not lay out", 960 + 3500 + 8, 5},
};

TEST_F(FortyThievesGameTest, DamagedSnapshotsAreRefusedAndLoadNothing) {
    for (const SnapshotDamage& c : kSnapshotDamages) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(Game::kFortyThievesId);
        game->SaveUndo();
        std::vector<uint8_t> bytes = NewestSnapshotFile(*game);
        // Cuts off the guard at the end, which belongs to the file and not to the bytes that are
        // pushed again.
        bytes.resize(bytes.size() - 16);
        bytes[c.offset] = c.value;
        UndoStack forger(game->Undos().Folder());
        // Fillers bring the second stack up to one step below the game's own count, so that the
        // damaged snapshot takes the place of the newest one and is what Undo reads.
        for (int i = 1; i < game->UndoCount(); ++i) {
            ASSERT_TRUE(forger.Push(game->GameId(), {0}));
        }
        ASSERT_TRUE(forger.Push(game->GameId(), bytes));
        const Game::Piles before = game->GetPiles();
        game->Undo();
        EXPECT_EQ(std::memcmp(&before, &game->GetPiles(), sizeof(before)), 0);
        // A refused snapshot must not cost the five points of an undo either.
        EXPECT_EQ(game->Points(), 0);
    }
}

// Legal moves chosen at random (stock presses, drags onto accepting targets), then as many undos:
// the deal comes back exactly and no card is ever lost or doubled on the way.
TEST_F(FortyThievesGameTest, RandomLegalMovesThenAsManyUndosRestoreTheDeal) {
    WriteOption("MovePartial", 1);
    for (int32_t id : kAllGames) {
        // A fixed seed for each variant repeats the same choices on each run, and the trace prints
        // it for a failing game.
        const uint32_t seed = 1616u + static_cast<uint32_t>(id);
        SCOPED_TRACE(testing::Message() << "game " << id << " move seed " << seed);
        AutoGameOverOn = 0; // a blocked deal stays open, so that its moves can still be undone
        auto game = StartGame(id);
        const Game::Piles dealt = game->GetPiles();
        const int deckLeft = game->GetDeck().Remaining();
        std::mt19937 random(seed);
        // Returns how many moves were really made, which the undo below needs: one undo for each.
        // The cards are counted along the way, so a lost or doubled card shows up near the move
        // that caused it.
        const int moves =
            PlayRandomMoves(*game, random, {.attempts = 300, .enoughMoves = 60, .stockOdds = 3},
                            [&] { ExpectBothPacks(*game); });
        // Guards against a run that passes because hardly anything was played.
        ASSERT_GT(moves, 5);
        UndoMoves(*game, moves, [&] { ExpectBothPacks(*game); });
        EXPECT_EQ(std::memcmp(&dealt, &game->GetPiles(), sizeof(dealt)), 0);
        EXPECT_EQ(game->GetDeck().Remaining(), deckLeft);
    }
}

// ---- The game-over search ----------------------------------------------------------------------

TEST_F(FortyThievesGameTest, AllCardsHomeIsAWonGameWithTheBonus) {
    auto game = StartGame(Game::kLucasId);
    game->ClearTable();
    for (int f = 0; f < Game::kFoundations; ++f) {
        game->SetFoundation(f, f % 4, kKing);
    }
    game->SetPoints(100);
    // With all cards home the search itself ends the game, and the win is recorded at the same
    // time.
    EXPECT_TRUE(game->CheckGameOver());
    EXPECT_TRUE(game->IsWon());
    // trunc(100 x 0.99) = 99, then x 1.5 for the win.
    EXPECT_EQ(game->ComputeScore(), 148);
    // A card left in the thirteenth column is no win.
    game->SetColumn(12, {Card(kClub, 3)}, 0);
    game->MutablePiles().foundationCount[2] = 3;
    game->EndGameForTest();
    EXPECT_FALSE(game->IsWon());
}

// Every foundation up to its Four; two columns that block each other and a King on every other
// column.
void LayOutBlockedPosition(CraftedGame& game) {
    game.ClearTable();
    for (int f = 0; f < Game::kFoundations; ++f) {
        game.SetFoundation(f, f % 4, 2);
    }
    // Runs to the full table width so that the loop serves variants with different numbers of
    // columns.
    for (int c = 2; c < Game::kColumns; ++c) {
        game.SetColumn(c, {Card(c % 4, kKing)}, 0);
    }
    game.SetColumn(0, {Card(kHeart, 9), Card(kSpade, 7)}, 0);
    game.SetColumn(1, {Card(kClub, 9), Card(kDiamond, 7)}, 0);
}

// The Four of Spades fits the Five of Hearts, and the Three of Diamonds over a face-down card
// fits the Four; nothing else moves.
void LayOutTakeBack(CraftedGame& game) {
    game.ClearTable();
    game.SetFoundation(0, kSpade, kFour);
    game.SetColumn(0, {Card(kHeart, kFive)}, 0);
    game.SetColumn(1, {Card(kClub, kTen), Card(kDiamond, kThree)}, 1);
    for (int c = 2; c < Game::kColumns; ++c) {
        game.SetColumn(c, {Card(c % 4, kKing)}, 0);
    }
}

struct SearchCase {
    const char* name;
    int32_t id;
    // Changes the blocked position just before the search. The lambdas capture nothing, which is
    // what lets them convert to a plain function pointer.
    void (*alter)(CraftedGame&);
    bool over;
};

// A move counts only if it leads somewhere: a card going home, a face-down card uncovered, or a
// waste card placed. Emptying or filling a column for its own sake does not, so an empty column
// with no waste card to fill it is still over. An undealt pack keeps the deal open before the
// first redeal, while afterwards its cards must have a place to go.
const SearchCase kSearches[] = {
    {"blocked", Game::kFortyThievesId, [](CraftedGame&) {}, true},
    {"a column of face-down cards", Game::kFortyThievesId,
     [](CraftedGame& g) { g.SetColumn(2, {Card(kClub, 1)}, 1); }, false},
    {"a Five that goes home", Game::kFortyThievesId,
     [](CraftedGame& g) { g.SetColumn(2, {Card(kClub, 3)}, 0); }, false},
    {"the waste top fits a column", Game::kFortyThievesId,
     [](CraftedGame& g) { g.SetWaste({Card(kSpade, 6)}); }, false},
    {"an empty column and a waste card", Game::kFortyThievesId,
     [](CraftedGame& g) {
         g.SetColumn(1, {}, 0);
         g.SetWaste({Card(kClub, 10)});
     },
     false},
    {"an empty column and nothing to fill it", Game::kFortyThievesId,
     [](CraftedGame& g) { g.SetColumn(2, {}, 0); }, true},
    {"a buried waste card without a redeal", Game::kFortyThievesId,
     [](CraftedGame& g) {
         g.SetWaste({Card(kSpade, 6), Card(kClub, 5)});
     },
     true},
    {"a pack card after a redeal that goes home", Game::kFortyThievesId,
     [](CraftedGame& g) {
         g.SetRecyclesUsed(1);
         g.MutableDeck().PutBack(Card(kSpade, 5));
         g.MutableDeck().PutBack(Card(kClub, kFive));
     },
     false},
    {"a pack before any redeal", Game::kFortyThievesId,
     [](CraftedGame& g) { g.MutableDeck().PutBack(Card(kClub, 10)); }, false},
    {"moving a Seven uncovers a Five that goes home", Game::kFortyThievesId,
     [](CraftedGame& g) {
         g.SetColumn(2, {Card(kSpade, 3), Card(kSpade, 6)}, 0);
         g.SetColumn(3, {Card(kSpade, 7)}, 0);
     },
     false},
    {"moving a Seven uncovers a face-down card", Game::kFortyThievesId,
     [](CraftedGame& g) {
         g.SetColumn(2, {Card(kSpade, 10), Card(kSpade, 6)}, 1);
         g.SetColumn(3, {Card(kSpade, 7)}, 0);
     },
     false},
    {"moving a Seven uncovers nothing useful", Game::kFortyThievesId,
     [](CraftedGame& g) {
         g.SetColumn(2, {Card(kSpade, 10), Card(kSpade, 6)}, 0);
         g.SetColumn(3, {Card(kSpade, 7)}, 0);
     },
     true},
    {"Octave: a waste card and a free reserve slot", Game::kOctaveId,
     [](CraftedGame& g) { g.SetWaste({Card(kClub, 10)}); }, false},
    // Any column top may go back into a free slot, so a reserve card played to a column is
    // progress only when the freed slot serves.
    {"Octave: a reserve card that fits a column and nothing else", Game::kOctaveId,
     [](CraftedGame& g) { g.MutablePiles().reserve[0] = Card(kHeart, 6); }, true},
    {"Octave: a reserve card that fits a column frees a slot for the waste", Game::kOctaveId,
     [](CraftedGame& g) {
         g.MutablePiles().reserve[0] = Card(kHeart, 6);
         g.SetWaste({Card(kClub, 5)}); // a Seven that fits nowhere
         g.MutableDeck().PutBack(Card(kClub, 5));
     },
     false},
    {"Octave: a waste card that fits nowhere, a full reserve and a pack that may not deal",
     Game::kOctaveId,
     [](CraftedGame& g) {
         g.MutablePiles().reserve[0] = Card(kDiamond, 11);
         g.SetWaste({Card(kClub, 5)});
         g.MutableDeck().PutBack(Card(kHeart, 6)); // an Eight for the Nine, out of reach
     },
     true},
    {"Octave: a column top into a free slot uncovers a Five that goes home", Game::kOctaveId,
     [](CraftedGame& g) {
         g.SetColumn(2, {Card(kSpade, 3), Card(kDiamond, 11)}, 0);
     },
     false},
    {"Emperor: a Four taken back from its foundation lets a Three uncover a face-down card",
     Game::kEmperorId, LayOutTakeBack, false},
    {"the same without take-backs", Game::kNumberTenId, LayOutTakeBack, true},
};

TEST_F(FortyThievesGameTest, GameOverSearchOnCraftedPositions) {
    for (const SearchCase& c : kSearches) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(c.id);
        LayOutBlockedPosition(*game);
        // Kings fill slots 1 to 7 and leave slot 0 to the case, which can keep it free or occupy
        // it. This way one card decides whether the reserve is full.
        if (c.id == Game::kOctaveId) {
            for (int slot = 1; slot < Game::kReserveSlots; ++slot) {
                game->MutablePiles().reserve[slot] = Card(kDiamond, 11);
            }
        }
        c.alter(*game);
        EXPECT_EQ(game->CheckGameOver(), c.over);
        EXPECT_FALSE(game->IsWon());
    }
}

// Ten lone cards that only the stock could give a card to: the Kings and Jacks of the four suits
// and the Nines of Clubs and Diamonds; a waste of Fives and Threes, no Ace anywhere, an empty pack.
void LayOutBlockedStock(CraftedGame& game) {
    game.ClearTable();
    int c = 0;
    for (const int rank : {kKing, kJack}) {
        for (const int suit : {kClub, kDiamond, kSpade, kHeart}) {
            game.SetColumn(c++, {Card(suit, rank)}, 0);
        }
    }
    game.SetColumn(8, {Card(kClub, kNine)}, 0);
    game.SetColumn(9, {Card(kDiamond, kNine)}, 0);
    game.SetWaste({Card(kClub, kFive), Card(kDiamond, kFive), Card(kSpade, kFive),
                   Card(kHeart, kFive), Card(kClub, kThree), Card(kDiamond, kThree)});
}

// The same waste with an Eight of Clubs, which fits the Nine of Clubs, buried in it.
void BuryAnEightOfClubs(CraftedGame& game) {
    game.MutablePiles().waste[1] = Card(kClub, kEight);
}

struct StockCase {
    const char* name;
    uint32_t recycle; // the stored rule
    // Redeals already made. With a limit of 2, one used leaves one more pass through the waste,
    // and two used leave none.
    int recyclesUsed;
    void (*alter)(CraftedGame&);
    bool over;
};

// A remaining redeal alone does not keep a deal open, not even an unlimited number of them; some
// card it brings up must fit. The pack is judged by its cards only after a redeal: the same Six of
// Hearts that ends the deal then leaves it open before the first one.
const StockCase kStockCases[] = {
    {"two recycles left, nothing they bring up plays", 2, 0, [](CraftedGame&) {}, true},
    {"unlimited recycles, nothing they bring up plays", Game::kUnlimitedRecycles, 7,
     [](CraftedGame&) {}, true},
    {"a recycle left brings up the Eight", 2, 1, BuryAnEightOfClubs, false},
    {"unlimited recycles bring up the Eight", Game::kUnlimitedRecycles, 7, BuryAnEightOfClubs,
     false},
    {"no recycle left for the Eight", 2, 2, BuryAnEightOfClubs, true},
    {"after a recycle, a pack of cards that fit nowhere", 1, 1,
     [](CraftedGame& g) {
         g.MutableDeck().PutBack(Card(kSpade, kThree));
         g.MutableDeck().PutBack(Card(kHeart, kSix));
     },
     true},
    {"after a recycle, a Queen of Spades in the pack for the King of Spades", 1, 1,
     [](CraftedGame& g) {
         g.MutableDeck().PutBack(Card(kSpade, kThree));
         g.MutableDeck().PutBack(Card(kSpade, kQueen));
     },
     false},
    {"after a recycle, an Ace in the pack for an empty foundation", 1, 1,
     [](CraftedGame& g) { g.MutableDeck().PutBack(Card(kHeart, kAce)); }, false},
    {"before any recycle the pack is dealt out", 2, 0,
     [](CraftedGame& g) { g.MutableDeck().PutBack(Card(kHeart, kSix)); }, false},
    {"a Ten moved onto its Jack uncovers the Nine of Clubs for the Eight", 2, 0,
     [](CraftedGame& g) {
         // The Ten of Diamonds can move to the Jack of Diamonds in column 5, and only then is the
         // Nine of Clubs free for the buried Eight. The search has to combine a column move with a
         // later redeal to find this.
         g.SetColumn(8, {Card(kClub, kNine), Card(kDiamond, kTen)}, 0);
         BuryAnEightOfClubs(g);
     },
     false},
};

TEST_F(FortyThievesGameTest, DealsAndRecyclesKeepADealOpenOnlyForACardThatPlays) {
    for (const StockCase& c : kStockCases) {
        SCOPED_TRACE(c.name);
        WriteOption("Recycle", c.recycle);
        auto game = StartGame(Game::kFortyThievesId);
        LayOutBlockedStock(*game);
        // Set after the deal, on top of the limit that StartGame has read from the registry.
        game->SetRecyclesUsed(c.recyclesUsed);
        c.alter(*game);
        EXPECT_EQ(game->CheckGameOver(), c.over);
        EXPECT_FALSE(game->IsWon());
    }
}

TEST_F(FortyThievesGameTest, WithoutAutoGameOverABlockedGameStaysOpenUntilEnded) {
    auto game = StartGame(Game::kFortyThievesId);
    LayOutBlockedPosition(*game);
    AutoGameOverOn = 0;
    // The position is the same one that the search table reports as over, so the switch alone
    // makes the difference here.
    EXPECT_FALSE(game->CheckGameOver());
    game->EndGameForTest();
    EXPECT_TRUE(game->IsOver());
    // Ending the game by command closes it but must not turn a blocked position into a win.
    EXPECT_FALSE(game->IsWon());
}

} // namespace
