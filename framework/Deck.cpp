#include "framework/Deck.h"

#include <algorithm>

#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"
#include "platform/runtime/Runtime.h"

namespace {

constexpr int kJokerSuit = 4;
constexpr int kJokerRank = 13;
constexpr int kStandardRanks = 13;
constexpr int kStandardSuits = 4;
constexpr int kProtectedTop = 5; // a random insertion never lands among the next five cards

} // namespace

Deck::Deck() {
    for (int suit = 0; suit < kStandardSuits; ++suit) {
        for (int rank = 0; rank < kStandardRanks; ++rank) {
            composition[suit][rank] = 1;
        }
    }
    copies = 1;
    total = CountCompositionCells();
    SeedRandom(static_cast<uint32_t>(ClockSeconds()));
}

bool Deck::IsKind(int suit, int rank) {
    return suit >= 0 && suit < kSuitRows && rank >= 0 && rank < kRankColumns;
}

bool Deck::InComposition(int suit, int rank) const {
    return IsKind(suit, rank) && composition[suit][rank] != 0;
}

int Deck::CopiesInPack(int suit, int rank) const {
    return IsKind(suit, rank) ? inPack[suit][rank] : 0;
}

int Deck::CountCompositionCells() const {
    int cells = 0;
    for (const auto& row : composition) {
        cells += static_cast<int>(std::count(std::begin(row), std::end(row), 1));
    }
    return cells;
}

// Keeps total equal to cells times copies; a composition that would not fit the pack's slots
// loses copies rather than writing past them.
void Deck::Recount() {
    const int cells = CountCompositionCells();
    if (cells > 0 && cells * copies > kCapacity) {
        copies = std::max(1, kCapacity / cells);
    }
    total = cells * copies;
}

void Deck::Reset(int copiesOfEach) {
    copies = std::max(1, copiesOfEach);
    Recount();
    Shuffle();
}

// A kind joins the pack only while all its copies still fit the pack's slots.
void Deck::AddKind(int suit, int rank) {
    if (composition[suit][rank] == 0 && total + copies <= kCapacity) {
        composition[suit][rank] = 1;
        total += copies;
    }
}

void Deck::AddStandardCards() {
    for (int suit = 0; suit < kStandardSuits; ++suit) {
        for (int rank = 0; rank < kStandardRanks; ++rank) {
            AddKind(suit, rank);
        }
    }
    Shuffle();
}

void Deck::AddRank(int rank) {
    if (rank == kJokerRank) {
        AddKind(kJokerSuit, kJokerRank);
    } else if (rank >= 0 && rank < kStandardRanks) {
        for (int suit = 0; suit < kStandardSuits; ++suit) {
            AddKind(suit, rank);
        }
    }
    Shuffle();
}

void Deck::RemoveRank(int rank) {
    if (rank >= 0 && rank < kRankColumns) {
        for (int suit = 0; suit < kStandardSuits; ++suit) {
            if (composition[suit][rank] == 1) {
                composition[suit][rank] = 0;
                total -= copies;
            }
        }
    }
    Shuffle();
}

void Deck::RemoveCard(Card card) {
    DropKind(card);
    Shuffle();
}

void Deck::KeepKind(Card card) {
    if (IsKind(card)) {
        AddKind(card.GetSuit(), card.GetRank());
    }
}

void Deck::DropKind(Card card) {
    if (InComposition(card.GetSuit(), card.GetRank())) {
        composition[card.GetSuit()][card.GetRank()] = 0;
        total -= copies;
    }
}

// Rejection sampling over kinds: every draw is uniform over the kinds that still have a copy
// left, so a fixed seed always gives the same pack.
void Deck::Shuffle() {
    for (auto& row : inPack) {
        std::fill(std::begin(row), std::end(row), 0);
    }
    for (int i = 0; i < total; ++i) {
        int suit = 0;
        int rank = 0;
        do {
            suit = Random() % kSuitRows;
            rank = Random() % kRankColumns;
        } while (inPack[suit][rank] == copies || composition[suit][rank] == 0);
        ++inPack[suit][rank];
        cards[i] = Card(suit, rank);
    }
    next = 0;
    remaining = total;
}

void Deck::ShuffleStandardPacks(int copiesOfEach) {
    Reset(copiesOfEach);
    AddStandardCards();
    Shuffle();
}

