#pragma once
// The waste pile of a stock-and-waste game: the cards turned from the pack, their fan, the
// recycle back under the pack and what the game-over search may reach by turning. The pack itself
// is the frame's Deck; the waste's capacity is the game's (its undo files keep that many slots),
// and nothing is ever written past it.

#include <algorithm>
#include <vector>

#include "framework/Deck.h"
#include "toolkit/Card.h"
#include "toolkit/CardGeometry.h"

class SnapshotReader;
class SnapshotWriter;

class StockWaste {
public:
    // The order in which a recycle puts the waste back under the pack.
    enum class Recycle {
        TopFirst,    // from the top card down: the former top card is turned first
        BottomFirst, // from the bottom card up: the cards come again in the order first turned
    };

    // The stored recycle count that stands for passes without limit.
    static constexpr int kUnlimitedRecycles = 99999;

    explicit StockWaste(int capacity);

    // Whether the rules allow one more recycle after `used` of `allowed`.
    static bool RecycleLeft(int allowed, int used) {
        return allowed == kUnlimitedRecycles || used < allowed;
    }
    // How many more recycles the rules allow after `used` of `allowed` (kUnlimitedRecycles for
    // passes without limit).
    static int RecyclesLeft(int allowed, int used) {
        return allowed == kUnlimitedRecycles ? kUnlimitedRecycles : std::max(allowed - used, 0);
    }
    // What turning n cards at a time does to a deal's difficulty factor: 1.1 for two, 1.2 for
    // three, nothing for one.
    static double TurnDifficulty(int cardsTurned);

    int Capacity() const { return static_cast<int>(cards.size()); }
    int Count() const { return count; }
    bool Empty() const { return count == 0; }
    bool Full() const { return count >= Capacity(); }
    const Card* Cards() const { return cards.data(); }
    Card At(int i) const { return i >= 0 && i < count ? cards[i] : Card(); }
    Card Top() const { return At(count - 1); }
    // How many of the top cards the last turn laid out fanned (0 after a recycle or a new deal).
    int FannedCount() const { return fanned; }
    void SetFannedCount(int n);

    // Empties the waste (a new deal).
    void Clear();
    // Turns up to n cards from the pack onto the waste, as far as the pack and the capacity
    // allow; the turned cards are the fan. Answers how many came.
    int Turn(Deck& deck, int n);
    // Lays one card on top (a card put back on the waste); false when full.
    bool Push(Card card);
    // Takes the top card off (it is picked up or played); empty card when there is none.
    Card TakeTop();
    // The whole waste goes back under the pack in the given order and the waste empties.
    void RecycleInto(Deck& deck, Recycle order);

    // Where the top card lies, for the drag source and the drawing: fanned to the right of base by
    // fanDx a card, or stacked up and to the left one step for every five cards.
    Point TopPosition(Point base, bool fannedWaste, int fanDx) const;

    // The cards that turning alone can bring to the top of the waste, for the game-over search:
    // its top card, every d-th card of the pack and the pack's last one, then, for the recycles
    // left, every d-th card and the last of each later pass in the order the recycles really deal
    // it. A recycle from the top card down turns the pile over, so its passes alternate between
    // two orders and a second recycle brings other cards up; later passes repeat these. Sized
    // from the pack, so it holds every candidate however large the pack.
    std::vector<Card> Candidates(const Deck& deck, int cardsTurned, int recyclesLeft,
                                 Recycle order) const;
    // The same for a game that keeps its waste in an array of its own.
    static std::vector<Card> CandidatesOf(const Card* waste, int wasteCount, const Deck& deck,
                                          int cardsTurned, int recyclesLeft, Recycle order);
    // The recycle for such a game: the cards go back under the pack and their slots empty.
    static void RecycleCards(Card* waste, int32_t& wasteCount, Deck& deck, Recycle order);

    // Undo files: every slot of the capacity, then the count.
    void Save(SnapshotWriter& out) const;
    // Refuses a count outside the capacity or a card below it that is not a card; the waste is
    // left unchanged then.
    bool Load(SnapshotReader& in);

private:
    std::vector<Card> cards;
    int count = 0;
    int fanned = 0;
};
