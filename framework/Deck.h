#pragma once
// The pack every game deals from: which card kinds it holds, how many copies of each, the whole
// pack in shuffled order and how far dealing has got.

#include <cstdint>

#include "toolkit/Card.h"

class SnapshotReader;
class SnapshotWriter;

class Deck {
public:
    static constexpr int kSuitRows = 5; // suits 0 to 3 and the joker row
    static constexpr int kRankColumns = 14;
    static constexpr int kCapacity = 140;
    static constexpr int kSavedCards = 104; // the largest pack a game builds: two standard packs
    static constexpr int kSavedTableBytes = 52;
    static constexpr int kSavedBytes = 2 * kSavedTableBytes + kSavedCards * 8 + 4 * 4;

    // Seeds the calling thread's generator from the clock, as a new game object does.
    Deck();

    void Reset(int copiesOfEach);
    void AddStandardCards();
    void AddRank(int rank);
    void RemoveRank(int rank);
    void RemoveCard(Card card);
    void Shuffle();
    // A new deal's pack: copiesOfEach of every standard card, shuffled.
    void ShuffleStandardPacks(int copiesOfEach);
    // A new deal's pack of the kinds the deck is made of now: kinds an earlier deal removed stay
    // out. The games whose pack is not built afresh from the standard cards deal from this.
    void ShuffleSameKinds(int copiesOfEach);
    // Take a kind into the composition, or out of it, without building a new pack: for a card
    // put back under the pack after its kind was removed, so that the pack stays one that a
    // snapshot check accepts, and for taking the kind out again before the next deal shuffles.
    void KeepKind(Card card);
    void DropKind(Card card);

    Card NextCard();
    Card PeekCard(int ahead) const;
    void PutBack(Card card);
    void InsertRandom(Card card);

    void Save(SnapshotWriter& out) const;
    // Refuses a block whose counts or cards do not describe a pack this deck could hold; the deck
    // is left unchanged then.
    bool Load(SnapshotReader& in);

    int32_t Remaining() const { return remaining; }
    int32_t Next() const { return next; }
    int32_t Total() const { return total; }
    int32_t Copies() const { return copies; }
    bool InComposition(int suit, int rank) const;
    int CopiesInPack(int suit, int rank) const;

private:
    static bool IsKind(int suit, int rank);
    bool IsConsistent() const;
    static bool IsKind(Card card) { return IsKind(card.GetSuit(), card.GetRank()); }
    int CountCompositionCells() const;
    void Recount();
    void AddKind(int suit, int rank);
    void Compact();
    void NoteAddedToPack(Card card);

    uint8_t composition[kSuitRows][kRankColumns] = {};
    uint8_t inPack[kSuitRows][kRankColumns] = {};
    Card cards[kCapacity];
    int32_t next = 0;
    int32_t remaining = 0;
    int32_t total = 0;
    int32_t copies = 1;
};
