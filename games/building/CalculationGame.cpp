/*
 * Plays two one-pack games in which four foundations climb by steps of one, two, three and four
 * ranks. Calculation turns a stock card into a current card that goes to a foundation or onto a
 * waste pile; Four Kings turns it onto a single waste pile and allows redeals. Cards, counts and
 * redeals live in piles, which undo saves and restores as a whole, while hand and handSource track
 * a card between PickUp and Drop or CancelMove. CheckGameOver follows the moves to settle the end
 * of the game and rebuild the hit lists.
 */
#include "games/building/CalculationGame.h"

#include <algorithm>

#include "framework/FannedColumns.h"
#include "framework/HeldRunLift.h"
#include "framework/PileLookup.h"
#include "games/building/CalculationRulesView.h"
#include "games/building/CalculationSettingsDialog.h"
#include "platform/runtime/Runtime.h"
#include "settings/Preferences.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/InputSteps.h"

namespace {

constexpr int kAceRank = 12;

// Ace-low value 1..13 (0 counts as the King) to the rank code (Two 0 .. King 11, Ace 12).
constexpr int RankOfValue(int value) {
    // A Two has value 2 and code 0, so the code is the value minus 2, modulo 13; adding 24 comes
    // to the same and avoids a negative remainder. Value 1 gives 25 % 13 = 12, the Ace; 0 and 13
    // both give 11, the King.
    return (value + 12 + 12) % 13;
}

} // namespace

bool CalculationGame::ServesGame(int32_t id) {
    return id == kCalculationId || id == kFourKingsId;
}

CalculationGame::CalculationGame(GraphicsManager* graphicsManager, int32_t id)
    : GameBase(graphicsManager, id),
      options(CalculationSettingsDialog::kOptionsKey, id == kCalculationId) {
    LayOut();
}

// Foundation f starts at f + 1 times the value pattern + 2. Pattern 0 gives 2, 4, 6, 8; pattern 12
// gives 14, 28, 42, 56, which are 1, 2, 3, 4 modulo 13, or Ace to Four; pattern 11 gives 0 each
// time, so four Kings.
int CalculationGame::PatternRank(int pattern, int foundation) {
    return RankOfValue((foundation + 1) * (pattern + 2) % 13);
}

std::string CalculationGame::PatternLabel(int pattern) {
    static constexpr const char* kSymbols[] = {"2", "3",  "4", "5", "6", "7", "8",
                                               "9", "10", "J", "Q", "K", "A"};
    std::string label;
    for (int j = 0; j < kFoundations; ++j) {
        label += (j > 0 ? ", " : "") + std::string(kSymbols[PatternRank(pattern, j)]);
    }
    return label;
}

int CalculationGame::GetStartingCard() const {
    return options.Read("StartingCard", 12, 12, 0, kPatterns - 1);
}

// ---- Commands ----------------------------------------------------------------------------------

// Four Kings has no settings: its menus offer neither command.
bool CalculationGame::HandleInput() {
    if (IsFourKings()) {
        return HandleInputNoRules();
    }
    return HandleInputWithRules([this] { RunSettingsDialog(); }, [this] { ShowRulesView(); });
}

bool CalculationGame::RunLaunchSettings(GameBase& /*game*/) {
    if (!RuleSettingsDialog::ShowsAtLaunch(CalculationSettingsDialog::kOptionsKey)) {
        return true;
    }
    return CalculationSettingsDialog(false).RunModal() == RuleSettingsDialog::kStarted;
}

void CalculationGame::RunSettingsDialog() {
    RunSettingsCommand([] { return CalculationSettingsDialog(true).RunModal(); });
}

void CalculationGame::ShowRulesView() {
    RunDialogCommand([this] { CalculationRulesView(*this).RunModal(); });
}

// ---- Geometry ----------------------------------------------------------------------------------

void CalculationGame::LayOut() {
    const bool fourKings = IsFourKings();
    for (int i = 0; i < kFoundations; ++i) {
        wastePos[i] = fourKings ? Point{180, 80} : Point{270 + 70 * i, 170};
        foundationPos[i] = {270 + 70 * i, fourKings ? 230 : 80};
        basePos[i] = {270 + 70 * i, 80};
    }
    wasteStep = fourKings ? 9 : 15;
}

