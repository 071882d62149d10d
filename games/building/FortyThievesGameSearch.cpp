#include "games/building/FortyThievesGame.h"

// The game-over search: after every change it decides whether the player still has a useful
// move. Fixed checks answer the common cases; the rest is a bounded search over every
// arrangement of the columns (and Octave's reserve, and the foundation tops that may be taken
// back) that the moves between them reach.

#include <algorithm>
#include <array>
#include <utility>

#include "framework/MoveSearch.h"

bool FortyThievesGame::CheckGameOver() {
    SettleOver(!dragging && !FindsMove(), TableCleared());
    RegisterDragSources();
    RegisterDropTargets();
    return over;
}

// A stock deal, a recycle and a turn are progress, and so is every card played to a foundation
// and every waste card played (the waste never takes a card back).
bool FortyThievesGame::FindsMove() const {
    if (StockDealsNow() || (deck.Remaining() == 0 && piles.wasteCount > 0 && RecycleLeft())) {
        return true;
    }
    const int columns = ColumnCount();
    for (int c = 0; c < columns; ++c) {
        if (piles.columnCount[c] > 0 && !ColumnHasFaceUp(c)) {
            return true;
        }
    }
    return ColumnMovesFindProgress();
}

// Octave deals only onto an empty waste.
bool FortyThievesGame::StockDealsNow() const {
    return deck.Remaining() > 0 && (!variant.hasReserve || piles.wasteCount == 0);
}

namespace {

using Column = SearchColumn<FortyThievesGame::kColumnCapacity>;

struct Position {
    std::array<Column, FortyThievesGame::kColumns> columns;
    std::array<uint8_t, FortyThievesGame::kReserveSlots> reserve = {};
    std::array<uint8_t, FortyThievesGame::kFoundations> foundationTops = {};
    // Cards on the foundations beyond those of the searched position: below zero after cards
    // were taken back, and a card sent home is progress only when it brings this above zero.
    int8_t homeGain = 0;
};

} // namespace

