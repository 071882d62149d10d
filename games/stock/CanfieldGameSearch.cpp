#include "games/stock/CanfieldGame.h"

// The game-over search and the undo snapshot. Quick checks find the plain moves; where they find
// none, a search over the pile moves decides, so a deal ends exactly when no sequence of moves can
// send a card home or play a reserve or waste card.

#include <algorithm>
#include <string>

#include "framework/FannedColumns.h"
#include "framework/MoveSearch.h"
#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"
#include "settings/Preferences.h"

// ---- The game-over search ----------------------------------------------------------------------

namespace {

// The positions the pile search may walk before it leaves the deal open: the check runs after
// every move and stays within a few milliseconds (about 2 microseconds a position); the deals
// played in the tests never need more than a few dozen.
constexpr std::size_t kPileSearchPositions = 1500;

// The piles alone: while no card goes home and no reserve or waste card is played, the
// foundations, the reserve and the cards the stock can bring up stay as they are, so a search over
// pile moves needs nothing else.
struct PileArrangement {
    Card cards[CanfieldGame::kPiles][CanfieldGame::kPileCapacity];
    int count[CanfieldGame::kPiles] = {};

    Card Top(int pile) const { return count[pile] > 0 ? cards[pile][count[pile] - 1] : Card(); }
};

// A search position's name. The piles follow one rule each, so arrangements that differ only in
// the order of the piles are one position; and a pile takes a card by its rank and colour alone,
// so where the piles are built by colour, two cards of one rank and colour that cannot go home
// are told apart by nothing the search looks at. `keepsName` tells the cards that keep their own.
template <class KeepsName>
std::string KeyOf(const PileArrangement& arrangement, const KeepsName& keepsName) {
    std::string piles[CanfieldGame::kPiles];
    for (int p = 0; p < CanfieldGame::kPiles; ++p) {
        for (int i = 0; i < arrangement.count[p]; ++i) {
            const Card c = arrangement.cards[p][i];
            const bool named = keepsName(c) || c.GetSuit() > 3;
            piles[p] += static_cast<char>(named ? 64 + c.GetSuit() * 14 + c.GetRank()
                                                : 1 + c.Colour() * 14 + c.GetRank());
        }
    }
    std::sort(std::begin(piles), std::end(piles));
    std::string key;
    for (const std::string& pile : piles) {
        key += pile;
        key += '|';
    }
    return key;
}

} // namespace

bool CanfieldGame::CanGoToFoundation(Card card) const {
    return std::any_of(std::begin(piles.foundations), std::end(piles.foundations),
                       [&](Card top) { return FitsOnFoundation(card, top); });
}

bool CanfieldGame::CanGoOnPile(Card card, int exceptPile) const {
    for (int p = 0; p < kPiles; ++p) {
        if (p != exceptPile && PileInPlay(p) && piles.tableauCount[p] > 0 &&
            piles.tableauCount[p] < kPileCapacity && FitsOnPile(card, PileTop(p))) {
            return true;
        }
    }
    return false;
}

bool CanfieldGame::CanPlayCard(Card card, bool toFoundations, bool toPiles) const {
    return (toFoundations && CanGoToFoundation(card)) || (toPiles && CanGoOnPile(card, -1));
}

bool CanfieldGame::SomePileEmpty() const {
    for (int p = 0; p < kPiles; ++p) {
        if (PileInPlay(p) && piles.tableauCount[p] == 0) {
            return true;
        }
    }
    return false;
}

// The run from card `start` of pile `from` may be laid on pile `to`, which holds cards.
bool CanfieldGame::RunFitsOnPile(int from, int start, int to) const {
    const int length = piles.tableauCount[from] - start;
    return to != from && PileInPlay(to) && piles.tableauCount[to] > 0 &&
           piles.tableauCount[to] + length <= kPileCapacity &&
           FitsOnPile(piles.tableau[from][start], PileTop(to));
}

// The quick tests of the piles: a top card that goes home; a whole pile that moves onto another
// while the reserve, the waste or the pack has a card to fill the pile it leaves; a run that
// moves onto another pile and uncovers a card that goes home (without partial rows only the top
// card moves alone).
bool CanfieldGame::PilesFindMove() const {
    const bool partial = GetMovePartial();
    const bool refillable = piles.reserveCount > 0 || piles.wasteCount > 0 || deck.Remaining() > 0;
    for (int p = 0; p < kPiles; ++p) {
        const int n = piles.tableauCount[p];
        if (n == 0 || !PileInPlay(p)) {
            continue;
        }
        if (CanGoToFoundation(piles.tableau[p][n - 1])) {
            return true;
        }
        for (int start = n - 1; start >= 0; --start) {
            if (!partial && start != n - 1 && start != 0) {
                continue;
            }
            bool moves = false;
            for (int to = 0; to < kPiles && !moves; ++to) {
                moves = RunFitsOnPile(p, start, to);
            }
            if (moves && ((start == 0 && refillable) ||
                          (start > 0 && CanGoToFoundation(piles.tableau[p][start - 1])))) {
                return true;
            }
        }
    }
    return false;
}

