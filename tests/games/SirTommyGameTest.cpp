/*
 * Drives the two games of SirTommyGame through simulated clicks and drags, and checks the piles,
 * points and undo history that result. Tests start either from a real deal or from a position
 * written straight into the piles after ClearTable. The undo count serves as a probe throughout:
 * an accepted action adds a snapshot, a refused one leaves the count as it was. Two running checks
 * back this up, the total of 52 cards and the comparison of a whole Piles record before and after.
 * The snapshot tests also read the saved bytes and tie each field to a fixed offset.
 */
#include "games/building/SirTommyGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <random>

#include "tests/games/CraftedPiles.h"
#include "tests/support/CardNames.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PileLayout.h"
#include "toolkit/InputSteps.h"

namespace {

using Game = SirTommyGame;

// Opens the piles and the pack to direct writing, so that a test can set up a position without
// playing towards it. Nothing here checks the rules or the card total, so a crafted table need not
// hold 52 cards.
class CraftedGame : public CraftedPiles<SirTommyGame> {
public:
    using CraftedPiles::CraftedPiles;
    // Cards are listed from the bottom up, so the last one becomes the top that a click or drag
    // takes. The pile's count is passed along with its places, and an empty list leaves a pile of
    // no cards.
    void SetWaste(int pile, std::vector<Card> cards) {
        LayPile(piles.waste[pile], piles.wasteCount[pile], cards);
    }
    // Foundations, waste piles and the turned card all return to their defaults, which also
    // removes the Aces that Puss In Corner starts with. The regather flag must be set again after
    // the reset, because it depends on which game is running.
    void ClearTable() {
        piles = Piles();
        piles.regatherLeft = IsPussInCorner();
        EmptyPack();
    }
};

class SirTommyGameTest : public GameFixture {
protected:
    std::unique_ptr<CraftedGame> StartGame(int32_t id) { return Deal<CraftedGame>(id); }
};

// Counts the cards in the stock, turned, on the waste piles and on the foundations. Legal play
// keeps the sum at 52, so a lost or doubled card shows up at once.
int CardsInPlay(const Game& game) {
    const auto& p = game.GetPiles();
    int n = game.GetDeck().Remaining() + (p.turned != Card() ? 1 : 0);
    for (int w = 0; w < Game::kWastePiles; ++w) {
        n += p.wasteCount[w];
    }
    // A foundation stores just its top card, whose value equals the number of cards built there:
    // an Ace counts 1, and a Four stands for the four cards from Ace to Four.
    for (const Card& top : p.foundations) {
        n += top == Card() ? 0 : top.Value();
    }
    return n;
}

// Callers pass the same object twice: as a GameBase it receives the input, as a Game it gives the
// positions. The click must come first, since the drag needs a turned card to pick up, and it adds
// one undo step of its own before the placing adds another.
void TurnAndPlace(GameBase& game, const Game& view, int pile) {
    Click(game, Inside(view.StockTopPosition()));
    Drag(game, Inside(view.TurnedPos()), Inside(view.WasteTopPlace(pile)));
}

// ---- Deals -------------------------------------------------------------------------------------

TEST_F(SirTommyGameTest, EachGameDealsOneCardOntoEveryWastePile) {
    for (int32_t id : {Game::kSirTommyId, Game::kPussInCornerId}) {
        SCOPED_TRACE(id);
        auto game = StartGame(id);
        const bool puss = id == Game::kPussInCornerId;
        EXPECT_EQ(game->GetName(), puss ? "Puss In Corner" : "Sir Tommy");
        for (int w = 0; w < 4; ++w) {
            EXPECT_EQ(game->GetPiles().wasteCount[w], 1);
            // The loop index doubles as the suit, so in Puss In Corner foundation w must start
            // with the Ace of suit w, while in Sir Tommy the foundations start empty.
            EXPECT_EQ(game->GetPiles().foundations[w], puss ? Card(w, kAce) : Card());
        }
        // Four cards go to the waste piles in both games; Puss In Corner also takes out its four
        // Aces, so 52 - 4 - 4 = 44 against 52 - 4 = 48.
        EXPECT_EQ(game->GetDeck().Remaining(), puss ? 44 : 48);
        EXPECT_TRUE(game->GetPiles().foundationPlayAllowed);
        EXPECT_EQ(game->GetPiles().regatherLeft, puss);
        EXPECT_EQ(CardsInPlay(*game), 52);
        EXPECT_EQ(game->UndoCount(), 0);
    }
}

// ---- Foundation rules --------------------------------------------------------------------------

struct FitCase {
    const char* name;
    int32_t id;
    Card card;
    Card top;
    bool fits;
};

// Ranks given as numbers count from the Two, so 0 is a Two and 1 a Three. The Sir Tommy rows show
// that suit does not matter there, and the Puss In Corner rows that the colour must match.
const FitCase kFits[] = {
    {"an Ace on an empty foundation", Game::kSirTommyId, Card(kHeart, kAce), Card(), true},
    {"any Two on any Ace", Game::kSirTommyId, Card(kClub, 0), Card(kHeart, kAce), true},
    {"not a Three on an Ace", Game::kSirTommyId, Card(kClub, 1), Card(kHeart, kAce), false},
    {"a red Two on a red Ace", Game::kPussInCornerId, Card(3, 0), Card(kHeart, kAce), true},
    {"not a black Two on a red Ace", Game::kPussInCornerId, Card(kSpade, 0), Card(kHeart, kAce),
     false},
};

TEST_F(SirTommyGameTest, FoundationRulesOfEachGame) {
    for (const FitCase& c : kFits) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(c.id);
        EXPECT_EQ(game->FitsFoundation(c.card, c.top), c.fits);
    }
}

