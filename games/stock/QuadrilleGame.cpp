/*
 * Plays a patience whose cards pass from the stock to the waste and from the waste's top to a
 * foundation built down, a foundation built up or the centre, which gathers the queens. A press on
 * the stock deals or recycles; PickUp moves the waste's top card into the hand, and Drop or
 * CancelMove empties the hand again. A foundation is stored as its top card alone, with a default
 * Card for an empty one. CheckGameOver judges the end and then rebuilds the drag sources and drop
 * targets, so dealing, picking up and cancelling finish with it.
 */
#include "games/stock/QuadrilleGame.h"

#include <algorithm>

#include "audio/MusicEngine.h"
#include "framework/PileLookup.h"
#include "framework/RuleLayoutDialog.h"
#include "framework/RuleLinesView.h"
#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"
#include "settings/Preferences.h"
#include "toolkit/GraphicsManager.h"

namespace {

constexpr int kFromWaste = -1;
constexpr int kNothingHeld = -3;
// Ranks count from the two as 0, so a number card's rank is its number less two: the five is 3 and
// the six is 4. The jack and the queen follow the ten as 9 and 10.
constexpr int32_t kFive = 3;
constexpr int32_t kSix = 4;
constexpr int32_t kJack = 9;
constexpr int32_t kQueen = 10;

constexpr RuleCheckRow kChecks[] = {
    {"FilledIn", "&Foundation already filled in.", 60, 0},
};

// The foundations start at fixed ranks in this game, so no start card field is set.
constexpr RuleSettingsLayout kSettings = {
    .title = "Quadrille Rule Settings",
    .game = "Quadrille",
    .top = 140,
    .height = 320,
    .checks = kChecks,
    .cardsDealtY = 90,
    .cardsDealtDefault = 1,
    .recyclesY = 125,
    .recyclesDefault = 2,
    .dontShowY = 230,
    .buttonsY = 270,
};

// The suit test keeps out a card that has the queen's rank but lies outside the four suits.
bool IsQueen(Card card) {
    return card.GetRank() == kQueen && card.GetSuit() >= 0 && card.GetSuit() <= 3;
}

} // namespace

QuadrilleGame::QuadrilleGame(GraphicsManager* graphicsManager, int32_t id)
    : GameBase(graphicsManager, id), options("Quadrille", true) {}

// ---- Options -----------------------------------------------------------------------------------

int QuadrilleGame::GetCardsDealt() const {
    return options.Read("CardsDealt", 1, 1, 1, 3);
}
bool QuadrilleGame::GetFilledIn() const {
    return options.ReadFlag("FilledIn", false, false);
}
int QuadrilleGame::GetRecycles() const {
    return options.Read("Recycles", 2, 2, 0, kUnlimitedRecycles);
}

double QuadrilleGame::DifficultyFactor() {
    // Filled-in foundations count the turn difficulty at nine tenths.
    const double factor = GetFilledIn() ? 0.9 : 1.0;
    return factor * StockWaste::TurnDifficulty(GetCardsDealt());
}

const RuleSettingsLayout& QuadrilleGame::SettingsLayout() {
    return kSettings;
}

bool QuadrilleGame::RunSettingsAtLaunch(GameBase& /*game*/) {
    return RuleLayoutDialog::RunAtLaunch(kSettings);
}

std::vector<std::string> QuadrilleGame::RuleLines() const {
    return {RuleLinesView::YesNoLine("Foundation already filled in", GetFilledIn()),
            RuleLinesView::CardsDealtLine(GetCardsDealt()),
            RuleLinesView::RecyclesLine(GetRecycles())};
}

// ---- Card rules --------------------------------------------------------------------------------

