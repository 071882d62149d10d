#pragma once
// Beleaguered Castle and two games on its layout (Citadel, Streets and Alleys): eight rows of
// face-up cards in two banks beside a column of four foundations, no stock. Single cards move
// from row end to row end, down by one rank whatever the suit; the games differ only in their
// deal.

#include "games/building/SingleCardGame.h"

class BeleagueredCastleGame : public SingleCardGame {
public:
    static constexpr int32_t kBeleagueredCastleId = 6;
    static constexpr int32_t kCitadelId = 14;
    static constexpr int32_t kStreetsAndAlleysId = 56;
    static constexpr int kRows = 8;
    static constexpr int kRowCapacity = 19;

    static bool ServesGame(int32_t id);

    BeleagueredCastleGame(GraphicsManager* graphicsManager, int32_t id);

    void NewGame(bool restart) override;
    bool PileTakes(Card card, int row) const override;

protected:
    enum class Deal {
        AcesFirst,          // the Aces go to the foundations, six cards to every row
        PlayingFoundations, // every card that fits a foundation goes there instead of its row
        WholePack,          // six cards to every row and a seventh to the right bank's rows
    };

    struct Variant {
        int32_t id;
        Deal deal;
    };

    static const Variant& VariantFor(int32_t id);
    void DealTableau();
    void DealRounds(int rounds);
    void DealPlayingFoundations();
    int FoundationForDealtCard(Card card) const;

    const Variant& variant;
};
