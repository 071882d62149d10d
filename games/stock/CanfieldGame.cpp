#include "games/stock/CanfieldGame.h"

#include <algorithm>

#include "audio/MusicEngine.h"
#include "framework/FannedColumns.h"
#include "framework/HeldRunLift.h"
#include "framework/PileLookup.h"
#include "framework/StockWaste.h"
#include "framework/VariantTable.h"
#include "settings/Preferences.h"
#include "toolkit/GraphicsManager.h"

namespace {

constexpr const char* kOptionsKey = "Canfield";

} // namespace

const CanfieldGame::Variant& CanfieldGame::VariantFor(int32_t id) {
    static const Variant kVariants[] = {
        {.id = kCanfieldId,
         .optionsKey = kOptionsKey,
         .base = Base::FirstTurned,
         .reserveDealt = 13,
         .readsOptions = true,
         .cardsDealt = 1,
         .recycles = 0,
         .movePartial = false,
         .fillFromStock = true,
         .pileRule = PileRule::AlternatingColours,
         .baseRankOnPiles = true,
         .refillsEveryPile = false,
         .pileZeroOpensLast = false,
         .joker = false,
         .addsStandardCards = true,
         .canfieldScoring = true,
         .recycleBottomFirst = false,
         .foundationKind = 1,
         .undoPointChange = -5,
         .wasteSnapshotSlots = 35,
         .foundation0 = {330, 80},
         .stock = {100, 80},
         .waste = {170, 80},
         .reserve = {100, 170},
         .pile0 = {330, 170}},
        {.id = kSelectiveCanfieldId,
         .optionsKey = kOptionsKey,
         .base = Base::Chosen,
         .reserveDealt = 13,
         .readsOptions = false,
         .cardsDealt = 3,
         .recycles = kUnlimitedRecycles,
         .movePartial = false,
         .fillFromStock = true,
         .pileRule = PileRule::AlternatingColours,
         .baseRankOnPiles = true,
         .refillsEveryPile = false,
         .pileZeroOpensLast = false,
         .joker = false,
         .addsStandardCards = true,
         .canfieldScoring = true,
         .recycleBottomFirst = false,
         .foundationKind = 1,
         .undoPointChange = -5,
         .wasteSnapshotSlots = 35,
         .foundation0 = {330, 80},
         .stock = {100, 80},
         .waste = {170, 80},
         .reserve = {100, 170},
         .pile0 = {330, 170}},
        {.id = kJokerCanfieldId,
         .optionsKey = "Joker Canfield",
         .base = Base::FirstTurned,
         .reserveDealt = 13,
         .readsOptions = true,
         .cardsDealt = 1,
         .recycles = 0,
         .movePartial = false,
         .fillFromStock = true,
         .pileRule = PileRule::AlternatingColours,
         .baseRankOnPiles = false,
         .refillsEveryPile = false,
         .pileZeroOpensLast = false,
         .joker = true,
         .addsStandardCards = true,
         .canfieldScoring = true,
         .recycleBottomFirst = false,
         .foundationKind = 1,
         .undoPointChange = -5,
         .wasteSnapshotSlots = 35,
         .foundation0 = {330, 80},
         .stock = {100, 80},
         .waste = {170, 80},
         .reserve = {100, 170},
         .pile0 = {330, 170}},
        {.id = kStorehouseId,
         .optionsKey = nullptr,
         .base = Base::Twos,
         .reserveDealt = 13,
         .readsOptions = false,
         .cardsDealt = 1,
         .recycles = 2,
         .movePartial = false,
         .fillFromStock = false,
         .pileRule = PileRule::SameSuit,
         .baseRankOnPiles = false,
         .refillsEveryPile = true,
         .pileZeroOpensLast = false,
         .joker = false,
         .addsStandardCards = false,
         .canfieldScoring = false,
         .recycleBottomFirst = true,
         .foundationKind = 2,
         .undoPointChange = 5,
         .wasteSnapshotSlots = 36,
         .foundation0 = {350, 90},
         .stock = {100, 90},
         .waste = {190, 90},
         .reserve = {100, 220},
         .pile0 = {350, 220}},
        {.id = kChameleonId,
         .optionsKey = nullptr,
         .base = Base::FirstTurned,
         .reserveDealt = 12,
         .readsOptions = false,
         .cardsDealt = 1,
         .recycles = 0,
         .movePartial = true,
         .fillFromStock = false,
         .pileRule = PileRule::AnySuit,
         .baseRankOnPiles = false,
         .refillsEveryPile = true,
         .pileZeroOpensLast = true,
         .joker = false,
         .addsStandardCards = false,
         .canfieldScoring = false,
         .recycleBottomFirst = false,
         .foundationKind = 2,
         .undoPointChange = 5,
         .wasteSnapshotSlots = 36,
         .foundation0 = {350, 90},
         .stock = {100, 90},
         .waste = {190, 90},
         .reserve = {190, 220},
         .pile0 = {350, 220}},
    };
    return VariantRow(kVariants, id);
}

