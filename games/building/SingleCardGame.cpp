/*
 * Runs the play shared by games in which one card at a time moves between fanned piles and onto
 * four foundations. A game class deals by calling StartDeal, then the dealing functions, then
 * FinishDeal, which makes the table playable. PickUp takes a pile's end card into hand, CanDrop
 * judges a target, and Drop or CancelMove empties the hand again. Both hit lists follow from
 * pileCounts, so they are rebuilt when a move changes the counts. Undo reads a record into a
 * separate Table and CommitTable copies that over the live one.
 */
#include "games/building/SingleCardGame.h"

#include <algorithm>

#include <span>

#include "audio/MusicEngine.h"
#include "framework/FannedColumns.h"
#include "framework/HeldRunLift.h"
#include "framework/PileLookup.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/InputSteps.h"

namespace {

constexpr int kDealFanDx = 11;
constexpr int kWasteFanDx = 10;
constexpr int32_t kUndoGain = 5;
constexpr int kFoundationPoints = 10;

} // namespace

// The layout member is a reference, so the Layout passed in has to outlive the game; a temporary
// would leave it dangling.
SingleCardGame::SingleCardGame(GraphicsManager* graphicsManager, int32_t id,
                               const Layout& tableLayout)
    : GameBase(graphicsManager, id), layout(tableLayout) {
    undoPointChange = kUndoGain;
}

// ---- Geometry ----------------------------------------------------------------------------------

Point SingleCardGame::CardPlace(int pile, int index) const {
    // Plain arithmetic with no check of index: PickUp may ask for index -1 on an empty pile and
    // gets the place one fan step before the first card.
    const Point p = layout.piles[pile];
    return {p.x + layout.fanDx * index, p.y + layout.fanDy * index};
}

int SingleCardGame::FoundationIndexAt(const DropTarget& target) const {
    return ::FoundationIndexAt(std::span<const Point>(layout.foundations), target);
}

int SingleCardGame::PileIndexAt(const DropTarget& target) const {
    // The places are worked out afresh from the current counts, so a target matches only while the
    // count it was registered with still holds.
    return NextCardColumnAt(target, layout.pileCount, pileCounts,
                            [this](int pile, int i) { return CardPlace(pile, i); });
}

Card SingleCardGame::PileEnd(int pile) const {
    const int n = pileCounts[pile];
    return n > 0 ? piles[pile][n - 1] : Card();
}

// ---- Rules -------------------------------------------------------------------------------------

bool SingleCardGame::FollowsInSuit(Card card, Card below) {
    // Ranks run from 0 to 12 and wrap, so rank 0 follows rank 12: (12 + 1) % 13 = 0. An empty card
    // below has no successor.
    return below != Card() && card.GetSuit() == below.GetSuit() &&
           card.GetRank() == (below.GetRank() + 1) % 13;
}

int SingleCardGame::LastFoundationRank() const {
    // Adding 12 modulo 13 steps one rank down without going negative: base rank 5 gives 4, base
    // rank 0 gives 12.
    return (baseCard.GetRank() + 12) % 13;
}

int SingleCardGame::StartRankFor(Card /*card*/) const {
    return baseCard.GetRank();
}

bool SingleCardGame::AllFoundationsEmpty() const {
    return std::all_of(std::begin(foundationTops), std::end(foundationTops),
                       [](Card top) { return top == Card(); });
}

// A foundation starts from the start rank and is complete at the rank below it: it takes no
// second round.
bool SingleCardGame::FoundationTakes(Card card, int foundation) const {
    // Until a game sets its base card there is no rank to build from, so the foundations refuse
    // each card.
    if (baseCard == Card()) {
        return false;
    }
    const Card top = foundationTops[foundation];
    const int start = StartRankFor(card);
    if (top == Card()) {
        return card.GetRank() == start;
    }
    // The first test is what stops the wrap. With start rank 5, a top of rank 12 still takes rank
    // 0, but a top of rank 4 refuses the 5 that FollowsInSuit alone would accept.
    return top.GetRank() != (start + 12) % 13 && FollowsInSuit(card, top);
}

bool SingleCardGame::IsWon() {
    return AreAllFoundationsKings(std::span<const Card>(foundationTops));
}

// ---- Deal --------------------------------------------------------------------------------------

void SingleCardGame::StartDeal(int fanOffsetDy) {
    ResetDealState();
    ClearHitLists();
    fanDx = kDealFanDx;
    fanDy = fanOffsetDy;
    wasteFanDx = kWasteFanDx;
    wasteFanDy = 0;
    if (graphics != nullptr) {
        graphics->LoadTheme(-1);
    }
    std::fill(std::begin(foundationTops), std::end(foundationTops), Card());
    for (auto& pile : piles) {
        std::fill(std::begin(pile), std::end(pile), Card());
    }
    std::fill(std::begin(pileCounts), std::end(pileCounts), 0);
    hand = Card();
    handCount = 0;
    moveSource = kNothingHeld;
    // With no base card FoundationTakes refuses everything, so the game's own deal has to set one.
    baseCard = Card();
    deck.ShuffleSameKinds(1);
    if (graphics != nullptr) {
        graphics->DrawGameTitle(gameId);
    }
    PlayGameMusic();
    // Shows the empty table before the first card flies. The hit lists this builds describe empty
    // piles, which is why FinishDeal builds them again.
    Redraw(true);
}

