/*
 * Plays four related games from one class, with the differences held in a table of variants:
 * layout, pile rule, capacities, sounds and option defaults. A deal fills the piles, then presses
 * on the stock turn cards to the waste, and single cards move from waste or pile to pile or
 * foundation. PickUp takes a card into hand, and Drop or CancelMove must empty it again. The
 * positions used for drawing, for the hit lists and for finding a pile come from the same helpers
 * and have to agree. Undo reads a whole record into local copies before it replaces the state.
 */
#include "games/stock/BusyAcesGame.h"

#include <algorithm>
#include <climits>

#include "audio/MusicEngine.h"
#include "framework/FannedColumns.h"
#include "framework/PileLookup.h"
#include "framework/RuleLayoutDialog.h"
#include "framework/RuleLinesView.h"
#include "framework/VariantTable.h"
#include "settings/Preferences.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/InputSteps.h"

// The table is static, so the reference kept in each game stays valid. The codes for the hand's
// source must not collide with pile indexes: Four Seasons has piles 0 to 4, so 5 stands for the
// waste and -1 for nothing held. A waste capacity of 104 has room for both packs of a two-pack
// game.
const BusyAcesGame::Variant& BusyAcesGame::VariantFor(int32_t id) {
    static const Variant kVariants[] = {
        {
            .id = kBusyAcesId,
            .optionsKey = "Busy Aces",
            .packs = 2,
            .pileTotal = 12,
            .foundationTotal = 8,
            .stockPos = {80, 80},
            .wastePos = {80, 190},
            .pilePos = {{240, 190},
                        {310, 190},
                        {380, 190},
                        {450, 190},
                        {520, 190},
                        {590, 190},
                        {240, 300},
                        {310, 300},
                        {380, 300},
                        {450, 300},
                        {520, 300},
                        {590, 300}},
            .foundationPos = {{170, 80},
                              {240, 80},
                              {310, 80},
                              {380, 80},
                              {450, 80},
                              {520, 80},
                              {590, 80},
                              {660, 80}},
            .pileRule = PileRule::SameSuit,
            .pileLook = PileLook::Depth,
            .wasteCapacity = 104,
        },
        {
            .id = kFourSeasonsId,
            .optionsKey = "Four Seasons",
            .pileTotal = 5,
            .foundationTotal = 4,
            .stockPos = {80, 80},
            .wastePos = {180, 80},
            .pilePos = {{450, 120}, {450, 230}, {450, 340}, {370, 230}, {530, 230}},
            .foundationPos = {{345, 105}, {555, 105}, {345, 335}, {555, 335}},
            .pileRule = PileRule::AnySuit,
            .wasteCapacity = 48,
            .firstPassKeepsGoing = false,
            .nothingHeld = -1,
            .heldFromWaste = 5,
            .dealSound = "flip.wav",
            .depthMargin = {22, 11},
            .defaultRecycles = 2,
            .defaultStartCard = -1,
        },
        {
            .id = kRougeEtNoirId,
            .optionsKey = "Rouge Et Noir",
            .packs = 2,
            .pileTotal = 8,
            .foundationTotal = 8,
            .stockPos = {80, 80},
            .wastePos = {80, 190},
            .pilePos = {{170, 190},
                        {240, 190},
                        {310, 190},
                        {380, 190},
                        {450, 190},
                        {520, 190},
                        {590, 190},
                        {660, 190}},
            .foundationPos = {{170, 80},
                              {240, 80},
                              {310, 80},
                              {380, 80},
                              {450, 80},
                              {520, 80},
                              {590, 80},
                              {660, 80}},
            .pileRule = PileRule::OtherColour,
            .pileLook = PileLook::Fanned,
            .pileFanDy = 15,
            .wasteCapacity = 104,
            .defaultFilledIn = 1,
            .defaultRecycles = 1,
        },
        {
            .id = kSimplicityId,
            .optionsKey = "Simplicity",
            .pileTotal = 12,
            .foundationTotal = 4,
            .stockPos = {60, 80},
            .wastePos = {60, 190},
            .pilePos = {{260, 160},
                        {330, 160},
                        {400, 160},
                        {470, 160},
                        {540, 160},
                        {610, 160},
                        {260, 270},
                        {330, 270},
                        {400, 270},
                        {470, 270},
                        {540, 270},
                        {610, 270}},
            .foundationPos = {{180, 140}, {690, 140}, {175, 290}, {690, 290}},
            .pileRule = PileRule::OtherColour,
            .wasteCapacity = 48,
            .recycle = StockWaste::Recycle::BottomFirst,
            .nothingHeld = -1,
            .heldFromWaste = 12,
            .dealSound = "flip.wav",
            .stockClickSounds = false,
            .undoSounds = true,
            .depthMargin = {22, 11},
            .defaultRecycles = 2,
            .defaultStartCard = -1,
        },
    };
    return VariantRow(kVariants, id);
}