bool QuadrilleGame::FitsOn(Card card, Card below, int target) const {
    // One number names the place: kCentre, a slot from 0 for the foundations built down, or kUp
    // plus a slot for those built up. The centre takes a queen whatever lies there, so below is
    // not read; CanDrop checks that there is room.
    if (target == kCentre) {
        return IsQueen(card);
    }
    // Queens belong to the centre alone. Without this test a queen would follow the jack on a
    // foundation built up and cover the top card that IsWon looks for.
    if (IsQueen(card) || card.GetSuit() < 0 || card.GetSuit() > 3) {
        return false;
    }
    const bool up = target >= kUp;
    const int slot = up ? target - kUp : target;
    // The range is tested first, so kSlotSuit is read only within its bounds. A slot keeps its
    // suit even while it is empty.
    if (slot < 0 || slot >= kSlots || card.GetSuit() != kSlotSuit[slot]) {
        return false;
    }
    if (below == Card()) {
        return card.GetRank() == (up ? kSix : kFive);
    }
    if (card.GetSuit() != below.GetSuit()) {
        return false;
    }
    if (up) {
        return card.Value() == below.Value() + 1;
    }
    // The king goes on the ace by a clause of its own, which lets the sequence run five, four,
    // three, two, ace, king.
    return card.Value() == below.Value() - 1 ||
           (card.GetRank() == Card::kKing && below.GetRank() == Card::kAce);
}

// Tells whether a card could be placed now, by asking FitsOn about every place. CheckGameOver puts
// this question for cards still in the stock or waste, so nothing here depends on the hand.
bool QuadrilleGame::SomeTargetTakes(Card card) const {
    if (FitsOn(card, CentreTop(), kCentre)) {
        return true;
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        if (FitsOn(card, downFoundations[slot], slot) ||
            FitsOn(card, upFoundations[slot], kUp + slot)) {
            return true;
        }
    }
    return false;
}

// ---- Geometry ----------------------------------------------------------------------------------

Point QuadrilleGame::StockTopPosition() const {
    return GraphicsManager::GetStockTopPosition(stockPos.x, stockPos.y, deck.Remaining());
}

// Fans under the same condition as DrawWaste, two or more cards dealt at a time, so that the place
// to grab lies where the top card is drawn.
Point QuadrilleGame::WasteTopPosition() const {
    return waste.TopPosition(wastePos, GetCardsDealt() >= 2, wasteFanDx);
}

int QuadrilleGame::DownFoundationIndexAt(const DropTarget& target) const {
    return FoundationIndexAt(downFoundationPos, target);
}

// Turns a drop target back into the number FitsOn uses, by comparing positions. The targets must
// therefore be registered at the same positions that are searched here. The up foundation in slot
// 2, for example, comes back as kUp + 2.
int QuadrilleGame::TargetOf(const DropTarget& target) const {
    if (target.x == centrePos.x && target.y == centrePos.y) {
        return kCentre;
    }
    const int down = DownFoundationIndexAt(target);
    if (down >= 0) {
        return down;
    }
    const int up = FoundationIndexAt(upFoundationPos, target);
    return up >= 0 ? kUp + up : kNoTarget;
}

// ---- New deal ----------------------------------------------------------------------------------

void QuadrilleGame::NewGame(bool restart) {
    ResetDealState();
    // A restart skips this, so the menu entries are not added a second time.
    if (!restart) {
        AddRuleMenuEntries("Rules");
    }
    if (graphics != nullptr) {
        graphics->LoadTheme(-1);
    }
    ClearHitLists();
    recyclesUsed = 0;
    fanDx = 14;
    fanDy = 16;
    wasteFanDx = 10;
    wasteFanDy = 0;
    std::fill(std::begin(upFoundations), std::end(upFoundations), Card());
    std::fill(std::begin(downFoundations), std::end(downFoundations), Card());
    std::fill(std::begin(queens), std::end(queens), Card());
    waste.Clear();
    queenCount = 0;
    EmptyHand();
    deck.ShuffleStandardPacks(1);
    if (GetFilledIn()) {
        for (int slot = 0; slot < kSlots; ++slot) {
            const int32_t suit = kSlotSuit[slot];
            downFoundations[slot] = Card(suit, kFive);
            upFoundations[slot] = Card(suit, kSix);
            queens[slot] = Card(suit, kQueen);
        }
        // The count has to go with the cards: it makes CanDrop refuse further queens and
        // DrawCentre show a card.
        queenCount = kSlots;
        // The cards laid out must leave the shuffled pack, or they would turn up again from the
        // stock. Three go for each of the four suits, so 40 of the 52 remain.
        for (int slot = 0; slot < kSlots; ++slot) {
            deck.RemoveCard(downFoundations[slot]);
            deck.RemoveCard(upFoundations[slot]);
            deck.RemoveCard(queens[slot]);
        }
    }
    ShowNewTable();
    Redraw(true);
    // Also registers the drag sources and drop targets for the new deal, after the hit lists were
    // cleared above.
    CheckGameOver();
    StartClock(0);
}

