#include "games/building/BeleagueredCastleGame.h"

#include "framework/VariantTable.h"

namespace {

constexpr int kDealtRounds = 6;
constexpr int kDealPoints = 10;

const SingleCardGame::Layout kCastleLayout{
    .pileCount = BeleagueredCastleGame::kRows,
    .pileCapacity = BeleagueredCastleGame::kRowCapacity,
    .fanDx = 11,
    .fanDy = 0,
    .stock = {320, 100},
    .foundations = {{{400, 100}, {400, 200}, {400, 300}, {400, 400}}},
    .piles = {{{35, 100},
               {35, 200},
               {35, 300},
               {35, 400},
               {480, 100},
               {480, 200},
               {480, 300},
               {480, 400}}},
};

// The suits whose Aces start foundations 0..3 in Beleaguered Castle.
constexpr int kAceSuits[SingleCardGame::kFoundations] = {3, 1, 2, 0};

} // namespace

const BeleagueredCastleGame::Variant& BeleagueredCastleGame::VariantFor(int32_t id) {
    static const Variant kVariants[] = {
        {.id = kBeleagueredCastleId, .deal = Deal::AcesFirst},
        {.id = kCitadelId, .deal = Deal::PlayingFoundations},
        {.id = kStreetsAndAlleysId, .deal = Deal::WholePack},
    };
    return VariantRow(kVariants, id);
}

bool BeleagueredCastleGame::ServesGame(int32_t id) {
    return id == kBeleagueredCastleId || id == kCitadelId || id == kStreetsAndAlleysId;
}

BeleagueredCastleGame::BeleagueredCastleGame(GraphicsManager* graphicsManager, int32_t id)
    : SingleCardGame(graphicsManager, id, kCastleLayout), variant(VariantFor(id)) {}

// Down by one rank whatever the suit; a King may go on an Ace, an Ace only into an empty row.
bool BeleagueredCastleGame::PileTakes(Card card, int row) const {
    const Card end = PileEnd(row);
    if (end == Card()) {
        return true;
    }
    return card.GetRank() != Card::kAce && end.GetRank() == (card.GetRank() + 1) % 13;
}

void BeleagueredCastleGame::NewGame(bool /*restart*/) {
    StartDeal(20);
    baseCard = Card(3, Card::kAce);
    DealTableau();
    FinishDeal();
}

void BeleagueredCastleGame::DealRounds(int rounds) {
    for (int round = 0; round < rounds; ++round) {
        for (int row = 0; row < kRows; ++row) {
            DealToPile(row);
        }
    }
}

void BeleagueredCastleGame::DealTableau() {
    switch (variant.deal) {
    case Deal::AcesFirst:
        deck.RemoveRank(Card::kAce);
        for (int f = 0; f < kFoundations; ++f) {
            DealToFoundation(f, Card(kAceSuits[f], Card::kAce));
        }
        DealRounds(kDealtRounds);
        break;
    case Deal::PlayingFoundations:
        DealPlayingFoundations();
        break;
    case Deal::WholePack:
        DealRounds(kDealtRounds);
        for (int row = kRows / 2; row < kRows; ++row) {
            DealToPile(row);
        }
        break;
    }
}

// A card that goes to a foundation still uses up the turn of the row it was drawn for, so rows
// may end up short; every card played to a foundation scores, an Ace as well as any other. A
// row gets at most seven of the 52 cards, far below its capacity.
void BeleagueredCastleGame::DealPlayingFoundations() {
    while (deck.Remaining() > 0) {
        for (int row = 0; row < kRows && deck.Remaining() > 0; ++row) {
            const Card card = deck.NextCard();
            const int f = FoundationForDealtCard(card);
            if (f >= 0) {
                DealToFoundation(f, card);
                points += kDealPoints;
            } else {
                DealCardToPile(row, card);
            }
        }
    }
}

// An Ace takes the first empty foundation, any other card the foundation of its suit whose top
// is one rank below it.
int BeleagueredCastleGame::FoundationForDealtCard(Card card) const {
    for (int f = 0; f < kFoundations; ++f) {
        if (FoundationTakes(card, f)) {
            return f;
        }
    }
    return -1;
}
