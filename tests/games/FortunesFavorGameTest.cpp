/*
 * Tests one patience game end to end through its mouse handlers, stock presses, command handling
 * and undo files. Some tests play from a real deal, while others overwrite the dealt piles with a
 * crafted layout and call CheckGameOver so that the game judges the new position. Actions are
 * checked by comparing copies of the whole table, the undo count and the points before and after.
 * Card counts show that nothing was lost or doubled, and the newest snapshot file is compared or
 * damaged byte by byte to pin the saved record's layout.
 */
#include "games/stock/FortunesFavorGame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/registry/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/Message.h"
#include "settings/Preferences.h"
#include "tests/games/CraftedTableauGame.h"
#include "tests/support/CardNames.h"
#include "tests/support/CardTally.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PileLayout.h"
#include "toolkit/InputSteps.h"

namespace {

constexpr size_t kFrameBytes = 960;
// The terms add up to 1736 bytes, so a whole snapshot file is 960 + 1736 + 16 = 2712 bytes.
// DamagedRecordsAreRefused builds its offsets from the same terms, so a change to the record's
// layout has to be made in both places.
constexpr size_t kOwnRecordBytes = 1248 + 48 + 32 + 4 + 384 + 5 * 4;
constexpr size_t kTrailerBytes = 16;

class CraftedFortunesFavor : public CraftedTableauGame<FortunesFavorGame> {
public:
    using CraftedTableauGame::CraftedTableauGame;
    // Foundations at Fives, every pile a Two, nothing in the stock and no redeal: nothing moves.
    void LayOutBlocked() {
        // Resetting comes first, because it wipes the foundations and piles that the loops below
        // fill in.
        piles = Piles();
        piles.redealsLeft = 0;
        SetPack({});
        for (int j = 0; j < kFoundations; ++j) {
            piles.foundations[j] = Card(j, kFive);
        }
        for (int i = 0; i < kPiles; ++i) {
            // Twos cannot build on one another and the foundations wait for Sixes, so the suits,
            // dealt round by i % 4, open no move.
            SetPile(i, {Card(i % 4, kTwo)});
        }
    }
};

class FortunesFavorGameTest : public GameFixture {
protected:
    std::unique_ptr<CraftedFortunesFavor> StartGame() {
        return Deal<CraftedFortunesFavor>(FortunesFavorGame::kFortunesFavorId);
    }
};

// Plays a whole press, move and release, since a drop is decided by the three handlers together.
// Both points must already lie inside their targets, which is why callers pass them through
// Inside.
void Drag(GameBase& game, Point from, Point to) {
    game.OnLButtonDown(MK_LBUTTON, from.x, from.y);
    game.OnMouseMove(MK_LBUTTON, to.x, to.y);
    game.OnLButtonUp(0, to.x, to.y);
}

CardTally::Counts CardsInPlay(const FortunesFavorGame& game) {
    CardTally tally;
    const auto& p = game.GetPiles();
    for (int i = 0; i < game.GetWaste().Count(); ++i) {
        tally.Add(game.GetWaste().At(i));
    }
    for (int i = 0; i < FortunesFavorGame::kPiles; ++i) {
        tally.Add(p.tableau[i], p.tableauCount[i]);
    }
    for (const Card& top : p.foundations) {
        // A foundation holds just its top card, so the cards beneath are counted from the Ace up:
        // a Five on top stands for five cards.
        tally.AddFoundation(top, kAce);
    }
    tally.AddDeck(game.GetDeck());
    return tally.Cards();
}

void ExpectWholePack(const FortunesFavorGame& game) {
    ExpectWholePacks(CardsInPlay(game), 1);
}

// The piles and the waste of a game, to compare whole tables.
struct Table {
    FortunesFavorGame::Piles piles;
    std::vector<Card> waste;

    // Copies the piles and the waste, so a Table taken before a move stays as it was while the
    // game goes on.
    explicit Table(const FortunesFavorGame& game)
        : piles(game.GetPiles()),
          waste(game.GetWaste().Cards(), game.GetWaste().Cards() + game.GetWaste().Count()) {}
    bool operator==(const Table& other) const {
        // The byte comparison also takes in array slots beyond each pile's count, so an undo has
        // to restore leftovers there as well as the visible cards.
        return std::memcmp(&piles, &other.piles, sizeof(piles)) == 0 && waste == other.waste;
    }
};

TEST_F(FortunesFavorGameTest, TheDealStartsTheAcesAndOneCardAPile) {
    SCOPED_TRACE(testing::Message() << "deal clock " << kDealClock);
    auto game = StartGame();
    const Card aces[] = {Card(3, kAce), Card(1, kAce), Card(2, kAce), Card(0, kAce)};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(game->GetPiles().foundations[j], aces[j]);
    }
    for (int i = 0; i < FortunesFavorGame::kPiles; ++i) {
        ASSERT_EQ(game->GetPiles().tableauCount[i], 1);
        EXPECT_NE(game->GetPiles().tableau[i][0].GetRank(), kAce);
    }
    // Four Aces on the foundations and one card on each of 12 piles leave 52 - 4 - 12 = 36.
    EXPECT_EQ(game->GetDeck().Remaining(), 36);
    EXPECT_EQ(game->GetPiles().redealsLeft, 1);
    EXPECT_FALSE(game->IsOver());
    ExpectWholePack(*game);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game).size(), kFrameBytes + kOwnRecordBytes + kTrailerBytes);
}

