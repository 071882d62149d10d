#pragma once
// The bounded look-ahead behind the game-over test of the games whose piles can be rearranged at
// length before anything lasting happens (runs moved between columns, cards parked on empty
// piles). A deal is over only when no sequence of legal moves leads to progress: a card turned
// face up, a card sent to a foundation, a reserve or waste card played, or a stock deal, redeal
// or recycle that can still bring up a card which plays somewhere (each game says which). Each game
// describes its own moves; the search walks every position they reach, once each, and stops at the
// first move that makes progress.
//
// When the search meets its bound before it has seen every position, the deal stays open: a
// player is never told "There are no moves left." while a move may still exist. A game whose
// dead positions may have more arrangements than one call can walk keeps a KeptMoveSearch, which
// walks on over later calls while the player only rearranges.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "toolkit/Card.h"

enum class MoveSearchResult { ProgressFound, NoProgress, BoundReached };

// A position's name as two independent 64-bit hashes, for the searches that walk many positions:
// it is far cheaper to form and to look up than the position's bytes, and two positions of one
// search share a name with odds far below one in 10^29.
struct PositionKey {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    bool operator==(const PositionKey&) const = default;
};

template <> struct std::hash<PositionKey> {
    std::size_t operator()(const PositionKey& key) const noexcept {
        return static_cast<std::size_t>(key.first);
    }
};

// Positions a search may visit before it gives up and leaves the deal open.
inline constexpr std::size_t kMoveSearchPositions = 20000;

// The names a search has seen. PositionKeys go into an open-addressed table, which costs no
// allocation per position and grows by doubling; other keys into a hash set.
template <typename Key> class SeenPositions {
public:
    explicit SeenPositions(std::size_t expected) { seen_.reserve(expected); }
    bool Insert(Key key) { return seen_.insert(std::move(key)).second; }
    bool Contains(const Key& key) const { return seen_.count(key) > 0; }
    std::size_t Size() const { return seen_.size(); }
    void Reserve(std::size_t expected) { seen_.reserve(expected); }
    // Forgets every name and keeps the room.
    void Clear() { seen_.clear(); }

private:
    std::unordered_set<Key> seen_;
};

template <> class SeenPositions<PositionKey> {
public:
    explicit SeenPositions(std::size_t expected) : slots_(16) { Reserve(expected); }
    bool Insert(PositionKey key) {
        key = Stored(key);
        const std::size_t index = SlotIndex(key);
        if (slots_[index] == key) {
            return false;
        }
        slots_[index] = key;
        NoteTaken(index);
        // At most half the slots are taken, so a probe meets a free slot soon.
        if (2 * ++size_ > slots_.size()) {
            Grow();
        }
        return true;
    }
    bool Contains(PositionKey key) const {
        key = Stored(key);
        return slots_[SlotIndex(key)] == key;
    }
    std::size_t Size() const { return size_; }
    // Room for `expected` names in all, made now, so that no later insertion grows the table.
    void Reserve(std::size_t expected) {
        std::size_t slots = slots_.size();
        while (2 * expected > slots) {
            slots *= 2;
        }
        Rehash(slots);
    }
    // Forgets every name and keeps the room, whose pages are then at hand for the next walk. A
    // few names in a large table are freed one by one, as writing over every slot takes longer.
    void Clear() {
        if (taken_.size() == size_) {
            for (const std::size_t index : taken_) {
                slots_[index] = PositionKey{};
            }
        } else {
            std::fill(slots_.begin(), slots_.end(), PositionKey{});
        }
        taken_.clear();
        size_ = 0;
    }

private:
    // The all-zero name marks a free slot, so a key that happens to be zero is moved aside.
    static PositionKey Stored(PositionKey key) {
        if (key == PositionKey{}) {
            key.second = 1;
        }
        return key;
    }
    // The slot that holds `key`, or the free slot where it belongs.
    std::size_t SlotIndex(PositionKey key) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = static_cast<std::size_t>(key.first) & mask;; i = (i + 1) & mask) {
            if (slots_[i] == key || slots_[i] == PositionKey{}) {
                return i;
            }
        }
    }
    // The slots taken are noted while they are few enough to be freed one by one faster than
    // the whole table is cleared: then taken_ holds every one of them.
    void NoteTaken(std::size_t index) {
        if (taken_.size() == size_ && 64 * taken_.size() < slots_.size()) {
            taken_.push_back(index);
        }
    }
    void Grow() { Rehash(2 * slots_.size()); }
    void Rehash(std::size_t slots) {
        if (slots == slots_.size()) {
            return;
        }
        std::vector<PositionKey> old(slots);
        old.swap(slots_);
        size_ = 0;
        taken_.clear();
        for (const PositionKey& key : old) {
            if (key != PositionKey{}) {
                const std::size_t index = SlotIndex(key);
                slots_[index] = key;
                NoteTaken(index);
                ++size_;
            }
        }
    }

    std::vector<PositionKey> slots_;
    std::vector<std::size_t> taken_;
    std::size_t size_ = 0;
};

