#include "games/stock/BusyAcesGame.h"

#include <algorithm>
#include <climits>

#include "audio/MusicEngine.h"
#include "games/stock/StockRulesView.h"
#include "settings/Preferences.h"
#include "settings/RegistryRoutines.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/InputSteps.h"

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
            .recycleKeepsOrder = true,
            .nothingHeld = -1,
            .heldFromWaste = 12,
            .dealSound = "flip.wav",
            .stockClickSounds = false,
            .depthMargin = {22, 11},
            .defaultRecycles = 2,
            .defaultStartCard = -1,
        },
    };
    for (const Variant& row : kVariants) {
        if (row.id == id) {
            return row;
        }
    }
    return kVariants[0];
}

bool BusyAcesGame::ServesGame(int32_t id) {
    return id == kBusyAcesId || id == kFourSeasonsId || id == kRougeEtNoirId || id == kSimplicityId;
}

BusyAcesGame::BusyAcesGame(GraphicsManager* graphicsManager, int32_t id)
    : GameBase(graphicsManager, id), variant(VariantFor(id)) {}

std::string BusyAcesGame::GetName() const {
    return variant.optionsKey;
}

// ---- Options -----------------------------------------------------------------------------------

namespace {

int ReadOption(const char* key, const char* name, int defaultValue, int low, int high) {
    const RegistryKey store = RegistryKey::Create(SettingsPath(key));
    return RegGetOption(store, name, defaultValue, low, high);
}

} // namespace

int BusyAcesGame::GetCardsDealt() const {
    return ReadOption(variant.optionsKey, "CardsDealt", 1, 1, 3);
}
bool BusyAcesGame::GetFilledIn() const {
    return ReadOption(variant.optionsKey, "FilledIn", variant.defaultFilledIn, INT_MIN, INT_MAX) !=
           0;
}
int BusyAcesGame::GetRecycles() const {
    return ReadOption(variant.optionsKey, "Recycles", variant.defaultRecycles, 0,
                      kUnlimitedRecycles);
}
int BusyAcesGame::GetStartCard() const {
    return ReadOption(variant.optionsKey, "StartCard", variant.defaultStartCard, -1, 12);
}

double BusyAcesGame::DifficultyFactor() {
    double factor = GetFilledIn() ? 0.9 : 1.0;
    const int dealt = GetCardsDealt();
    if (dealt == 2) {
        factor *= 1.1;
    } else if (dealt == 3) {
        factor *= 1.2;
    }
    return factor;
}

bool BusyAcesGame::RecycleLeft() const {
    const int recycles = GetRecycles();
    return recycles == kUnlimitedRecycles || recyclesUsed < recycles;
}

// ---- Geometry ----------------------------------------------------------------------------------

BusyAcesGame::Point BusyAcesGame::PileTopPlace(int pile) const {
    const Point p = variant.pilePos[pile];
    const int n = piles.tableauCount[pile];
    return {p.x, p.y + variant.pileFanDy * std::max(n - 1, 0)};
}

BusyAcesGame::Point BusyAcesGame::PileNextPlace(int pile) const {
    const Point p = variant.pilePos[pile];
    return {p.x, p.y + variant.pileFanDy * piles.tableauCount[pile]};
}

BusyAcesGame::Point BusyAcesGame::StockTopPosition() const {
    const int layers = deck.Remaining() > 0 ? deck.Remaining() / 5 : 0;
    return {variant.stockPos.x - 2 * layers, variant.stockPos.y - layers};
}

BusyAcesGame::Point BusyAcesGame::WasteTopPosition() const {
    const Point p = variant.wastePos;
    if (GetCardsDealt() >= 2) {
        return {p.x + std::max(fannedCount - 1, 0) * kWasteFanDx, p.y};
    }
    const int layers = piles.wasteCount / 5;
    return {p.x - 2 * layers, p.y - layers};
}