bool FortyThievesGame::ColumnMovesFindProgress() const {
    const int columns = ColumnCount();
    Position start;
    for (int c = 0; c < columns; ++c) {
        Column& column = start.columns[c];
        column.faceDown = static_cast<uint8_t>(piles.faceDownCount[c]);
        for (int i = piles.faceDownCount[c]; i < piles.columnCount[c]; ++i) {
            column.up[column.count++] = PackCard(piles.columns[c][i]);
        }
    }
    if (variant.hasReserve) {
        std::transform(std::begin(piles.reserve), std::end(piles.reserve), start.reserve.begin(),
                       PackCard);
    }
    for (int f = 0; f < kFoundations; ++f) {
        start.foundationTops[f] = PackCard(FoundationTop(f));
    }
    const Card wasteTop = piles.wasteCount > 0 ? piles.waste[piles.wasteCount - 1] : Card();
    const bool partial = MovePartial();
    const bool takeBacks = variant.foundationTopsReturn;

    auto keyOf = [columns, takeBacks](const Position& position) {
        std::array<std::string_view, kColumns> names;
        for (int c = 0; c < columns; ++c) {
            names[c] = position.columns[c].Bytes();
        }
        std::array<uint8_t, kReserveSlots + kFoundations> rest;
        auto end = std::copy(position.reserve.begin(), position.reserve.end(), rest.begin());
        std::sort(rest.begin(), end);
        if (takeBacks) {
            auto tops = end;
            end = std::copy(position.foundationTops.begin(), position.foundationTops.end(), end);
            std::sort(tops, end);
        }
        return FoldedKey(
            names, static_cast<size_t>(columns),
            {reinterpret_cast<const char*>(rest.data()), static_cast<size_t>(end - rest.begin())});
    };
    auto goesHome = [this](const Position& position, Card card) {
        return std::any_of(position.foundationTops.begin(), position.foundationTops.end(),
                           [&](uint8_t top) { return FitsOn(card, UnpackCard(top), true); });
    };
    // Where a run whose lowest card is `lowest` may go: column b of the position.
    auto fitsColumn = [this](const Column& to, Card lowest, int length) {
        if (to.Height() + length > kColumnCapacity) {
            return false;
        }
        // Ranks first: most pairs fail there, before the call.
        return to.Empty() || (to.count > 0 && (lowest.GetRank() + 1) % 13 == to.Top().GetRank() &&
                              FitsOn(lowest, to.Top(), false));
    };
    // Sends `card` home from `next` (already without the card); true when that is progress.
    auto sendHome = [&](Position next, Card card, auto push) {
        if (next.homeGain >= 0) {
            return true;
        }
        for (uint8_t& top : next.foundationTops) {
            if (FitsOn(card, UnpackCard(top), true)) {
                top = PackCard(card);
                ++next.homeGain;
                push(next);
                return false;
            }
        }
        return false;
    };

    // Every column `card` (already taken from `without`) fits, the empty ones tried once.
    auto laySingleCard = [&](const Position& without, Card card, auto push) {
        bool triedEmpty = false;
        for (int b = 0; b < columns; ++b) {
            const Column& to = without.columns[b];
            if (!fitsColumn(to, card, 1) || (to.Empty() && std::exchange(triedEmpty, true))) {
                continue;
            }
            Position next = without;
            next.columns[b].up[next.columns[b].count++] = PackCard(card);
            push(next);
        }
    };

    // A card taken back from a foundation serves only as a place for another card, or by
    // uncovering the foundation card beneath it for the same use, or by making room on its
    // foundation for its twin from the other pack: taken back for nothing else, it and its
    // moves can be left out of any sequence that gets somewhere, and a take-back that serves
    // can always wait until just before its use. So a foundation's top is taken back only when
    // one of the foundation's cards has a card that can go onto it now (a run's lowest card, a
    // reserve card, the waste's top or a foundation top) or a twin that can go home now.
    // Cards are named by their place in one pack, suit by suit.
    const auto indexOf = [](Card card) { return card.GetSuit() * 13 + card.GetRank(); };
    std::array<uint64_t, 52> placesFor = {}; // the cards each card can go onto in a column
    if (takeBacks) {
        for (int i = 0; i < 52; ++i) {
            // Only a card one rank higher can take it.
            for (int suit = 0; suit < 4; ++suit) {
                const int j = suit * 13 + (i % 13 + 1) % 13;
                if (FitsOn(Card(i / 13, i % 13), Card(suit, j % 13), false)) {
                    placesFor[i] |= uint64_t{1} << j;
                }
            }
        }
    }
    // What the cards that can move now offer: the cards they could go onto, and the cards
    // among them (and those there twice).
    struct Movable {
        uint64_t places = 0;
        uint64_t once = 0;
        uint64_t twice = 0;
    };
    auto movableIn = [&](const Position& position) {
        Movable m;
        auto& [places, once, twice] = m;
        const auto movable = [&](uint8_t code) {
            if (code == 0) {
                return;
            }
            const int i = indexOf(UnpackCard(code));
            places |= placesFor[i];
            twice |= once & (uint64_t{1} << i);
            once |= uint64_t{1} << i;
        };
        for (int c = 0; c < columns; ++c) {
            const Column& column = position.columns[c];
            for (int i = partial ? 0 : std::max(column.count - 1, 0); i < column.count; ++i) {
                movable(column.up[i]);
            }
        }
        std::for_each(position.reserve.begin(), position.reserve.end(), movable);
        std::for_each(position.foundationTops.begin(), position.foundationTops.end(), movable);
        movable(PackCard(wasteTop));
        return m;
    };
    auto takeBackServes = [&](const Position& position, const Movable& m, int f) {
        const auto& [places, once, twice] = m;
        Card card = UnpackCard(position.foundationTops[f]);
        for (bool top = true;; top = false) {
            const uint64_t bit = uint64_t{1} << indexOf(card);
            // The top itself counts among the movable cards; a card beneath does not.
            if ((places & bit) != 0 || ((top ? twice : once) & bit) != 0) {
                return true;
            }
            if (card.GetRank() == startRank) {
                return false;
            }
            const Card beneath(card.GetSuit(), (card.GetRank() + 12) % 13);
            if ((placesFor[indexOf(beneath)] & bit) != 0) {
                return true;
            }
            card = beneath;
        }
    };

    auto expand = [&](const Position& position, auto push) {
        // The waste's top card played anywhere.
        if (wasteTop != Card()) {
            if (goesHome(position, wasteTop)) {
                return true;
            }
            for (int b = 0; b < columns; ++b) {
                if (fitsColumn(position.columns[b], wasteTop, 1)) {
                    return true;
                }
            }
            if (variant.hasReserve && std::find(position.reserve.begin(), position.reserve.end(),
                                                0) != position.reserve.end()) {
                return true;
            }
        }
        const auto freeSlot = std::find(position.reserve.begin(), position.reserve.end(), 0);
        // The moves between columns are laid out on one copy and taken back after their push.
        Position scratch = position;
        for (int a = 0; a < columns; ++a) {
            const Column& from = position.columns[a];
            if (from.count == 0) {
                if (from.faceDown > 0) {
                    return true; // a card to turn
                }
                continue;
            }
            const Card top = from.Top();
            if (goesHome(position, top)) {
                Position next = position;
                --next.columns[a].count;
                if (sendHome(next, top, push)) {
                    return true;
                }
            }
            const int longest = partial ? std::min<int>(from.count, kHandCapacity) : 1;
            for (int length = 1; length <= longest; ++length) {
                const Card lowest = from.At(from.count - length);
                const bool wholeColumn = length == from.Height();
                bool triedEmpty = false;
                for (int b = 0; b < columns; ++b) {
                    const Column& to = position.columns[b];
                    if (b == a || !fitsColumn(to, lowest, length)) {
                        continue;
                    }
                    if (to.Empty()) {
                        // Every empty column is the same place, and a whole column moved into
                        // one gives the position back.
                        if (triedEmpty || wholeColumn) {
                            continue;
                        }
                        triedEmpty = true;
                    }
                    scratch.columns[b].TakeFrom(scratch.columns[a], length);
                    push(scratch);
                    scratch.columns[a].TakeFrom(scratch.columns[b], length);
                }
            }
            if (variant.hasReserve && freeSlot != position.reserve.end()) {
                Position next = position;
                next.reserve[freeSlot - position.reserve.begin()] = from.up[from.count - 1];
                --next.columns[a].count;
                push(next);
            }
        }
        for (int slot = 0; slot < kReserveSlots && variant.hasReserve; ++slot) {
            const Card card = UnpackCard(position.reserve[slot]);
            if (card == Card()) {
                continue;
            }
            Position without = position;
            without.reserve[slot] = 0;
            if (goesHome(position, card) && sendHome(without, card, push)) {
                return true;
            }
            laySingleCard(without, card, push);
        }
        const Movable movable = takeBacks ? movableIn(position) : Movable();
        for (int f = 0; f < kFoundations && takeBacks; ++f) {
            const uint8_t top = position.foundationTops[f];
            if (top == 0 || !takeBackServes(position, movable, f)) {
                continue;
            }
            Position without = position;
            const Card card = UnpackCard(top);
            // The card beneath is the one of the same suit a rank lower, or nothing under the
            // start card.
            without.foundationTops[f] =
                card.GetRank() == startRank
                    ? 0
                    : PackCard(Card(card.GetSuit(), (card.GetRank() + 12) % 13));
            --without.homeGain;
            laySingleCard(without, card, push);
        }
        return false;
    };
    return SearchLeavesDealOpen(SearchForProgress(start, keyOf, expand, kSearchPositions));
}
