/*
 * Exercises a deck that keeps two things apart: its composition, meaning which kinds it knows and
 * in how many copies, and the undealt cards in their order. Tests change one through resets,
 * removals and insertions, then look at the other by peeking or dealing. Shuffles draw on a random
 * generator shared by the decks, so a deck has to be shuffled before the next one is seeded. The
 * saving tests write a block, sometimes alter its bytes, and load it into another deck to see what
 * is restored or left alone.
 */
#include "framework/Deck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"
#include "platform/runtime/Runtime.h"

namespace {

constexpr uint32_t kSeed = 20261219;

// Counts by peeking, so the deck is left as it was and may be checked again. Kinds with no undealt
// copy have no entry in the map, rather than an entry of zero.
std::map<std::pair<int, int>, int> CountUndealt(const Deck& deck) {
    std::map<std::pair<int, int>, int> counts;
    for (int i = 0; i < deck.Remaining(); ++i) {
        const Card card = deck.PeekCard(i);
        ++counts[{card.GetSuit(), card.GetRank()}];
    }
    return counts;
}

// The seed goes to the shared generator, not into the deck. The deck returned here is still
// unshuffled, so the caller must reset it before seeding again, or its order comes from a later
// seed.
Deck SeededDeck(uint32_t seed) {
    Deck deck;
    SeedRandom(seed);
    return deck;
}

// A new deck already knows its 52 kinds, which is why the total is 52, but no card has been laid
// out, so dealing gives the empty card and the remaining count must not drop below zero.
TEST(DeckTest, NewDeckDealsNothingBeforeTheFirstShuffle) {
    Deck deck;
    EXPECT_EQ(deck.Remaining(), 0);
    EXPECT_EQ(deck.Total(), 52);
    EXPECT_EQ(deck.NextCard(), Card());
    EXPECT_EQ(deck.Remaining(), 0);
}

// The total is expected twice: as the size of the composition, and as the number of undealt cards
// right after building, since each change to the composition here lays out a fresh pack.
struct CompositionCase {
    const char* name;
    void (*build)(Deck&);
    int total;
    int copiesOfEachStandard;
    int jokers;
};

const CompositionCase kCompositions[] = {
    {"one pack", [](Deck& d) { d.Reset(1); }, 52, 1, 0},
    {"two packs", [](Deck& d) { d.Reset(2); }, 104, 2, 0},
    {"one pack and a joker",
     [](Deck& d) {
         d.Reset(1);
         d.AddRank(13);
     },
     53, 1, 1},
    {"second joker adds nothing",
     [](Deck& d) {
         d.Reset(1);
         d.AddRank(13);
         // A kind is either in the composition or not, so adding it again leaves one joker and 53
         // cards.
         d.AddRank(13);
     },
     53, 1, 1},
    {"two packs with jokers",
     [](Deck& d) {
         d.Reset(2);
         // The joker comes in as many copies as the other kinds: 2 * (52 + 1) = 106.
         d.AddRank(13);
     },
     106, 2, 2},
    {"absurd copies are held to the pack's slots", [](Deck& d) { d.Reset(5); }, 104, 2, 0},
};

TEST(DeckTest, CompositionsHoldTheRightCards) {
    for (const CompositionCase& c : kCompositions) {
        SCOPED_TRACE(c.name);
        Deck deck = SeededDeck(kSeed);
        c.build(deck);
        EXPECT_EQ(deck.Total(), c.total);
        EXPECT_EQ(deck.Remaining(), c.total);
        const auto counts = CountUndealt(deck);
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 0; rank < 13; ++rank) {
                // A plain lookup would not compile on the const map, and a missing kind has to
                // read as zero copies.
                const auto found = counts.find({suit, rank});
                EXPECT_EQ(found == counts.end() ? 0 : found->second, c.copiesOfEachStandard);
            }
        }
        const auto joker = counts.find({4, 13});
        EXPECT_EQ(joker == counts.end() ? 0 : joker->second, c.jokers);
    }
}

