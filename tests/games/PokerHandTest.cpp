/*
 * Checks which hand five cards make and what it scores in the American and English tables. One
 * list of hands drives both questions: each row is classified first and then scored once per
 * table, so a wrong class and a wrong value show up as separate failures. Further tests cover
 * hands with empty places and the choice of a scoring table by its name.
 */
#include "games/removal/PokerHand.h"

#include <gtest/gtest.h>

#include "tests/support/CardNames.h"

namespace {

// Suit numbers, passed to Of after the rank; ranks run from 1 for the Ace to 13 for the King.
constexpr int S = 0;
constexpr int H = 1;
constexpr int C = 2;
constexpr int D = 3;

struct LineCase {
    const char* name;
    Card cards[5];
    PokerHand::Kind kind;
    int32_t american;
    int32_t english;
};

using K = PokerHand::Kind;

// Near misses stand beside the real hands: 10-J-Q-K-A in mixed suits is worth 15 or 12, while
// Q-K-A-2-3 is worth nothing. Cards also come unsorted, so 7-5-9-6-8 must still be found to be a
// straight.
const LineCase kLines[] = {
    {"royal flush", {Of(10, S), Of(11, S), Of(12, S), Of(13, S), Of(1, S)}, K::RoyalFlush, 100, 30},
    {"straight flush",
     {Of(9, H), Of(10, H), Of(11, H), Of(12, H), Of(13, H)},
     K::StraightFlush,
     75,
     30},
    // The Ace is high only: A-2-3-4-5 of one suit is just a flush.
    {"ace-low suited", {Of(1, C), Of(2, C), Of(3, C), Of(4, C), Of(5, C)}, K::Flush, 20, 5},
    {"four of a kind",
     {Of(13, S), Of(13, H), Of(13, C), Of(13, D), Of(2, S)},
     K::FourOfAKind,
     50,
     16},
    {"full house", {Of(13, S), Of(13, H), Of(13, C), Of(2, D), Of(2, S)}, K::FullHouse, 25, 10},
    {"flush", {Of(2, D), Of(5, D), Of(7, D), Of(9, D), Of(11, D)}, K::Flush, 20, 5},
    {"ace-high straight",
     {Of(1, S), Of(13, H), Of(12, C), Of(11, D), Of(10, S)},
     K::Straight,
     15,
     12},
    {"middle straight", {Of(7, S), Of(5, H), Of(9, C), Of(6, D), Of(8, S)}, K::Straight, 15, 12},
    {"ace-low straight", {Of(1, S), Of(2, H), Of(3, C), Of(4, D), Of(5, S)}, K::Nothing, 0, 0},
    {"no wrap past the ace",
     {Of(12, S), Of(13, H), Of(1, C), Of(2, D), Of(3, S)},
     K::Nothing,
     0,
     0},
    {"three of a kind",
     {Of(7, S), Of(7, H), Of(7, C), Of(2, D), Of(13, S)},
     K::ThreeOfAKind,
     10,
     6},
    {"two pairs", {Of(13, S), Of(13, H), Of(2, C), Of(2, D), Of(7, S)}, K::TwoPairs, 5, 3},
    {"one pair", {Of(4, S), Of(4, H), Of(9, C), Of(2, D), Of(7, S)}, K::OnePair, 2, 1},
    {"nothing", {Of(4, S), Of(10, H), Of(9, C), Of(2, D), Of(7, S)}, K::Nothing, 0, 0},
    {"four cards in a row", {Of(4, S), Of(5, H), Of(6, C), Of(7, D), Of(13, S)}, K::Nothing, 0, 0},
};

TEST(PokerHandTest, ClassifiesAndScoresEveryKindInBothTables) {
    for (const LineCase& c : kLines) {
        EXPECT_EQ(PokerHand::Classify(c.cards), c.kind) << c.name;
        EXPECT_EQ(PokerHand::Evaluate(c.cards, PokerHand::Scoring::American), c.american) << c.name;
        EXPECT_EQ(PokerHand::Evaluate(c.cards, PokerHand::Scoring::English), c.english) << c.name;
    }
}

TEST(PokerHandTest, EmptyPlacesMatchNothing) {
    const Card e;
    // Empty cards are equal to one another, so a count of like ranks that took them in would see
    // four of a kind here.
    const Card fourEmpty[5] = {Of(2, S), e, e, e, e};
    EXPECT_EQ(PokerHand::Classify(fourEmpty), K::Nothing);
    const Card pairAndEmpty[5] = {Of(2, S), Of(2, H), Of(3, S), Of(4, S), e};
    EXPECT_EQ(PokerHand::Classify(pairAndEmpty), K::OnePair);
}

TEST(PokerHandTest, OnlyTheExactTextAmericanChoosesTheAmericanTable) {
    // Case and length both count: the lower-case word and the one with a trailing space fall back
    // to English, and so does a null pointer.
    const struct {
        const char* text;
        PokerHand::Scoring scoring;
    } cases[] = {
        {"American", PokerHand::Scoring::American}, {"English", PokerHand::Scoring::English},
        {"american", PokerHand::Scoring::English},  {"American ", PokerHand::Scoring::English},
        {"", PokerHand::Scoring::English},          {nullptr, PokerHand::Scoring::English},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PokerHand::ScoringNamed(c.text), c.scoring) << (c.text ? c.text : "(null)");
    }
}

} // namespace
