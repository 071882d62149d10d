#include "framework/StockWaste.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"
#include "platform/runtime/Runtime.h"

namespace {

// A pack whose undealt cards are exactly `cards`, first dealt first.
Deck PackOf(const std::vector<Card>& cards) {
    Deck deck;
    deck.Reset(1);
    while (deck.Remaining() > 0) {
        deck.NextCard();
    }
    for (const Card& card : cards) {
        deck.PutBack(card);
    }
    return deck;
}

const Card kA(0, 0), kB(1, 1), kC(2, 2), kD(3, 3), kE(0, 4), kF(1, 5), kG(2, 6);

TEST(StockWasteTest, TurningStopsAtThePackAndTheCapacity) {
    Deck deck = PackOf({kA, kB, kC, kD, kE});
    StockWaste waste(4);
    EXPECT_EQ(waste.Turn(deck, 3), 3);
    EXPECT_EQ(waste.Top(), kC);
    EXPECT_EQ(waste.FannedCount(), 3);
    EXPECT_EQ(waste.Turn(deck, 3), 1) << "the fourth slot is the last";
    EXPECT_TRUE(waste.Full());
    EXPECT_FALSE(waste.Push(kE));
    EXPECT_EQ(deck.Remaining(), 1) << "a card that found no slot stays in the pack";
    EXPECT_EQ(waste.TakeTop(), kD);
    EXPECT_EQ(waste.FannedCount(), 0);
    EXPECT_EQ(waste.At(3), Card());
}

TEST(StockWasteTest, RecycleOrders) {
    struct Case {
        StockWaste::Recycle order;
        std::vector<Card> dealtNext;
    };
    const Case cases[] = {
        {StockWaste::Recycle::TopFirst, {kC, kB, kA}},
        {StockWaste::Recycle::BottomFirst, {kA, kB, kC}},
    };
    for (const Case& c : cases) {
        Deck deck = PackOf({kA, kB, kC});
        StockWaste waste(10);
        waste.Turn(deck, 3);
        waste.RecycleInto(deck, c.order);
        EXPECT_TRUE(waste.Empty());
        std::vector<Card> dealt;
        while (deck.Remaining() > 0) {
            dealt.push_back(deck.NextCard());
        }
        EXPECT_EQ(dealt, c.dealtNext);
    }
}

// The candidates of the next pass follow the order the recycle deals, three cards a turn.
TEST(StockWasteTest, CandidatesFollowTheRealNextPass) {
    Deck deck = PackOf({kE, kF, kG});
    StockWaste waste(10);
    Deck first = PackOf({kA, kB, kC, kD});
    waste.Turn(first, 4); // waste bottom to top: A B C D
    const auto thisPass = waste.Candidates(deck, 3, false, StockWaste::Recycle::TopFirst);
    EXPECT_EQ(thisPass, (std::vector<Card>{kD, kG, kG}));
    // The pile the recycle takes is A B C D E F G; from the top down it deals G F E D C B A.
    const auto topFirst = waste.Candidates(deck, 3, true, StockWaste::Recycle::TopFirst);
    EXPECT_EQ(topFirst, (std::vector<Card>{kD, kG, kG, kE, kB, kA}));
    const auto bottomFirst = waste.Candidates(deck, 3, true, StockWaste::Recycle::BottomFirst);
    EXPECT_EQ(bottomFirst, (std::vector<Card>{kD, kG, kG, kC, kF, kG}));
}

// A recycle from the top card down turns the pile over, so the pass after a second recycle deals
// in the first order again and brings other cards up.
TEST(StockWasteTest, ASecondRecycleFromTheTopBringsUpTheCardsOfTheFirstOrder) {
    Deck deck = PackOf({kE, kF, kG});
    StockWaste waste(10);
    Deck first = PackOf({kA, kB, kC, kD});
    waste.Turn(first, 4);
    // G F E D C B A, then A B C D E F G again.
    const auto twoLeft = waste.Candidates(deck, 3, 2, StockWaste::Recycle::TopFirst);
    EXPECT_EQ(twoLeft, (std::vector<Card>{kD, kG, kG, kE, kB, kA, kC, kF, kG}));
    EXPECT_EQ(
        waste.Candidates(deck, 3, StockWaste::kUnlimitedRecycles, StockWaste::Recycle::TopFirst),
        twoLeft);
    // From the bottom up every pass repeats the first order.
    EXPECT_EQ(waste.Candidates(deck, 3, 2, StockWaste::Recycle::BottomFirst),
              waste.Candidates(deck, 3, 1, StockWaste::Recycle::BottomFirst));
}

// The game-over searches never end a deal whose card can still come up: the candidates are
// exactly the cards that pressing the stock, through every pass the recycles allow, brings to the
// top of the waste, found here by turning and recycling a copy.
TEST(StockWasteTest, CandidatesAreExactlyTheCardsThatPressingTheStockBringsUp) {
    const uint32_t seed = 2812;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    const int allowedChoices[] = {0, 1, 2, 3, StockWaste::kUnlimitedRecycles};
    for (int trial = 0; trial < 2000; ++trial) {
        const int d = 1 + static_cast<int>(random() % 3);
        const int wasteCards = static_cast<int>(random() % 14);
        const int packCards = static_cast<int>(random() % 14);
        const int allowed = allowedChoices[random() % std::size(allowedChoices)];
        const int used = allowed == StockWaste::kUnlimitedRecycles
                             ? static_cast<int>(random() % 3)
                             : static_cast<int>(random() % (allowed + 1));
        const auto order =
            random() % 2 == 0 ? StockWaste::Recycle::TopFirst : StockWaste::Recycle::BottomFirst;
        std::vector<Card> onWaste, inPack;
        for (int i = 0; i < wasteCards + packCards; ++i) {
            (i < wasteCards ? onWaste : inPack).push_back(Card(i % 4, i / 4));
        }
        StockWaste waste(40);
        Deck dealt = PackOf(onWaste);
        waste.Turn(dealt, wasteCards);
        Deck deck = PackOf(inPack);
        const std::vector<Card> found =
            waste.Candidates(deck, d, StockWaste::RecyclesLeft(allowed, used), order);

        // Every later pass repeats one of the first three, so four recycles show everything.
        std::set<std::pair<int, int>> surfaced;
        auto note = [&surfaced](Card c) {
            if (c != Card()) {
                surfaced.insert({c.GetSuit(), c.GetRank()});
            }
        };
        note(waste.Top());
        for (int recycles = used;
             deck.Remaining() > 0 || (StockWaste::RecycleLeft(allowed, recycles) &&
                                      recycles < used + 4 && !waste.Empty());) {
            if (deck.Remaining() > 0) {
                waste.Turn(deck, d);
                note(waste.Top());
            } else {
                waste.RecycleInto(deck, order);
                ++recycles;
            }
        }
        std::set<std::pair<int, int>> listed;
        for (const Card& c : found) {
            listed.insert({c.GetSuit(), c.GetRank()});
        }
        ASSERT_EQ(listed, surfaced)
            << "trial " << trial << ": " << d << " a turn, waste " << wasteCards << ", pack "
            << packCards << ", recycles " << used << " of " << allowed;
    }
}

TEST(StockWasteTest, CandidatesOfATwoPackStockAreNeverCutShort) {
    Deck deck;
    SeedRandom(7);
    deck.Reset(2);
    deck.AddStandardCards();
    StockWaste waste(104);
    waste.Turn(deck, 40);
    const auto found = waste.Candidates(deck, 1, true, StockWaste::Recycle::TopFirst);
    // Top, 64 pack cards and its last, then all 104 of the next pass and its last.
    EXPECT_EQ(found.size(), 1u + 64u + 1u + 104u + 1u);
}

TEST(StockWasteTest, SnapshotsRoundTripAndDamagedOnesAreRefused) {
    Deck deck = PackOf({kA, kB, kC});
    StockWaste waste(5);
    waste.Turn(deck, 2);
    SnapshotWriter out;
    waste.Save(out);
    ASSERT_EQ(out.Bytes().size(), 5u * 8u + 4u);

    StockWaste loaded(5);
    SnapshotReader in(out.Bytes());
    ASSERT_TRUE(loaded.Load(in));
    EXPECT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Top(), kB);