bool CanfieldGame::ServesGame(int32_t id) {
    return id == kCanfieldId || id == kSelectiveCanfieldId || id == kStorehouseId ||
           id == kChameleonId;
}

CanfieldGame::CanfieldGame(GraphicsManager* graphicsManager, int32_t id)
    : GameBase(graphicsManager, id), variant(VariantFor(id)),
      options(variant.optionsKey != nullptr ? variant.optionsKey : "", variant.readsOptions) {
    undoPointChange = variant.undoPointChange;
}

// ---- Options -----------------------------------------------------------------------------------

int CanfieldGame::GetCardsDealt() const {
    return options.Read("CardsDealt", 1, variant.cardsDealt, 1, 3);
}

// The store may say 0 to 4 recycles or unlimited; anything between acts as the default.
int CanfieldGame::GetRecycles() const {
    const int n = options.Read("Recycles", 0, variant.recycles, 0, kUnlimitedRecycles);
    return n <= 4 || n == kUnlimitedRecycles ? n : 0;
}

bool CanfieldGame::GetMovePartial() const {
    return options.ReadFlag("MovePartial", false, variant.movePartial);
}

bool CanfieldGame::GetFillFromStock() const {
    return options.ReadFlag("FillFromStock", true, variant.fillFromStock);
}

double CanfieldGame::DifficultyFactor() {
    if (!variant.readsOptions && !variant.canfieldScoring) {
        return 1.0;
    }
    double factor = GetMovePartial() ? 0.95 : 1.0;
    if (GetFillFromStock()) {
        factor *= 0.9;
    }
    return factor * StockWaste::TurnDifficulty(GetCardsDealt());
}

// ---- Geometry ----------------------------------------------------------------------------------

Point CanfieldGame::CardPlace(int pile, int index) const {
    return {variant.pile0.x + kPilePitch * pile, variant.pile0.y + kPileFanDy * index};
}

// The stock, the reserve and a waste turned one card at a time are stepped heaps: their top lies
// one step up and to the left for every five cards.
Point CanfieldGame::StockTopPosition() const {
    return GraphicsManager::GetStockTopPosition(stockPos.x, stockPos.y, deck.Remaining());
}

Point CanfieldGame::WasteTopPosition() const {
    if (GetCardsDealt() >= 2) {
        return {wastePos.x + std::max(fannedCount - 1, 0) * kWasteFanDx, wastePos.y};
    }
    return GraphicsManager::GetStockTopPosition(wastePos.x, wastePos.y, piles.wasteCount);
}

Point CanfieldGame::ReserveTopPosition() const {
    return GraphicsManager::GetStockTopPosition(reservePos.x, reservePos.y, piles.reserveCount);
}

bool CanfieldGame::PileInPlay(int pile) const {
    return pile != 0 || !variant.pileZeroOpensLast || piles.pileZeroOpen;
}