int BusyAcesGame::PileIndexAt(const DropTarget& target) const {
    for (int i = 0; i < variant.pileTotal; ++i) {
        const Point at = PileNextPlace(i);
        if (at.x == target.x && at.y == target.y) {
            return i;
        }
    }
    for (int j = 0; j < variant.foundationTotal; ++j) {
        const Point at = variant.foundationPos[j];
        if (at.x == target.x && at.y == target.y) {
            return variant.pileTotal + j;
        }
    }
    return -1;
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
        return card.GetSuit() == below.GetSuit() && card.GetRank() == (below.GetRank() + 1) % 13;
    }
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
    if (startRank < 0 || startRank > 12) {
        return false;
    }
    for (int j = 0; j < variant.foundationTotal; ++j) {
        if (piles.foundations[j].GetRank() != RankBelow(startRank)) {
            return false;
        }
    }
    return true;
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
    EmptyHand();
    recyclesUsed = 0;
    fannedCount = 0;
    deck.Reset(variant.packs);
    deck.AddStandardCards();
    deck.Shuffle();
    if (graphics != nullptr) {
        graphics->DrawGameTitle(gameId);
    }
    startRank = GetStartCard();
    if (GetFilledIn()) {
        if (startRank == -1) {
            startRank = deck.PeekCard(0).GetRank();
        }
        for (int j = 0; j < variant.foundationTotal; ++j) {
            piles.foundations[j] = Card(j % 4, startRank);
        }
        for (int j = 0; j < variant.foundationTotal; ++j) {
            deck.RemoveCard(piles.foundations[j]);
        }
    }
    Redraw(true);
    PlayGameMusic();
    DealTableau();
    StartClock(0);
}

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
        if (card == Card()) {
            continue;
        }
        piles.tableau[i][0] = card;
        FlyFromStock(variant.pilePos[i], card);
        piles.tableauCount[i] = 1;
    }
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

bool BusyAcesGame::StockHit(int x, int y) const {
    const Point top = StockTopPosition();
    return x >= top.x && x < top.x + kCardWidth && y >= top.y && y < top.y + kCardHeight;
}

void BusyAcesGame::OnLButtonDown(int flags, int x, int y) {
    if (paused || over) {
        CheckGameOver();
        return;
    }
    // A press while a card is still held means its release never arrived.
    CancelDrag();
    if (!StockHit(x, y)) {
        GameBase::OnLButtonDown(flags, x, y);
        CheckGameOver();
        return;
    }
    if (deck.Remaining() > 0) {
        SaveUndo();
        DealToWaste();
    } else if (RecycleLeft()) {
        SaveUndo();
        RecycleWaste();
        ++recyclesUsed;
        DrawWaste(true);
        DrawStock(true);
        PresentDirty();
        fannedCount = 0;
    }
    CheckGameOver();
}

void BusyAcesGame::DealToWaste() {
    fannedCount = 0;
    const int dealt = GetCardsDealt();
    for (int i = 0; i < dealt && piles.wasteCount < variant.wasteCapacity; ++i) {
        const Card card = deck.NextCard();
        if (card == Card()) {
            break;
        }
        piles.waste[piles.wasteCount++] = card;
        ++fannedCount;
    }
    DrawStock(true);
    DrawWaste(true);
    PresentDirty();
    if (variant.stockClickSounds) {
        PlayEffect("flip.wav");
    }
    CheckGameOver();
}

// The pack is empty when the waste goes back, so the order of the calls alone decides which card
// comes first in the next pass.
void BusyAcesGame::RecycleWaste() {
    points -= 5;
    const int n = piles.wasteCount;
    for (int k = 0; k < n; ++k) {
        const int i = variant.recycleKeepsOrder ? k : n - 1 - k;
        deck.PutBack(piles.waste[i]);
        piles.waste[i] = Card();
    }
    piles.wasteCount = 0;
}

// ---- Hit lists ---------------------------------------------------------------------------------