bool CanfieldGame::SomePileCardGoesHome() const {
    for (int p = 0; p < kPiles; ++p) {
        for (int i = 0; i < piles.tableauCount[p] && PileInPlay(p); ++i) {
            if (CanGoToFoundation(piles.tableau[p][i])) {
                return true;
            }
        }
    }
    return false;
}

// Every arrangement the pile moves reach, until one lets a card go home, a reserve card or a card
// the stock can bring up (`candidates`) be played, or leaves a pile empty that one of them fills.
bool CanfieldGame::PileMovesFindProgress(const std::vector<Card>& candidates) const {
    const bool partial = GetMovePartial();
    const Card reserveTop = piles.reserveCount > 0 ? piles.reserve[piles.reserveCount - 1] : Card();
    const bool emptyPileTakesRuns = piles.reserveCount == 0 || !GetFillFromStock();
    const bool somethingFillsEmptyPile = piles.reserveCount > 0 || !candidates.empty();
    // With nothing to play from the reserve or the stock, only a pile card going home is
    // progress, and no card ever leaves the piles before one does.
    const bool onlyHomeIsProgress = !somethingFillsEmptyPile;
    if (onlyHomeIsProgress && !SomePileCardGoesHome()) {
        return false;
    }
    // Then, with partial rows, an empty pile takes every card above one that goes home (or that
    // card alone), which then comes to the top: no need to walk the countless ways of shuffling
    // runs through the empty pile.
    const bool emptyPileFreesAnyCard = onlyHomeIsProgress && partial && emptyPileTakesRuns;
    auto fitsTop = [this](const PileArrangement& a, int p, Card card, int length) {
        return a.count[p] > 0 && a.count[p] + length <= kPileCapacity && FitsOnPile(card, a.Top(p));
    };
    auto progress = [&](const PileArrangement& a) {
        for (int p = 0; p < kPiles; ++p) {
            if (!PileInPlay(p)) {
                continue;
            }
            if (a.count[p] == 0 ? somethingFillsEmptyPile || emptyPileFreesAnyCard
                                : CanGoToFoundation(a.Top(p))) {
                return true;
            }
            if (reserveTop != Card() && fitsTop(a, p, reserveTop, 1)) {
                return true;
            }
            for (const Card& card : candidates) {
                if (fitsTop(a, p, card, 1)) {
                    return true;
                }
            }
        }
        return false;
    };
    PileArrangement start;
    std::copy(&piles.tableau[0][0], &piles.tableau[0][0] + kPiles * kPileCapacity,
              &start.cards[0][0]);
    std::copy(std::begin(piles.tableauCount), std::end(piles.tableauCount), start.count);
    const bool buildsByColour = variant.pileRule != PileRule::SameSuit;
    auto keepsName = [this, buildsByColour](Card card) {
        return !buildsByColour || CanGoToFoundation(card);
    };
    auto keyOf = [&keepsName](const PileArrangement& a) { return KeyOf(a, keepsName); };
    const MoveSearchResult result = SearchForProgress(
        start, keyOf,
        [&](const PileArrangement& a, auto push) {
            if (progress(a)) {
                return true;
            }
            for (int from = 0; from < kPiles; ++from) {
                const int n = a.count[from];
                for (int first = n - 1; first >= 0 && PileInPlay(from); --first) {
                    if (!partial && first != n - 1 && first != 0) {
                        continue;
                    }
                    const int length = n - first;
                    for (int to = 0; to < kPiles; ++to) {
                        const bool fits = a.count[to] == 0
                                              ? emptyPileTakesRuns && first > 0
                                              : fitsTop(a, to, a.cards[from][first], length);
                        if (to == from || !PileInPlay(to) || !fits) {
                            continue;
                        }
                        PileArrangement next = a;
                        std::copy(a.cards[from] + first, a.cards[from] + n,
                                  next.cards[to] + next.count[to]);
                        std::fill(next.cards[from] + first, next.cards[from] + n, Card());
                        next.count[to] += length;
                        next.count[from] = first;
                        push(next);
                    }
                }
            }
            return false;
        },
        kPileSearchPositions);
    return SearchLeavesDealOpen(result);
}