// ---- Stock -------------------------------------------------------------------------------------

void QuadrilleGame::OnLButtonDown(int flags, int x, int y) {
    if (paused || over) {
        CheckGameOver();
        return;
    }
    CancelDrag();
    // A press anywhere but on the stock is left to the base class.
    if (!StockTopHolds(stockPos, x, y)) {
        GameBase::OnLButtonDown(flags, x, y);
        CheckGameOver();
        return;
    }
    // The recycle limit is asked for at the press, so it follows the option as it stands then.
    PressStock([this] { DealToWaste(); }, [this] { return recyclesUsed < GetRecycles(); },
               [this] {
                   RecycleWaste();
                   // Counted before DrawStock, which shows from this number whether another
                   // recycle is allowed.
                   ++recyclesUsed;
                   DrawWaste(true);
                   DrawStock(true);
                   PresentDirty();
                   // The waste is empty by now and DrawWaste does not read the fanned count of an
                   // empty waste, so this can follow the drawing.
                   waste.SetFannedCount(0);
               });
}

void QuadrilleGame::DealToWaste() {
    waste.Turn(deck, GetCardsDealt());
    DrawStock(true);
    DrawWaste(true);
    PresentDirty();
    PlayEffect("flip.wav");
    CheckGameOver();
}

void QuadrilleGame::RecycleWaste() {
    // A recycle costs as much as one card placed by Drop earns.
    points -= 5;
    // CheckGameOver passes the same recycle order when it looks ahead; if the two differed, it
    // would judge cards in an order the game does not deal.
    waste.RecycleInto(deck, StockWaste::Recycle::TopFirst);
}

// ---- Hit lists ---------------------------------------------------------------------------------

void QuadrilleGame::RegisterDragSources() {
    ClearDragSources();
    if (paused || over || waste.Empty()) {
        return;
    }
    const Point top = WasteTopPosition();
    // The source points into the waste's own cards, so it has to be registered again whenever the
    // waste changes. The early return for an empty waste keeps Count() - 1 from going below zero.
    AddDragSource(top.x, top.y, &waste.Cards()[waste.Count() - 1], 1);
}

void QuadrilleGame::RegisterDropTargets() {
    ClearDropTargets();
    if (paused || over) {
        return;
    }
    // Finished foundations are registered too; it is CanDrop that turns cards away.
    AddPileTargets(*this, downFoundationPos, 1);
    AddPileTargets(*this, upFoundationPos, 1);
    AddCardTarget(*this, centrePos, 1);
}

// ---- Moves -------------------------------------------------------------------------------------

void QuadrilleGame::EmptyHand() {
    std::fill(std::begin(hand), std::end(hand), Card());
    handSource = kNothingHeld;
    handCount = 0;
}