// ---- Play --------------------------------------------------------------------------------------

TEST_F(SirTommyGameTest, FoundationPlayWaitsForFourPlacedCards) {
    auto game = StartGame(Game::kSirTommyId);
    for (int turn = 1; turn <= 4; ++turn) {
        SCOPED_TRACE(turn);
        const int undos = game->UndoCount();
        // The remainder sends turns 1, 2, 3 and 4 to piles 1, 2, 3 and 0, so each pile receives
        // one card.
        TurnAndPlace(*game, *game, turn % 4);
        EXPECT_EQ(game->UndoCount(), undos + 2) << "the turn and the placing";
        // The flag is true straight after the deal, goes false with the first placed card and must
        // come back with the fourth, not earlier.
        EXPECT_EQ(game->GetPiles().foundationPlayAllowed, turn == 4);
    }
    EXPECT_EQ(CardsInPlay(*game), 52);
}

TEST_F(SirTommyGameTest, AStockPressWhileACardWaitsDoesNothing) {
    auto game = StartGame(Game::kSirTommyId);
    PressStock(*game);
    const Card turned = game->GetPiles().turned;
    // The count is taken after the first press, so it already includes that turn; whatever is
    // added later would come from an action that should have been refused.
    const int undos = game->UndoCount();
    PressStock(*game);
    EXPECT_EQ(game->GetPiles().turned, turned);
    EXPECT_EQ(game->UndoCount(), undos);
    // The turned card refuses any place but a waste top.
    Drag(*game, Inside(game->TurnedPos()), Inside(game->FoundationPos(0)));
    EXPECT_EQ(game->GetPiles().turned, turned);
    EXPECT_EQ(game->UndoCount(), undos);
}