// A search for progress that a game may take up again on later calls. It stays valid for every
// position it has named, as each of them is reached from its start by rearranging moves alone
// and so reaches no more positions than the start: when the walk ends without progress, none of
// them leads anywhere. Its other two ends hold for the start alone, as a rearranging move may not
// be undone: progress found on the way, and giving up at the bound (the start's arrangements
// outnumber the bound, a later position's may be few). At either the walk starts afresh from the
// position taken up last, so that a few dead arrangements among many are decided as soon as a walk
// from them alone would decide them. `context` stands for whatever the moves depend on beyond the
// position (a waste's top, the foundations): a position seen under another context starts afresh
// too.
template <typename Position, typename Key> class ResumableMoveSearch {
public:
    // maxPositions: the positions the search keeps at most before it gives up, leaving the deal
    // open until the player moves on (a walk from that position then starts).
    // depthFirstPositions: the positions a walk names depth first; from then on it walks breadth
    // first. Depth first, a chain of rearranging moves that ends in progress is usually found long
    // before the positions beside it have been walked; breadth first, the shortest chain is found
    // first, where a deep walk may wander long.
    explicit ResumableMoveSearch(
        std::size_t maxPositions,
        std::size_t depthFirstPositions = std::numeric_limits<std::size_t>::max())
        : maxPositions_(maxPositions), depthFirstPositions_(depthFirstPositions) {}

    // Starts a walk afresh from `position`, named `key`, forgetting every position seen before.
    void Start(const Position& position, const Key& key, std::uint64_t context) {
        seen_.Clear();
        seen_.Reserve(kFirstPositions);
        ClearFrontier();
        seen_.Insert(key);
        frontier_.push_back(position);
        startKey_ = key;
        current_ = position;
        currentKey_ = key;
        context_ = context;
        state_ = State::Walking;
    }

    // Takes the search up at `position`, named `key`: carries on the walk when the position is
    // one it reached, answers at once where its end holds for the position, else starts a walk
    // from it.
    void Resume(const Position& position, const Key& key, std::uint64_t context) {
        const bool endHoldsForStartAlone =
            state_ == State::ProgressFound || state_ == State::GaveUp;
        const bool stillHolds = state_ != State::Idle && context == context_ &&
                                (endHoldsForStartAlone ? key == startKey_ : seen_.Contains(key));
        if (!stillHolds) {
            Start(position, key, context);
        } else if (state_ == State::Walking) {
            // Its moves are walked next, so that the player's next rearranging move leads to a
            // position the search has seen.
            PutNext(position);
            current_ = position;
            currentKey_ = key;
        }
    }

    // Walks on until it has tried `budget` more moves, what a walk's time goes into (most of them
    // lead to positions named before; one that leads to a new position counts twice, as keeping
    // that position costs about as much again): expand(position, push) as for
    // SearchNamedForProgress. BoundReached while the walk is unfinished or given up.
    template <typename Expand> MoveSearchResult Walk(Expand expand, std::size_t budget) {
        std::size_t tried = 0;
        // Takes the position by reference and copies it only when it is new, so that a game may
        // lay each move out on one scratch position and take it back after the push.
        auto push = [this, &tried](const Position& next, Key key) {
            ++tried;
            if (seen_.Insert(std::move(key))) {
                frontier_.push_back(next);
                ++tried;
            }
        };
        while (state_ == State::Walking) {
            if (next_ == frontier_.size()) {
                Finish(State::NoProgress);
            } else if (seen_.Size() > maxPositions_) {
                FinishForTheStart(State::GaveUp);
            } else if (tried >= budget) {
                break;
            } else {
                const Position position = TakeNext();
                ++tried;
                if (expand(position, push)) {
                    FinishForTheStart(State::ProgressFound);
                }
            }
        }
        switch (state_) {
        case State::NoProgress:
            return MoveSearchResult::NoProgress;
        case State::ProgressFound:
            return MoveSearchResult::ProgressFound;
        default:
            return MoveSearchResult::BoundReached;
        }
    }

    // Makes the table of names and the frontier as large as they may grow, for all the walks of
    // the search, so that no walk pays for moving them.
    void MakeRoom() {
        seen_.Reserve(maxPositions_ + kReserveSlack);
        // Memory the frontier never reaches is only set aside, not used.
        frontier_.reserve(maxPositions_ + kReserveSlack);
    }

    // Drops the walk, which can decide nothing more: the next position taken up starts afresh.
    void Forget() { Finish(State::Idle); }

    // Whether a later walk may still decide.
    bool Unfinished() const { return state_ == State::Walking; }
    std::size_t PositionsSeen() const { return seen_.Size(); }

private:
    enum class State { Idle, Walking, NoProgress, ProgressFound, GaveUp };

    // A walk only ever names more positions, so once it walks breadth first it does so to its end.
    bool BreadthFirst() const { return seen_.Size() > depthFirstPositions_; }
    Position TakeNext() {
        if (BreadthFirst()) {
            return std::move(frontier_[next_++]);
        }
        Position position = std::move(frontier_.back());
        frontier_.pop_back();
        return position;
    }
    void PutNext(const Position& position) {
        if (BreadthFirst() && next_ > 0) {
            frontier_[--next_] = position;
        } else {
            // Depth first the last position is walked next; breadth first with nothing walked
            // yet (the walk has just turned) it is walked last, as moving the whole frontier up
            // would take longer than a check may.
            frontier_.push_back(position);
        }
    }
    // The frontier keeps its room for the next walk: giving a large frontier's memory back takes
    // longer than a tick may.
    void ClearFrontier() {
        frontier_.clear();
        next_ = 0;
    }

    // A decided search keeps its names, which tell it the positions it holds for.
    void Finish(State state) {
        state_ = state;
        ClearFrontier();
    }

    // Ends the walk with an end that tells nothing of the position taken up last, unless that is
    // the start: the walk starts again from that one. A walk that gives up from its own start stays
    // given up.
    void FinishForTheStart(State state) {
        Finish(state);
        if (!(currentKey_ == startKey_)) {
            const Position current = *current_;
            const Key currentKey = currentKey_;
            Start(current, currentKey, context_);
        }
    }

    static constexpr std::size_t kFirstPositions = 4096;
    // The positions one expansion may name past the bound.
    static constexpr std::size_t kReserveSlack = 1000;

    std::size_t maxPositions_;
    std::size_t depthFirstPositions_;
    SeenPositions<Key> seen_{0};
    // The positions named and not yet walked, from next_ on: breadth first takes them from the
    // front, depth first from the back.
    std::vector<Position> frontier_;
    std::size_t next_ = 0;
    Key startKey_{};
    std::optional<Position> current_; // the position the search was taken up at last
    Key currentKey_{};
    std::uint64_t context_ = 0;
    State state_ = State::Idle;
};