void QuadrilleGame::PickUp(DragSource* heldRun) {
    // Besides the plain refusals, the dragged card must still be the waste's top card, so a source
    // registered earlier cannot take a different card.
    if (paused || over || heldRun == nullptr || handCount > 0 || waste.Empty() ||
        waste.Top() != heldRun->cards[0]) {
        return;
    }
    // Taken while the card is still on the waste, so that undoing the move puts it back there.
    TakePickUpSnapshot();
    hand[0] = waste.TakeTop();
    handSource = kFromWaste;
    handCount = 1;
    heldRun->count = 1;
    // The card taken was one of the fanned ones. From three fanned the count goes to two, and
    // CancelMove brings it back to three.
    waste.SetFannedCount(waste.FannedCount() - 1);
    DrawWaste(true);
    CheckGameOver();
}

bool QuadrilleGame::CanDrop(DragSource* heldRun, DropTarget* target) {
    if (heldRun == nullptr || target == nullptr || heldRun->count != 1) {
        return false;
    }
    const Card card = heldRun->cards[0];
    const int to = TargetOf(*target);
    if (to == kCentre) {
        // This limit also keeps Drop from writing past the end of queens.
        return IsQueen(card) && queenCount < kSlots;
    }
    // Has to come before the lookup below, which uses the number as an index.
    if (to == kNoTarget) {
        return false;
    }
    const Card below = to >= kUp ? upFoundations[to - kUp] : downFoundations[to];
    return FitsOn(card, below, to);
}

void QuadrilleGame::Drop(DragSource* heldRun, DropTarget* target) {
    // The move is checked again here, and the dragged card must be the one in the hand, because
    // the hand's card is what gets placed.
    if (heldRun != nullptr && target != nullptr && handCount == 1 && heldRun->cards[0] == hand[0] &&
        CanDrop(heldRun, target)) {
        const int to = TargetOf(*target);
        if (to == kCentre) {
            queens[queenCount++] = hand[0];
            DrawCentre(true);
        } else if (to >= kUp) {
            upFoundations[to - kUp] = hand[0];
            DrawUpFoundations(true, to - kUp);
        } else {
            downFoundations[to] = hand[0];
            DrawDownFoundations(true, to);
        }
        points += 5;
        // Emptying the hand marks the card as placed: the test of handCount below then finds
        // nothing to put back.
        EmptyHand();
        PresentDirty();
        PlayEffect("foundation.wav");
    }
    // A card still in the hand found no place. Once it has been put back there is nothing more to
    // do here.
    if (PutBackUnplacedHand(handCount > 0)) {
        return;
    }
    CheckGameOver();
}

void QuadrilleGame::CancelMove() {
    // The card returns to where it was, so the snapshot PickUp took stands for no move and is
    // dropped.
    DropPickUpSnapshot();
    // The fan grows again only if the waste really took the card back.
    if (handSource == kFromWaste && handCount > 0 && waste.Push(hand[0])) {
        waste.SetFannedCount(waste.FannedCount() + 1);
    }
    EmptyHand();
    CheckGameOver();
}

// ---- Game over ---------------------------------------------------------------------------------

bool QuadrilleGame::CheckGameOver() {
    // Stays true when the user has ended the deal, which skips the search for moves.
    bool stuck = true;
    if (!endedByUser) {
        // A held card is in neither the stock nor the waste, so the look-ahead would miss it; a
        // drag therefore keeps the deal open. So does a stock not yet gone through once, since it
        // still has new cards to turn.
        if (dragging || (recyclesUsed == 0 && deck.Remaining() > 0)) {
            stuck = false;
        } else {
            // The candidates are the cards that can still come to the top of the waste with the
            // recycles left. If none of them fits anywhere, no later turn can help, as the
            // foundations change only when a card is placed. An empty list also counts as stuck,
            // so a deal with every card placed ends here too.
            const std::vector<Card> candidates = waste.Candidates(
                deck, GetCardsDealt(), StockWaste::RecyclesLeft(GetRecycles(), recyclesUsed),
                StockWaste::Recycle::TopFirst);
            stuck = std::none_of(candidates.begin(), candidates.end(),
                                 [this](Card c) { return SomeTargetTakes(c); });
        }
    }
    // Settled before the two lists are rebuilt, because both stay empty once the deal is over.
    SettleStuckOver(stuck);
    RegisterDragSources();
    RegisterDropTargets();
    return over;
}

