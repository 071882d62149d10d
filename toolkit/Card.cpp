/*
 * Converts ranks to points, giving 0 for the joker and the empty card.
 */
#include "toolkit/Card.h"

namespace {

bool IsPlainRank(std::int32_t rank) {
    return rank >= 0 && rank <= Card::kAce;
}

} // namespace

std::int32_t Card::ValueOfRank(std::int32_t rank) {
    if (!IsPlainRank(rank)) {
        return 0;
    }
    return rank == kAce ? 1 : rank + 2;
}

std::int32_t Card::HighValueOfRank(std::int32_t rank) {
    return IsPlainRank(rank) ? rank + 2 : 0;
}

std::int32_t Card::CountValueOfRank(std::int32_t rank) {
    const std::int32_t value = ValueOfRank(rank);
    // A King, rank 11, has value 13 and is cut to 10 here.
    return value > 10 ? 10 : value;
}