void SingleCardGame::DealToPile(int pile) {
    // A full pile or an empty pack is skipped silently, so a game may deal in even rounds without
    // counting out the last one.
    if (!PileFull(pile) && deck.Remaining() > 0) {
        DealCardToPile(pile, deck.NextCard());
    }
}

void SingleCardGame::DealCardToPile(int pile, Card card) {
    // Taken before the count goes up; afterwards the same expression would point one fan step too
    // far.
    const Point to = CardPlace(pile, pileCounts[pile]);
    piles[pile][pileCounts[pile]++] = card;
    SlideFromStock(to, card);
}

void SingleCardGame::DealToFoundation(int foundation, Card card) {
    // Only the top changes here. If this card also decides the base rank, the caller has to set
    // baseCard itself.
    foundationTops[foundation] = card;
    SlideFromStock(layout.foundations[foundation], card);
}

void SingleCardGame::SlideFromStock(Point to, Card card) {
    DrawDealingStock(true, layout.stock);
    SlideCard(layout.stock.x, layout.stock.y, to.x, to.y, card, WorkingBuffer(), true, true, -1);
    PlayEffect("flip.wav");
}

void SingleCardGame::FinishDeal() {
    DrawDealingStock(true, layout.stock);
    PresentDirty();
    RegisterHitLists();
    CheckGameOver();
    StartClock(0);
}

// ---- Hit lists ---------------------------------------------------------------------------------

void SingleCardGame::RegisterHitLists() {
    RegisterDragSources();
    RegisterDropTargets();
}

void SingleCardGame::RegisterDragSources() {
    // Cleared before the test, so a paused or finished table keeps no sources from an earlier
    // position.
    ClearDragSources();
    if (paused || over) {
        return;
    }
    AddPileTopSources(*this, piles, pileCounts, layout.pileCount,
                      [this](int pile, int i) { return CardPlace(pile, i); });
}

void SingleCardGame::RegisterDropTargets() {
    ClearDropTargets();
    if (paused || over) {
        return;
    }
    AddPileTargets(*this, layout.foundations, 2);
    for (int p = 0; p < layout.pileCount; ++p) {
        // The target lies one fan step past the end card, or on the pile's own place when it is
        // empty. Full piles get one too; CanDrop turns those drops down.
        AddCardTarget(*this, CardPlace(p, pileCounts[p]), 2);
    }
}

// ---- Moves -------------------------------------------------------------------------------------

void SingleCardGame::OnLButtonDown(int flags, int x, int y) {
    if (paused) {
        return;
    }
    // The deal always empties the pack, so the stock's place holds nothing to press.
    const Point s = layout.stock;
    if (CardHolds(s, x, y)) {
        return;
    }
    GameBase::OnLButtonDown(flags, x, y);
}

void SingleCardGame::PickUp(DragSource* heldRun) {
    // A second pick-up would overwrite the card already in hand and lose it.
    if (paused || over || heldRun == nullptr || handCount > 0) {
        return;
    }
    // A class answering true must have filled hand and handCount itself, because Drop places only
    // a card that matches them.
    if (PickUpExtra(*heldRun)) {
        RegisterHitLists();
        return;
    }
    const Card first = heldRun->cards[0];
    for (int p = 0; p < layout.pileCount; ++p) {
        const int n = pileCounts[p];
        const Point end = CardPlace(p, n - 1);
        // The pile is recognised by the exact place and card of its end. The test for n == 0 comes
        // first so that piles[p][-1] is never read.
        if (n == 0 || end.x != heldRun->x || end.y != heldRun->y || piles[p][n - 1] != first) {
            continue;
        }
        // Taken while the card still lies in its pile, so that undoing the move puts it back
        // there.
        TakePickUpSnapshot();
        moveSource = p;
        hand = first;
        handCount = 1;
        heldRun->count = 1;
        piles[p][--pileCounts[p]] = Card();
        DrawPiles(true, p);
        RegisterHitLists();
        return;
    }
}

bool SingleCardGame::CanDrop(DragSource* heldRun, DropTarget* target) {
    if (heldRun == nullptr || target == nullptr || heldRun->count != 1) {
        return false;
    }
    const Card card = heldRun->cards[0];
    const int f = FoundationIndexAt(*target);
    if (f >= 0) {
        return FoundationTakes(card, f);
    }
    const int p = PileIndexAt(*target);
    return p >= 0 && !PileFull(p) && PileTakes(card, p);
}