Point CalculationGame::StockTopPosition() const {
    const int layers = deck.Remaining() > 0 ? deck.Remaining() / 5 : 0;
    return {stockPos.x - 2 * layers, stockPos.y - layers};
}

// The step depends on how many cards the pile holds now, so a card's place can shift when the pile
// grows or shrinks, and the hit lists need rebuilding after such a change.
Point CalculationGame::WastePlace(int pile, int index) const {
    const Point first = wastePos[pile];
    const int step = FittedFanStep(first.y, piles.wasteCount[pile], wasteStep);
    return {first.x, first.y + step * index};
}

int CalculationGame::WasteIndexAt(const DropTarget& target) const {
    return NextCardColumnAt(target, WastePilesInUse(), piles.wasteCount,
                            [this](int pile, int i) { return WastePlace(pile, i); });
}

Card CalculationGame::WasteTop(int pile) const {
    const int n = piles.wasteCount[pile];
    return n > 0 ? piles.waste[pile][n - 1] : Card();
}

// ---- Card rules --------------------------------------------------------------------------------

bool CalculationGame::FitsFoundation(Card card, int foundation) const {
    // Foundation f climbs by f + 1 ranks, wrapping at 13. As 13 is prime, each step size visits
    // every rank once before coming back, and the base rank ends the climb. Foundation 2 starting
    // from a Three (1) takes 4, 7, 10, then 13 % 13 = 0, a Two.
    const Card top = piles.foundations[foundation];
    if (card == Card() || top == Card()) {
        return false;
    }
    return card.GetRank() == (top.GetRank() + foundation + 1) % 13 &&
           card.GetRank() != piles.baseRanks[foundation];
}

// ---- New deal ----------------------------------------------------------------------------------

