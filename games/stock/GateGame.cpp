/*
 * Runs a one-pack solitaire table: it deals the cards, turns and recycles the stock, judges moves,
 * scores them and keeps undo state. A move goes through three steps that share the hand: PickUp
 * lifts cards out of their heap into it, CanDrop judges the target, and Drop lays the hand down or
 * has it put back. The heaps, their counts and the start rank live together in piles, which is
 * what a snapshot stores along with the recycles used. SetUpFoundations has to run before Deal,
 * because it fixes the start rank and takes its cards from the front of the shuffled pack.
 */
#include "games/stock/GateGame.h"

#include <algorithm>

#include "audio/MusicEngine.h"
#include "framework/FannedColumns.h"
#include "framework/HeldRunLift.h"
#include "framework/PileLookup.h"
#include "framework/StockWaste.h"
#include "settings/Preferences.h"
#include "toolkit/GraphicsManager.h"

namespace {

constexpr const char* kOptionsKey = "Gate";

} // namespace

GateGame::GateGame(GraphicsManager* graphicsManager, int32_t id)
    : GameBase(graphicsManager, id), options(kOptionsKey, true) {}

// ---- Options -----------------------------------------------------------------------------------

int GateGame::GetStartCard() const {
    // A result of -1 leaves the start rank to the pack, while 0 to 12 fix it; SetUpFoundations
    // resolves the -1.
    return options.Read("StartCard", -1, -1, -1, 12);
}
bool GateGame::GetFilledIn() const {
    return options.ReadFlag("FilledIn", false, false);
}
// The store may say 0 to 4 recycles or unlimited; anything between acts as the default.
int GateGame::GetRecycles() const {
    const int n = options.Read("Recycles", 0, 0, 0, kUnlimitedRecycles);
    return n <= 4 || n == kUnlimitedRecycles ? n : 0;
}
bool GateGame::GetFillFromWaste() const {
    return options.ReadFlag("FillFromWaste", false, false);
}
bool GateGame::GetMovePartial() const {
    return options.ReadFlag("MovePartial", false, false);
}

double GateGame::DifficultyFactor() {
    // The options multiply, so with all three on the factor is 0.95 * 0.9 * 0.75, about 0.64.
    double factor = GetMovePartial() ? 0.95 : 1.0;
    if (GetFilledIn()) {
        factor *= 0.9;
    }
    if (GetFillFromWaste()) {
        factor *= 0.75;
    }
    return factor;
}

// ---- Geometry ----------------------------------------------------------------------------------

// The stock and the waste are stepped heaps: one step up and to the left for every five cards.
Point GateGame::StockTopPosition() const {
    return GraphicsManager::GetStockTopPosition(stockPos.x, stockPos.y, deck.Remaining());
}

Point GateGame::WasteTopPosition() const {
    return GraphicsManager::GetStockTopPosition(wastePos.x, wastePos.y, piles.wasteCount);
}

Point GateGame::PostTopPosition(bool left) const {
    const int n = left ? piles.leftPostCount : piles.rightPostCount;
    // An empty post gives the place of its first card, since the index is held at 0. A full left
    // post gives slot 4 at y = 60 + 90 * 4 = 420, and n / 5 then lifts it to 419; with fewer cards
    // the division yields 0.
    const Point slot = left ? LeftPostPos(std::max(n - 1, 0)) : RightPostPos(std::max(n - 1, 0));
    return {slot.x, slot.y - n / 5};
}

int GateGame::TableauIndexAt(const DropTarget& target) const {
    return NextCardColumnAt(target, kPiles, piles.tableauCount,
                            [this](int pile, int index) { return CardPlace(pile, index); });
}

// ---- Card rules --------------------------------------------------------------------------------

// A card of the start rank only ever starts an empty foundation, so it fits on nothing.
bool GateGame::FitsOn(Card card, Card onto, bool toFoundation) const {
    // Blank cards are refused first, so an empty pile or foundation never passes here; CanDrop
    // decides those cases itself before it asks.
    if (card == Card() || onto == Card() || card.GetRank() == piles.startRank) {
        return false;
    }
    if (toFoundation) {
        // The modulo closes the circle of ranks: (12 + 1) % 13 = 0, so rank 0 follows rank 12. The
        // pile rule below is the same test with the two cards swapped.
        return (onto.GetRank() + 1) % 13 == card.GetRank() && card.GetSuit() == onto.GetSuit();
    }
    return (card.GetRank() + 1) % 13 == onto.GetRank() && card.Colour() != onto.Colour();
}

Card GateGame::PileTop(int pile) const {
    const int n = piles.tableauCount[pile];
    return n > 0 ? piles.tableau[pile][n - 1] : Card();
}

// ---- New deal ----------------------------------------------------------------------------------