void SingleCardGame::Drop(DragSource* heldRun, DropTarget* target) {
    // The building rules are not asked again here, only the room in the pile, so CanDrop must
    // already have accepted this target.
    if (heldRun != nullptr && target != nullptr && handCount == 1 && heldRun->cards[0] == hand) {
        const int f = FoundationIndexAt(*target);
        const int p = PileIndexAt(*target);
        if (f >= 0) {
            PlayingToFoundation(hand, f);
            foundationTops[f] = hand;
            points += kFoundationPoints;
            handCount = 0;
            PlayEffect("foundation.wav");
            DrawFoundations(true, f);
        } else if (p >= 0 && !PileFull(p)) {
            piles[p][pileCounts[p]++] = hand;
            handCount = 0;
            PlayEffect("tableau.wav");
            DrawPiles(true, p);
        }
        // A count of 0 inside this block means one of the branches placed the card; only then does
        // the snapshot from PickUp stay as an undo step.
        if (handCount == 0) {
            hand = Card();
            moveSource = kNothingHeld;
            KeepPickUpSnapshot();
            EndMove();
            PresentDirty();
        }
    }
    if (PutBackUnplacedHand(handCount > 0)) {
        return;
    }
    RegisterHitLists();
    CheckGameOver();
}

void SingleCardGame::CancelMove() {
    DropPickUpSnapshot();
    // The game class is asked first, so a card from outside the piles goes back to its own place.
    // With moveSource at kNothingHeld, which is -3, the range test keeps the array from being
    // indexed.
    if (handCount > 0 && !ReturnExtra() && moveSource >= 0 && moveSource < layout.pileCount &&
        !PileFull(moveSource)) {
        piles[moveSource][pileCounts[moveSource]++] = hand;
    }
    hand = Card();
    handCount = 0;
    moveSource = kNothingHeld;
    EndMove();
    RegisterHitLists();
}

// ---- Undo --------------------------------------------------------------------------------------

void SingleCardGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    // The order of fields must match ReadTable exactly. Pile cells are written at full capacity,
    // whatever the counts, because the counts only follow after them.
    TakeSnapshot([this](SnapshotWriter& out) {
        out.WriteCard(baseCard);
        out.WriteCards(foundationTops, kFoundations);
        WriteOwnFields(out, true);
        for (int p = 0; p < layout.pileCount; ++p) {
            out.WriteCards(piles[p], layout.pileCapacity);
        }
        out.WriteInt32s(pileCounts, layout.pileCount);
        WriteOwnFields(out, false);
    });
}

// Counts index the fixed arrays and every card below a count is drawn, so both are checked
// before anything of the snapshot is used.
bool SingleCardGame::ReadTable(SnapshotReader& in, Table& loaded) {
    if (!in.ReadCardsOrEmpty(&loaded.baseCard, 1) ||
        !in.ReadCardsOrEmpty(loaded.foundationTops, kFoundations) || !ReadOwnFields(in, true)) {
        return false;
    }
    for (int p = 0; p < layout.pileCount; ++p) {
        if (!in.ReadCards(loaded.piles[p], layout.pileCapacity)) {
            return false;
        }
    }
    for (int p = 0; p < layout.pileCount; ++p) {
        if (!in.ReadCount(loaded.pileCounts[p], layout.pileCapacity)) {
            return false;
        }
    }
    for (int p = 0; p < layout.pileCount; ++p) {
        // Cells below a count must hold real cards: with a count of 3, an empty cell at index 1
        // refuses the record.
        if (!AreCards(loaded.piles[p], loaded.pileCounts[p])) {
            return in.Refuse();
        }
    }
    return ReadOwnFields(in, false);
}

void SingleCardGame::CommitTable(const Table& loaded) {
    baseCard = loaded.baseCard;
    std::copy(std::begin(loaded.foundationTops), std::end(loaded.foundationTops), foundationTops);
    // Copies all kMaxPiles, not just those of the layout; the unused ones are still empty in the
    // fresh Table.
    for (int p = 0; p < kMaxPiles; ++p) {
        std::copy(std::begin(loaded.piles[p]), std::end(loaded.piles[p]), piles[p]);
        pileCounts[p] = loaded.pileCounts[p];
    }
    // The hand is not in the record. PickUp takes its snapshot before lifting the card, so the
    // restored piles already contain it.
    hand = Card();
    handCount = 0;
    moveSource = kNothingHeld;
    CommitOwnFields();
}

void SingleCardGame::Undo() {
    Table loaded;
    UndoSnapshot([this, &loaded](SnapshotReader& in) { return ReadTable(in, loaded); },
                 [this, &loaded] { CommitTable(loaded); });
}
