#include "games/building/FortyThievesGame.h"

// The game-over search: after every change it decides whether the player still has a useful
// move. It follows a fixed set of checks and one bounded play-out of the columns, so the moment a
// deal ends is always the same for the same position.

#include <algorithm>

#include "settings/Preferences.h"

bool FortyThievesGame::CheckGameOver() {
    SettleOver(!dragging && !FindsMove(), TableCleared());
    RegisterDragSources();
    RegisterDropTargets();
    return over;
}

// A start-rank card goes to an empty foundation; any other card onto a started one.
bool FortyThievesGame::CardGoesHome(Card card) const {
    if (card == Card()) {
        return false;
    }
    if (card.GetRank() == startRank) {
        return std::any_of(std::begin(piles.foundationCount), std::end(piles.foundationCount),
                           [](int32_t n) { return n == 0; });
    }
    return FitsSomeStartedFoundation(card);
}

// The cards that can reach a column or a foundation without a column move: the waste's top,
// every card still in the pack, Octave's reserve, and the whole waste while a redeal is left.
std::vector<Card> FortyThievesGame::Candidates() const {
    std::vector<Card> candidates;
    candidates.reserve(static_cast<size_t>(1 + deck.Remaining() + kReserveSlots + kWasteCapacity));
    if (piles.wasteCount > 0) {
        candidates.push_back(piles.waste[piles.wasteCount - 1]);
    }
    for (int i = 0; i < deck.Remaining(); ++i) {
        candidates.push_back(deck.PeekCard(i));
    }
    if (variant.hasReserve) {
        for (const Card& card : piles.reserve) {
            if (card != Card()) {
                candidates.push_back(card);
            }
        }
    }
    if (RecycleLeft()) {
        candidates.insert(candidates.end(), piles.waste, piles.waste + piles.wasteCount);
    }
    return candidates;
}

bool FortyThievesGame::CandidateFitsColumns(const std::vector<Card>& candidates) const {
    if (candidates.empty()) {
        return false;
    }
    const int columns = ColumnCount();
    for (int c = 0; c < columns; ++c) {
        const int n = piles.columnCount[c];
        if (n == 0) {
            return true;
        }
        if (n >= kColumnCapacity || !ColumnHasFaceUp(c)) {
            continue;
        }
        const Card top = ColumnTop(c);
        for (const Card& candidate : candidates) {
            if (FitsOn(candidate, top, false)) {
                return true;
            }
        }
    }
    return false;
}

bool FortyThievesGame::FindsMove() const {
    // Octave deals only onto an empty waste.
    const bool stockDeals = !variant.hasReserve || piles.wasteCount == 0;
    if (recyclesUsed == 0 && deck.Remaining() > 0 && stockDeals) {
        return true;
    }
    const int columns = ColumnCount();
    for (int c = 0; c < columns; ++c) {
        const int n = piles.columnCount[c];
        if (n > 0 && !ColumnHasFaceUp(c)) {
            return true;
        }
    }
    for (int c = 0; c < columns; ++c) {
        if (piles.columnCount[c] > 0 && CardGoesHome(ColumnTop(c))) {
            return true;
        }
    }
    const std::vector<Card> candidates = Candidates();
    if (CandidateFitsColumns(candidates)) {
        return true;
    }
    if (std::any_of(candidates.begin(), candidates.end(),
                    [this](Card card) { return CardGoesHome(card); })) {
        return true;
    }
    // Octave's waste card can always rest in an empty reserve slot.
    if (variant.hasReserve && piles.wasteCount > 0 &&
        std::any_of(std::begin(piles.reserve), std::end(piles.reserve),
                    [](Card card) { return card == Card(); })) {
        return true;
    }
    return ColumnPlayFindsMove(candidates);
}

// Plays the columns out on a copy: a card (or, with partial moves, a face-up stack) moves onto
// another column's top where it fits, each card at most once, so the play-out always ends. A move
// counts as useful when it uncovers a face-down card, uncovers a card that goes home, uncovers a
// card a candidate then fits on, or empties a column that a candidate can fill.
bool FortyThievesGame::ColumnPlayFindsMove(const std::vector<Card>& candidates) const {
    struct Column {
        Card cards[kColumnCapacity];
        bool moved[kColumnCapacity] = {};
        int count = 0;
        int faceDown = 0;
    };
    const int columns = ColumnCount();
    Column copy[kColumns];
    for (int c = 0; c < columns; ++c) {
        std::copy(piles.columns[c], piles.columns[c] + kColumnCapacity, copy[c].cards);
        copy[c].count = piles.columnCount[c];
        copy[c].faceDown = piles.faceDownCount[c];
    }
    int freeSlots = 0;
    if (variant.hasReserve) {
        freeSlots = static_cast<int>(
            std::count(std::begin(piles.reserve), std::end(piles.reserve), Card()));
    }
    const bool partial = MovePartial();
    // What the move of copy[from]'s cards from index i uncovers, if that is useful.
    auto uncoversSomething = [&](const Column& from, int i) {
        if (i == 0) {
            return !candidates.empty();
        }
        if (i == from.faceDown) {
            return true;
        }
        const Card exposed = from.cards[i - 1];
        if (CardGoesHome(exposed)) {
            return true;
        }
        return std::any_of(candidates.begin(), candidates.end(),
                           [&](Card card) { return FitsOn(card, exposed, false); });
    };
    // Where copy[a]'s cards from index i can go: a column, kToReserve, or -1 nowhere.
    constexpr int kToReserve = kColumns;
    auto targetFor = [&](int a, int i) {
        const Column& from = copy[a];
        const int run = from.count - i;
        for (int b = 0; b < columns; ++b) {
            const Column& to = copy[b];
            if (b == a || to.count + run > kColumnCapacity) {
                continue;
            }
            const bool fits = to.count == 0
                                  ? i > 0
                                  : to.count > to.faceDown &&
                                        FitsOn(from.cards[i], to.cards[to.count - 1], false);
            if (fits) {
                return b;
            }
        }
        return run == 1 && freeSlots > 0 && i > 0 ? kToReserve : -1;
    };
    // Every pass first looks at all possible moves for a useful one; only when none is useful
    // does it make the first possible move and look again.
    for (int pass = 0; pass <= kColumns * kColumnCapacity; ++pass) {
        int moveFrom = -1;
        int moveAt = -1;
        int moveTo = -1;
        for (int a = 0; a < columns; ++a) {
            const Column& from = copy[a];
            if (from.count == 0 || from.count == from.faceDown) {
                continue;
            }
            const int lowest = partial ? from.faceDown : from.count - 1;
            for (int i = std::max(lowest, from.count - kHandCapacity); i < from.count; ++i) {
                const int target = from.moved[i] ? -1 : targetFor(a, i);
                if (target < 0) {
                    continue;
                }
                if (uncoversSomething(from, i)) {
                    return true;
                }
                if (moveFrom < 0) {
                    moveFrom = a;
                    moveAt = i;
                    moveTo = target;
                }
            }
        }
        if (moveFrom < 0) {
            return false;
        }
        Column& from = copy[moveFrom];
        if (moveTo == kToReserve) {
            --freeSlots;
        } else {
            Column& to = copy[moveTo];
            for (int k = moveAt; k < from.count; ++k) {
                to.moved[to.count] = true;
                to.cards[to.count++] = from.cards[k];
            }
        }
        from.count = moveAt;
    }
    return false;
}