    struct Damage {
        const char* what;
        size_t offset;
        int32_t value;
    };
    const Damage damages[] = {
        {"a count past the capacity", 5 * 8, 6},
        {"a negative count", 5 * 8, -1},
        {"a card below the count that is no card", 0, 9},
    };
    for (const Damage& d : damages) {
        std::vector<uint8_t> bytes = out.Bytes();
        for (int i = 0; i < 4; ++i) {
            bytes[d.offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(d.value) >> (8 * i));
        }
        StockWaste target(5);
        SnapshotReader damaged(bytes);
        EXPECT_FALSE(target.Load(damaged)) << d.what;
        EXPECT_TRUE(target.Empty()) << d.what;
    }
}

TEST(StockWasteTest, RecyclesRunOutUnlessUnlimitedAndTurningMoreCardsIsHarder) {
    struct Recycles {
        int allowed, used;
        bool left;
    };
    for (const Recycles& c : {Recycles{0, 0, false}, Recycles{2, 1, true}, Recycles{2, 2, false},
                              Recycles{StockWaste::kUnlimitedRecycles, 500000, true}}) {
        EXPECT_EQ(StockWaste::RecycleLeft(c.allowed, c.used), c.left) << c.allowed << "/" << c.used;
    }
    struct Turn {
        int cards;
        double factor;
    };
    for (const Turn& c : {Turn{1, 1.0}, Turn{2, 1.1}, Turn{3, 1.2}, Turn{0, 1.0}}) {
        EXPECT_DOUBLE_EQ(StockWaste::TurnDifficulty(c.cards), c.factor) << c.cards;
    }
}

} // namespace