void BusyAcesGame::RegisterDragSources() {
    ClearDragSources();
    if (paused || over) {
        return;
    }
    if (piles.wasteCount > 0) {
        const Point top = WasteTopPosition();
        AddDragSource(top.x, top.y, &piles.waste[piles.wasteCount - 1], 1);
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
    for (int j = 0; j < variant.foundationTotal; ++j) {
        const Point f = variant.foundationPos[j];
        AddDropTarget(f.x, f.y, f.x, f.y, f.x + kCardWidth, f.y + kCardHeight, 1);
    }
    for (int i = 0; i < variant.pileTotal; ++i) {
        const Point p = PileNextPlace(i);
        AddDropTarget(p.x, p.y, p.x, p.y, p.x + kCardWidth, p.y + kCardHeight, 2);
    }
}

// ---- Moves -------------------------------------------------------------------------------------

void BusyAcesGame::EmptyHand() {
    hand = Card();
    handSource = variant.nothingHeld;
    handSnapshotTaken = false;
}

void BusyAcesGame::PickUp(DragSource* heldRun) {
    if (paused || over || heldRun == nullptr || hand != Card()) {
        return;
    }
    const Card first = heldRun->cards[0];
    const Point wasteTop = WasteTopPosition();
    if (piles.wasteCount > 0 && heldRun->x == wasteTop.x && heldRun->y == wasteTop.y &&
        piles.waste[piles.wasteCount - 1] == first) {
        const int before = UndoCount();
        SaveUndo();
        handSnapshotTaken = UndoCount() > before;
        hand = first;
        handSource = variant.heldFromWaste;
        piles.waste[--piles.wasteCount] = Card();
        --fannedCount;
        heldRun->count = 1;
        DrawWaste(true);
        PresentDirty();
        CheckGameOver();
        return;
    }
    for (int i = 0; i < variant.pileTotal; ++i) {
        const Point top = PileTopPlace(i);
        if (piles.tableauCount[i] == 0 || top.x != heldRun->x || top.y != heldRun->y ||
            PileTop(i) != first) {
            continue;
        }
        const int before = UndoCount();
        SaveUndo();
        handSnapshotTaken = UndoCount() > before;
        hand = first;
        handSource = i;
        piles.tableau[i][--piles.tableauCount[i]] = Card();
        heldRun->count = 1;
        DrawTableau(true, i);
        PresentDirty();
        break;
    }
    CheckGameOver();
}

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

void BusyAcesGame::Drop(DragSource* heldRun, DropTarget* target) {
    if (heldRun != nullptr && target != nullptr && hand != Card() && heldRun->cards[0] == hand) {
        const int k = PileIndexAt(*target);
        const bool fromWaste = handSource == variant.heldFromWaste;
        if (k >= 0 && k < variant.pileTotal && piles.tableauCount[k] < kPileCapacity) {
            if (fromWaste) {
                points += 5;
            }
            piles.tableau[k][piles.tableauCount[k]++] = hand;
            EmptyHand();
            DrawTableau(true, k);
            PresentDirty();
        } else if (k >= variant.pileTotal) {
            points += fromWaste ? 10 : 5;
            piles.foundations[k - variant.pileTotal] = hand;
            EmptyHand();
            DrawFoundations(true, k - variant.pileTotal);
            PresentDirty();
        }
    }
    // A card that found no place goes back where it came from rather than vanishing.
    if (hand != Card()) {
        CancelMove();
        Redraw(true);
        return;
    }
    CheckGameOver();
}

void BusyAcesGame::CancelMove() {
    if (handSnapshotTaken) {
        DiscardUndo();
    }
    if (hand != Card()) {
        if (handSource == variant.heldFromWaste && piles.wasteCount < variant.wasteCapacity) {
            piles.waste[piles.wasteCount++] = hand;
            ++fannedCount;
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
    SnapshotWriter out = OpenUndoWrite();
    SaveState(out);
    for (int i = 0; i < variant.pileTotal; ++i) {
        out.WriteCards(piles.tableau[i], kPileCapacity);
    }
    out.WriteInt32s(piles.tableauCount, variant.pileTotal);
    out.WriteCards(piles.foundations, variant.foundationTotal);
    out.WriteInt32(startRank);
    out.WriteCards(piles.waste, variant.wasteCapacity);
    out.WriteInt32(piles.wasteCount);
    out.WriteInt32(handSource);
    out.WriteInt32(points);
    out.WriteInt32(ElapsedSeconds());
    CloseUndoWrite(out);
}

bool BusyAcesGame::ReadPiles(SnapshotReader& in, Piles& loaded) const {
    for (int i = 0; i < variant.pileTotal; ++i) {
        if (!in.ReadCards(loaded.tableau[i], kPileCapacity)) {
            return false;
        }
    }
    return in.ReadInt32s(loaded.tableauCount, variant.pileTotal) &&
           in.ReadCards(loaded.foundations, variant.foundationTotal);
}

// Counts index the fixed arrays and every card below a count is drawn and searched, so both are
// checked before anything of the record is used.
bool BusyAcesGame::PilesAreSound(const Piles& loaded) const {
    auto isCard = [](Card c) {
        return c.GetSuit() >= 0 && c.GetSuit() <= 3 && c.GetRank() >= 0 && c.GetRank() <= 12;
    };
    for (int j = 0; j < variant.foundationTotal; ++j) {
        if (loaded.foundations[j] != Card() && !isCard(loaded.foundations[j])) {
            return false;
        }
    }
    if (loaded.wasteCount < 0 || loaded.wasteCount > variant.wasteCapacity ||
        !std::all_of(loaded.waste, loaded.waste + loaded.wasteCount, isCard)) {
        return false;
    }
    for (int i = 0; i < variant.pileTotal; ++i) {
        const int n = loaded.tableauCount[i];
        if (n < 0 || n > kPileCapacity ||
            !std::all_of(loaded.tableau[i], loaded.tableau[i] + n, isCard)) {
            return false;
        }
    }
    return true;
}

void BusyAcesGame::Undo() {
    if (paused || over) {
        return;
    }
    Piles loaded;
    int32_t savedStartRank = 0;
    int32_t savedHandSource = 0;
    int32_t savedPoints = 0;
    int32_t savedSeconds = 0;
    const bool restored = RestoreSnapshot([&](SnapshotReader& in) {
        return ReadPiles(in, loaded) && in.ReadInt32(savedStartRank) &&
               in.ReadCards(loaded.waste, variant.wasteCapacity) &&
               in.ReadInt32(loaded.wasteCount) && in.ReadInt32(savedHandSource) &&
               in.ReadInt32(savedPoints) && in.ReadInt32(savedSeconds) && savedSeconds >= 0 &&
               savedStartRank >= 0 && savedStartRank <= 12 && PilesAreSound(loaded);
    });
    if (!restored) {
        return;
    }
    piles = loaded;
    startRank = savedStartRank;
    EmptyHand();
    // The fan count is not part of the record; it never shows more cards than the waste holds.
    fannedCount = std::min(fannedCount, piles.wasteCount);
    points = savedPoints - 5;
    StartClock(savedSeconds);
    CheckGameOver();
    Redraw(true);
    PlayEffect("undo.wav");
}

// ---- Commands ----------------------------------------------------------------------------------

bool BusyAcesGame::HandleInput() {
    if (!RunInputSteps()) {
        return false;
    }
    if (HandleCommand()) {
        return true;
    }
    switch (CommandId) {
    case kCommandGameSettings:
        RunSettingsDialog();
        return true;
    case kCommandRulesView:
        ShowRulesView();
        return true;
    case kCommandHighScores:
        ShowHighScores(GetName(), 0);
        return true;
    default:
        return false;
    }
}

StockSettingsDialog::Defaults BusyAcesGame::SettingsDefaults() const {
    return {.filledIn = variant.defaultFilledIn,
            .recycles = variant.defaultRecycles,
            .startCard = variant.defaultStartCard};
}

bool BusyAcesGame::RunLaunchSettings(GameBase& game) {
    const auto& self = static_cast<const BusyAcesGame&>(game);
    if (!RuleSettingsDialog::ShowsAtLaunch(self.GetName())) {
        return true;
    }
    StockSettingsDialog dialog(self.GetName(), self.SettingsDefaults(), false);
    return dialog.RunModal() == RuleSettingsDialog::kStarted;
}

void BusyAcesGame::RunSettingsDialog() {
    RunSettingsCommand(
        [this] { return StockSettingsDialog(GetName(), SettingsDefaults(), true).RunModal(); });
}

void BusyAcesGame::ShowRulesView() {
    RunDialogCommand([this] { StockRulesView(*this).RunModal(); });
}