bool QuadrilleGame::IsWon() {
    // The top cards are enough to tell. A king means that five, four, three, two, ace and king are
    // down, and a jack means that six to jack are: twelve cards of each suit.
    for (int slot = 0; slot < kSlots; ++slot) {
        if (downFoundations[slot] != Card(kSlotSuit[slot], Card::kKing) ||
            upFoundations[slot] != Card(kSlotSuit[slot], kJack)) {
            return false;
        }
    }
    return true;
}

// ---- Undo --------------------------------------------------------------------------------------

void QuadrilleGame::WriteFields(SnapshotWriter& out) const {
    // Undo reads the fields back in this very order, so a change here needs the same change there.
    out.WriteCards(queens, kSlots);
    out.WriteInt32(queenCount);
    out.WriteCards(upFoundations, kSlots);
    out.WriteCards(downFoundations, kSlots);
    waste.Save(out);
    out.WriteInt32(recyclesUsed);
}

void QuadrilleGame::SaveUndo() {
    if (paused || over) {
        return;
    }
    TakeSnapshot([this](SnapshotWriter& out) { WriteFields(out); });
}

// "&Undo" always answers with its sound, even when no move is left to take back.
void QuadrilleGame::Undo() {
    if (paused || over) {
        return;
    }
    // Everything is read into locals first, so a snapshot that is refused leaves the table as it
    // was.
    Card loadedQueens[kSlots];
    int32_t loadedQueenCount = 0;
    Card loadedUp[kSlots];
    Card loadedDown[kSlots];
    StockWaste loadedWaste = waste;
    int32_t loadedRecycles = 0;
    auto tops = [](const Card* cards) {
        return std::all_of(cards, cards + kSlots, [](Card c) { return IsCardOrEmpty(c); });
    };
    const bool undone = UndoSnapshot(
        [&](SnapshotReader& in) {
            // The chain stops at the first read that fails. The queen count is held to kSlots
            // because it later serves as an index into queens, and the cards are checked last,
            // when all of them have been read.
            return in.ReadCards(loadedQueens, kSlots) && in.ReadCount(loadedQueenCount, kSlots) &&
                   in.ReadCards(loadedUp, kSlots) && in.ReadCards(loadedDown, kSlots) &&
                   loadedWaste.Load(in) && in.ReadInRange(loadedRecycles, 0, kUnlimitedRecycles) &&
                   ((tops(loadedQueens) && tops(loadedUp) && tops(loadedDown)) || in.Refuse());
        },
        [&] {
            std::copy(std::begin(loadedQueens), std::end(loadedQueens), queens);
            queenCount = loadedQueenCount;
            std::copy(std::begin(loadedUp), std::end(loadedUp), upFoundations);
            std::copy(std::begin(loadedDown), std::end(loadedDown), downFoundations);
            waste = loadedWaste;
            recyclesUsed = loadedRecycles;
            // The hand is not part of the snapshot, so it is emptied to keep a held card from
            // existing twice.
            EmptyHand();
        });
    if (!undone) {
        PlayEffect("undo.wav");
    }
}

// ---- Commands ----------------------------------------------------------------------------------

bool QuadrilleGame::HandleInput() {
    return HandleInputWithRules([this] { RunSettingsDialog(); }, [this] { ShowRulesView(); });
}

void QuadrilleGame::RunSettingsDialog() {
    RunSettingsCommand([] { return RuleLayoutDialog::RunFromMenu(kSettings); });
}

void QuadrilleGame::ShowRulesView() {
    RunDialogCommand([this] {
        RuleLinesView("View Quadrille Rules", 215, 170, [this] { return RuleLines(); }).RunModal();
    });
}

// ---- Drawing -----------------------------------------------------------------------------------