TEST_F(SirTommyGameTest, APlainClickOnTheTurnedCardKeepsTheUndoHistory) {
    auto game = StartGame(Game::kSirTommyId);
    // One full turn and the press after it put steps into the history, so a click that wrongly
    // dropped or added one would change the count.
    TurnAndPlace(*game, *game, 0);
    PressStock(*game);
    const int undos = game->UndoCount();
    const Game::Piles before = game->GetPiles();
    Click(*game, Inside(game->TurnedPos()));
    EXPECT_EQ(game->UndoCount(), undos);
    // The comparison covers the whole record, including the waste places above each pile's count,
    // so even a stray write to an unused place fails the test.
    EXPECT_EQ(std::memcmp(&before, &game->GetPiles(), sizeof(before)), 0);
}

TEST_F(SirTommyGameTest, OneClickPlaysAWasteTopAndTheCardsBeneathAsOneStep) {
    auto game = StartGame(Game::kSirTommyId);
    game->ClearTable();
    game->MutableDeck().PutBack(Card(kClub, 8)); // keeps the deal open
    game->SetWaste(2, {Card(kClub, 1), Card(kHeart, 0), Card(kSpade, kAce)});
    // With an Ace already on foundation 1, the Two has a place after foundation 0. It would fit
    // the Ace just laid on foundation 0 as well, but the search goes on from the foundation last
    // used, which is also why the Three cannot follow onto the Two.
    game->MutablePiles().foundations[1] = Card(kClub, kAce);
    game->CheckGameOver();
    const int undos = game->UndoCount();
    // The Ace goes to foundation 0, the Two beneath it to the next foundation that takes it; the
    // Three finds none after that one.
    Click(*game, Inside(game->WasteTopPlace(2)));
    EXPECT_EQ(game->GetPiles().wasteCount[2], 1);
    EXPECT_EQ(game->GetPiles().foundations[0], Card(kSpade, kAce));
    EXPECT_EQ(game->GetPiles().foundations[1], Card(kHeart, 0));
    // Two cards went home at ten points each.
    EXPECT_EQ(game->Points(), 20);
    EXPECT_EQ(game->UndoCount(), undos + 1);
    game->Undo();
    EXPECT_EQ(game->GetPiles().wasteCount[2], 3);
    // The snapshot held 0 points, and the undo adds five to the restored score rather than to the
    // 20 reached by the play.
    EXPECT_EQ(game->Points(), 5) << "an undo adds five";
}

TEST_F(SirTommyGameTest, AWasteClickBeforeTheFourthCardIsRefused) {
    auto game = StartGame(Game::kSirTommyId);
    TurnAndPlace(*game, *game, 0);
    const Game::Piles before = game->GetPiles();
    // An Ace would fit the empty foundation 0, so the wait for the fourth card is what must stop
    // this click. The pile still holds its one dealt card, and the write replaces that card
    // without changing the count.
    game->MutablePiles().waste[1][0] = Card(kHeart, kAce);
    Click(*game, Inside(game->WasteTopPlace(1)));
    EXPECT_EQ(game->GetPiles().wasteCount[1], before.wasteCount[1]);
    EXPECT_EQ(game->GetPiles().foundations[0], Card());
}

// ---- Puss In Corner's regather -----------------------------------------------------------------

