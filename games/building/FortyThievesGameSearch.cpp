#include "games/building/FortyThievesGame.h"

// The game-over search: after every change it decides whether the player still has a useful
// move. Fixed checks answer the common cases; the rest is a bounded search over every
// arrangement of the columns (and Octave's reserve, and the foundation tops that may be taken
// back) that the moves between them reach.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/MoveSearch.h"

bool FortyThievesGame::CheckGameOver() {
    endTestUnfinished = false;
    SettleOver(!dragging && !FindsMove(), TableCleared());
    RegisterDragSources();
    RegisterDropTargets();
    return over;
}

// A turn is progress, and so is every card played to a foundation and every waste card played
// (the waste never takes a card back). So is a stock deal before the first recycle; after it,
// dealing and recycling only bring cards up, which leads somewhere only when one of them can be
// played.
bool FortyThievesGame::FindsMove() {
    if (recyclesUsed == 0 && StockDealsNow()) {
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

// The cards that dealing and recycling can bring to the top of the waste, its top card among
// them.
std::vector<Card> FortyThievesGame::StockCandidates() const {
    // Octave's pack waits until the waste card is played.
    if (deck.Remaining() > 0 && !StockDealsNow()) {
        return {piles.waste[piles.wasteCount - 1]};
    }
    return StockWaste::CandidatesOf(piles.waste, piles.wasteCount, deck, 1,
                                    StockWaste::RecyclesLeft(Recycle(), recyclesUsed),
                                    StockWaste::Recycle::TopFirst);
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

struct FortyThievesGame::EndSearch {
    KeptMoveSearch<Position, PositionKey> walk{{.keptPositions = kKeptSearchPositions,
                                                .latestPositions = kLatestSearchPositions,
                                                .checkMoves = kSearchMoves,
                                                .tickMoves = kTickSearchMoves}};
};

void FortyThievesGame::EndSearchDeleter::operator()(EndSearch* search) const {
    std::default_delete<EndSearch>()(search);
}

// Made with each deal: making the room of its kept walk takes longer than a check may, and a
// deal's own search gives back the memory the last deal's longest walks took.
void FortyThievesGame::RenewEndSearch() {
    endSearch.reset(new EndSearch());
}

// What the search's moves read besides a position: the waste, the pack and the cards they can
// bring up (`stockCodes`), the number of cards on the foundations (a card sent home is progress
// only beyond it), and, where foundation tops are never taken back and so are no part of a
// position's name, the tops.
uint64_t FortyThievesGame::SearchContext(uint64_t stockCodes) const {
    std::array<uint8_t, kWasteCapacity + kFoundations + 3 + 8> bytes = {};
    std::memcpy(bytes.data(), &stockCodes, 8);
    size_t n = 8;
    int onFoundations = 0;
    for (int f = 0; f < kFoundations; ++f) {
        onFoundations += piles.foundationCount[f];
        bytes[n++] = variant.foundationTopsReturn ? 0 : PackCard(FoundationTop(f));
    }
    bytes[n++] = static_cast<uint8_t>(onFoundations);
    bytes[n++] = static_cast<uint8_t>(deck.Remaining());
    bytes[n++] = static_cast<uint8_t>(std::min(recyclesUsed, 255));
    for (int i = 0; i < std::min(piles.wasteCount, kWasteCapacity); ++i) {
        bytes[n++] = PackCard(piles.waste[i]);
    }
    return HashBytes({reinterpret_cast<const char*>(bytes.data()), n}, {}).first;
}

bool FortyThievesGame::ColumnMovesFindProgress() {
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
    // The codes of the cards the stock can bring up, each once.
    std::vector<uint8_t> stockCards;
    uint64_t stockCodes = 0;
    for (const Card card : StockCandidates()) {
        const uint8_t code = PackCard(card);
        if (((stockCodes >> code) & 1) == 0) {
            stockCodes |= uint64_t{1} << code;
            stockCards.push_back(code);
        }
    }
    const bool partial = MovePartial();
    const bool takeBacks = variant.foundationTopsReturn;

    // A position's key: its columns folded in any order, then its reserve cards and (where they
    // may be taken back) its foundation tops, each sorted, as the order of the reserve's slots and
    // of the foundations changes nothing.
    using Rest = std::array<uint8_t, kReserveSlots + kFoundations>;
    const size_t restLength = kReserveSlots + (takeBacks ? kFoundations : 0);
    auto restOf = [takeBacks](const Position& position) {
        Rest rest = {};
        std::copy(position.reserve.begin(), position.reserve.end(), rest.begin());
        std::sort(rest.begin(), rest.begin() + kReserveSlots);
        if (takeBacks) {
            std::copy(position.foundationTops.begin(), position.foundationTops.end(),
                      rest.begin() + kReserveSlots);
            std::sort(rest.begin() + kReserveSlots, rest.end());
        }
        return rest;
    };
    auto restBytes = [restLength](const Rest& rest) {
        return std::string_view(reinterpret_cast<const char*>(rest.data()), restLength);
    };
    // `rest` after one card of the reserve (or of the foundation tops) changed from `from` to
    // `to`: the new card slides to its place in the sorted part.
    auto restChanged = [](Rest rest, bool tops, uint8_t from, uint8_t to) {
        const int first = tops ? kReserveSlots : 0;
        const int last = first + (tops ? kFoundations : kReserveSlots);
        int i = static_cast<int>(std::find(rest.begin() + first, rest.begin() + last, from) -
                                 rest.begin());
        for (; i > first && rest[i - 1] > to; --i) {
            rest[i] = rest[i - 1];
        }
        for (; i + 1 < last && rest[i + 1] < to; ++i) {
            rest[i] = rest[i + 1];
        }
        rest[i] = to;
        return rest;
    };
    auto columnHash = [](const Column& column) { return PileHash(column.Bytes()); };

    // The cards each card can go onto in a column, and the foundation top it can go onto (0: an
    // empty foundation), both by the cards' codes.
    std::array<uint64_t, 64> fitsUnder = {};
    std::array<uint8_t, 64> homeOn = {};
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            const Card card(suit, rank);
            const uint8_t code = PackCard(card);
            for (int onSuit = 0; onSuit < 4; ++onSuit) {
                const Card target(onSuit, (rank + 1) % 13);
                if (FitsOn(card, target, false)) {
                    fitsUnder[code] |= uint64_t{1} << PackCard(target);
                }
            }
            homeOn[code] = rank == startRank ? 0 : PackCard(Card(suit, (rank + 12) % 13));
        }
    }
    // The column tops and the foundation tops (0: an empty foundation) that take a card the
    // stock can bring up.
    uint64_t topsTakingStock = 0;
    uint64_t homesTakingStock = 0;
    for (const uint8_t code : stockCards) {
        topsTakingStock |= fitsUnder[code];
        homesTakingStock |= uint64_t{1} << homeOn[code];
    }
    auto goesHome = [&homeOn](const Position& position, Card card) {
        return std::find(position.foundationTops.begin(), position.foundationTops.end(),
                         homeOn[PackCard(card)]) != position.foundationTops.end();
    };
    // Whether a run of `length` cards whose lowest card goes onto the cards in `under` (by
    // their codes) may go onto `to`.
    auto fitsColumn = [](const Column& to, uint64_t under, int length) {
        if (to.Height() + length > kColumnCapacity) {
            return false;
        }
        return to.Empty() || (to.count > 0 && ((under >> to.up[to.count - 1]) & 1) != 0);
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
        const auto movable = [&](uint8_t code) {
            if (code == 0) {
                return;
            }
            const int i = indexOf(UnpackCard(code));
            m.places |= placesFor[i];
            m.twice |= m.once & (uint64_t{1} << i);
            m.once |= uint64_t{1} << i;
        };
        for (int c = 0; c < columns; ++c) {
            const Column& column = position.columns[c];
            for (int i = partial ? 0 : std::max(column.count - 1, 0); i < column.count; ++i) {
                movable(column.up[i]);
            }
        }
        std::for_each(position.reserve.begin(), position.reserve.end(), movable);
        std::for_each(position.foundationTops.begin(), position.foundationTops.end(), movable);
        std::for_each(stockCards.begin(), stockCards.end(), movable);
        return m;
    };
    auto takeBackServes = [&](const Position& position, const Movable& m, int f) {
        Card card = UnpackCard(position.foundationTops[f]);
        for (bool top = true;; top = false) {
            const uint64_t bit = uint64_t{1} << indexOf(card);
            // The top itself counts among the movable cards; a card beneath does not.
            if ((m.places & bit) != 0 || ((top ? m.twice : m.once) & bit) != 0) {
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
        // A card the stock can bring up (the waste's top among them) played anywhere.
        if (!stockCards.empty()) {
            for (const uint8_t top : position.foundationTops) {
                if (((homesTakingStock >> top) & 1) != 0) {
                    return true;
                }
            }
            for (int b = 0; b < columns; ++b) {
                if (fitsColumn(position.columns[b], topsTakingStock, 1)) {
                    return true;
                }
            }
            if (variant.hasReserve && std::find(position.reserve.begin(), position.reserve.end(),
                                                0) != position.reserve.end()) {
                return true;
            }
        }
        // The key of every position a move reaches comes from this position's: the hashes of the
        // columns the move changed are swapped in the sum, and the rest is named again only when
        // the move changed it.
        const ColumnsInView<kColumns> view = ViewColumns(position.columns, columns, columnHash);
        const Rest rest = restOf(position);
        const std::string_view restNamed = restBytes(rest);
        // The key of `next`, which differs from this position in column a (if a >= 0) and in its
        // rest `nextRest`.
        auto keyAfter = [&](const Position& next, int a, const Rest& nextRest) {
            PileSum nextSum = view.sum;
            if (a >= 0) {
                nextSum.Remove(view.hashes[a]);
                nextSum.Add(columnHash(next.columns[a]));
            }
            return nextSum.Key(restBytes(nextRest));
        };
        // Sends `card` home from `next` (already without the card from column a, if a >= 0, and
        // with the rest `nextRest`); true when that is progress.
        auto sendHome = [&](Position next, const Rest& nextRest, Card card, int a) {
            if (next.homeGain >= 0) {
                return true;
            }
            const uint8_t code = PackCard(card);
            const auto top =
                std::find(next.foundationTops.begin(), next.foundationTops.end(), homeOn[code]);
            if (top != next.foundationTops.end()) {
                *top = code;
                ++next.homeGain;
                push(next, keyAfter(next, a,
                                    takeBacks ? restChanged(nextRest, true, homeOn[code], code)
                                              : nextRest));
            }
            return false;
        };
        // Every column `card` (already taken from `without`, whose rest is `withoutRest`) fits,
        // the empty ones tried once. `without` is laid out again as it was after each push.
        auto laySingleCard = [&](Position& without, const Rest& withoutRest, Card card) {
            const uint8_t code = PackCard(card);
            bool triedEmpty = false;
            for (int b = 0; b < columns; ++b) {
                Column& to = without.columns[b];
                if (!fitsColumn(to, fitsUnder[code], 1) ||
                    (to.Empty() && std::exchange(triedEmpty, true))) {
                    continue;
                }
                to.up[to.count++] = code;
                push(without, keyAfter(without, b, withoutRest));
                --to.count;
            }
        };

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
                if (sendHome(next, rest, top, a)) {
                    return true;
                }
            }
            const int longest = partial ? std::min<int>(from.count, kHandCapacity) : 1;
            for (int length = 1; length <= longest; ++length) {
                PushRunMoves(scratch.columns, view, columns, a, length,
                             fitsUnder[from.up[from.count - length]], columnHash, restNamed,
                             [&](PositionKey key) { push(scratch, key); });
            }
            if (variant.hasReserve && freeSlot != position.reserve.end()) {
                Position next = position;
                const auto slot = freeSlot - position.reserve.begin();
                next.reserve[slot] = from.up[from.count - 1];
                --next.columns[a].count;
                push(next, keyAfter(next, a, restChanged(rest, false, 0, next.reserve[slot])));
            }
        }
        for (int slot = 0; slot < kReserveSlots && variant.hasReserve; ++slot) {
            const Card card = UnpackCard(position.reserve[slot]);
            if (card == Card()) {
                continue;
            }
            // Laid out on the scratch position, which the column moves left as they found it.
            scratch.reserve[slot] = 0;
            const Rest withoutRest = restChanged(rest, false, position.reserve[slot], 0);
            if (goesHome(position, card) && sendHome(scratch, withoutRest, card, -1)) {
                return true;
            }
            laySingleCard(scratch, withoutRest, card);
            scratch.reserve[slot] = position.reserve[slot];
        }
        const Movable movable = takeBacks ? movableIn(position) : Movable();
        for (int f = 0; f < kFoundations && takeBacks; ++f) {
            const uint8_t top = position.foundationTops[f];
            if (top == 0 || !takeBackServes(position, movable, f)) {
                continue;
            }
            const Card card = UnpackCard(top);
            // The card beneath is the one the top went onto: the one of the same suit a rank
            // lower, or nothing under the start card.
            const uint8_t beneath = homeOn[top];
            scratch.foundationTops[f] = beneath;
            --scratch.homeGain;
            laySingleCard(scratch, restChanged(rest, true, top, beneath), card);
            scratch.foundationTops[f] = top;
            ++scratch.homeGain;
        }
        return false;
    };
    PileSum startSum(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        startSum.Add(columnHash(start.columns[c]));
    }
    if (endSearch == nullptr) {
        RenewEndSearch();
    }
    const MoveSearchResult result =
        endSearch->walk.Check(start, startSum.Key(restBytes(restOf(start))),
                              SearchContext(stockCodes), expand, endTestTick);
    endTestUnfinished = endSearch->walk.Unfinished();
    return SearchLeavesDealOpen(result);
}