bool QuadrilleGame::Redraw(bool present) {
    // The whole backdrop is restored once, so the piles are drawn without restoring their own
    // areas.
    RestoreArea(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    DrawStock(false);
    DrawDownFoundations(false, -1);
    DrawUpFoundations(false, -1);
    DrawWaste(false);
    DrawCentre(false);
    return FinishRedraw(present);
}

void QuadrilleGame::DrawStock(bool present) {
    if (graphics == nullptr) {
        return;
    }
    if (present) {
        // The area begins left of and above stockPos, because the place of the top card shifts
        // with the number of cards left.
        RestoreArea(stockPos.x - 22, stockPos.y - 11, stockPos.x + kCardWidth,
                    stockPos.y + kCardHeight);
    }
    graphics->DrawStock(stockPos.x, stockPos.y, CardBack(), deck.Remaining(), WorkingBuffer(),
                        recyclesUsed < GetRecycles());
}

void QuadrilleGame::DrawWaste(bool present) {
    if (graphics == nullptr) {
        return;
    }
    const Point p = wastePos;
    if (present) {
        // The 30 on the right are three fan steps of 10, room enough to wipe a fan wider than the
        // present one.
        RestoreArea(p.x - 20, p.y - 10, p.x + kCardWidth + 30, p.y + kCardHeight);
    }
    const int n = waste.Count();
    if (n == 0) {
        graphics->DrawEmptyPile(p.x, p.y, WorkingBuffer());
    } else if (GetCardsDealt() >= 2) {
        // Playing the fanned cards can bring the count down to 0 while cards remain below; at
        // least one is then still shown.
        graphics->DrawCardPile(p.x, p.y, {waste.Cards(), static_cast<size_t>(n)}, n,
                               WorkingBuffer(), std::max(waste.FannedCount(), 1), wasteFanDx, 0);
    } else {
        graphics->DrawCardPile(p.x, p.y, {waste.Cards(), static_cast<size_t>(n)}, n,
                               WorkingBuffer(), -1, 0, 0);
    }
}

void QuadrilleGame::DrawCentre(bool present) {
    if (present) {
        // These are fixed numbers, not taken from centrePos, so they have to be changed along with
        // it.
        RestoreArea(348, 229, 422, 322);
    }
    if (graphics == nullptr) {
        return;
    }
    if (queenCount == 0) {
        graphics->DrawEmptyPile(centrePos.x, centrePos.y, WorkingBuffer());
    } else {
        graphics->DrawCard(centrePos.x, centrePos.y, CentreTop(), WorkingBuffer(), false);
    }
}

// An empty foundation shows the card that starts it, darkened, as a hint.
void QuadrilleGame::DrawSlot(Point at, Card top, Card hint) {
    if (graphics == nullptr) {
        return;
    }
    if (top == Card()) {
        graphics->DrawCard(at.x, at.y, hint, WorkingBuffer(), true);
    } else {
        graphics->DrawFoundation(at.x, at.y, top, WorkingBuffer(), top.GetRank(), 1);
    }
}

void QuadrilleGame::DrawDownFoundations(bool present, int index) {
    for (int slot = 0; slot < kSlots; ++slot) {
        // A negative index draws every slot, any other just the slot a move changed.
        if (index >= 0 && slot != index) {
            continue;
        }
        const Point p = downFoundationPos[slot];
        if (present) {
            RestoreArea(p.x, p.y, p.x + kCardWidth, p.y + kCardHeight);
        }
        DrawSlot(p, downFoundations[slot], Card(kSlotSuit[slot], kFive));
    }
}

void QuadrilleGame::DrawUpFoundations(bool present, int index) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (index >= 0 && slot != index) {
            continue;
        }
        const Point p = upFoundationPos[slot];
        if (present) {
            RestoreArea(p.x, p.y, p.x + kCardWidth, p.y + kCardHeight);
        }
        // The hint is the six, the card FitsOn accepts on an empty foundation built up; those
        // built down show the five.
        DrawSlot(p, upFoundations[slot], Card(kSlotSuit[slot], kSix));
    }
}