// Names the same four ids as the table in VariantFor; a new row there needs its id here too.
bool BusyAcesGame::ServesGame(int32_t id) {
    return id == kBusyAcesId || id == kFourSeasonsId || id == kRougeEtNoirId || id == kSimplicityId;
}

// The options and the waste are built from variant, so variant has to be declared before them in
// the class: members are initialised in the order of declaration.
BusyAcesGame::BusyAcesGame(GraphicsManager* graphicsManager, int32_t id)
    : GameBase(graphicsManager, id), variant(VariantFor(id)), options(variant.optionsKey, true),
      waste(variant.wasteCapacity) {
    // Undo plays its sound itself: only Simplicity has one, and it sounds also when nothing is
    // left to undo.
    undoEffect = nullptr;
}

// ---- Options -----------------------------------------------------------------------------------

int BusyAcesGame::GetCardsDealt() const {
    return options.Read("CardsDealt", 1, 1, 1, 3);
}
bool BusyAcesGame::GetFilledIn() const {
    const bool filledIn = variant.defaultFilledIn != 0;
    return options.ReadFlag("FilledIn", filledIn, filledIn);
}
int BusyAcesGame::GetRecycles() const {
    return options.Read("Recycles", variant.defaultRecycles, variant.defaultRecycles, 0,
                        kUnlimitedRecycles);
}
// 0 to 12 fix the start rank. With -1 the deal chooses it: NewGame peeks at the deck when the
// foundations are filled in, otherwise DealTableau turns up a card for it.
int BusyAcesGame::GetStartCard() const {
    return options.Read("StartCard", variant.defaultStartCard, variant.defaultStartCard, -1, 12);
}

// Filled-in foundations take a tenth off whatever factor the number of cards per turn gives.
double BusyAcesGame::DifficultyFactor() {
    const double factor = GetFilledIn() ? 0.9 : 1.0;
    return factor * StockWaste::TurnDifficulty(GetCardsDealt());
}

bool BusyAcesGame::RecycleLeft() const {
    return StockWaste::RecycleLeft(GetRecycles(), recyclesUsed);
}

// ---- Geometry ----------------------------------------------------------------------------------

Point BusyAcesGame::PileTopPlace(int pile) const {
    const Point p = variant.pilePos[pile];
    const int n = piles.tableauCount[pile];
    return {p.x, p.y + variant.pileFanDy * std::max(n - 1, 0)};
}

// Where the next card would land. In Rouge Et Noir, with a fan of 15, a pile of four at y 190 has
// its top card at 235 and its next place at 250.
Point BusyAcesGame::PileNextPlace(int pile) const {
    const Point p = variant.pilePos[pile];
    return {p.x, p.y + variant.pileFanDy * piles.tableauCount[pile]};
}

Point BusyAcesGame::StockTopPosition() const {
    return GraphicsManager::GetStockTopPosition(variant.stockPos.x, variant.stockPos.y,
                                                deck.Remaining());
}

// The waste is fanned only when two or more cards are turned at a time. RegisterDragSources and
// PickUp both ask here, so a change of the fan reaches both.
Point BusyAcesGame::WasteTopPosition() const {
    return waste.TopPosition(variant.wastePos, GetCardsDealt() >= 2, kWasteFanDx);
}