TEST(DeckTest, RemovingKindsReshufflesAndShrinksThePack) {
    Deck deck = SeededDeck(kSeed);
    deck.Reset(1);
    deck.NextCard();
    // Removing a rank takes out four kinds, 52 - 4 = 48. The card dealt just before is not missing
    // from the remaining count, because the removal lays out the whole pack again.
    deck.RemoveRank(12);
    EXPECT_EQ(deck.Total(), 48);
    EXPECT_EQ(deck.Remaining(), 48);
    deck.NextCard();
    deck.RemoveRank(12); // already absent: still a fresh pack
    EXPECT_EQ(deck.Remaining(), 48);
    deck.RemoveCard(Card(0, 0));
    // Repeating a removal, or removing the empty card, takes nothing more: 48 - 1 = 47.
    deck.RemoveCard(Card(0, 0));
    deck.RemoveCard(Card());
    EXPECT_EQ(deck.Total(), 47);
    EXPECT_EQ(CountUndealt(deck).count({0, 0}), 0u);
    EXPECT_EQ(CountUndealt(deck).count({0, 12}), 0u);
}

// A card put back under the pack after its kind was removed: until its kind is kept, the pack's
// block is refused on loading; keeping it, and dropping it again, never touches the pack itself.
TEST(DeckTest, KeepingAndDroppingAKindLeaveThePackAsItLies) {
    const Card king(3, 11);
    Deck deck = SeededDeck(kSeed);
    deck.Reset(1);
    deck.RemoveCard(king);
    deck.PutBack(king);
    // Loads into a separate deck, so asking whether the block is accepted cannot disturb the order
    // of the deck under test.
    auto loads = [](const Deck& from) {
        SnapshotWriter out;
        from.Save(out);
        SnapshotReader in(out.Bytes());
        Deck target = SeededDeck(kSeed + 1);
        return target.Load(in);
    };
    EXPECT_FALSE(loads(deck)) << "a card of a kind the pack does not know";
    std::vector<Card> order;
    for (int i = 0; i < deck.Remaining(); ++i) {
        order.push_back(deck.PeekCard(i));
    }
    // A failed ASSERT in here leaves only this lambda, and the test itself goes on. The expected
    // 52 is the number of undealt cards and holds even after the composition has shrunk to 51.
    auto expectPackUnchanged = [&deck, &order] {
        ASSERT_EQ(deck.Remaining(), 52);
        for (int i = 0; i < deck.Remaining(); ++i) {
            EXPECT_EQ(deck.PeekCard(i), order[static_cast<size_t>(i)]) << i;
        }
    };
    deck.KeepKind(king);
    EXPECT_EQ(deck.Total(), 52);
    EXPECT_TRUE(deck.InComposition(3, 11));
    EXPECT_TRUE(loads(deck));
    expectPackUnchanged();
    deck.KeepKind(king); // already known: nothing changes
    EXPECT_EQ(deck.Total(), 52);
    // Dropping the kind lowers the total to 51 while the king still lies in the pack, so from here
    // on the total and the remaining count differ on purpose.
    deck.DropKind(king);
    EXPECT_EQ(deck.Total(), 51);
    EXPECT_FALSE(deck.InComposition(3, 11));
    expectPackUnchanged();
    deck.KeepKind(Card());
    deck.DropKind(Card());
    EXPECT_EQ(deck.Total(), 51);
}

TEST(DeckTest, ShuffleIsAPureFunctionOfTheSeed) {
    SCOPED_TRACE(testing::Message() << "seed " << kSeed);
    Deck first = SeededDeck(kSeed);
    first.Reset(1);
    Deck second = SeededDeck(kSeed);
    second.Reset(1);
    Deck other = SeededDeck(kSeed + 1);
    other.Reset(1);
    // Two seeds may well agree at some positions, so a single differing card is enough.
    bool differs = false;
    for (int i = 0; i < 52; ++i) {
        EXPECT_EQ(first.PeekCard(i), second.PeekCard(i));
        differs = differs || first.PeekCard(i) != other.PeekCard(i);
    }
    EXPECT_TRUE(differs);
}

