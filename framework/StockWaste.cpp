/*
 * Keeps the waste in a vector whose size is the capacity, with count marking how many slots are in
 * use from the bottom up. Cards come in from the deck through Turn and go back through
 * RecycleInto, while Candidates works out what further turning could show without moving a card.
 * The fan is tracked beside the count and is not part of a saved snapshot.
 */
#include "framework/StockWaste.h"

#include <algorithm>

#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"

StockWaste::StockWaste(int capacity) : cards(static_cast<size_t>(std::max(capacity, 1))) {}

void StockWaste::SetFannedCount(int n) {
    fanned = std::clamp(n, 0, count);
}

double StockWaste::TurnDifficulty(int cardsTurned) {
    if (cardsTurned == 2) {
        return 1.1;
    }
    return cardsTurned == 3 ? 1.2 : 1.0;
}

void StockWaste::Clear() {
    std::fill(cards.begin(), cards.end(), Card());
    count = 0;
    fanned = 0;
}

int StockWaste::Turn(Deck& deck, int n) {
    int turned = 0;
    while (turned < n && !Full() && deck.Remaining() > 0) {
        cards[count++] = deck.NextCard();
        ++turned;
    }
    // Set even when nothing came, so a turn on an empty pack leaves no fan. With one free slot and
    // n = 3, one card moves and the fan is 1.
    fanned = turned;
    return turned;
}

bool StockWaste::Push(Card card) {
    if (Full()) {
        return false;
    }
    cards[count++] = card;
    // The fan grows so that a card taken from it can be put back: 3, then 2 after TakeTop, then 3
    // again.
    ++fanned;
    return true;
}

Card StockWaste::TakeTop() {
    if (count == 0) {
        return Card();
    }
    const Card top = cards[--count];
    cards[count] = Card();
    fanned = std::max(fanned - 1, 0);
    return top;
}

void StockWaste::RecycleInto(Deck& deck, Recycle order) {
    int32_t n = count;
    RecycleCards(cards.data(), n, deck, order);
    // RecycleCards has emptied the slots but only zeroed the local n; Clear resets count and the
    // fan.
    Clear();
}

void StockWaste::RecycleCards(Card* waste, int32_t& wasteCount, Deck& deck, Recycle order) {
    if (order == Recycle::TopFirst) {
        for (int i = wasteCount - 1; i >= 0; --i) {
            deck.PutBack(waste[i]);
        }
    } else {
        for (int i = 0; i < wasteCount; ++i) {
            deck.PutBack(waste[i]);
        }
    }
    std::fill(waste, waste + std::max(wasteCount, 0), Card());
    wasteCount = 0;
}

Point StockWaste::TopPosition(Point base, bool fannedWaste, int fanDx) const {
    if (fannedWaste) {
        return {base.x + std::max(fanned - 1, 0) * fanDx, base.y};
    }
    // Twelve cards make 12 / 5 = 2 layers, so the top lies 4 left of base and 2 up.
    const int layers = count / 5;
    return {base.x - 2 * layers, base.y - layers};
}

std::vector<Card> StockWaste::Candidates(const Deck& deck, int cardsTurned, int recyclesLeft,
                                         Recycle order) const {
    return CandidatesOf(cards.data(), count, deck, cardsTurned, recyclesLeft, order);
}

std::vector<Card> StockWaste::CandidatesOf(const Card* waste, int wasteCount, const Deck& deck,
                                           int cardsTurned, int recyclesLeft, Recycle order) {
    const int count = std::max(wasteCount, 0);
    const int d = std::max(cardsTurned, 1);
    const int left = deck.Remaining();
    std::vector<Card> found;
    // Room for the top card, three passes over at most every card, and the last card of each pass.
    found.reserve(static_cast<size_t>(1 + 3 * (left + count) + 3));
    auto add = [&found](Card card) {
        if (card != Card()) {
            found.push_back(card);
        }
    };
    // The cards one pass brings up, the pass dealing `pass` from its first card.
    auto addPass = [&](const std::vector<Card>& pass) {
        const int size = static_cast<int>(pass.size());
        // Seven cards at d = 3 give indexes 2 and 5, then the last, 6. With six cards, index 5 is
        // added twice; duplicates stay in the list.
        for (int p = d - 1; p < size; p += d) {
            add(pass[static_cast<size_t>(p)]);
        }
        if (size > 0) {
            add(pass.back());
        }
    };
    if (count > 0) {
        add(waste[count - 1]);
    }
    std::vector<Card> pack;
    for (int p = 0; p < left; ++p) {
        pack.push_back(deck.PeekCard(p));
    }
    addPass(pack);
    if (recyclesLeft <= 0) {
        return found;
    }
    // When the pack runs out the waste holds its own cards with the rest of the pack on top, in
    // the order they were turned; each recycle deals that whole pile in its order.
    std::vector<Card> turned(waste, waste + count);
    turned.insert(turned.end(), pack.begin(), pack.end());
    // This order deals the same sequence on every recycle, so one pass covers them all.
    if (order == Recycle::BottomFirst) {
        addPass(turned);
        return found;
    }
    // The first recycle deals the pile reversed; a second one reverses it back.
    addPass(std::vector<Card>(turned.rbegin(), turned.rend()));
    if (recyclesLeft >= 2) {
        addPass(turned);
    }
    return found;
}

void StockWaste::Save(SnapshotWriter& out) const {
    out.WriteCards(cards.data(), cards.size());
    out.WriteInt32(count);
}

bool StockWaste::Load(SnapshotReader& in) {
    std::vector<Card> loaded(cards.size());
    int32_t loadedCount = 0;
    // The order matters: ReadCount limits loadedCount to the capacity before AreCards uses it to
    // walk the array.
    if (!in.ReadCards(loaded.data(), loaded.size()) || !in.ReadCount(loadedCount, Capacity()) ||
        !AreCards(loaded.data(), loadedCount)) {
        return in.Refuse();
    }
    cards = std::move(loaded);
    count = loadedCount;
    // The snapshot holds no fan, so the current one is only cut down to the loaded count.
    fanned = std::min(fanned, count);
    return true;
}
