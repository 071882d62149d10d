/*
 * Adds nine reserve piles and their stock presses to the Klondike base, which handles the columns,
 * the foundations and the hand. Each pile keeps its cards, a count and a lowest playable index,
 * and those three must change together. Dealing sets them, PickUp lowers them and CancelMove
 * raises them again. Undo records carry all three, read first into the loaded arrays and copied
 * over by CommitExtraFields.
 */
#include "games/stock/AgnesGame.h"

#include <algorithm>

#include "framework/FannedColumns.h"
#include "framework/RuleLayoutDialog.h"
#include "framework/RuleLinesView.h"
#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"
#include "toolkit/GraphicsManager.h"

namespace {

constexpr int kReserveLeft = 200;
constexpr int kReserveTop = 70;
constexpr int kReservePitch = 63;

constexpr RuleCheckRow kChecks[] = {
    {"MovePartial", "Can move &partial rows.", 60, 1},
    {"AutoFlip", "F&lip face down cards when available.", 90, 0},
    {"FilledIn", "&Foundation already filled in.", 120, 0},
    {"TableauStart", "&Only King may fill in blank tableau.", 150, 1},
};

constexpr RuleSettingsLayout kSettings = {
    .title = "Agnes Rule Settings",
    .game = "Agnes",
    .top = 145,
    .height = 310,
    .checks = kChecks,
    .startCardY = 175,
    .startCardDefault = -1,
    .nextCardItem = true,
    .dontShowY = 220,
    .buttonsY = 260,
};

} // namespace

// The foundations run down the left edge, 105 apart: foundation 2 stands at y 70 + 210 = 280.
AgnesGame::AgnesGame(GraphicsManager* graphicsManager, int32_t id)
    : KlondikeGame(graphicsManager, id) {
    for (int f = 0; f < kFoundations; ++f) {
        foundationPos[f] = {45, 70 + 105 * f};
    }
    stockPos = {130, 70};
    columnOrigin = {275, 215};
}

// The single source of reserve positions. Drawing, dealing, drag sources and PickUp use it, and
// PickUp finds a card by comparing exact coordinates, so they must not drift apart.
Point AgnesGame::ReservePlace(int pile, int index) const {
    return {kReserveLeft + kReservePitch * pile, kReserveTop + kColumnFanDy * index};
}

// ---- Options -----------------------------------------------------------------------------------

double AgnesGame::DifficultyFactor() {
    double factor = GetMovePartial() ? 0.95 : 1.0;
    if (GetFilledIn()) {
        factor *= 0.9;
    }
    if (GetTableauStart()) {
        factor *= 1.25;
    }
    return factor;
}

const RuleSettingsLayout& AgnesGame::AgnesSettingsLayout() {
    return kSettings;
}

bool AgnesGame::RunAgnesSettingsAtLaunch(GameBase& /*game*/) {
    return RuleLayoutDialog::RunAtLaunch(kSettings);
}

std::vector<std::string> AgnesGame::AgnesRuleLines() const {
    return {RuleLinesView::YesNoLine("Can move partial rows", GetMovePartial()),
            RuleLinesView::YesNoLine("Flip face down cards when available", GetAutoFlip()),
            RuleLinesView::YesNoLine("Foundation already filled in", GetFilledIn()),
            RuleLinesView::YesNoLine("Only King may fill in blank tableau", GetTableauStart()),
            RuleLinesView::StartingCardLine(GetStartCard())};
}

bool AgnesGame::HandleInput() {
    return HandleInputWithRules([this] { RunSettingsDialog(); }, [this] { ShowRulesView(); });
}

void AgnesGame::RunSettingsDialog() {
    RunSettingsCommand([] { return RuleLayoutDialog::RunFromMenu(kSettings); });
}

void AgnesGame::ShowRulesView() {
    RunDialogCommand([this] {
        RuleLinesView("View Agnes Rules", 205, 210, [this] { return AgnesRuleLines(); }).RunModal();
    });
}

// ---- The deal ----------------------------------------------------------------------------------