// The piles stand apart, so at most one next-card place lies at the target's point.
int CanfieldGame::TableauIndexAt(const DropTarget& target) const {
    const int p = NextCardColumnAt(target, kPiles, piles.tableauCount,
                                   [this](int pile, int index) { return CardPlace(pile, index); });
    return p >= 0 && PileInPlay(p) ? p : -1;
}

// ---- Card rules --------------------------------------------------------------------------------

bool CanfieldGame::FitsOnPile(Card card, Card onto) const {
    if (card == Card() || onto == Card() || onto.GetRank() != (card.GetRank() + 1) % 13) {
        return false;
    }
    if (!variant.baseRankOnPiles && card.GetRank() == BaseRank()) {
        return false;
    }
    switch (variant.pileRule) {
    case PileRule::AlternatingColours:
        return card.Colour() != onto.Colour();
    case PileRule::SameSuit:
        return card.GetSuit() == onto.GetSuit();
    case PileRule::AnySuit:
        return true;
    }
    return false;
}

bool CanfieldGame::FitsOnFoundation(Card card, Card onto) const {
    if (card == Card()) {
        return false;
    }
    if (onto == Card()) {
        return card.GetRank() == BaseRank();
    }
    // A complete foundation ends with the rank below the base rank and takes nothing more.
    return onto.GetRank() != (BaseRank() + 12) % 13 && card.GetSuit() == onto.GetSuit() &&
           card.GetRank() == (onto.GetRank() + 1) % 13;
}

Card CanfieldGame::PileTop(int pile) const {
    const int n = piles.tableauCount[pile];
    return n > 0 ? piles.tableau[pile][n - 1] : Card();
}

// ---- New deal ----------------------------------------------------------------------------------