TEST_F(SirTommyGameTest, TheRegatherComesOnceWithTheStockEmptyAndNoCardWaiting) {
    auto game = StartGame(Game::kPussInCornerId);
    // Cards drawn here are thrown away rather than placed, so the total of 52 no longer holds for
    // the rest of this test.
    while (game->GetDeck().Remaining() > 1) {
        game->MutableDeck().NextCard();
    }
    // The last card is turned: no regather while it waits.
    PressStock(*game);
    ASSERT_NE(game->GetPiles().turned, Card());
    PressStock(*game);
    EXPECT_TRUE(game->GetPiles().regatherLeft);
    EXPECT_FALSE(game->IsOver());
    Drag(*game, Inside(game->TurnedPos()), Inside(game->WasteTopPlace(3)));
    EXPECT_TRUE(game->GetPiles().foundationPlayAllowed) << "no fourth card can come any more";
    // Taking the four Aces on the foundations and the now empty stock from the total leaves the
    // waste cards: the four dealt ones and the last card just placed, five in all.
    const int onWaste = CardsInPlay(*game) - 4 - game->GetDeck().Remaining();
    PressStock(*game);
    EXPECT_FALSE(game->GetPiles().regatherLeft);
    EXPECT_EQ(game->GetDeck().Remaining(), onWaste);
    for (int w = 0; w < 4; ++w) {
        EXPECT_EQ(game->GetPiles().wasteCount[w], 0);
    }
    // Five cards gathered: after the fifth is placed foundation play works again.
    ASSERT_EQ(onWaste, 5);
    // The five placings empty the stock again, so foundation play is expected to be open although
    // the last card goes beyond a full group of four.
    for (int turn = 0; turn < 5; ++turn) {
        TurnAndPlace(*game, *game, 0);
    }
    EXPECT_TRUE(game->GetPiles().foundationPlayAllowed);
    const int undos = game->UndoCount();
    PressStock(*game);
    EXPECT_EQ(game->UndoCount(), undos) << "only one regather";
}

// ---- The end -----------------------------------------------------------------------------------

struct SearchCase {
    // Each row changes the same blocked position through its function and gives the answer the
    // search must then return, so a row differs from the first one by the named change alone.
    const char* name;
    void (*alter)(CraftedGame&);
    bool over;
};

const SearchCase kSearches[] = {
    {"blocked", [](CraftedGame&) {}, true},
    {"a card in the stock", [](CraftedGame& g) { g.MutableDeck().PutBack(Card(kClub, 8)); }, false},
    {"a turned card", [](CraftedGame& g) { g.MutablePiles().turned = Card(kClub, 8); }, false},
    {"a waste top that fits", [](CraftedGame& g) { g.SetWaste(1, {Card(kClub, 3)}); }, false},
    {"a fitting top while foundation play waits",
     [](CraftedGame& g) {
         // This Five would fit on a Four, as in the row before. With the stock empty and no card
         // turned, nothing can lift the wait, so the deal counts as over.
         g.SetWaste(1, {Card(kClub, 3)});
         g.MutablePiles().foundationPlayAllowed = false;
     },
     true},
};

TEST_F(SirTommyGameTest, GameOverSearchOnCraftedPositions) {
    for (const SearchCase& c : kSearches) {
        SCOPED_TRACE(c.name);
        auto game = StartGame(Game::kSirTommyId);
        game->ClearTable();
        for (int f = 0; f < 4; ++f) {
            game->MutablePiles().foundations[f] = Card(f, 2); // Fours
        }
        // The foundations need Fives, so a Ten on the one filled waste pile leaves no move until a
        // row alters the position.
        game->SetWaste(0, {Card(kHeart, 8)});
        game->MutablePiles().foundationPlayAllowed = true;
        c.alter(*game);
        EXPECT_EQ(game->CheckGameOver(), c.over);
        EXPECT_FALSE(game->IsWon());
    }
    auto puss = StartGame(Game::kPussInCornerId);
    puss->ClearTable();
    // The foundations are empty here and a Ten cannot start one, so the regather flag that
    // ClearTable set again is the one thing keeping the deal open.
    puss->SetWaste(0, {Card(kHeart, 8)});
    EXPECT_FALSE(puss->CheckGameOver()) << "an unused regather is a move";
}

TEST_F(SirTommyGameTest, AFinishedGameIgnoresEveryClick) {
    auto game = StartGame(Game::kSirTommyId);
    game->ClearTable();
    for (int f = 0; f < 4; ++f) {
        game->MutablePiles().foundations[f] = Card(f, kKing);
    }
    ASSERT_TRUE(game->CheckGameOver());
    EXPECT_TRUE(game->IsWon());
    CommandId = kCommandEndGame;
    game->HandleCommand();
    // The copy is taken after the end-of-game command, so the comparison measures the clicks alone
    // and not what the command itself may change.
    const Game::Piles before = game->GetPiles();
    PressStock(*game);
    Click(*game, Inside(game->WasteTopPlace(0)));
    EXPECT_EQ(std::memcmp(&before, &game->GetPiles(), sizeof(before)), 0);
    EXPECT_EQ(game->UndoCount(), 0);
}