void AgnesGame::ClearExtraPiles() {
    for (auto& pile : reserves) {
        std::fill(std::begin(pile), std::end(pile), Card());
    }
    std::fill(std::begin(reserveCount), std::end(reserveCount), 0);
    std::fill(std::begin(reserveLowest), std::end(reserveLowest), 0);
}

// With the start cards filled in, the pack's first card only names the start rank and stays in
// the pack.
void AgnesGame::TakeStartCard() {
    if (GetFilledIn()) {
        startRank = deck.PeekCard(0).GetRank();
        return;
    }
    KlondikeGame::TakeStartCard();
}

// ---- Stock presses -----------------------------------------------------------------------------

void AgnesGame::DealToReserve(int pile, bool fast) {
    if (deck.Remaining() <= 0 || reserveCount[pile] >= kReserveCapacity) {
        return;
    }
    const Card card = deck.NextCard();
    const Point to = ReservePlace(pile, reserveCount[pile]);
    DrawStock(true);
    PresentDirty();
    SlideCard(stockPos.x, stockPos.y, to.x, to.y, card, WorkingBuffer(), true, fast, -1);
    // Must run before the count rises, so that the new card alone is playable: a third card gives
    // lowest 2 and count 3.
    reserveLowest[pile] = reserveCount[pile];
    reserves[pile][reserveCount[pile]++] = card;
}

void AgnesGame::DealReserves() {
    for (int pile = 0; pile < kRowReserves; ++pile) {
        DealToReserve(pile, false);
    }
    CheckGameOver();
    DrawStock(true);
    DrawExtraPiles(true);
    PresentDirty();
}

// Piles 7 and 8 get a card here and nowhere else.
void AgnesGame::DealLastTwo() {
    for (int pile = kRowReserves; pile < kReserves; ++pile) {
        DealToReserve(pile, true);
    }
    CheckGameOver();
    DrawStock(true);
    DrawExtraPiles(true);
    PresentDirty();
}

// A stock of 23 is down to 2 after three presses, so the third press goes on to deal the last two.
// A stock of 24 is down to 3 instead, and the fourth press lays them on the first three piles.
void AgnesGame::PressStock() {
    if (deck.Remaining() > 0) {
        SaveUndo();
        DealReserves();
        if (deck.Remaining() == 2) {
            // The second save gives the last two cards an undo step of their own.
            SaveUndo();
            DealLastTwo();
        }
    }
    CheckGameOver();
}

// ---- Moves -------------------------------------------------------------------------------------

// Only a pile's top card can be played, and an emptied pile offers none.
Card AgnesGame::PlayableReserveTop(int pile) const {
    const int n = reserveCount[pile];
    // Dealing leaves the lowest index one below the count, and PickUp lowers both. From count 3
    // and lowest 2 a pick-up leads to 2 and 1, which frees the card beneath. The last card leaves
    // 0 and -1, and there the test for n > 0 is what rejects the pile.
    return n > 0 && n > reserveLowest[pile] ? reserves[pile][n - 1] : Card();
}

void AgnesGame::RegisterExtraDragSources() {
    for (int pile = 0; pile < kReserves; ++pile) {
        if (PlayableReserveTop(pile) != Card()) {
            const int n = reserveCount[pile];
            const Point at = ReservePlace(pile, n - 1);
            AddDragSource(at.x, at.y, &reserves[pile][n - 1], 1);
        }
    }
}

// Looks for the held run among the reserves by position and first card, and leaves the rest to
// Klondike.
void AgnesGame::PickUp(DragSource* heldRun) {
    if (paused || over || heldRun == nullptr || handCount > 0) {
        return;
    }
    for (int pile = 0; pile < kReserves; ++pile) {
        const int n = reserveCount[pile];
        // The lowest index is -1 once a pile has been played out, so it is clamped before it
        // indexes the pile.
        for (int i = std::max(reserveLowest[pile], 0); i < n; ++i) {
            const Point at = ReservePlace(pile, i);
            if (at.x != heldRun->x || at.y != heldRun->y ||
                reserves[pile][i] != heldRun->cards[0]) {
                continue;
            }
            // Has to come before the first change, so that the record shows the card still on its
            // pile.
            TakePickUpSnapshot();
            // CancelMove subtracts the same offset to find the pile again: 13 means pile 3.
            handSource = kFromReserve + pile;
            handCount = n - i;
            for (int k = 0; k < handCount; ++k) {
                piles.hand[k] = reserves[pile][i + k];
                reserves[pile][i + k] = Card();
                heldRun->cards[k] = piles.hand[k];
            }
            heldRun->count = handCount;
            reserveCount[pile] = i;
            --reserveLowest[pile];
            DrawExtraPiles(true);
            CheckGameOver();
            return;
        }
    }
    KlondikeGame::PickUp(heldRun);
}