void CanfieldGame::NewGame(bool restart) {
    ResetDealState();
    if (!restart && variant.optionsKey != nullptr) {
        AddRuleMenuEntries();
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
    piles = Piles();
    piles.baseChosen = variant.base != Base::Chosen;
    EmptyHand();
    fannedCount = 0;
    for (int f = 0; f < kFoundations; ++f) {
        foundationPos[f] = {variant.foundation0.x + kPilePitch * f, variant.foundation0.y};
    }
    stockPos = variant.stock;
    wastePos = variant.waste;
    reservePos = variant.reserve;
    RestoreArea(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    deck.Reset(1);
    if (variant.addsStandardCards) {
        deck.AddStandardCards();
    }
    if (variant.joker) {
        deck.AddRank(kJoker.GetRank());
    }
    deck.Shuffle();
    ShowNewTable();
    Deal();
    StartClock(0);
}

Card CanfieldGame::FlyFromStock(Point to, bool faceUp) {
    const Card card = deck.NextCard();
    if (card != Card()) {
        FlyCardFromStock(to, card, faceUp);
    }
    return card;
}

void CanfieldGame::FlyCardFromStock(Point to, Card card, bool faceUp) {
    DrawStock(true);
    PresentDirty();
    SlideCard(stockPos.x, stockPos.y, to.x, to.y, card, WorkingBuffer(), true, true,
              faceUp ? -1 : CardBack());
}

void CanfieldGame::Deal() {
    if (variant.base == Base::Twos) {
        DealBaseTwos();
    }
    DealReserve();
    switch (variant.base) {
    case Base::Twos:
        piles.baseCard = piles.foundations[0];
        DealToPiles(0);
        break;
    case Base::FirstTurned: {
        const Card base = NameBaseCard(deck.NextCard());
        if (base == Card()) {
            break;
        }
        FlyCardFromStock(foundationPos[0], base, true);
        PlayEffect(variant.canfieldScoring ? "deal.wav" : "flip.wav");
        piles.baseCard = base;
        piles.foundations[0] = base;
        DealToPiles(variant.pileZeroOpensLast ? 1 : 0);
        break;
    }
    case Base::Chosen:
        DealChoices();
        break;
    }
    Redraw(true);
    AfterDeal();
}

// The Twos leave the pack and start the foundations, suits 3, 1, 2, 0 in that order.
void CanfieldGame::DealBaseTwos() {
    deck.RemoveRank(0);
    constexpr int kSuitOrder[kFoundations] = {3, 1, 2, 0};
    for (int f = 0; f < kFoundations; ++f) {
        const Card two(kSuitOrder[f], 0);
        SlideCard(stockPos.x, stockPos.y, foundationPos[f].x, foundationPos[f].y, two,
                  WorkingBuffer(), true, true, -1);
        PlayEffect("flip.wav");
        piles.foundations[f] = two;
    }
}

// Cards fly to the reserve in a stepped heap; only the last one shows its face in Canfield.
void CanfieldGame::DealReserve() {
    for (int n = 1; n <= variant.reserveDealt; ++n) {
        const Point to = GraphicsManager::GetStockTopPosition(reservePos.x, reservePos.y, n);
        const bool faceUp = variant.canfieldScoring && n == variant.reserveDealt;
        const Card card = FlyFromStock(to, faceUp);
        if (card == Card()) {
            return;
        }
        PlayEffect(variant.canfieldScoring ? "deal.wav" : "flip.wav");
        piles.reserve[piles.reserveCount++] = card;
    }
}

void CanfieldGame::DealToPiles(int firstPile) {
    for (int p = firstPile; p < kPiles; ++p) {
        const Card card = FlyFromStock(CardPlace(p, 0), true);
        if (card == Card()) {
            return;
        }
        PlayEffect(variant.canfieldScoring ? "deal.wav" : "flip.wav");
        piles.tableau[p][piles.tableauCount[p]++] = card;
    }
}

void CanfieldGame::DealChoices() {
    for (int k = 0; k < kChoices; ++k) {
        const Card card = deck.NextCard();
        if (card == Card()) {
            return;
        }
        const Point to = ChoicePos(k);
        SlideCard(stockPos.x, stockPos.y, to.x, to.y, card, WorkingBuffer(), true, true, -1);
        PlayEffect("flip.wav");
        piles.choices[k] = card;
    }
}

// The offered card under the press starts foundation 0; the others, in slot order, start the
// piles.
void CanfieldGame::ChooseBase(int x, int y) {
    int chosen = -1;
    for (int k = 0; k < kChoices && chosen < 0; ++k) {
        const Point at = ChoicePos(k);
        if (piles.choices[k] != Card() && CardHolds(at, x, y)) {
            chosen = k;
        }
    }
    if (chosen < 0) {
        return;
    }
    const Card base = piles.choices[chosen];
    piles.choices[chosen] = Card();
    SlideCard(ChoicePos(chosen).x, ChoicePos(chosen).y, foundationPos[0].x, foundationPos[0].y,
              base, WorkingBuffer(), true, true, -1);
    PlayEffect("flip.wav");
    piles.baseCard = base;
    piles.foundations[0] = base;
    piles.baseChosen = true;
    DrawChoices(true);
    PresentDirty();
    int pile = 0;
    for (int k = 0; k < kChoices; ++k) {
        const Card card = piles.choices[k];
        if (card != Card() && pile < kPiles) {
            piles.choices[k] = Card();
            const Point to = CardPlace(pile, 0);
            SlideCard(ChoicePos(k).x, ChoicePos(k).y, to.x, to.y, card, WorkingBuffer(), true, true,
                      -1);
            PlayEffect("flip.wav");
            piles.tableau[pile][piles.tableauCount[pile]++] = card;
            ++pile;
        }
        DrawChoices(true);
        PresentDirty();
    }
    DrawTableau(false, -1);
    DrawFoundationPiles(false, -1, piles.baseCard, piles.foundations, foundationPos, kFoundations);
    PresentDirty();
    CheckGameOver();
}

// ---- Stock presses -----------------------------------------------------------------------------

void CanfieldGame::OnLButtonDown(int flags, int x, int y) {
    if (paused || over) {
        return;
    }
    // A press while a run is still held means its release never arrived.
    CancelDrag();
    if (StockTopHolds(stockPos, x, y)) {
        if (!piles.baseChosen) {
            return;
        }
        PressStock([this] { DealToWaste(); }, [this] { return RecycleLeft(); },
                   [this] { RecycleWaste(); });
        return;
    }
    if (!piles.baseChosen) {
        ChooseBase(x, y);
        return;
    }
    GameBase::OnLButtonDown(flags, x, y);
}

void CanfieldGame::DealToWaste() {
    fannedCount = 0;
    const int dealt = GetCardsDealt();
    for (int i = 0; i < dealt && piles.wasteCount < kWasteCapacity; ++i) {
        const Card card = deck.NextCard();
        if (card == Card()) {
            break;
        }
        piles.waste[piles.wasteCount++] = card;
        ++fannedCount;
        PlayEffect("flip.wav");
        DrawStock(true);
        DrawWaste(true);
        PresentDirty();
    }
    RegisterDragSources();
    RegisterDropTargets();
    PlayExposedJoker();
}

void CanfieldGame::RecycleWaste() {
    if (variant.canfieldScoring) {
        points -= 5;
    }
    StockWaste::RecycleCards(piles.waste, piles.wasteCount, deck,
                             variant.recycleBottomFirst ? StockWaste::Recycle::BottomFirst
                                                        : StockWaste::Recycle::TopFirst);
    fannedCount = 0;
    if (recyclesUsed < kUnlimitedRecycles) {
        ++recyclesUsed;
    }
    DrawWaste(true);
    DrawStock(true);
    PresentDirty();
    if (variant.id != kStorehouseId) {
        PlayEffect("shuffle.wav");
    }
}

bool CanfieldGame::RecycleLeft() const {
    return StockWaste::RecycleLeft(GetRecycles(), recyclesUsed);
}

// ---- Hit lists ---------------------------------------------------------------------------------

void CanfieldGame::RegisterDragSources() {
    ClearDragSources();
    if (paused || over || !piles.baseChosen) {
        return;
    }
    if (piles.wasteCount > 0) {
        const Point top = WasteTopPosition();
        AddDragSource(top.x, top.y, &piles.waste[piles.wasteCount - 1], 1);
    }
    if (piles.reserveCount > 0) {
        const Point top = ReserveTopPosition();
        AddDragSource(top.x, top.y, &piles.reserve[piles.reserveCount - 1], 1);
    }
    const bool partial = GetMovePartial();
    for (int p = 0; p < kPiles; ++p) {
        if (PileInPlay(p)) {
            AddColumnDragSources(*this, piles.tableau[p], piles.tableauCount[p], partial,
                                 [this, p](int index) { return CardPlace(p, index); });
        }
    }
}

void CanfieldGame::RegisterDropTargets() {
    ClearDropTargets();
    if (paused || over) {
        return;
    }
    AddPileTargets(*this, foundationPos, variant.foundationKind);
    for (int p = 0; p < kPiles; ++p) {
        if (PileInPlay(p)) {
            AddCardTarget(*this, CardPlace(p, piles.tableauCount[p]), 2);
        }
    }
}

// ---- Moves -------------------------------------------------------------------------------------

void CanfieldGame::EmptyHand() {
    std::fill(std::begin(hand), std::end(hand), Card());
    handSource = kNothingHeld;
    handCount = 0;
}

bool CanfieldGame::TakeWasteTop(Card first) {
    if (!LiftTopCard(piles.waste, piles.wasteCount, first, hand, handCount)) {
        return false;
    }
    handSource = kFromWaste;
    fannedCount = std::max(fannedCount - 1, 0);
    DrawWaste(true);
    return true;
}

bool CanfieldGame::TakeReserveTop(Card first) {
    if (!LiftTopCard(piles.reserve, piles.reserveCount, first, hand, handCount)) {
        return false;
    }
    handSource = kFromReserve;
    DrawReserve(true);
    return true;
}

bool CanfieldGame::TakePileRun(const DragSource& heldRun) {
    const int p = LiftHeldRun(
        piles.tableau, piles.tableauCount, heldRun,
        [this](int pile, int index) { return CardPlace(pile, index); }, hand, handCount);
    if (p < 0) {
        return false;
    }
    handSource = p;
    DrawTableau(true, p);
    return true;
}

void CanfieldGame::PickUp(DragSource* heldRun) {
    if (paused || over || heldRun == nullptr || handCount > 0 || heldRun->count < 1) {
        return;
    }
    TakePickUpSnapshot();
    const Card first = heldRun->cards[0];
    if (!TakeWasteTop(first) && !TakeReserveTop(first) && !TakePileRun(*heldRun)) {
        DropPickUpSnapshot();
        return;
    }
    std::copy(hand, hand + handCount, heldRun->cards);
    heldRun->count = handCount;
    CheckGameOver();
}

// The reserve's top card, held or still lying there.
bool CanfieldGame::IsReserveCard(const DragSource& heldRun) const {
    const Card first = heldRun.cards[0];
    if (handSource == kFromReserve && handCount > 0 && hand[0] == first) {
        return true;
    }
    return piles.reserveCount > 0 && piles.reserve[piles.reserveCount - 1] == first &&
           heldRun.x == reservePos.x && heldRun.y == reservePos.y;
}

bool CanfieldGame::EmptyPileTakes(const DragSource& heldRun) const {
    return IsReserveCard(heldRun) || piles.reserveCount == 0 || !GetFillFromStock();
}

bool CanfieldGame::CanDrop(DragSource* heldRun, DropTarget* target) {
    if (heldRun == nullptr || target == nullptr || heldRun->count < 1) {
        return false;
    }
    const Card first = heldRun->cards[0];
    const int f = FoundationIndexAt(foundationPos, *target);
    if (f >= 0) {
        return heldRun->count == 1 && FitsOnFoundation(first, piles.foundations[f]);
    }
    const int p = TableauIndexAt(*target);
    // A pile holds at most 13 cards: a run that would pass that is refused.
    if (p < 0 || piles.tableauCount[p] + heldRun->count > kPileCapacity) {
        return false;
    }
    if (piles.tableauCount[p] > 0) {
        return FitsOnPile(first, PileTop(p));
    }
    return EmptyPileTakes(*heldRun);
}

void CanfieldGame::Drop(DragSource* heldRun, DropTarget* target) {
    if (heldRun != nullptr && target != nullptr && handCount > 0 && heldRun->cards[0] == hand[0]) {
        const bool fromStockSide = handSource == kFromWaste || handSource == kFromReserve;
        const int f = FoundationIndexAt(foundationPos, *target);
        const int p = TableauIndexAt(*target);
        if (f >= 0 && handCount == 1) {
            if (hand[0] == kJoker) {
                // The joker scores nothing.
            } else if (variant.canfieldScoring) {
                points += fromStockSide ? 10 : 5;
            } else {
                points += 10;
            }
            PlaceOnFoundation(f);
        } else if (p >= 0 && piles.tableauCount[p] + handCount <= kPileCapacity) {
            if (variant.canfieldScoring && fromStockSide) {
                points += 5 * handCount;
            }
            LayRun(piles.tableau[p], piles.tableauCount[p], hand, handCount);
            EmptyHand();
            DrawTableau(true, p);
            PlayEffect("tableau.wav");
        }
    }
    if (PutBackUnplacedHand(handCount > 0)) {
        return;
    }
    if (variant.refillsEveryPile) {
        RefillEveryPile();
    }
    DrawReserve(true);
    PresentDirty();
    PlayExposedJoker();
    CheckGameOver();
}

void CanfieldGame::PlaceOnFoundation(int f) {
    piles.foundations[f] = hand[0];
    EmptyHand();
    DrawFoundationPiles(true, f, piles.baseCard, piles.foundations, foundationPos, kFoundations);
    PlayEffect("foundation.wav");
}

// Storehouse and Chameleon: every empty pile in play takes the reserve's top card at once.
void CanfieldGame::RefillEveryPile() {
    for (int p = 0; p < kPiles; ++p) {
        if (!PileInPlay(p) || piles.tableauCount[p] > 0 || piles.reserveCount == 0) {
            continue;
        }
        const Card card = piles.reserve[--piles.reserveCount];
        piles.reserve[piles.reserveCount] = Card();
        SlideCard(reservePos.x, reservePos.y, CardPlace(p, 0).x, CardPlace(p, 0).y, card,
                  WorkingBuffer(), true, true, -1);
        PlayEffect("reserve.wav");
        piles.tableau[p][piles.tableauCount[p]++] = card;
        DrawTableau(true, p);
        DrawReserve(true);
    }
    OpenPileZero();
}

void CanfieldGame::OpenPileZero() {
    if (variant.pileZeroOpensLast && !piles.pileZeroOpen && piles.reserveCount == 0) {
        piles.pileZeroOpen = true;
        DrawTableau(true, 0);
        DrawReserve(true);
    }
}

// Canfield: after a move the first empty pile takes the reserve's top card, for 10 points in
// all. It belongs to the move, so the move's one undo step takes both back.
void CanfieldGame::RefillOnePile() {
    if (piles.reserveCount == 0 || handCount > 0) {
        return;
    }
    for (int p = 0; p < kPiles; ++p) {
        if (piles.tableauCount[p] != 0) {
            continue;
        }
        const Card card = piles.reserve[--piles.reserveCount];
        piles.reserve[piles.reserveCount] = Card();
        const Point from = GraphicsManager::GetStockTopPosition(reservePos.x, reservePos.y,
                                                                piles.reserveCount + 1);
        DrawReserve(true);
        const Point to = CardPlace(p, 0);
        SlideRun(from.x, from.y, to.x, to.y, 1, &card, WorkingBuffer(), true, true);
        piles.tableau[p][piles.tableauCount[p]++] = card;
        points += 10;
        DrawTableau(true, p);
        DrawReserve(true);
        PresentDirty();
        PlayEffect("tableau.wav");
        PlayExposedJoker();
        break;
    }
    CheckGameOver();
}

void CanfieldGame::AfterMove() {
    if (!variant.refillsEveryPile && !paused && !over) {
        RefillOnePile();
    }
}

void CanfieldGame::CancelMove() {
    DropPickUpSnapshot();
    if (handSource == kFromWaste && piles.wasteCount < kWasteCapacity) {
        piles.waste[piles.wasteCount++] = hand[0];
        ++fannedCount;
    } else if (handSource == kFromReserve && piles.reserveCount < kReserveCapacity) {
        piles.reserve[piles.reserveCount++] = hand[0];
    } else if (handSource >= 0 && handSource < kPiles) {
        LayRun(piles.tableau[handSource], piles.tableauCount[handSource], hand, handCount);
    }
    EmptyHand();
    CheckGameOver();
}

bool CanfieldGame::IsWon() {
    if (handCount > 0 || deck.Remaining() > 0 || piles.wasteCount > 0 || piles.reserveCount > 0) {
        return false;
    }
    for (int p = 0; p < kPiles; ++p) {
        if (piles.tableauCount[p] > 0) {
            return false;
        }
    }
    return AreAllFoundationsAt(piles.foundations, (BaseRank() + 12) % 13);
}

// ---- Undo --------------------------------------------------------------------------------------

void CanfieldGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    TakeSnapshot([this](SnapshotWriter& out) { WritePiles(out); });
}

// The fan is not part of a snapshot; it never shows more cards than the waste holds.
void CanfieldGame::Undo() {
    Piles loaded;
    UndoSnapshot([&](SnapshotReader& in) { return ReadPiles(in, loaded); },
                 [&] {
                     piles = loaded;
                     EmptyHand();
                     fannedCount = std::min(fannedCount, static_cast<int>(piles.wasteCount));
                 });
}