TEST(DeckTest, ANewDealsPackIsTheStandardPacksShuffledFromTheSeed) {
    for (const int packs : {1, 2}) {
        SCOPED_TRACE(testing::Message() << packs << " packs, seed " << kSeed);
        // Both decks start from the same seed, so the one-call deal has to arrive at the very
        // order that the three separate steps give. A change in how either path uses the random
        // numbers would show here.
        Deck stepwise = SeededDeck(kSeed);
        stepwise.Reset(packs);
        stepwise.AddStandardCards();
        stepwise.Shuffle();
        Deck dealt = SeededDeck(kSeed);
        dealt.ShuffleStandardPacks(packs);
        ASSERT_EQ(dealt.Remaining(), 52 * packs);
        for (int i = 0; i < dealt.Remaining(); ++i) {
            EXPECT_EQ(dealt.PeekCard(i), stepwise.PeekCard(i)) << i;
        }
        for (const auto& [kind, count] : CountUndealt(dealt)) {
            EXPECT_EQ(count, packs) << kind.first << "/" << kind.second;
        }
    }
}

TEST(DeckTest, PeekLooksOnlyAtUndealtCards) {
    Deck deck = SeededDeck(kSeed);
    deck.Reset(1);
    const Card third = deck.PeekCard(2);
    deck.NextCard();
    // Peek positions count from the next card to be dealt, so the card at 2 moves to 1 after one
    // deal. Valid positions run from 0 to the remaining count less one.
    EXPECT_EQ(deck.PeekCard(1), third);
    EXPECT_EQ(deck.PeekCard(-1), Card());
    EXPECT_EQ(deck.PeekCard(deck.Remaining()), Card());
    EXPECT_NE(deck.PeekCard(deck.Remaining() - 1), Card());
}

TEST(DeckTest, DealingRunsOutIntoTheEmptyCard) {
    Deck deck = SeededDeck(kSeed);
    deck.Reset(1);
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 52; ++i) {
        const Card card = deck.NextCard();
        // The insertion reports false for a card seen before, so 52 successes mean 52 different
        // cards. With a single copy of each kind, none is left in the pack once it has been dealt.
        EXPECT_TRUE(seen.insert({card.GetSuit(), card.GetRank()}).second);
        EXPECT_EQ(deck.CopiesInPack(card.GetSuit(), card.GetRank()), 0);
    }
    EXPECT_EQ(deck.NextCard(), Card());
    EXPECT_EQ(deck.Remaining(), 0);
}

TEST(DeckTest, PutBackGoesUnderThePackAfterCompacting) {
    Deck deck = SeededDeck(kSeed);
    deck.Reset(1);
    Card dealt;
    for (int i = 0; i < 30; ++i) {
        dealt = deck.NextCard();
    }
    const Card nextBefore = deck.PeekCard(0);
    // After 30 deals 22 cards remain. Putting one back moves them to the front, so the next
    // position returns to 0, the order of the 22 is kept, and the returned card lies last, at
    // position 22.
    deck.PutBack(dealt);
    EXPECT_EQ(deck.Next(), 0);
    EXPECT_EQ(deck.Remaining(), 23);
    EXPECT_EQ(deck.PeekCard(0), nextBefore);
    EXPECT_EQ(deck.PeekCard(22), dealt);
    deck.PutBack(Card()); // the empty card is no card and must not index the tables
    deck.PutBack(Card(7, 2));
    EXPECT_EQ(deck.Remaining(), 23);
}

TEST(DeckTest, InsertRandomNeverLandsOnTopFiveNorAtTheBottom) {
    SCOPED_TRACE(testing::Message() << "seed " << kSeed);
    // Seeded once, outside the loop, so that the trials run on through one random sequence.
    // Seeding in every trial would repeat the same shuffle and the same insertion 200 times.
    SeedRandom(kSeed);
    for (int trial = 0; trial < 200; ++trial) {
        Deck deck;
        deck.Reset(1);
        for (int i = 0; i < 32; ++i) {
            deck.NextCard();
        }
        ASSERT_EQ(deck.Remaining(), 20);
        const Card joker(4, 13);
        deck.InsertRandom(joker);
        ASSERT_EQ(deck.Remaining(), 21);
        // A single pack from Reset has no joker, so the one found is the one inserted. With 21
        // cards the positions are 0 to 20, and 5 to 19 are allowed. If the joker were missing, -1
        // would fail the first check.
        int at = -1;
        for (int i = 0; i < 21; ++i) {
            if (deck.PeekCard(i) == joker) {
                at = i;
            }
        }
        EXPECT_GE(at, 5);
        EXPECT_LT(at, 20);
    }
}