void GateGame::NewGame(bool restart) {
    ResetDealState();
    if (!restart) {
        AddRuleMenuEntries("Rules");
    }
    if (graphics != nullptr) {
        graphics->LoadTheme(-1);
    }
    ClearHitLists();
    recyclesUsed = 0;
    fanDx = 0;
    fanDy = kPileFanDy;
    wasteFanDx = kWasteFanDx;
    wasteFanDy = 0;
    // This zeroes every count and blanks the foundations, so the first Redraw shows an empty table
    // before any card is dealt.
    piles = Piles();
    EmptyHand();
    deck.ShuffleStandardPacks(1);
    if (graphics != nullptr) {
        graphics->DrawGameTitle(gameId);
    }
    Redraw(true);
    // One pack leaves the stock at most 34 cards after the 18 of Deal, when a start rank is set
    // and FilledIn is off. That is why a waste of 36 can hold the whole stock.
    SetUpFoundations();
    Redraw(true);
    PlayGameMusic();
    Deal();
    StartClock(0);
}

// With FilledIn the four cards of the start rank begin on the foundations, foundation i holding
// suit i; otherwise, when the pack decides the start rank, its first card starts foundation 0.
void GateGame::SetUpFoundations() {
    piles.startRank = GetStartCard();
    if (GetFilledIn()) {
        if (piles.startRank == -1) {
            // The first card is only looked at here, because the loop below takes all four cards
            // of its rank out of the pack, this one included.
            piles.startRank = deck.PeekCard(0).GetRank();
        }
        for (int f = 0; f < kFoundations; ++f) {
            piles.foundations[f] = Card(f, piles.startRank);
            deck.RemoveCard(piles.foundations[f]);
        }
    } else if (piles.startRank == -1) {
        // Here the card really leaves the pack. When the rank was chosen by option and FilledIn is
        // off, neither branch places a card and all four foundations start empty.
        piles.foundations[0] = deck.NextCard();
        piles.startRank = piles.foundations[0].GetRank();
    }
    DrawFoundations(true, -1);
}

// Takes the card before redrawing the stock, so the heap already looks one card smaller while the
// card is in flight. The caller stores the card after it has landed; a blank result means the pack
// ran out and nothing was drawn.
Card GateGame::FlyFromStock(Point to) {
    const Card card = deck.NextCard();
    if (card == Card()) {
        return card;
    }
    DrawStock(true);
    PresentDirty();
    SlideCard(stockPos.x, stockPos.y, to.x, to.y, card, WorkingBuffer(), true, true, -1);
    PlayEffect("flip.wav");
    return card;
}

void GateGame::Deal() {
    // The posts are dealt in turns, left then right, for ten cards, followed by one card to each
    // of the eight piles. Changing this order changes the layout a given shuffle produces.
    for (int j = 0; j < kPostCapacity; ++j) {
        const Card left = FlyFromStock(LeftPostPos(j));
        if (left != Card()) {
            piles.leftPost[piles.leftPostCount++] = left;
        }
        const Card right = FlyFromStock(RightPostPos(j));
        if (right != Card()) {
            piles.rightPost[piles.rightPostCount++] = right;
        }
    }
    for (int p = 0; p < kPiles; ++p) {
        const Card card = FlyFromStock(CardPlace(p, 0));
        if (card == Card()) {
            break;
        }
        piles.tableau[p][piles.tableauCount[p]++] = card;
    }
    Redraw(true);
}

// ---- Stock presses -----------------------------------------------------------------------------

bool GateGame::RecycleLeft() const {
    return StockWaste::RecycleLeft(GetRecycles(), recyclesUsed);
}

// A press off the stock takes its undo snapshot only when it picks cards up (in PickUp), so a
// stray click neither leaves a file behind nor costs points on undo.
void GateGame::OnLButtonDown(int flags, int x, int y) {
    if (paused || over) {
        CheckGameOver();
        return;
    }
    CancelDrag();
    if (!StockTopHolds(stockPos, x, y)) {
        GameBase::OnLButtonDown(flags, x, y);
        return;
    }
    PressStock([this] { DealToWaste(); }, [this] { return RecycleLeft(); },
               [this] { RecycleWaste(); });
}

void GateGame::DealToWaste() {
    // The room is tested before a card is taken, since a card drawn with no place to go would be
    // lost from the game.
    if (piles.wasteCount >= kWasteCapacity) {
        return;
    }
    const Card card = deck.NextCard();
    if (card == Card()) {
        return;
    }
    piles.waste[piles.wasteCount++] = card;
    PlayEffect("flip.wav");
    DrawStock(true);
    DrawWaste(true);
    PresentDirty();
}

