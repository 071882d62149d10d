#include "games/removal/CribbageHand.h"

namespace {

constexpr int32_t kJack = 9;
constexpr int32_t kTwo = 0;
constexpr int32_t kFifteen = 15;
constexpr int kHandCards = 4;

bool IsPlayingCard(Card card) {
    return card.GetSuit() >= 0 && card.GetSuit() < Card::kJokerSuit && card.GetRank() >= 0 &&
           card.GetRank() <= Card::kAce;
}

// Counts the combinations that extend a running sum to exactly fifteen, taking each card from
// index `from` on at most once, in index order, so that no combination is counted twice.
int32_t CountCombinations(const int32_t* values, int n, int from, int32_t sum, int taken) {
    int32_t found = 0;
    for (int k = from; k < n; ++k) {
        int32_t next = sum + values[k];
        if (next == kFifteen && taken >= 1) {
            found += 2;
        } else if (next < kFifteen) {
            found += CountCombinations(values, n, k + 1, next, taken + 1);
        }
    }
    return found;
}

} // namespace

int32_t CribbageHand::CribbageValue(Card card) {
    return IsPlayingCard(card) ? card.CountValue() : 0;
}

int32_t CribbageHand::CountRankInCards(const Card* cards, int32_t rank, int n) {
    int32_t count = 0;
    for (int i = 0; i < n; ++i) {
        if (cards[i].GetRank() == rank && IsPlayingCard(cards[i])) {
            ++count;
        }
    }
    return count;
}

int32_t CribbageHand::CountFifteens(const Card* cards, int n) {
    // Cards worth nothing are left out: with them a combination would be counted again with
    // and without the empty place.
    int32_t values[kCards] = {};
    int used = 0;
    for (int i = 0; i < n && used < kCards; ++i) {
        int32_t value = CribbageValue(cards[i]);
        if (value > 0) {
            values[used++] = value;
        }
    }
    return CountCombinations(values, used, 0, 0, 0);
}

int32_t CribbageHand::ScoreNobs(Card starter, const Card* hand) {
    if (!IsPlayingCard(starter)) {
        return 0;
    }
    for (int i = 0; i < kHandCards; ++i) {
        if (hand[i].GetRank() == kJack && hand[i].GetSuit() == starter.GetSuit()) {
            return 1;
        }
    }
    return 0;
}

int32_t CribbageHand::ScorePairs(const Card* cards) {
    int32_t score = 0;
    for (int32_t rank = kTwo; rank <= Card::kAce; ++rank) {
        int32_t n = CountRankInCards(cards, rank, kCards);
        score += n * (n - 1); // n cards make n (n - 1) / 2 pairs of 2 points
    }
    return score;
}

int32_t CribbageHand::ScoreFlush(Card starter, const Card* hand) {
    int32_t suit = hand[0].GetSuit();
    for (int i = 0; i < kHandCards; ++i) {
        if (!IsPlayingCard(hand[i]) || hand[i].GetSuit() != suit) {
            return 0;
        }
    }
    return IsPlayingCard(starter) && starter.GetSuit() == suit ? 5 : 4;
}

int32_t CribbageHand::ScoreRuns(const Card* cards) {
    // Ace low only: the walk starts at the Aces and goes up through the King, so A-2-3 runs and
    // Q-K-A does not. A run of length L counts L once for every way of choosing one card of
    // each of its ranks.
    int32_t score = 0;
    int32_t length = 0;
    int32_t ways = 1;
    auto closeRun = [&] {
        if (length >= 3) {
            score += length * ways;
        }
        length = 0;
        ways = 1;
    };
    auto addRank = [&](int32_t rank) {
        int32_t n = CountRankInCards(cards, rank, kCards);
        if (n == 0) {
            closeRun();
        } else {
            ++length;
            ways *= n;
        }
    };
    addRank(Card::kAce);
    for (int32_t rank = kTwo; rank <= Card::kKing; ++rank) {
        addRank(rank);
    }
    closeRun();
    return score;
}

int32_t CribbageHand::Score(Card starter, Card c1, Card c2, Card c3, Card c4) {
    const Card cards[kCards] = {c1, c2, c3, c4, starter};
    return ScoreNobs(starter, cards) + ScorePairs(cards) + ScoreFlush(starter, cards) +
           CountFifteens(cards, kCards) + ScoreRuns(cards);
}