void CalculationGame::NewGame(bool restart) {
    ResetDealState();
    if (!restart && !IsFourKings()) {
        AddRuleMenuEntries();
    }
    if (graphics != nullptr) {
        graphics->LoadTheme(-1);
    }
    ClearHitLists();
    fanDx = 0;
    fanDy = 15;
    wasteFanDx = 10;
    wasteFanDy = 0;
    piles = Piles();
    EmptyHand();
    LayOut();
    RestoreArea(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    deck.ShuffleStandardPacks(1);
    std::fill(std::begin(piles.foundationCount), std::end(piles.foundationCount), 1);
    if (IsFourKings()) {
        // The base row shows the ranks the foundations never take again. The base cards leave
        // the pack like the foundation cards, each of another suit than the foundation card of
        // its rank, so that every card of the pack can reach a foundation and the deal can be
        // won.
        piles.redeals = 2;
        static constexpr int kStartRanks[kFoundations] = {0, 2, 4, 6}; // Two, Four, Six, Eight
        // Each foundation stops one step short of its base rank: 12 - 1, 0 - 2, 1 - 3 and 2 - 4
        // are all 11 modulo 13, so all four end on a King after twelve cards. With the four base
        // cards that accounts for the 52.
        static constexpr int kBaseRanks[kFoundations] = {kAceRank, 0, 1, 2};
        for (int j = 0; j < kFoundations; ++j) {
            piles.foundations[j] = Card(Random() % 4, kStartRanks[j]);
        }
        for (int i = 0; i < kFoundations; ++i) {
            int suit = Random() % 4;
            for (int j = 0; j < kFoundations; ++j) {
                if (piles.foundations[j] == Card(suit, kBaseRanks[i])) {
                    // A clash moves the suit on by 1 to 3, so it cannot land on the same one: suit
                    // 3 with a draw of 2 becomes 6 % 4 = 2. The four start ranks differ, so at
                    // most one foundation can clash with a base card and one pass is enough.
                    suit = (suit + 1 + Random() % 3) % 4;
                }
            }
            piles.baseCards[i] = Card(suit, kBaseRanks[i]);
            piles.baseRanks[i] = kBaseRanks[i];
        }
        for (const Card& card : piles.baseCards) {
            deck.RemoveCard(card);
        }
    } else {
        const int pattern = GetStartingCard();
        for (int j = 0; j < kFoundations; ++j) {
            piles.baseRanks[j] = PatternRank(pattern, j);
            // Four Kings of one pattern need four suits.
            static constexpr int kKingSuits[kFoundations] = {2, 3, 0, 1};
            // Outside pattern 11 the four ranks all differ, so random suits cannot pick the same
            // card twice.
            const int suit = pattern == 11 ? kKingSuits[j] : Random() % 4;
            piles.foundations[j] = Card(suit, piles.baseRanks[j]);
        }
    }
    for (const Card& card : piles.foundations) {
        deck.RemoveCard(card);
    }
    ShowNewTable();
    StartClock(0);
}

// ---- Presses -----------------------------------------------------------------------------------

bool CalculationGame::StockHit(int x, int y) const {
    const Point top = StockTopPosition();
    return CardHolds(top, x, y);
}

void CalculationGame::OnLButtonDown(int flags, int x, int y) {
    if (paused || over) {
        return;
    }
    CancelDrag();
    if (!StockHit(x, y)) {
        GameBase::OnLButtonDown(flags, x, y);
        CheckGameOver();
        return;
    }
    if (IsFourKings() && deck.Remaining() == 0) {
        if (piles.redealsUsed < piles.redeals) {
            PlayEffect("shuffle.wav");
            // Two redeals give three passes through the pack. The count goes up before Redeal
            // because the CheckGameOver at its end reads it through FindsMove.
            ++piles.redealsUsed;
            Redeal();
        }
        return;
    }
    // A press while a current card waits, or on an empty stock, changes nothing and so leaves
    // no undo step.
    if (piles.current == Card() && deck.Remaining() > 0) {
        TurnStockCard();
    }
}

// OnLButtonDown makes sure that the stock has a card and that no current card waits, as
// Calculation would overwrite it here. The snapshot comes first so that it records the card as
// still in the stock.
void CalculationGame::TurnStockCard() {
    SaveUndo();
    const Card card = deck.NextCard();
    if (IsFourKings()) {
        if (piles.wasteCount[0] < kWasteCapacity) {
            piles.waste[0][piles.wasteCount[0]++] = card;
        }
    } else {
        piles.current = card;
    }
    CheckGameOver();
    DrawStock(true);
    DrawCurrent(true);
    if (IsFourKings()) {
        DrawWaste(true, 0);
    }
    PresentDirty();
    PlayEffect("flip.wav");
}

// The waste goes back under the pack from its bottom card up, so the next pass turns the cards in
// the same order.
void CalculationGame::Redeal() {
    for (int k = 0; k < piles.wasteCount[0]; ++k) {
        deck.PutBack(piles.waste[0][k]);
        piles.waste[0][k] = Card();
    }
    piles.wasteCount[0] = 0;
    DrawStock(true);
    DrawWaste(true, -1);
    PresentDirty();
    CheckGameOver();
}

// ---- Hit lists ---------------------------------------------------------------------------------

void CalculationGame::RegisterDragSources() {
    ClearDragSources();
    if (paused || over) {
        return;
    }
    if (piles.current != Card()) {
        AddDragSource(currentPos.x, currentPos.y, &piles.current, 1);
    }
    AddPileTopSources(*this, piles.waste, piles.wasteCount, WastePilesInUse(),
                      [this](int pile, int i) { return WastePlace(pile, i); });
}

// Only Calculation's current card ever goes onto a waste pile, so Four Kings offers none.
void CalculationGame::RegisterDropTargets() {
    ClearDropTargets();
    if (paused || over) {
        return;
    }
    AddPileTargets(*this, foundationPos, 1);
    if (IsFourKings()) {
        return;
    }
    for (int i = 0; i < kWastePiles; ++i) {
        AddCardTarget(*this, WastePlace(i, piles.wasteCount[i]), 2);
    }
}

// ---- Moves -------------------------------------------------------------------------------------

void CalculationGame::EmptyHand() {
    hand = Card();
    handSource = kNothingHeld;
}

// The current card is tried before the waste tops; one pack has no equal cards, so comparing cards
// is enough to find the source. The snapshot is taken before the card leaves its place, and a card
// found in neither place leaves the hand empty.
void CalculationGame::PickUp(DragSource* heldRun) {
    if (paused || over || heldRun == nullptr || hand != Card()) {
        return;
    }
    const Card card = heldRun->cards[0];
    heldRun->count = 1;
    if (piles.current != Card() && card == piles.current) {
        TakePickUpSnapshot();
        hand = card;
        handSource = kFromCurrent;
        piles.current = Card();
        DrawCurrent(true);
    } else {
        for (int i = 0; i < WastePilesInUse(); ++i) {
            if (piles.wasteCount[i] > 0 && WasteTop(i) == card) {
                TakePickUpSnapshot();
                hand = card;
                handSource = i;
                piles.waste[i][--piles.wasteCount[i]] = Card();
                DrawWaste(true, i);
                break;
            }
        }
    }
    CheckGameOver();
}

bool CalculationGame::CanDrop(DragSource* heldRun, DropTarget* target) {
    if (heldRun == nullptr || target == nullptr || heldRun->count != 1) {
        return false;
    }
    const Card card = heldRun->cards[0];
    const int f = ::FoundationIndexAt(foundationPos, *target);
    if (f >= 0) {
        return FitsFoundation(card, f) && piles.foundationCount[f] < 13;
    }
    // Only the current card may go onto waste, whether it is already in hand or still lies on the
    // table while a move is tried out. The hand has to be checked as well because PickUp clears
    // piles.current.
    const bool isCurrent = (handSource == kFromCurrent && hand == card) ||
                           (hand == Card() && piles.current != Card() && card == piles.current);
    const int pile = WasteIndexAt(*target);
    return isCurrent && pile >= 0 && piles.wasteCount[pile] < kWasteCapacity;
}

void CalculationGame::Drop(DragSource* heldRun, DropTarget* target) {
    if (heldRun != nullptr && target != nullptr && hand != Card() && heldRun->cards[0] == hand) {
        const int f = ::FoundationIndexAt(foundationPos, *target);
        const int pile = WasteIndexAt(*target);
        if (f >= 0 && FitsFoundation(hand, f)) {
            piles.foundations[f] = hand;
            ++piles.foundationCount[f];
            EmptyHand();
            DrawFoundations(true, f);
            PresentDirty();
            PlayEffect("foundation.wav");
            points += 5;
        } else if (pile >= 0 && handSource == kFromCurrent &&
                   piles.wasteCount[pile] < kWasteCapacity) {
            piles.waste[pile][piles.wasteCount[pile]++] = hand;
            EmptyHand();
            DrawWaste(true, pile);
            PresentDirty();
            PlayEffect("tableau.wav");
        }
    }
    // Both successful moves empty the hand, so a card still held here means that no rule accepted
    // the drop.
    if (PutBackUnplacedHand(hand != Card())) {
        return;
    }
    CheckGameOver();
}

void CalculationGame::CancelMove() {
    DropPickUpSnapshot();
    if (hand != Card()) {
        if (handSource == kFromCurrent) {
            piles.current = hand;
        } else if (handSource >= 0 && handSource < kWastePiles &&
                   piles.wasteCount[handSource] < kWasteCapacity) {
            piles.waste[handSource][piles.wasteCount[handSource]++] = hand;
        }
    }
    EmptyHand();
    CheckGameOver();
}

// ---- End of the game ---------------------------------------------------------------------------

bool CalculationGame::FindsMove() const {
    // Stock cards or an unused redeal can still bring up new cards, so the game goes on. After
    // that only foundation moves count: laying the current card on waste covers a pile and frees
    // nothing, so it cannot open a further move.
    if (deck.Remaining() > 0 || (IsFourKings() && piles.redealsUsed < piles.redeals)) {
        return true;
    }
    for (int f = 0; f < kFoundations; ++f) {
        if (FitsFoundation(piles.current, f)) {
            return true;
        }
        for (int i = 0; i < WastePilesInUse(); ++i) {
            if (FitsFoundation(WasteTop(i), f)) {
                return true;
            }
        }
    }
    return false;
}

bool CalculationGame::CheckGameOver() {
    // The end is settled before the lists are rebuilt, because both registrations read over and
    // offer nothing once it is set. A drag in progress holds the end back.
    SettleOver(!dragging && !FindsMove(), TableCleared());
    RegisterDragSources();
    RegisterDropTargets();
    return over;
}

// The held card and the current card count as left, so the table is not clear while the last card
// is between places; foundation and base cards do not count.
bool CalculationGame::TableCleared() const {
    int left = deck.Remaining() + (piles.current != Card() ? 1 : 0) + (hand != Card() ? 1 : 0);
    for (int i = 0; i < kWastePiles; ++i) {
        left += piles.wasteCount[i];
    }
    return left == 0;
}

bool CalculationGame::IsWon() {
    return over && TableCleared();
}

// ---- Undo --------------------------------------------------------------------------------------

void CalculationGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    TakeSnapshot([this](SnapshotWriter& out) { WritePiles(out); });
}