void GateGame::RecycleWaste() {
    StockWaste::RecycleCards(piles.waste, piles.wasteCount, deck, StockWaste::Recycle::TopFirst);
    // The count stops at kUnlimitedRecycles, the highest value Undo accepts when it reads a
    // snapshot back.
    if (recyclesUsed < kUnlimitedRecycles) {
        ++recyclesUsed;
    }
    DrawWaste(true);
    DrawStock(true);
    PresentDirty();
}

// ---- Hit lists ---------------------------------------------------------------------------------

void GateGame::RegisterDragSources() {
    ClearDragSources();
    if (paused || over) {
        return;
    }
    if (piles.wasteCount > 0) {
        const Point top = WasteTopPosition();
        AddDragSource(top.x, top.y, &piles.waste[piles.wasteCount - 1], 1);
    }
    if (piles.leftPostCount > 0) {
        const Point top = PostTopPosition(true);
        AddDragSource(top.x, top.y, &piles.leftPost[piles.leftPostCount - 1], 1);
    }
    if (piles.rightPostCount > 0) {
        const Point top = PostTopPosition(false);
        AddDragSource(top.x, top.y, &piles.rightPost[piles.rightPostCount - 1], 1);
    }
    const bool partial = GetMovePartial();
    for (int p = 0; p < kPiles; ++p) {
        AddColumnDragSources(*this, piles.tableau[p], piles.tableauCount[p], partial,
                             [this, p](int index) { return CardPlace(p, index); });
    }
}

void GateGame::RegisterDropTargets() {
    ClearDropTargets();
    if (paused || over) {
        return;
    }
    AddPileTargets(*this, kFoundationPositions, 1);
    for (int p = 0; p < kPiles; ++p) {
        // The target sits where the next card would land, the same CardPlace that TableauIndexAt
        // looks up, so both must change together.
        AddCardTarget(*this, CardPlace(p, piles.tableauCount[p]), 2);
    }
}

// ---- Moves -------------------------------------------------------------------------------------

void GateGame::EmptyHand() {
    // Forgets the held cards without returning them anywhere, so callers must have laid them down
    // or restored the table first.
    std::fill(std::begin(hand), std::end(hand), Card());
    handSource = kNothingHeld;
    handCount = 0;
}

bool GateGame::TakeWasteTop(Card first) {
    if (!LiftTopCard(piles.waste, piles.wasteCount, first, hand, handCount)) {
        return false;
    }
    handSource = kFromWaste;
    DrawWaste(true);
    return true;
}

bool GateGame::TakePostTop(bool left, Card first) {
    Card* post = left ? piles.leftPost : piles.rightPost;
    int32_t& count = left ? piles.leftPostCount : piles.rightPostCount;
    if (!LiftTopCard(post, count, first, hand, handCount)) {
        return false;
    }
    handSource = left ? kFromLeftPost : kFromRightPost;
    DrawPost(true, left);
    return true;
}

bool GateGame::TakePileRun(const DragSource& heldRun) {
    const int p = LiftHeldRun(
        piles.tableau, piles.tableauCount, heldRun,
        [this](int pile, int index) { return CardPlace(pile, index); }, hand, handCount);
    if (p < 0) {
        return false;
    }
    // Pile numbers 0 to 7 serve directly as the source; the waste, the posts and the empty hand
    // use negative codes, so they cannot collide.
    handSource = p;
    DrawTableau(true, p);
    return true;
}

void GateGame::PickUp(DragSource* heldRun) {
    if (paused || over || heldRun == nullptr || handCount > 0 || heldRun->count < 1) {
        return;
    }
    // The snapshot must precede the lift, so that it records the cards still in their heap. If no
    // heap yields the cards it is dropped again.
    TakePickUpSnapshot();
    const Card first = heldRun->cards[0];
    if (!TakeWasteTop(first) && !TakePostTop(true, first) && !TakePostTop(false, first) &&
        !TakePileRun(*heldRun)) {
        DropPickUpSnapshot();
        return;
    }
    // The held run is brought in line with what was actually lifted; Drop later compares its first
    // card with the hand.
    std::copy(hand, hand + handCount, heldRun->cards);
    heldRun->count = handCount;
    CheckGameOver();
}

// The card may be asked about in two states: already lifted, when it is in the hand with the post
// as its source, or still lying on top of the post.
bool GateGame::IsLeftPostCard(Card card) const {
    if (handSource == kFromLeftPost && handCount > 0 && hand[0] == card) {
        return true;
    }
    return piles.leftPostCount > 0 && piles.leftPost[piles.leftPostCount - 1] == card;
}

bool GateGame::IsRightPostCard(Card card) const {
    if (handSource == kFromRightPost && handCount > 0 && hand[0] == card) {
        return true;
    }
    return piles.rightPostCount > 0 && piles.rightPost[piles.rightPostCount - 1] == card;
}

