#pragma once
// King Albert: nine face-up columns dealt as a triangle, a reserve of seven face-up cards and four
// foundations built up in suit from the Ace. Single cards move from a column end or the reserve
// onto a column end one rank higher of the other colour, into an empty column or home; nothing
// goes back into the reserve. The deal ends only when won or given up.

#include "games/building/SingleCardGame.h"

class KingAlbertGame : public SingleCardGame {
public:
    static constexpr int32_t kKingAlbertId = 30;
    static constexpr int kColumns = 9;
    static constexpr int kColumnCapacity = 21;
    static constexpr int kReserveSize = 7;
    static constexpr int kNoSlot = -1;

    KingAlbertGame(GraphicsManager* graphicsManager, int32_t id);

    void NewGame(bool restart) override;
    bool PileTakes(Card card, int column) const override;

    Card ReserveCard(int slot) const { return reserve[slot]; }
    Point ReservePos(int slot) const { return kReservePositions[slot]; }

protected:
    static constexpr Point kReservePositions[kReserveSize] = {
        {650, 100}, {650, 200}, {650, 300}, {650, 400}, {710, 100}, {710, 200}, {710, 300}};

    void DealTableau();
    void RegisterDragSources() override;
    bool PickUpExtra(DragSource& heldRun) override;
    bool ReturnExtra() override;
    void EndMove() override { pickedSlot = kNoSlot; }
    void WriteOwnFields(SnapshotWriter& out, bool beforePiles) const override;
    bool ReadOwnFields(SnapshotReader& in, bool beforePiles) override;
    void CommitOwnFields() override;
    void DrawExtras(bool present) override;
    void DrawReserveSlot(int slot, bool present);

    Card reserve[kReserveSize];
    Card loadedReserve[kReserveSize];
    int pickedSlot = kNoSlot;
};