// A fanned pile takes a card at its next-card place, which is its place while it is squared.
int BusyAcesGame::PileIndexAt(const DropTarget& target) const {
    // These must be the places RegisterDropTargets registers, or a drop on a pile would not be
    // recognised.
    Point next[kMaxPiles];
    for (int i = 0; i < variant.pileTotal; ++i) {
        next[i] = PileNextPlace(i);
    }
    // The leading colons reach the free function, which this method's own name would otherwise
    // hide. Foundations are numbered after the piles: in Four Seasons, with five piles, 6 means
    // foundation 1.
    return ::PileIndexAt(
        std::span(next, static_cast<size_t>(variant.pileTotal)),
        std::span(variant.foundationPos, static_cast<size_t>(variant.foundationTotal)), target);
}

// ---- Card rules --------------------------------------------------------------------------------

bool BusyAcesGame::FitsOn(Card card, Card below, bool toFoundation) const {
    if (card == Card()) {
        return false;
    }
    if (toFoundation) {
        if (below == Card()) {
            return card.GetRank() == startRank;
        }
        // A foundation is complete at the rank below the start rank and takes no second round.
        return below.GetRank() != RankBelow(startRank) && card.GetSuit() == below.GetSuit() &&
               card.GetRank() == (below.GetRank() + 1) % 13;
    }
    // An empty pile is refused here; CanDrop lets a card onto one without asking this method.
    if (below == Card() || (card.GetRank() + 1) % 13 != below.GetRank()) {
        return false;
    }
    switch (variant.pileRule) {
    case PileRule::SameSuit:
        return card.GetSuit() == below.GetSuit();
    case PileRule::AnySuit:
        return true;
    case PileRule::OtherColour:
        return card.Colour() != below.Colour();
    }
    return false;
}

// Gives the empty card for an empty pile, so that callers can compare without looking at the
// count.
Card BusyAcesGame::PileTop(int pile) const {
    const int n = piles.tableauCount[pile];
    return n > 0 ? piles.tableau[pile][n - 1] : Card();
}

bool BusyAcesGame::IsWon() {
    for (int i = 0; i < variant.pileTotal; ++i) {
        if (piles.tableauCount[i] != 0) {
            return false;
        }
    }
    // The start rank is -1 until a deal has settled it, so its range is tested before RankBelow
    // uses it. Looking at the top cards is enough, because foundations grow one rank at a time:
    // with start rank 5, a top card of rank 4 means thirteen cards.
    return startRank >= 0 && startRank <= 12 &&
           AreAllFoundationsAt(
               std::span(piles.foundations, static_cast<size_t>(variant.foundationTotal)),
               RankBelow(startRank));
}

// ---- New deal ----------------------------------------------------------------------------------

void BusyAcesGame::NewGame(bool restart) {
    ResetDealState();
    if (!restart) {
        AddRuleMenuEntries();
    }
    if (graphics != nullptr) {
        graphics->LoadTheme(-1);
    }
    ClearHitLists();
    fanDx = 20;
    fanDy = 25;
    wasteFanDx = kWasteFanDx;
    wasteFanDy = 0;
    piles = Piles();
    waste.Clear();
    EmptyHand();
    recyclesUsed = 0;
    deck.ShuffleStandardPacks(variant.packs);
    if (graphics != nullptr) {
        graphics->DrawGameTitle(gameId);
    }
    startRank = GetStartCard();
    if (GetFilledIn()) {
        if (startRank == -1) {
            // The card is only looked at. It leaves the deck below with the others of its rank,
            // since its suit is among those filled in.
            startRank = deck.PeekCard(0).GetRank();
        }
        for (int j = 0; j < variant.foundationTotal; ++j) {
            // With eight foundations the suits come round twice: foundation 5 gets suit 1, as
            // foundation 1 does.
            piles.foundations[j] = Card(j % 4, startRank);
        }
        for (int j = 0; j < variant.foundationTotal; ++j) {
            deck.RemoveCard(piles.foundations[j]);
        }
    }
    // Shows the empty table, with any filled-in foundations, before the cards start to slide
    // across it.
    Redraw(true);
    PlayGameMusic();
    DealTableau();
    StartClock(0);
}