TEST_F(FortunesFavorGameTest, OneRedealComesInTheFirstOrderThenTheStockIsSpent) {
    AutoGameOverOn = 0;
    auto game = StartGame();
    std::vector<Card> turned;
    while (game->GetDeck().Remaining() > 0) {
        PressStock(*game);
        turned.push_back(game->GetWaste().At(game->GetWaste().Count() - 1));
    }
    ASSERT_EQ(turned.size(), 36u);
    EXPECT_EQ(game->Points(), 0);
    // The stock is empty after 36 presses, so this one spends the redeal: redealsLeft goes from 1
    // to 0 and the waste returns to the stock.
    PressStock(*game);
    EXPECT_EQ(game->GetPiles().redealsLeft, 0);
    EXPECT_EQ(game->GetWaste().Count(), 0);
    EXPECT_EQ(game->Points(), 0) << "the redeal is free";
    for (int k = 0; k < 36; ++k) {
        // The card turned first must be next again, so the redeal keeps the order of the first
        // pass instead of reversing or shuffling it.
        EXPECT_EQ(game->GetDeck().PeekCard(k), turned[static_cast<size_t>(k)]);
    }
    while (game->GetDeck().Remaining() > 0) {
        PressStock(*game);
    }
    const int undos = game->UndoCount();
    // With neither stock nor redeal left, the press must leave the 36 waste cards where they are.
    PressStock(*game);
    EXPECT_EQ(game->GetWaste().Count(), 36);
    EXPECT_EQ(game->UndoCount(), undos) << "a spent stock takes no undo step";
    ExpectWholePack(*game);
}

// The blocked layout plus pile 0 a Five of hearts, pile 1 a Six of hearts, the waste a Six of
// spades for its foundation; pile 2 is empty.
void LayOutSmallPosition(CraftedFortunesFavor& game) {
    game.LayOutBlocked();
    game.SetPile(0, {Card(kHeart, kFive)});
    game.SetPile(1, {Card(kHeart, kSix)});
    game.SetPile(2, {});
    // The last card listed is the top of the waste, so the Six of spades is the one in play and
    // the club lies under it.
    game.SetWaste({Card(kClub, 7), Card(kSpade, kSix)});
    game.CheckGameOver();
}

// One drag and its expected result. The ends are functions because positions are asked of the game
// after it has been laid out; points is the total after the drag, starting from 0.
struct MoveCase {
    const char* name;
    Point (*from)(const FortunesFavorGame&);
    Point (*to)(const FortunesFavorGame&);
    bool moves;
    int points;
};

// The cases come largely in contrasting pairs: an empty pile refuses a pile card but takes a waste
// card, and the same waste Six is accepted by one foundation and refused by another.
const MoveCase kMoves[] = {
    {"a Five on the Six of its suit", [](const FortunesFavorGame& g) { return g.PilePos(0); },
     [](const FortunesFavorGame& g) { return g.PilePos(1); }, true, 0},
    {"a pile card does not fill an empty pile",
     [](const FortunesFavorGame& g) { return g.PilePos(0); },
     [](const FortunesFavorGame& g) { return g.PilePos(2); }, false, 0},
    {"a waste card fills an empty pile", [](const FortunesFavorGame& g) { return g.WastePos(); },
     [](const FortunesFavorGame& g) { return g.PilePos(2); }, true, 0},
    {"the waste Six goes home for 10", [](const FortunesFavorGame& g) { return g.WastePos(); },
     [](const FortunesFavorGame& g) { return g.FoundationPos(3); }, true, 10},
    {"a Six on the wrong foundation", [](const FortunesFavorGame& g) { return g.WastePos(); },
     [](const FortunesFavorGame& g) { return g.FoundationPos(0); }, false, 0},
    {"the pile Six goes home for 10", [](const FortunesFavorGame& g) { return g.PilePos(1); },
     [](const FortunesFavorGame& g) { return g.FoundationPos(1); }, true, 10},
};