// The game-over search of a game that keeps it from one check to the next: a walk kept while the
// player only rearranges (ResumableMoveSearch), and beside it a walk from the position checked
// last alone, which decides at once where that position's own arrangements are few though the
// kept walk's start has many. The walk from the latest position goes breadth first, and so does
// the kept walk once it has named kDepthFirstPositions positions without deciding: the nearest
// progress, found first, soon shows that a start can still make progress, and a walk from it then
// decides nothing for the player's later positions. A check of a position that did not change
// since the last check walks on only when asked to (the score timer's ticks), so a player's action
// pays for one walk, and only for kTicksAfterAChange ticks: a player who waits longer finds the
// program at rest and the deal open until the next change.
template <typename Position, typename Key> class KeptMoveSearch {
public:
    // Twelve seconds of the score timer's ticks.
    static constexpr int kTicksAfterAChange = 120;
    // About what eight of a game's ticks name: the long chains that depth first finds at once
    // have had their turn by then.
    static constexpr std::size_t kDepthFirstPositions = 50000;

    struct Bounds {
        std::size_t keptPositions;   // the kept walk's positions, at most
        std::size_t latestPositions; // the walk from the position checked last, at most
        std::size_t checkMoves;      // the moves a check tries
        std::size_t tickMoves;       // the moves a check on a tick tries
    };
    // Makes the walks' room at once (see ResumableMoveSearch::MakeRoom): a game makes its search
    // with a deal, so that no check pays for it.
    explicit KeptMoveSearch(const Bounds& bounds)
        : bounds_(bounds), kept_(bounds.keptPositions, kDepthFirstPositions),
          latest_(bounds.latestPositions, 0) {
        kept_.MakeRoom();
        latest_.MakeRoom();
    }

    // Checks `position` (on a tick of the score timer when `tick`); expand(position, push) as for
    // SearchNamedForProgress.
    template <typename Expand>
    MoveSearchResult Check(const Position& position, const Key& key, std::uint64_t context,
                           Expand expand, bool tick) {
        const bool unchanged = checked_ && key == lastKey_ && context == lastContext_;
        if (unchanged && (!tick || !Unfinished())) {
            return last_;
        }
        checked_ = true;
        lastKey_ = key;
        lastContext_ = context;
        if (unchanged) {
            ++ticksSinceChange_;
        } else {
            ticksSinceChange_ = 0;
            latest_.Start(position, key, context);
            kept_.Resume(position, key, context);
        }
        const std::size_t budget = tick ? bounds_.tickMoves : bounds_.checkMoves;
        // The walk from the latest position is for the few arrangements it decides at once.
        last_ = latest_.Walk(expand, budget / 8);
        if (last_ == MoveSearchResult::ProgressFound) {
            // The kept walk's start reaches this position, so the kept walk can only end in
            // progress or at its bound: the next change starts it afresh.
            kept_.Forget();
        } else if (last_ == MoveSearchResult::BoundReached) {
            last_ = kept_.Walk(expand, budget - budget / 8);
        }
        return last_;
    }

    // Whether a later check of the same position may still decide.
    bool Unfinished() const {
        return last_ == MoveSearchResult::BoundReached && ticksSinceChange_ < kTicksAfterAChange &&
               (kept_.Unfinished() || latest_.Unfinished());
    }

private:
    using Resumable = ResumableMoveSearch<Position, Key>;

    Bounds bounds_;
    Resumable kept_;
    Resumable latest_;
    bool checked_ = false;
    Key lastKey_{};
    std::uint64_t lastContext_ = 0;
    int ticksSinceChange_ = 0;
    MoveSearchResult last_ = MoveSearchResult::BoundReached;
};