// ---- Undo --------------------------------------------------------------------------------------

TEST_F(SirTommyGameTest, UndoRestoresTheSnapshotByteForByte) {
    auto game = StartGame(Game::kPussInCornerId);
    PressStock(*game);
    // The press saved this snapshot before turning the card, so it describes the untouched deal
    // with 0 points.
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    // The frame, the fields of the layout (points and seconds last), the guard.
    ASSERT_EQ(taken.size(), 960u + (32 + 1664 + 16 + 4 + 8 + 1 + 1) + 8 + 16u);
    game->Undo();
    EXPECT_EQ(game->Points(), 5);
    EXPECT_EQ(game->GetPiles().turned, Card());
    EXPECT_EQ(game->GetDeck().Remaining(), 44);
    // The undo left five points behind; without this reset the points field of the second snapshot
    // would differ from the first.
    game->SetPoints(0);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

// Puts four bytes together with the lowest first, whatever the byte order of the machine. The work
// is done unsigned so that a high top byte does not shift into a sign bit, and an offset past the
// end throws instead of reading on.
int32_t Int32At(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(bytes.at(at + i)) << (8 * i);
    }
    return static_cast<int32_t>(value);
}

// A card takes 8 bytes in the record, its suit first and its rank four bytes later.
Card CardAt(const std::vector<uint8_t>& bytes, size_t at) {
    return Card(Int32At(bytes, at), Int32At(bytes, at + 4));
}

// The record after the 960-byte frame: the four foundation tops, the four waste piles of 52 places,
// their counts, the points, the turn count, the turned card, the two flags (foundation play
// allowed, regather left) as one byte each, and the seconds.
TEST_F(SirTommyGameTest, TheSnapshotHoldsEachFieldAtItsPlaceAndComesBackWhole) {
    auto game = StartGame(Game::kPussInCornerId);
    Game::Piles& piles = game->MutablePiles();
    piles.foundations[2] = Card(kClub, kTwo);
    piles.foundations[3] = Card();
    game->SetWaste(0, {Card(kDiamond, kSeven), Card(kClub, kNine)});
    game->SetWaste(1, {});
    game->SetWaste(2, {});
    game->SetWaste(3, {Card(kHeart, kJack)});
    piles.turnCount = 3;
    piles.turned = Card(kSpade, kSix);
    piles.foundationPlayAllowed = false;
    game->SetPoints(37);
    SetSecondsClock([] { return kDealClock + 321; });
    // A copy is needed, since piles is a reference into the game and is wiped before the undo.
    const Game::Piles saved = piles;
    game->SaveUndo();

    std::vector<uint8_t> record = NewestSnapshotFile(*game);
    ASSERT_EQ(record.size(), 2694u + 16u) << "the record and the file's guard";
    record.resize(2694);
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(CardAt(record, 960 + 8 * static_cast<size_t>(f)), saved.foundations[f]) << f;
    }
    EXPECT_EQ(CardAt(record, 992), Card(kDiamond, kSeven));
    EXPECT_EQ(CardAt(record, 992 + 8), Card(kClub, kNine));
    // Every pile keeps room for 52 cards however few it holds, so pile 3 begins 3 x 52 x 8 = 1248
    // bytes after pile 0, at offset 2240.
    EXPECT_EQ(CardAt(record, 992 + 8 * 3 * 52), Card(kHeart, kJack));
    const int32_t counts[] = {2, 0, 0, 1};
    for (int w = 0; w < 4; ++w) {
        EXPECT_EQ(Int32At(record, 2656 + 4 * static_cast<size_t>(w)), counts[w]) << w;
    }
    EXPECT_EQ(Int32At(record, 2672), 37) << "points";
    EXPECT_EQ(Int32At(record, 2676), 3) << "turn count";
    EXPECT_EQ(CardAt(record, 2680), Card(kSpade, kSix)) << "turned card";
    EXPECT_EQ(record[2688], 0) << "foundation play allowed";
    // The test never sets this flag; it is still true from the deal, and its difference from the
    // byte before shows that the two are not swapped.
    EXPECT_EQ(record[2689], 1) << "regather left";
    EXPECT_EQ(Int32At(record, 2690), 321) << "seconds";

    piles = Game::Piles();
    game->SetPoints(0);
    // Moving the clock on to 400 makes the later check meaningful: 321 seconds can then come only
    // from the snapshot.
    SetSecondsClock([] { return kDealClock + 400; });
    game->Undo();
    const Game::Piles& restored = game->GetPiles();
    EXPECT_TRUE(std::equal(std::begin(saved.foundations), std::end(saved.foundations),
                           std::begin(restored.foundations)));
    EXPECT_TRUE(std::equal(&saved.waste[0][0], &saved.waste[0][0] + 4 * Game::kWasteCapacity,
                           &restored.waste[0][0]));
    EXPECT_TRUE(std::equal(std::begin(saved.wasteCount), std::end(saved.wasteCount),
                           std::begin(restored.wasteCount)));
    EXPECT_EQ(restored.turnCount, 3);
    EXPECT_EQ(restored.turned, Card(kSpade, kSix));
    EXPECT_FALSE(restored.foundationPlayAllowed);
    EXPECT_TRUE(restored.regatherLeft);
    // The saved 37 points plus the five that an undo adds.
    EXPECT_EQ(game->Points(), 42);
    EXPECT_EQ(game->ElapsedSeconds(), 321);
}