TEST_F(FortunesFavorGameTest, LegalAndRefusedMoves) {
    for (const MoveCase& c : kMoves) {
        SCOPED_TRACE(c.name);
        auto game = StartGame();
        LayOutSmallPosition(*game);
        // Foundations are Fives of suits 0..3: foundation 3 is diamonds, 1 hearts.
        game->MutablePiles().foundations[3] = Card(kSpade, kFive);
        // The Six of spades now has its Five on foundation 3, while foundation 0 shows another
        // suit and must refuse it.
        game->MutablePiles().foundations[0] = Card(kDiamond, kFive);
        game->CheckGameOver();
        const Table before(*game);
        const int undos = game->UndoCount();
        Drag(*game, Inside(c.from(*game)), Inside(c.to(*game)));
        EXPECT_FALSE(game->IsDragging());
        EXPECT_EQ(!(Table(*game) == before), c.moves);
        // A refused drag must not leave a snapshot behind, or the next undo would appear to do
        // nothing.
        EXPECT_EQ(game->UndoCount(), undos + (c.moves ? 1 : 0));
        EXPECT_EQ(game->Points(), c.points);
    }
}

TEST_F(FortunesFavorGameTest, AFullPileRefusesAndDoubleClickMovesNothing) {
    auto game = StartGame();
    LayOutSmallPosition(*game);
    // Twelve Twos and the Six of hearts make 13 cards, the most a pile holds. The Five of hearts
    // from pile 0 would fit by suit and rank, so only the length can refuse it.
    std::vector<Card> full(12, Card(kClub, kTwo));
    full.push_back(Card(kHeart, kSix));
    game->SetPile(1, full);
    game->CheckGameOver();
    const Table before(*game);
    Drag(*game, Inside(game->PilePos(0)), Inside(game->PilePos(1)));
    EXPECT_EQ(Table(*game), before);
    // Gives the waste Six of spades a foundation that would accept it, so the double click below
    // fails to move it although a legal move exists.
    game->MutablePiles().foundations[0] = Card(kSpade, kFive);
    game->CheckGameOver();
    const Point waste = Inside(game->WastePos());
    game->OnLButtonDblClk(MK_LBUTTON, waste.x, waste.y);
    EXPECT_EQ(game->GetPiles().foundations[0], Card(kSpade, kFive));
    EXPECT_EQ(game->Points(), 0);
}

TEST_F(FortunesFavorGameTest, UndoAddsFiveAndRestoresTheRecordByteForByte) {
    auto game = StartGame();
    game->SetPoints(40);
    const Table dealt(*game);
    PressStock(*game);
    // The snapshot was taken before the card was turned, so it describes the dealt table at 40
    // points.
    const std::vector<uint8_t> taken = NewestSnapshotFile(*game);
    game->Undo();
    EXPECT_EQ(game->Points(), 45);
    EXPECT_EQ(Table(*game), dealt);
    EXPECT_EQ(game->GetDeck().Remaining(), 36);
    // Undo left 45 points, so the score is put back to 40 before saving; the new file can then
    // match the first one byte for byte.
    game->SetPoints(40);
    game->SaveUndo();
    EXPECT_EQ(NewestSnapshotFile(*game), taken);
}

TEST_F(FortunesFavorGameTest, DamagedRecordsAreRefused) {
    const std::pair<size_t, uint8_t> damages[] = {
        {1248, 14},                        // pile 0's count past its array
        {1248 + 48 + 32, 7},               // the base card's suit
        {1248 + 48 + 32 + 4 + 384, 49},    // the waste count past its array
        {1248 + 48 + 32 + 4 + 384 + 8, 5}, // more redeals than the game has
    };
    // Each round damages one byte in a fresh game. Offsets count from the start of the game's own
    // record, so 1248 is byte 960 + 1248 = 2208 of the file.
    for (const auto& [offset, value] : damages) {
        SCOPED_TRACE(offset);
        auto game = StartGame();
        game->SaveUndo();
        std::vector<uint8_t> bytes = NewestSnapshotFile(*game);
        bytes.resize(bytes.size() - kTrailerBytes);
        bytes[kFrameBytes + offset] = value;
        // A second stack on the game's own folder puts the damaged snapshot on top, where the
        // game's next Undo meets it.
        UndoStack forger(game->Undos().Folder());
        ASSERT_TRUE(forger.Push(game->GameId(), bytes));
        const Table before(*game);
        game->Undo();
        EXPECT_EQ(Table(*game), before);
        // An accepted undo would have added five points, so 0 shows that the record was refused
        // before the score was touched.
        EXPECT_EQ(game->Points(), 0);
    }
}