// The search behind SearchForProgress for games that name the positions their moves reach
// themselves (often far more cheaply from the position before the move): expand(position, push)
// calls push(next, key) with every rearranged position and its key, and `startKey` names `start`.
template <typename Position, typename Key, typename Expand>
MoveSearchResult SearchNamedForProgress(const Position& start, Key startKey, Expand expand,
                                        std::size_t maxPositions = kMoveSearchPositions) {
    ResumableMoveSearch<Position, Key> search(maxPositions);
    search.Resume(start, startKey, 0);
    return search.Walk(expand, std::numeric_limits<std::size_t>::max());
}

// keyOf(position) names a position: equal positions must give equal keys (a game may fold
// positions that differ only in ways its rules ignore, such as the order of its columns, into one
// key). expand(position, push) returns true as soon as one legal move from the position makes
// progress; otherwise it calls push(next) with the result of every legal move that only
// rearranges cards and returns false.
// A key is a std::string or a PositionKey. The search stops as soon as it has named
// `maxPositions` positions: whatever the rest would find, the deal stays open.
template <typename Position, typename KeyOf, typename Expand>
MoveSearchResult SearchForProgress(const Position& start, KeyOf keyOf, Expand expand,
                                   std::size_t maxPositions = kMoveSearchPositions) {
    return SearchNamedForProgress(
        start, keyOf(start),
        [&keyOf, &expand](const Position& position, auto& namedPush) {
            return expand(position, [&keyOf, &namedPush](const Position& next) {
                namedPush(next, keyOf(next));
            });
        },
        maxPositions);
}