TEST_F(SirTommyGameTest, RandomLegalMovesThenAsManyUndosRestoreTheDeal) {
    for (int32_t id : {Game::kSirTommyId, Game::kPussInCornerId}) {
        // The seed depends on the game alone and appears in the trace, so a failing run can be
        // repeated move for move.
        const uint32_t seed = 4242u + static_cast<uint32_t>(id);
        SCOPED_TRACE(testing::Message() << "game " << id << " move seed " << seed);
        AutoGameOverOn = 0;
        auto game = StartGame(id);
        const Game::Piles dealt = game->GetPiles();
        std::mt19937 random(seed);
        int moves = 0;
        for (int attempt = 0; attempt < 300 && moves < 60 && !game->IsOver(); ++attempt) {
            const int undos = game->UndoCount();
            // A waiting card must be placed before anything else can happen, so it goes to a
            // random pile. Otherwise the choice between a waste click and a stock press is even,
            // and either may be refused.
            if (game->GetPiles().turned != Card()) {
                Drag(*game, Inside(game->TurnedPos()),
                     Inside(game->WasteTopPlace(static_cast<int>(random() % 4))));
            } else if (random() % 2 == 0) {
                Click(*game, Inside(game->WasteTopPlace(static_cast<int>(random() % 4))));
            } else {
                PressStock(*game);
            }
            ASSERT_EQ(CardsInPlay(*game), 52);
            // Counting added snapshots instead of attempts makes a refused action count as
            // nothing, so the number of undos below matches the history exactly.
            moves += game->UndoCount() - undos;
        }
        ASSERT_GT(moves, 5);
        for (int i = 0; i < moves; ++i) {
            game->Undo();
        }
        // Points are kept outside Piles, so the five added by each undo do not disturb this
        // comparison with the deal.
        EXPECT_EQ(std::memcmp(&dealt, &game->GetPiles(), sizeof(dealt)), 0);
    }
}

} // namespace