// Expects the card to have left the deck already, so that the redrawn stock is one card shorter
// while the card is on its way.
void BusyAcesGame::FlyFromStock(Point to, Card card) {
    DrawStock(true);
    PresentDirty();
    SlideCard(variant.stockPos.x, variant.stockPos.y, to.x, to.y, card, WorkingBuffer(), true, true,
              -1);
    PlayEffect(variant.dealSound);
}

void BusyAcesGame::DealTableau() {
    for (int i = 0; i < variant.pileTotal; ++i) {
        const Card card = deck.NextCard();
        // A deck that has run out leaves the pile empty, with its count still 0.
        if (card == Card()) {
            continue;
        }
        piles.tableau[i][0] = card;
        FlyFromStock(variant.pilePos[i], card);
        // Raised after the slide, so the pile counts as empty until its card has arrived.
        piles.tableauCount[i] = 1;
    }
    // Holds only when no start card was chosen and the foundations were not filled in. The card
    // comes after those for the piles: in Four Seasons it is the sixth of the deck.
    if (startRank == -1 && piles.foundations[0] == Card()) {
        const Card card = deck.NextCard();
        piles.foundations[0] = card;
        startRank = card.GetRank();
        FlyFromStock(variant.foundationPos[0], card);
    }
    DrawStock(true);
    DrawTableau(true, -1);
    DrawFoundations(true, -1);
    PresentDirty();
    CheckGameOver();
}

// ---- Stock presses -----------------------------------------------------------------------------

void BusyAcesGame::OnLButtonDown(int flags, int x, int y) {
    if (paused || over) {
        CheckGameOver();
        return;
    }
    // A press while a card is still held means its release never arrived.
    CancelDrag();
    if (!StockTopHolds(variant.stockPos, x, y)) {
        GameBase::OnLButtonDown(flags, x, y);
        CheckGameOver();
        return;
    }
    // PressStock gets three steps to choose from: turn cards, ask whether a recycle is left, and
    // recycle. The last one raises recyclesUsed, which the question reads on a later press.
    PressStock([this] { DealToWaste(); }, [this] { return RecycleLeft(); },
               [this] {
                   RecycleWaste();
                   ++recyclesUsed;
                   DrawWaste(true);
                   DrawStock(true);
                   PresentDirty();
               });
}

void BusyAcesGame::DealToWaste() {
    waste.Turn(deck, GetCardsDealt());
    DrawStock(true);
    DrawWaste(true);
    PresentDirty();
    if (variant.stockClickSounds) {
        PlayEffect("flip.wav");
    }
    CheckGameOver();
}

// Every recycle costs 5 points, whatever the variant. Counting it is left to the caller.
void BusyAcesGame::RecycleWaste() {
    points -= 5;
    waste.RecycleInto(deck, variant.recycle);
}

// ---- Hit lists ---------------------------------------------------------------------------------

void BusyAcesGame::RegisterDragSources() {
    ClearDragSources();
    if (paused || over) {
        return;
    }
    if (!waste.Empty()) {
        const Point top = WasteTopPosition();
        AddDragSource(top.x, top.y, &waste.Cards()[waste.Count() - 1], 1);
    }
    for (int i = 0; i < variant.pileTotal; ++i) {
        const int n = piles.tableauCount[i];
        if (n > 0) {
            const Point top = PileTopPlace(i);
            AddDragSource(top.x, top.y, &piles.tableau[i][n - 1], 1);
        }
    }
}

void BusyAcesGame::RegisterDropTargets() {
    ClearDropTargets();
    if (paused || over) {
        return;
    }
    AddPileTargets(
        *this, std::span(variant.foundationPos, static_cast<size_t>(variant.foundationTotal)), 1);
    // A pile's target lies at its next place, which in a fanned pile is one step below the top
    // card.
    for (int i = 0; i < variant.pileTotal; ++i) {
        AddCardTarget(*this, PileNextPlace(i), 2);
    }
}

// ---- Moves -------------------------------------------------------------------------------------

void BusyAcesGame::EmptyHand() {
    hand = Card();
    handSource = variant.nothingHeld;
}