bool GateGame::CanDrop(DragSource* heldRun, DropTarget* target) {
    if (heldRun == nullptr || target == nullptr || heldRun->count < 1) {
        return false;
    }
    const Card first = heldRun->cards[0];
    const int f = FoundationIndexAt(kFoundationPositions, *target);
    if (f >= 0) {
        if (heldRun->count != 1) {
            return false;
        }
        const Card top = piles.foundations[f];
        // An empty foundation takes the start rank in any suit; which foundation gets which suit
        // is settled by that first card.
        return top == Card() ? first.GetRank() == piles.startRank : FitsOn(first, top, true);
    }
    const int p = TableauIndexAt(*target);
    // A pile holds at most 13 cards: a run that would pass that is refused.
    if (p < 0 || piles.tableauCount[p] + heldRun->count > kPileCapacity) {
        return false;
    }
    if (piles.tableauCount[p] == 0) {
        // An empty pile ignores rank and colour. Without the option only a post card may go there,
        // so a waste card or a run from another pile is refused even when both posts are empty.
        return IsLeftPostCard(first) || IsRightPostCard(first) || GetFillFromWaste();
    }
    return FitsOn(first, PileTop(p), false);
}

void GateGame::Drop(DragSource* heldRun, DropTarget* target) {
    // Only the held cards, the target and the room are tested here; rank, suit and colour are
    // CanDrop's business and are not tested again.
    if (heldRun != nullptr && target != nullptr && handCount > 0 && heldRun->cards[0] == hand[0]) {
        const bool fromStockSide =
            handSource == kFromWaste || handSource == kFromLeftPost || handSource == kFromRightPost;
        const int f = FoundationIndexAt(kFoundationPositions, *target);
        const int p = TableauIndexAt(*target);
        if (f >= 0 && handCount == 1) {
            // A waste or post card earns 10 here, a pile card 5. Going by way of a pile earns 5 +
            // 5, so the detour pays the same, and moves between piles earn nothing.
            points += fromStockSide ? 10 : 5;
            // A foundation keeps just its top card, so the one beneath is overwritten.
            piles.foundations[f] = hand[0];
            EmptyHand();
            DrawFoundations(true, f);
            PresentDirty();
            PlayEffect("foundation.wav");
        } else if (p >= 0 && piles.tableauCount[p] + handCount <= kPileCapacity) {
            if (fromStockSide) {
                points += 5;
            }
            LayRun(piles.tableau[p], piles.tableauCount[p], hand, handCount);
            EmptyHand();
            DrawTableau(true, p);
            PresentDirty();
            PlayEffect("tableau.wav");
        }
    }
    // Both branches above empty the hand, so cards still held at this point found no place.
    if (PutBackUnplacedHand(handCount > 0)) {
        return;
    }
    CheckGameOver();
}

void GateGame::CancelMove() {
    DropPickUpSnapshot();
    // The source code recorded at pick-up tells where the cards return. With nothing held no
    // branch matches, so a call with an empty hand moves no cards.
    if (handSource == kFromWaste && piles.wasteCount < kWasteCapacity) {
        piles.waste[piles.wasteCount++] = hand[0];
    } else if (handSource == kFromLeftPost && piles.leftPostCount < kPostCapacity) {
        piles.leftPost[piles.leftPostCount++] = hand[0];
    } else if (handSource == kFromRightPost && piles.rightPostCount < kPostCapacity) {
        piles.rightPost[piles.rightPostCount++] = hand[0];
    } else if (handSource >= 0 && handSource < kPiles) {
        LayRun(piles.tableau[handSource], piles.tableauCount[handSource], hand, handCount);
    }
    EmptyHand();
    CheckGameOver();
}

bool GateGame::IsWon() {
    // The last rank is the one just before the start rank: a start of 5 ends at (5 + 12) % 13 = 4,
    // and a start of 0 ends at 12.
    return AreAllFoundationsAt(piles.foundations, (piles.startRank + 12) % 13);
}

// ---- Undo --------------------------------------------------------------------------------------

void GateGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    // The recycles used travel with the piles, so an undo gives a recycle back.
    TakeSnapshot([this](SnapshotWriter& out) {
        WritePiles(out);
        out.WriteInt32(recyclesUsed);
    });
}

void GateGame::Undo() {
    Piles loaded;
    int32_t savedRecycles = 0;
    UndoSnapshot(
        [&](SnapshotReader& in) {
            // The read order must match the write order in SaveUndo, piles first and recycles
            // second. Reading fills locals, so a snapshot that fails partway has not altered the
            // table.
            return ReadPiles(in, loaded) && in.ReadInRange(savedRecycles, 0, kUnlimitedRecycles);
        },
        [&] {
            piles = loaded;
            // The restored piles already contain any card that was being held, so keeping the hand
            // would put that card in play twice.
            EmptyHand();
            recyclesUsed = savedRecycles;
        });
}