// ReadPiles takes the fields in this same order, so a change here needs one there. redeals goes
// ahead of redealsUsed because it is the upper limit when the latter is read.
void CalculationGame::WritePiles(SnapshotWriter& out) const {
    out.WriteCards(piles.foundations, kFoundations);
    out.WriteCards(piles.baseCards, kFoundations);
    WriteColumns(out, piles.waste, piles.wasteCount);
    out.WriteCard(piles.current);
    out.WriteInt32s(piles.foundationCount, kFoundations);
    out.WriteInt32(piles.redeals);
    out.WriteInt32(piles.redealsUsed);
    out.WriteInt32s(piles.baseRanks, kFoundations);
}

bool CalculationGame::ReadPiles(SnapshotReader& in, Piles& loaded) const {
    return in.ReadCardsOrEmpty(loaded.foundations, kFoundations) &&
           in.ReadCardsOrEmpty(loaded.baseCards, kFoundations) &&
           in.ReadCardsOrEmpty(&loaded.waste[0][0], kWastePiles * kWasteCapacity) &&
           in.ReadInt32s(loaded.wasteCount, kWastePiles) &&
           in.ReadCardsOrEmpty(&loaded.current, 1) &&
           in.ReadInt32s(loaded.foundationCount, kFoundations) &&
           in.ReadInRange(loaded.redeals, 0, 2) &&
           in.ReadInRange(loaded.redealsUsed, 0, loaded.redeals) &&
           in.ReadInt32s(loaded.baseRanks, kFoundations) && (PilesAreSound(loaded) || in.Refuse());
}

// Each count is tested before AreCards looks at that many slots, so a bad count cannot lead
// outside the array. Base cards are not tested; a Calculation deal has none.
bool CalculationGame::PilesAreSound(const Piles& loaded) {
    for (int i = 0; i < kWastePiles; ++i) {
        const int n = loaded.wasteCount[i];
        if (n < 0 || n > kWasteCapacity || !AreCards(loaded.waste[i], n)) {
            return false;
        }
    }
    for (int f = 0; f < kFoundations; ++f) {
        if (loaded.foundationCount[f] < 1 || loaded.foundationCount[f] > 13 ||
            loaded.baseRanks[f] < 0 || loaded.baseRanks[f] > 12 ||
            !AreCards(&loaded.foundations[f], 1)) {
            return false;
        }
    }
    return true;
}

void CalculationGame::Undo() {
    // Reading fills only loaded, so a refused snapshot has not touched the table. The hand is
    // emptied on success because the snapshot holds no record of it.
    Piles loaded;
    UndoSnapshot([&](SnapshotReader& in) { return ReadPiles(in, loaded); },
                 [&] {
                     piles = loaded;
                     EmptyHand();
                 });
}