// Finds the source by position and card, the waste first and then the piles. It refuses while a
// card is in hand, since a second one would overwrite it.
void BusyAcesGame::PickUp(DragSource* heldRun) {
    if (paused || over || heldRun == nullptr || hand != Card()) {
        return;
    }
    const Card first = heldRun->cards[0];
    const Point wasteTop = WasteTopPosition();
    if (!waste.Empty() && heldRun->x == wasteTop.x && heldRun->y == wasteTop.y &&
        waste.Top() == first) {
        // Taken while the card is still on the waste, so that an undo brings it back there.
        TakePickUpSnapshot();
        hand = waste.TakeTop();
        handSource = variant.heldFromWaste;
        heldRun->count = 1;
        DrawWaste(true);
        PresentDirty();
        CheckGameOver();
        return;
    }
    const int i = PileTopAt(
        *heldRun, variant.pileTotal, [this](int pile) { return PileTopPlace(pile); },
        [this](int pile) { return PileTop(pile); });
    if (i >= 0) {
        TakePickUpSnapshot();
        hand = first;
        handSource = i;
        // The count drops first and then indexes the slot being emptied: with four cards, slot 3
        // is cleared and 3 remain.
        piles.tableau[i][--piles.tableauCount[i]] = Card();
        heldRun->count = 1;
        DrawTableau(true, i);
        PresentDirty();
    }
    CheckGameOver();
}

// Only single cards move. An empty pile takes any card, a pile at capacity takes none, and the
// rest is up to FitsOn.
bool BusyAcesGame::CanDrop(DragSource* heldRun, DropTarget* target) {
    if (heldRun == nullptr || target == nullptr || heldRun->count != 1) {
        return false;
    }
    const Card card = heldRun->cards[0];
    const int k = PileIndexAt(*target);
    if (k < 0) {
        return false;
    }
    if (k < variant.pileTotal) {
        const int n = piles.tableauCount[k];
        if (n >= kPileCapacity) {
            return false;
        }
        return n == 0 || FitsOn(card, PileTop(k), false);
    }
    return FitsOn(card, piles.foundations[k - variant.pileTotal], true);
}

// Places the held card and scores it. Only the target and the room on a pile are tested here; the
// card rules are CanDrop's. A card from the waste earns 5 on a pile and 10 on a foundation, a card
// from a pile earns 5 on a foundation and nothing on another pile.
void BusyAcesGame::Drop(DragSource* heldRun, DropTarget* target) {
    if (heldRun != nullptr && target != nullptr && hand != Card() && heldRun->cards[0] == hand) {
        const int k = PileIndexAt(*target);
        // Read before EmptyHand, which resets the source.
        const bool fromWaste = handSource == variant.heldFromWaste;
        if (k >= 0 && k < variant.pileTotal && piles.tableauCount[k] < kPileCapacity) {
            if (fromWaste) {
                points += 5;
            }
            piles.tableau[k][piles.tableauCount[k]++] = hand;
            EmptyHand();
            KeepPickUpSnapshot();
            DrawTableau(true, k);
            PresentDirty();
        } else if (k >= variant.pileTotal) {
            points += fromWaste ? 10 : 5;
            piles.foundations[k - variant.pileTotal] = hand;
            EmptyHand();
            KeepPickUpSnapshot();
            DrawFoundations(true, k - variant.pileTotal);
            PresentDirty();
        }
    }
    // A card still in hand means that neither branch above has placed it.
    if (PutBackUnplacedHand(hand != Card())) {
        return;
    }
    CheckGameOver();
}

// Returns the card to where handSource says it came from, so the source must stay intact until
// EmptyHand runs at the end. With an empty hand nothing moves.
void BusyAcesGame::CancelMove() {
    DropPickUpSnapshot();
    if (hand != Card()) {
        if (handSource == variant.heldFromWaste && waste.Push(hand)) {
            DrawWaste(true);
        } else if (handSource >= 0 && handSource < variant.pileTotal &&
                   piles.tableauCount[handSource] < kPileCapacity) {
            piles.tableau[handSource][piles.tableauCount[handSource]++] = hand;
            DrawTableau(true, handSource);
        }
    }
    EmptyHand();
    PresentDirty();
    CheckGameOver();
}

// ---- Undo --------------------------------------------------------------------------------------

// The record keeps every slot of the fixed arrays, so its size depends only on the game.
void BusyAcesGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    TakeSnapshot([this](SnapshotWriter& out) { WriteFields(out); });
}

