#include "games/stock/BusyAcesGame.h"

// The game-over search: after every move it decides whether the player still has a useful move.
// Useful is a card sent home or a card of the waste played; turning the stock, recycling and
// moving cards between piles only lead there. Until something useful happens the foundations
// and the order of the pack and the waste stay as they are, so two things are known beforehand:
// which cards go home, and which cards turning can bring to the top of the waste. The piles can
// be rearranged at length, though, so the search walks every arrangement the pile-to-pile moves
// reach, once each, and looks in each for a pile top that goes home or takes a waste card.

#include <algorithm>

#include "framework/CardKinds.h"
#include "framework/PileArrangement.h"
#include "settings/Preferences.h"

namespace {

using Arrangement = PileArrangement<BusyAcesGame::kMaxPiles, BusyAcesGame::kPileCapacity>;

} // namespace

// What stays fixed while the search rearranges the piles.
struct BusyAcesGame::SearchFacts {
    bool goesHome[kCardKinds] = {};
    // A card that turning can bring to the waste's top may be laid on a pile top of this kind.
    bool takesWasteCard[kCardKinds] = {};
    bool wasteCardLeft = false;
    bool wasteCardGoesHome = false;
};

bool BusyAcesGame::GoesHome(Card card) const {
    for (int j = 0; j < variant.foundationTotal; ++j) {
        if (FitsOn(card, piles.foundations[j], true)) {
            return true;
        }
    }
    return false;
}

BusyAcesGame::SearchFacts BusyAcesGame::GatherSearchFacts() const {
    SearchFacts facts;
    for (int kind = 0; kind < kCardKinds; ++kind) {
        facts.goesHome[kind] = GoesHome(CardOfKind(kind));
    }
    const int recyclesLeft = StockWaste::RecyclesLeft(GetRecycles(), recyclesUsed);
    bool candidate[kCardKinds] = {};
    for (const Card& card :
         waste.Candidates(deck, GetCardsDealt(), recyclesLeft, variant.recycle)) {
        candidate[KindOfCard(card)] = true;
        facts.wasteCardLeft = true;
        facts.wasteCardGoesHome = facts.wasteCardGoesHome || facts.goesHome[KindOfCard(card)];
    }
    for (int below = 0; below < kCardKinds; ++below) {
        for (int kind = 0; kind < kCardKinds && !facts.takesWasteCard[below]; ++kind) {
            facts.takesWasteCard[below] =
                candidate[kind] && FitsOn(CardOfKind(kind), CardOfKind(below), false);
        }
    }
    return facts;
}

// Every arrangement the pile-to-pile moves reach: a useful move in one of them keeps the deal
// open. Piles are alike but for their cards, so arrangements that differ only in the order of
// the piles are one. A card moved onto an empty pile from a pile it lay alone on changes nothing.
bool BusyAcesGame::PilesLeadSomewhere(const SearchFacts& facts) const {
    const int total = variant.pileTotal;
    Arrangement start(total);
    bool usefulCard = false;
    for (int i = 0; i < total; ++i) {
        for (int k = 0; k < piles.tableauCount[i]; ++k) {
            const Card card = piles.tableau[i][k];
            start.Push(i, card);
            usefulCard = usefulCard || facts.goesHome[KindOfCard(card)] ||
                         facts.takesWasteCard[KindOfCard(card)];
        }
    }
    // Only a pile top that goes home or takes a waste card, or an empty pile for a waste card,
    // is a way on: with neither such a card nor a waste card, no arrangement has one.
    if (!usefulCard && !facts.wasteCardLeft) {
        return false;
    }
    auto expand = [&](const Arrangement& arrangement, auto push) {
        for (int i = 0; i < total; ++i) {
            if (arrangement.Empty(i) ? facts.wasteCardLeft
                                     : facts.goesHome[KindOfCard(arrangement.Top(i))] ||
                                           (!arrangement.Full(i) &&
                                            facts.takesWasteCard[KindOfCard(arrangement.Top(i))])) {
                return true;
            }
        }
        arrangement.ForEachTopCardMove([&](int pile) { return arrangement.Empty(pile); },
                                       [&](int pile) { return arrangement.Size(pile) > 1; },
                                       [&](Card moving, int pile) {
                                           return !arrangement.Full(pile) &&
                                                  (moving.GetRank() + 1) % 13 ==
                                                      arrangement.Top(pile).GetRank() &&
                                                  FitsOn(moving, arrangement.Top(pile), false);
                                       },
                                       push);
        return false;
    };
    return ArrangementsLeadOn(start, expand);
}

bool BusyAcesGame::FindsMove() const {
    if (dragging || (variant.firstPassKeepsGoing && recyclesUsed == 0 && deck.Remaining() > 0)) {
        return true;
    }
    const SearchFacts facts = GatherSearchFacts();
    return facts.wasteCardGoesHome || PilesLeadSomewhere(facts);
}

bool BusyAcesGame::CheckGameOver() {
    SettleStuckOver(!endedByUser && !FindsMove());
    RegisterDragSources();
    RegisterDropTargets();
    return over;
}
