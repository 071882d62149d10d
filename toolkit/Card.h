#pragma once
// A playing card as the games hold it: suit then rank, two 32-bit integers, copied by value.
// Suits 0..3, the joker (4, 13); ranks 0 (Two) .. 8 (Ten), 9 Jack, 10 Queen, 11 King, 12 Ace.
// The empty card (-1, -1) marks an empty slot. Undo files store cards as these eight bytes.

#include <cstdint>

class Card {
public:
    static constexpr std::int32_t kJokerSuit = 4;
    static constexpr std::int32_t kJokerRank = 13;
    static constexpr std::int32_t kAce = 12;
    static constexpr std::int32_t kKing = 11;

    constexpr Card() = default;
    constexpr Card(std::int32_t suit, std::int32_t rank) : suit_(suit), rank_(rank) {}

    constexpr std::int32_t GetSuit() const { return suit_; }
    constexpr std::int32_t GetRank() const { return rank_; }

    constexpr bool operator==(const Card& other) const {
        return suit_ == other.suit_ && rank_ == other.rank_;
    }
    constexpr bool operator!=(const Card& other) const { return !(*this == other); }

    // 0 for suits 0 and 2, 1 for every other suit value (the joker and the empty card too).
    constexpr std::int32_t Colour() const { return suit_ == 0 || suit_ == 2 ? 0 : 1; }

    // Ace low: Two 2 .. King 13, Ace 1; 0 for anything that is not a rank 0..12.
    static std::int32_t ValueOfRank(std::int32_t rank);
    // Ace high: Two 2 .. King 13, Ace 14; 0 otherwise.
    static std::int32_t HighValueOfRank(std::int32_t rank);
    // Counting: Two 2 .. Ten 10, Jack, Queen and King 10, Ace 1; 0 otherwise.
    static std::int32_t CountValueOfRank(std::int32_t rank);

    std::int32_t Value() const { return ValueOfRank(rank_); }
    std::int32_t HighValue() const { return HighValueOfRank(rank_); }
    std::int32_t CountValue() const { return CountValueOfRank(rank_); }

private:
    std::int32_t suit_ = -1;
    std::int32_t rank_ = -1;
};

static_assert(sizeof(Card) == 8, "undo files store a card as two 32-bit integers");