// The one reading of a search's result for the game-over test.
inline bool SearchLeavesDealOpen(MoveSearchResult result) {
    return result != MoveSearchResult::NoProgress;
}

// Two unrelated hashes of `bytes`, continuing from `seed`, eight bytes at a time.
inline PositionKey HashBytes(std::string_view bytes, PositionKey seed) {
    std::uint64_t a = seed.first ^ 0x9e3779b97f4a7c15ull ^ bytes.size();
    std::uint64_t b = seed.second + 0xc2b2ae3d27d4eb4full + bytes.size();
    const auto mixIn = [&a, &b](std::uint64_t word) {
        a = (a ^ word) * 0xff51afd7ed558ccdull;
        a ^= a >> 32;
        b = (b + word) * 0xc4ceb9fe1a85ec53ull;
        b ^= b >> 29;
    };
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        mixIn(word);
    }
    if (i < bytes.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, bytes.size() - i);
        mixIn(word);
    }
    a ^= a >> 33;
    a *= 0x62a9d9ed799705f5ull;
    a ^= a >> 28;
    b ^= b >> 31;
    b *= 0x94d049bb133111ebull;
    b ^= b >> 30;
    return {a, b};
}

// A search position holds its cards as one byte each, so that copying and naming a position stay
// cheap: 0 is no card.
inline std::uint8_t PackCard(Card card) {
    return card == Card() ? 0 : static_cast<std::uint8_t>(card.GetSuit() * 16 + card.GetRank() + 1);
}
inline Card UnpackCard(std::uint8_t code) {
    return code == 0 ? Card() : Card((code - 1) / 16, (code - 1) % 16);
}

// A column as a search sees it: how many cards lie face down (which no rearranging move can
// reach) and the face-up cards above them, bottom first.
template <int Capacity> struct SearchColumn {
    std::uint8_t faceDown = 0;
    std::uint8_t count = 0;
    std::uint8_t up[Capacity] = {};

    int Height() const { return faceDown + count; }
    bool Empty() const { return Height() == 0; }
    Card Top() const { return count > 0 ? UnpackCard(up[count - 1]) : Card(); }
    Card At(int i) const { return UnpackCard(up[i]); }
    // The column named by its own bytes: the counts lead, so the names of several columns can be
    // joined without a separator.
    std::string_view Bytes() const {
        return {reinterpret_cast<const char*>(&faceDown), static_cast<std::size_t>(2 + count)};
    }
    // The top `length` cards of `from` laid on top of this column.
    void TakeFrom(SearchColumn& from, int length) {
        std::copy(from.up + from.count - length, from.up + from.count, up + count);
        count = static_cast<std::uint8_t>(count + length);
        from.count = static_cast<std::uint8_t>(from.count - length);
    }
};

// The sum behind a key that names a position up to the order of piles the rules treat alike (a
// game's columns, its free slots): the piles' hashes added up, which no order changes. A move that
// changes a few piles takes their old hashes out and adds their new ones.
inline PositionKey PileHash(std::string_view pile) {
    return HashBytes(pile, PositionKey{});
}