// The order of the writes is the record's format. Undo reads the fields in this sequence, so a
// change here needs the same change there.
void BusyAcesGame::WriteFields(SnapshotWriter& out) const {
    WriteColumns(out, piles.tableau, piles.tableauCount, static_cast<size_t>(variant.pileTotal));
    out.WriteCards(piles.foundations, variant.foundationTotal);
    out.WriteInt32(startRank);
    waste.Save(out);
    out.WriteInt32(handSource);
    out.WriteInt32(recyclesUsed);
}

// Counts index the fixed arrays and every card below a count is drawn and searched, so both are
// checked before anything of the record is used.
bool BusyAcesGame::ReadPiles(SnapshotReader& in, Piles& loaded) const {
    return ReadColumns(in, loaded.tableau, loaded.tableauCount,
                       static_cast<size_t>(variant.pileTotal)) &&
           in.ReadCardsOrEmpty(loaded.foundations, static_cast<size_t>(variant.foundationTotal));
}

// A record written before the recycles used were kept ends after the held card's source: it
// leaves the count as it stands.
bool BusyAcesGame::ReadRecyclesUsed(SnapshotReader& in, int32_t& used) const {
    constexpr size_t kFrameTail = 8; // the points and the seconds that follow the game's fields
    used = recyclesUsed;
    // At this point a record without the count has 8 bytes left and one with it has 12. Only the
    // longer one is read on, and a count out of range refuses the whole record.
    return in.Left() == kFrameTail || in.ReadInRange(used, 0, kUnlimitedRecycles);
}

// Everything is read into locals first, and the second step copies them over, so a record refused
// halfway changes nothing in the game.
void BusyAcesGame::Undo() {
    const bool asked = !paused && !over;
    Piles loaded;
    // Starts as a copy of the waste in play, so that Load works on a waste built with this
    // variant's capacity.
    StockWaste loadedWaste = waste;
    int32_t savedStartRank = 0;
    int32_t savedHandSource = 0;
    int32_t savedRecyclesUsed = 0;
    UndoSnapshot(
        [&](SnapshotReader& in) {
            return ReadPiles(in, loaded) && in.ReadInRange(savedStartRank, 0, 12) &&
                   loadedWaste.Load(in) && in.ReadInt32(savedHandSource) &&
                   ReadRecyclesUsed(in, savedRecyclesUsed);
        },
        [&] {
            piles = loaded;
            waste = loadedWaste;
            startRank = savedStartRank;
            recyclesUsed = savedRecyclesUsed;
            // The saved source is read just to get past it in the record. After an undo no card is
            // held.
            EmptyHand();
        });
    if (asked && variant.undoSounds) {
        PlayEffect("undo.wav");
    }
}

// ---- Commands ----------------------------------------------------------------------------------

bool BusyAcesGame::HandleInput() {
    return HandleInputWithRules([this] { RunSettingsDialog(); }, [this] { ShowRulesView(); });
}

// Static, so there is no variant to consult: the layout is looked up by the id of the game passed
// in.
bool BusyAcesGame::RunLaunchSettings(GameBase& game) {
    return RuleLayoutDialog::RunAtLaunch(SettingsLayout(game.GameId()));
}

void BusyAcesGame::RunSettingsDialog() {
    RunSettingsCommand([this] { return RuleLayoutDialog::RunFromMenu(SettingsLayout(gameId)); });
}

void BusyAcesGame::ShowRulesView() {
    // The view receives a pointer to this string's characters, so the string has to live until
    // RunModal returns.
    const std::string title = "View " + GetName() + " Rules";
    RunDialogCommand(
        [&] { RuleLinesView(title.c_str(), 205, 190, [this] { return RuleLines(); }).RunModal(); });
}

// Reads the options afresh at each call, so the lines show the settings as they stand then.
std::vector<std::string> BusyAcesGame::RuleLines() const {
    return {RuleLinesView::YesNoLine("Foundation already filled in", GetFilledIn()),
            RuleLinesView::CardsDealtLine(GetCardsDealt()),
            RuleLinesView::RecyclesLine(GetRecycles()),
            RuleLinesView::StartingCardLine(GetStartCard())};
}