void Deck::ShuffleSameKinds(int copiesOfEach) {
    Reset(copiesOfEach);
    Shuffle();
}

Card Deck::NextCard() {
    if (remaining <= 0) {
        return Card();
    }
    const Card card = cards[next];
    ++next;
    --remaining;
    if (IsKind(card) && inPack[card.GetSuit()][card.GetRank()] > 0) {
        --inPack[card.GetSuit()][card.GetRank()];
    }
    return card;
}

// Only undealt cards can be looked at: slots past them hold cards already dealt or stale copies.
Card Deck::PeekCard(int ahead) const {
    if (ahead < 0 || ahead >= remaining) {
        return Card();
    }
    return cards[next + ahead];
}

void Deck::Compact() {
    if (next != 0) {
        std::copy(cards + next, cards + next + remaining, cards);
        next = 0;
    }
}

void Deck::NoteAddedToPack(Card card) {
    uint8_t& cell = inPack[card.GetSuit()][card.GetRank()];
    if (cell < UINT8_MAX) {
        ++cell;
    }
}

void Deck::PutBack(Card card) {
    if (!IsKind(card) || remaining >= kCapacity) {
        return;
    }
    Compact();
    cards[remaining] = card;
    ++remaining;
    NoteAddedToPack(card);
}

void Deck::InsertRandom(Card card) {
    if (!IsKind(card) || remaining >= kCapacity) {
        return;
    }
    if (remaining <= 0) {
        cards[0] = card;
        next = 0;
        remaining = 1;
    } else {
        Compact();
        int position = 0;
        do {
            position = Random() % remaining;
        } while (position < kProtectedTop && remaining > kProtectedTop);
        std::copy_backward(cards + position, cards + remaining, cards + remaining + 1);
        cards[position] = card;
        ++remaining;
    }
    NoteAddedToPack(card);
}

// The two tables are saved as their 52 standard cells, suit by suit: the joker's cell is the
// same in every deal of a game, so what a snapshot restores is exactly what it saved.
namespace {

using KindTable = uint8_t[Deck::kSuitRows][Deck::kRankColumns];

void WriteStandardCells(SnapshotWriter& out, const KindTable& table) {
    for (int suit = 0; suit < kStandardSuits; ++suit) {
        out.WriteBytes(table[suit], kStandardRanks);
    }
}

bool ReadStandardCells(SnapshotReader& in, KindTable& table) {
    for (int suit = 0; suit < kStandardSuits; ++suit) {
        if (!in.ReadBytes(table[suit], kStandardRanks)) {
            return false;
        }
    }
    return true;
}

} // namespace

void Deck::Save(SnapshotWriter& out) const {
    WriteStandardCells(out, composition);
    WriteStandardCells(out, inPack);
    out.WriteCards(cards, kSavedCards);
    out.WriteInt32(next);
    out.WriteInt32(remaining);
    out.WriteInt32(total);
    out.WriteInt32(copies);
}

bool Deck::Load(SnapshotReader& in) {
    Deck loaded = *this;
    if (!ReadStandardCells(in, loaded.composition) || !ReadStandardCells(in, loaded.inPack) ||
        !in.ReadCards(loaded.cards, kSavedCards) || !in.ReadInt32(loaded.next) ||
        !in.ReadInt32(loaded.remaining) || !in.ReadInt32(loaded.total) ||
        !in.ReadInt32(loaded.copies)) {
        return false;
    }
    if (!loaded.IsConsistent()) {
        return false;
    }
    *this = loaded;
    return true;
}

// A block from a damaged file must not be able to steer an index out of the pack's slots.
bool Deck::IsConsistent() const {
    for (const auto& row : composition) {
        if (std::any_of(std::begin(row), std::end(row), [](uint8_t cell) { return cell > 1; })) {
            return false;
        }
    }
    // copies is bounded before it multiplies, so a forged count cannot overflow the product.
    if (copies < 1 || copies > kCapacity || total < 0 || total > kCapacity ||
        total != CountCompositionCells() * copies) {
        return false;
    }
    // Each count is bounded before they are added, so the sum cannot overflow.
    if (next < 0 || remaining < 0 || next > kSavedCards || remaining > kSavedCards - next) {
        return false;
    }
    for (int i = next; i < next + remaining; ++i) {
        if (!InComposition(cards[i].GetSuit(), cards[i].GetRank())) {
            return false;
        }
    }
    return true;
}