TEST_F(FortunesFavorGameTest, RandomLegalMovesThenAsManyUndosRestoreTheDeal) {
    const uint32_t seed = 2020u;
    SCOPED_TRACE(testing::Message() << "move seed " << seed);
    AutoGameOverOn = 0;
    auto game = StartGame();
    const Table dealt(*game);
    std::mt19937 random(seed);
    int moves = 0;
    // Refused drags use up attempts but not moves, so the loop stops at 60 real moves or 300
    // tries.
    for (int attempt = 0; attempt < 300 && moves < 60; ++attempt) {
        const int undos = game->UndoCount();
        if (const auto drag = PickRandomDrag<Point>(*game, random, 3)) {
            Drag(*game, drag->first, drag->second);
        } else {
            PressStock(*game);
        }
        ExpectWholePack(*game);
        // The undo count tells whether the action was a move; it may grow by one or stay, and
        // anything else fails.
        if (game->UndoCount() == undos + 1) {
            ++moves;
        } else {
            ASSERT_EQ(game->UndoCount(), undos) << "one move, one snapshot";
        }
    }
    // Guards against a run in which almost everything was refused, which would make the undo check
    // below nearly empty.
    ASSERT_GT(moves, 10);
    for (int i = 0; i < moves; ++i) {
        game->Undo();
    }
    EXPECT_EQ(Table(*game), dealt);
    EXPECT_EQ(game->GetDeck().Remaining(), 36);
}

struct EndCase {
    const char* name;
    void (*alter)(CraftedFortunesFavor&);
    bool over;
};

// Each case alters the blocked layout just enough to open a move, or to look as if it did. An
// emptied pile alone still ends the game, because pile cards may not fill it and the waste has
// nothing to offer.
const EndCase kEnds[] = {
    {"blocked", [](CraftedFortunesFavor&) {}, true},
    {"a card in the stock", [](CraftedFortunesFavor& g) { g.SetPack({Card(kClub, 9)}); }, false},
    {"a redeal left", [](CraftedFortunesFavor& g) { g.MutablePiles().redealsLeft = 1; }, false},
    {"a waste card for an empty pile",
     [](CraftedFortunesFavor& g) {
         g.SetPile(0, {});
         g.SetWaste({Card(kClub, 9)});
     },
     false},
    {"an empty pile and nothing to fill it", [](CraftedFortunesFavor& g) { g.SetPile(0, {}); },
     true},
    {"a pile Six for its foundation",
     [](CraftedFortunesFavor& g) { g.SetPile(0, {Card(kSpade, kSix)}); }, false},
    {"a pile card onto another pile",
     [](CraftedFortunesFavor& g) {
         g.SetPile(0, {Card(kHeart, 9)});
         g.SetPile(1, {Card(kHeart, 10)});
     },
     false},
    {"the same onto a full pile",
     [](CraftedFortunesFavor& g) {
         g.SetPile(0, {Card(kHeart, 9)});
         // The pile again reaches 13 cards, so the move that kept the previous case alive is
         // refused and the game is over.
         std::vector<Card> full(12, Card(kClub, kTwo));
         full.push_back(Card(kHeart, 10));
         g.SetPile(1, full);
     },
     true},
};

TEST_F(FortunesFavorGameTest, GameOverLookAhead) {
    for (const EndCase& c : kEnds) {
        SCOPED_TRACE(c.name);
        auto game = StartGame();
        game->LayOutBlocked();
        c.alter(*game);
        EXPECT_EQ(game->CheckGameOver(), c.over);
        EXPECT_FALSE(game->IsWon());
    }
}

TEST_F(FortunesFavorGameTest, WonWithFourKingsAndAnOverGameTakesNoMoreStockClicks) {
    auto game = StartGame();
    game->LayOutBlocked();
    for (int i = 0; i < FortunesFavorGame::kPiles; ++i) {
        game->SetPile(i, {});
    }
    for (int j = 0; j < 4; ++j) {
        game->MutablePiles().foundations[j] = Card(j, kKing);
    }
    EXPECT_TRUE(game->CheckGameOver());
    EXPECT_TRUE(game->IsWon());
    // Piles and stock are empty, so the four Kings must account for the whole pack: 4 * 13 = 52.
    ExpectWholePack(*game);

    // "&End Game" ends a deal whose stock still has cards; the stock then takes no clicks.
    auto ended = StartGame();
    // HandleCommand takes no argument and reads the command from this global, so it has to be set
    // first.
    CommandId = kCommandEndGame;
    ASSERT_TRUE(ended->HandleCommand());
    ASSERT_TRUE(ended->IsOver());
    const int left = ended->GetDeck().Remaining();
    const int undos = ended->UndoCount();
    PressStock(*ended);
    EXPECT_EQ(ended->GetDeck().Remaining(), left);
    EXPECT_EQ(ended->GetWaste().Count(), 0);
    EXPECT_EQ(ended->UndoCount(), undos);
}

} // namespace