// With no cards there are no five to stay below and no bottom to avoid, so the card simply becomes
// the pack.
TEST(DeckTest, InsertRandomIntoAnEmptyPackMakesItTheOnlyCard) {
    Deck deck;
    deck.InsertRandom(Card(1, 4));
    EXPECT_EQ(deck.Remaining(), 1);
    EXPECT_EQ(deck.NextCard(), Card(1, 4));
}

TEST(DeckTest, SaveLoadRoundTripRestoresThePack) {
    Deck deck = SeededDeck(kSeed);
    deck.Reset(2);
    for (int i = 0; i < 17; ++i) {
        deck.NextCard();
    }
    SnapshotWriter out;
    deck.Save(out);
    ASSERT_EQ(out.Bytes().size(), static_cast<size_t>(Deck::kSavedBytes));
    // The literal pins the layout itself, which the constant alone would not if it changed
    // together with the writer: 104 composition bytes, 104 cards of 8 bytes and four integers of 4
    // make 104 + 832 + 16 = 952.
    ASSERT_EQ(out.Bytes().size(), 952u);

    // Starts with another seed and one pack instead of two, so that agreement afterwards has to
    // come from the block.
    Deck loaded = SeededDeck(kSeed + 7);
    loaded.Reset(1);
    SnapshotReader in(out.Bytes());
    ASSERT_TRUE(loaded.Load(in));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(loaded.Next(), deck.Next());
    EXPECT_EQ(loaded.Remaining(), deck.Remaining());
    EXPECT_EQ(loaded.Total(), deck.Total());
    EXPECT_EQ(loaded.Copies(), deck.Copies());
    for (int i = 0; i < deck.Remaining(); ++i) {
        EXPECT_EQ(loaded.PeekCard(i), deck.PeekCard(i));
    }
}

// Byte offsets of the saved block's fields.
constexpr size_t kCardsAt = 104;
// The composition cells take one byte each and come first, then the card slots. That puts the four
// closing integers at 936, 940, 944 and 948.
constexpr size_t kNextAt = 104 + 104 * 8;
constexpr size_t kRemainingAt = kNextAt + 4;
constexpr size_t kTotalAt = kNextAt + 8;
constexpr size_t kCopiesAt = kNextAt + 12;

// Writes the low byte first, as the block stores its integers. The value is made unsigned before
// shifting, so -3 becomes FD FF FF FF.
void PutInt(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    }
}

struct DamageCase {
    const char* name;
    void (*damage)(std::vector<uint8_t>&);
};

// Each entry spoils a copy of a valid block from a deck that has dealt nothing, so the first card
// slot is an undealt one and damage there has to be noticed.
const DamageCase kDamages[] = {
    {"short block", [](std::vector<uint8_t>& b) { b.resize(b.size() - 1); }},
    {"negative next", [](std::vector<uint8_t>& b) { PutInt(b, kNextAt, -3); }},
    {"remaining past the saved slots",
     [](std::vector<uint8_t>& b) { PutInt(b, kRemainingAt, 200); }},
    {"next so large that adding remaining overflows",
     [](std::vector<uint8_t>& b) {
         PutInt(b, kNextAt, INT32_MAX);
         PutInt(b, kRemainingAt, 1);
     }},
    {"total disagrees with composition", [](std::vector<uint8_t>& b) { PutInt(b, kTotalAt, 51); }},
    {"zero copies", [](std::vector<uint8_t>& b) { PutInt(b, kCopiesAt, 0); }},
    {"composition cell not 0 or 1", [](std::vector<uint8_t>& b) { b[3] = 9; }},
    {"undealt card outside the tables", [](std::vector<uint8_t>& b) { PutInt(b, kCardsAt, 77); }},
    {"undealt empty card",
     [](std::vector<uint8_t>& b) {
         PutInt(b, kCardsAt, -1);
         PutInt(b, kCardsAt + 4, -1);
     }},
};