class PileSum {
public:
    explicit PileSum(std::size_t used) : sum_{used, ~used} {}
    void Add(PositionKey pile) {
        sum_.first += pile.first;
        sum_.second += pile.second;
    }
    void Remove(PositionKey pile) {
        sum_.first -= pile.first;
        sum_.second -= pile.second;
    }
    // The position's key: the sum, then `rest`.
    PositionKey Key(std::string_view rest = {}) const { return HashBytes(rest, sum_); }

private:
    PositionKey sum_;
};

// What the moves from one position need to know of its first `count` columns: each column's hash
// (by `columnHash`) and their sum, a bit for the code of every column's top card, and whether a
// column is empty.
template <std::size_t N> struct ColumnsInView {
    std::array<PositionKey, N> hashes{};
    PileSum sum;
    std::uint64_t tops = 0;
    bool anyEmpty = false;
};

template <int Capacity, std::size_t N, typename ColumnHash>
ColumnsInView<N> ViewColumns(const std::array<SearchColumn<Capacity>, N>& columns, int count,
                             ColumnHash columnHash) {
    ColumnsInView<N> view{{}, PileSum(static_cast<std::size_t>(count))};
    for (int c = 0; c < count; ++c) {
        const SearchColumn<Capacity>& column = columns[c];
        view.hashes[c] = columnHash(column);
        view.sum.Add(view.hashes[c]);
        if (column.count > 0) {
            view.tops |= std::uint64_t{1} << column.up[column.count - 1];
        }
        view.anyEmpty = view.anyEmpty || column.Empty();
    }
    return view;
}

// Every move of the top `length` cards of column a onto another of the first `count` columns:
// onto a face-up top card whose code has its bit in `fitsUnder` (the cards the run's lowest card
// goes onto), or into an empty column, every one of which is the same place and is tried once (a
// whole column is never moved into one: that gives the position back). Each move is laid out on
// `scratch` (the columns of a copy of the position), named from `view` and `rest`, passed to
// `push(key)` and taken back. With `intoEmpty` false the empty columns are passed by: they refuse
// the run's lowest card.
template <int Capacity, std::size_t N, typename ColumnHash, typename Push>
void PushRunMoves(std::array<SearchColumn<Capacity>, N>& scratch, const ColumnsInView<N>& view,
                  int count, int a, int length, std::uint64_t fitsUnder, ColumnHash columnHash,
                  std::string_view rest, Push push, bool intoEmpty = true) {
    // Most runs fit on no column's top, and then only an empty column can take them.
    if (!(view.anyEmpty && intoEmpty) && (fitsUnder & view.tops) == 0) {
        return;
    }
    const bool wholeColumn = length == scratch[a].Height();
    bool triedEmpty = false;
    PileSum withoutRun = view.sum; // without column a's old hash and with its new one
    bool withoutRunNamed = false;
    for (int b = 0; b < count; ++b) {
        const SearchColumn<Capacity>& to = scratch[b];
        if (b == a || to.Height() + length > Capacity) {
            continue;
        }
        if (to.Empty()) {
            if (!intoEmpty || triedEmpty || wholeColumn) {
                continue;
            }
            triedEmpty = true;
        } else if (to.count == 0 || ((fitsUnder >> to.up[to.count - 1]) & 1) == 0) {
            continue;
        }
        scratch[b].TakeFrom(scratch[a], length);
        if (!withoutRunNamed) {
            withoutRun.Remove(view.hashes[a]);
            withoutRun.Add(columnHash(scratch[a]));
            withoutRunNamed = true;
        }
        PileSum nextSum = withoutRun;
        nextSum.Remove(view.hashes[b]);
        nextSum.Add(columnHash(scratch[b]));
        push(nextSum.Key(rest));
        scratch[a].TakeFrom(scratch[b], length);
    }
}

// The key of the first `used` piles, in any order, then `rest`.
template <std::size_t N>
PositionKey FoldedKey(const std::array<std::string_view, N>& piles, std::size_t used,
                      std::string_view rest = {}) {
    PileSum sum(used);
    for (std::size_t i = 0; i < used; ++i) {
        sum.Add(PileHash(piles[i]));
    }
    return sum.Key(rest);
}
