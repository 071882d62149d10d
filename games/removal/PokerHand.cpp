/*
 * Finds the poker kind of five cards and looks up its points. Classify counts the cards by rank,
 * derives runs and groups from the counts and tests from the strongest kind down; Evaluate passes
 * the result to Points.
 */
#include "games/removal/PokerHand.h"

#include <cstring>

namespace {

constexpr int kRanks = 13;
constexpr int kStraightLength = 5;

struct TableRow {
    int32_t american;
    int32_t english;
};

// Indexed by PokerHand::Kind.
constexpr TableRow kTable[] = {
    {.american = 0, .english = 0},   {.american = 2, .english = 1},
    {.american = 5, .english = 3},   {.american = 10, .english = 6},
    {.american = 15, .english = 12}, {.american = 20, .english = 5},
    {.american = 25, .english = 10}, {.american = 50, .english = 16},
    {.american = 75, .english = 30}, {.american = 100, .english = 30},
};
// A kind added without a table row stops the build, as long as RoyalFlush stays last.
static_assert(sizeof(kTable) / sizeof(kTable[0]) ==
              static_cast<size_t>(PokerHand::Kind::RoyalFlush) + 1);

// Keeps empty places and jokers out of the counts, where their rank could index outside the array.
bool IsPlayingCard(Card card) {
    return card.GetSuit() >= 0 && card.GetSuit() < Card::kJokerSuit && card.GetRank() >= 0 &&
           card.GetRank() <= Card::kAce;
}

bool IsFlush(const Card* cards) {
    for (int i = 0; i < PokerHand::kCards; ++i) {
        if (!IsPlayingCard(cards[i]) || cards[i].GetSuit() != cards[0].GetSuit()) {
            return false;
        }
    }
    return true;
}

} // namespace

PokerHand::Kind PokerHand::Classify(const Card* cards) {
    int counts[kRanks] = {};
    for (int i = 0; i < kCards; ++i) {
        if (IsPlayingCard(cards[i])) {
            ++counts[cards[i].GetRank()];
        }
    }
    bool straight = false;
    bool four = false;
    bool three = false;
    int pairs = 0;
    int run = 0;
    for (int rank = 0; rank < kRanks; ++rank) {
        // A run needs five ranks in a row, so five cards with a gap or a repeat never reach it.
        // The Ace counts only at the top: A-2-3-4-5 gives a run of 4.
        run = counts[rank] > 0 ? run + 1 : 0;
        straight = straight || run >= kStraightLength;
        four = four || counts[rank] >= 4;
        three = three || counts[rank] == 3;
        pairs += counts[rank] == 2 ? 1 : 0;
    }
    bool flush = IsFlush(cards);
    if (flush && straight) {
        // An Ace in a straight can only be its highest card, so its presence is enough to tell 10
        // to Ace.
        return counts[Card::kAce] > 0 ? Kind::RoyalFlush : Kind::StraightFlush;
    }
    if (four) {
        return Kind::FourOfAKind;
    }
    if (three && pairs > 0) {
        return Kind::FullHouse;
    }
    if (flush) {
        return Kind::Flush;
    }
    if (straight) {
        return Kind::Straight;
    }
    if (three) {
        return Kind::ThreeOfAKind;
    }
    if (pairs >= 2) {
        return Kind::TwoPairs;
    }
    return pairs == 1 ? Kind::OnePair : Kind::Nothing;
}

int32_t PokerHand::Points(Kind kind, Scoring scoring) {
    const TableRow& row = kTable[static_cast<size_t>(kind)];
    return scoring == Scoring::American ? row.american : row.english;
}

int32_t PokerHand::Evaluate(const Card* cards, Scoring scoring) {
    return Points(Classify(cards), scoring);
}

PokerHand::Scoring PokerHand::ScoringNamed(const char* text) {
    // A null text selects the English table.
    return text != nullptr && std::strcmp(text, "American") == 0 ? Scoring::American
                                                                 : Scoring::English;
}