TEST(DeckTest, DamagedBlocksAreRefusedAndChangeNothing) {
    Deck source = SeededDeck(kSeed);
    source.Reset(1);
    SnapshotWriter out;
    source.Save(out);
    for (const DamageCase& c : kDamages) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = out.Bytes();
        c.damage(bytes);
        Deck target = SeededDeck(kSeed + 3);
        target.Reset(1);
        // Dealing one card gives the target a state of its own, 51 cards left against the block's
        // 52, so a load that failed halfway through its changes could be seen.
        target.NextCard();
        const Card nextBefore = target.PeekCard(0);
        SnapshotReader in(bytes);
        EXPECT_FALSE(target.Load(in));
        EXPECT_EQ(target.Remaining(), 51);
        EXPECT_EQ(target.PeekCard(0), nextBefore);
    }
}

} // namespace

// The shuffle is pinned: a seed deals the same pack on every machine and in every later build,
// so seeded tests and recorded deals stay valid.
TEST(DeckTest, GoldenShuffles) {
    // Holds the first five cards dealt from one standard pack after seeding with the given number.
    struct Golden {
        uint32_t seed;
        Card first[5];
    };
    const Golden goldens[] = {
        {1u, {Card(1, 1), Card(3, 0), Card(2, 6), Card(0, 5), Card(0, 0)}},
        {42u, {Card(0, 8), Card(1, 0), Card(1, 1), Card(3, 6), Card(1, 6)}},
        {20261219u, {Card(2, 0), Card(2, 3), Card(1, 3), Card(0, 1), Card(3, 12)}},
        {4000000000u, {Card(3, 11), Card(0, 12), Card(1, 10), Card(0, 9), Card(2, 11)}},
    };
    for (const Golden& g : goldens) {
        Deck deck = SeededDeck(g.seed);
        deck.Reset(1);
        for (const Card& expected : g.first) {
            const Card dealt = deck.NextCard();
            EXPECT_EQ(dealt, expected) << "seed " << g.seed << ": Card(" << dealt.GetSuit() << ", "
                                       << dealt.GetRank() << ")";
        }
    }
}

TEST(DeckTest, ASnapshotRestoresTheStandardCellsItSaved) {
    Deck old = SeededDeck(kSeed);
    old.Reset(1);
    old.RemoveCard(Card(3, 5)); // a filled-in start rank takes its cards out of the pack
    SnapshotWriter out;
    old.Save(out);
    ASSERT_EQ(out.Bytes().size(), static_cast<size_t>(Deck::kSavedBytes));

    // The two decks lack different cards, so the checks below can tell the saved composition from
    // the current one: the card missing here comes back, and the one missing from the snapshot
    // goes.
    Deck current = SeededDeck(kSeed + 1);
    current.Reset(1);
    current.RemoveCard(Card(3, 12)); // the next deal removed another card
    SnapshotReader in(out.Bytes());
    ASSERT_TRUE(current.Load(in)) << "the check looks at what was restored";
    EXPECT_FALSE(current.InComposition(3, 5));
    EXPECT_TRUE(current.InComposition(3, 12));
    EXPECT_EQ(current.Remaining(), 51);
}

TEST(DeckTest, AForgedCopiesCountIsRefusedWithoutOverflow) {
    Deck deck = SeededDeck(kSeed);
    deck.Reset(1);
    SnapshotWriter out;
    deck.Save(out);
    std::vector<uint8_t> bytes = out.Bytes();
    const size_t copiesAt = bytes.size() - 4;
    for (size_t i = 0; i < 4; ++i) {
        // The copies count is the block's last integer, low byte first, so FF FF FF 7F reads as
        // 2147483647. Multiplied by 52 kinds that no longer fits in 32 bits, so the count must be
        // refused without relying on such a product.
        bytes[copiesAt + i] = i == 3 ? 0x7F : 0xFF;
    }
    SnapshotReader in(bytes);
    EXPECT_FALSE(deck.Load(in));
}