// Sources below kFromReserve give a negative pile and go to Klondike. Otherwise the cards return
// in their old order and the lowest index rises again, exactly reversing PickUp.
void AgnesGame::CancelMove() {
    const int pile = handSource - kFromReserve;
    if (pile < 0 || pile >= kReserves) {
        KlondikeGame::CancelMove();
        return;
    }
    DropPickUpSnapshot();
    for (int k = 0; k < handCount && reserveCount[pile] < kReserveCapacity; ++k) {
        reserves[pile][reserveCount[pile]++] = piles.hand[k];
    }
    ++reserveLowest[pile];
    // The hand must be empty before CheckGameOver, because the search reports a move for as long
    // as cards are held.
    EmptyHand();
    CheckGameOver();
}

// ---- The end of a deal -------------------------------------------------------------------------

bool AgnesGame::AllCardsHome() const {
    return KlondikeGame::AllCardsHome() &&
           std::all_of(std::begin(reserveCount), std::end(reserveCount),
                       [](int32_t n) { return n == 0; });
}

// ---- Undo --------------------------------------------------------------------------------------

void AgnesGame::WriteExtraFields(SnapshotWriter& out) const {
    WriteColumns(out, reserves, reserveCount);
    out.WriteInt32s(reserveLowest, kReserves);
}

bool AgnesGame::ReadExtraFields(SnapshotReader& in) {
    if (!in.ReadCardsOrEmpty(&loadedReserves[0][0], kReserves * kReserveCapacity) ||
        !in.ReadInt32s(loadedCount, kReserves) || !in.ReadInt32s(loadedLowest, kReserves)) {
        return false;
    }
    for (int pile = 0; pile < kReserves; ++pile) {
        const int n = loadedCount[pile];
        // The lowest index may be -1 for a pile played out and may equal the count for a pile not
        // yet dealt to, where both are 0. The count is checked before AreCards uses it as a
        // length.
        if (n < 0 || n > kReserveCapacity || loadedLowest[pile] < -1 || loadedLowest[pile] > n ||
            !AreCards(loadedReserves[pile], n)) {
            return in.Refuse();
        }
    }
    return true;
}

// Reading fills only the loaded arrays, so a refused record leaves the reserves in play untouched.
void AgnesGame::CommitExtraFields() {
    std::copy(&loadedReserves[0][0], &loadedReserves[0][0] + kReserves * kReserveCapacity,
              &reserves[0][0]);
    std::copy(std::begin(loadedCount), std::end(loadedCount), reserveCount);
    std::copy(std::begin(loadedLowest), std::end(loadedLowest), reserveLowest);
}

// ---- Drawing -----------------------------------------------------------------------------------

void AgnesGame::DrawReserve(int pile) {
    if (graphics == nullptr) {
        return;
    }
    for (int i = 0; i < reserveCount[pile]; ++i) {
        const Point at = ReservePlace(pile, i);
        graphics->DrawCard(at.x, at.y, reserves[pile][i], WorkingBuffer(), false);
    }
}

void AgnesGame::DrawExtraPiles(bool present) {
    if (present) {
        // The restored area spans all nine piles at their full height of four cards. Without it, a
        // card taken from a pile would stay on the screen, since DrawReserve paints only the cards
        // still there.
        const int right = kReserveLeft + kReservePitch * (kReserves - 1) + kCardWidth;
        RestoreArea(kReserveLeft, kReserveTop, right,
                    kReserveTop + kCardHeight + (kReserveCapacity - 1) * kColumnFanDy);
    }
    for (int pile = 0; pile < kReserves; ++pile) {
        DrawReserve(pile);
    }
}
