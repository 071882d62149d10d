#pragma once
// Fortress and Chessboard: the whole pack face up in ten rows, two banks of five beside a column
// of four foundations. Single cards move between row ends one rank up or down in suit. Fortress
// builds the foundations from the Aces to the Kings; in Chessboard the first card played to any
// foundation fixes the rank all four start from, and each climbs round to the rank below it.

#include "games/building/SingleCardGame.h"

class FortressGame : public SingleCardGame {
public:
    static constexpr int32_t kChessboardId = 13;
    static constexpr int32_t kFortressId = 19;
    static constexpr int kRows = 10;
    static constexpr int kRowCapacity = 19;

    static bool ServesGame(int32_t id);

    FortressGame(GraphicsManager* graphicsManager, int32_t id);

    void NewGame(bool restart) override;
    bool CheckGameOver() override;
    bool IsWon() override;
    bool PileTakes(Card card, int row) const override;

    // Some card at a row end can move to a foundation or another row.
    bool AnyMoveLeft() const;

protected:
    struct Variant {
        int32_t id;
        bool firstCardSetsBase; // the first foundation card fixes every foundation's start rank
    };

    static const Variant& VariantFor(int32_t id);
    void DealTableau();
    // Chessboard's first foundation card sets the start rank, so before it any card may start.
    int StartRankFor(Card card) const override;
    void PlayingToFoundation(Card card, int foundation) override;
    void WriteOwnFields(SnapshotWriter& out, bool beforePiles) const override;
    bool ReadOwnFields(SnapshotReader& in, bool beforePiles) override;

    const Variant& variant;
};