// The cards turning the stock can bring to the top of the waste, through the passes the recycles
// allow, in the order the recycles really deal them.
std::vector<Card> CanfieldGame::StockCandidates() const {
    return StockWaste::CandidatesOf(piles.waste, piles.wasteCount, deck, GetCardsDealt(),
                                    StockWaste::RecyclesLeft(GetRecycles(), recyclesUsed),
                                    variant.recycleBottomFirst ? StockWaste::Recycle::BottomFirst
                                                               : StockWaste::Recycle::TopFirst);
}

bool CanfieldGame::FindsMove() const {
    if (dragging || handCount > 0) {
        return true;
    }
    const int remaining = deck.Remaining();
    if (remaining > 0 && recyclesUsed == 0) {
        return true;
    }
    if (piles.wasteCount > 0 && CanPlayCard(piles.waste[piles.wasteCount - 1], true, true)) {
        return true;
    }
    if (piles.reserveCount > 0 || remaining > 0 || piles.wasteCount > 0) {
        if (SomePileEmpty()) {
            return true;
        }
    }
    if (piles.reserveCount > 0 && CanPlayCard(piles.reserve[piles.reserveCount - 1], true, true)) {
        return true;
    }
    const std::vector<Card> candidates = StockCandidates();
    if (std::any_of(candidates.begin(), candidates.end(),
                    [this](Card card) { return CanPlayCard(card, true, true); })) {
        return true;
    }
    return PilesFindMove() || PileMovesFindProgress(candidates);
}

bool CanfieldGame::CheckGameOver() {
    // Nothing can end the deal before its base card is chosen but the player.
    const bool chosen = piles.baseChosen;
    const bool won = chosen && IsWon();
    SettleOver(chosen && !won && !FindsMove(), won);
    RegisterDragSources();
    RegisterDropTargets();
    return over;
}

// ---- Undo snapshot -----------------------------------------------------------------------------

void CanfieldGame::WritePiles(SnapshotWriter& out) const {
    out.WriteCard(piles.baseCard);
    out.WriteCards(piles.foundations, kFoundations);
    out.WriteCards(piles.waste, static_cast<size_t>(variant.wasteSnapshotSlots));
    out.WriteInt32(piles.wasteCount);
    out.WriteCards(piles.reserve, kReserveCapacity);
    out.WriteInt32(piles.reserveCount);
    WriteColumns(out, piles.tableau, piles.tableauCount);
    // An undo may cross into the previous deal, so the choosing state and pile 0's state travel
    // with the piles they describe.
    if (variant.base == Base::Chosen) {
        out.WriteInt32(piles.baseChosen ? 1 : 0);
        out.WriteCards(piles.choices, kChoices);
    }
    if (variant.pileZeroOpensLast) {
        out.WriteInt32(piles.pileZeroOpen ? 1 : 0);
    }
}

// Counts index the fixed arrays and every card below a count is drawn, so each is checked as it
// is read, before anything of the snapshot is used.
bool CanfieldGame::ReadPiles(SnapshotReader& in, Piles& loaded) const {
    bool ok = in.ReadCardsOrEmpty(&loaded.baseCard, 1) &&
              in.ReadCardsOrEmpty(loaded.foundations, kFoundations) &&
              in.ReadCardsOrEmpty(loaded.waste, static_cast<size_t>(variant.wasteSnapshotSlots)) &&
              in.ReadCount(loaded.wasteCount, variant.wasteSnapshotSlots) &&
              in.ReadCardsOrEmpty(loaded.reserve, kReserveCapacity) &&
              in.ReadCount(loaded.reserveCount, kReserveCapacity) &&
              in.ReadCardsOrEmpty(&loaded.tableau[0][0], kPiles * kPileCapacity);
    for (int p = 0; ok && p < kPiles; ++p) {
        ok = in.ReadCount(loaded.tableauCount[p], kPileCapacity);
    }
    loaded.baseChosen = true;
    loaded.pileZeroOpen = false;
    if (ok && variant.base == Base::Chosen) {
        int32_t chosen = 0;
        ok = in.ReadInRange(chosen, 0, 1) && in.ReadCardsOrEmpty(loaded.choices, kChoices);
        loaded.baseChosen = chosen != 0;
    }
    if (ok && variant.pileZeroOpensLast) {
        int32_t open = 0;
        ok = in.ReadInRange(open, 0, 1);
        loaded.pileZeroOpen = open != 0;
    }
    return ok && PilesAreSound(loaded);
}

// No empty slot lies below a count.
bool CanfieldGame::PilesAreSound(const Piles& loaded) {
    return AreCards(loaded.waste, loaded.wasteCount) &&
           AreCards(loaded.reserve, loaded.reserveCount) &&
           AreColumnsSound(loaded.tableau, loaded.tableauCount);
}
