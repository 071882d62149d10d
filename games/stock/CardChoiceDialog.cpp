/*
 * Keeps a list of card slots in screen coordinates and lets a click on an enabled one change the
 * chosen card. Derived constructors fill the list through AddCard, and drawing, hit testing and
 * the selection frame all work from it. OK goes through the virtual OnOk, so a derived dialog can
 * add a step before the result is set.
 */
#include "games/stock/CardChoiceDialog.h"

#include "platform/window/Mouse.h"
#include "toolkit/CardGeometry.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/InputSteps.h"
#include "toolkit/Paint.h"
#include "toolkit/SkinButton.h"
#include "toolkit/Toolkit.h"

namespace {

constexpr int32_t kSelectionMargin = 3;

} // namespace

CardChoiceDialog::CardChoiceDialog(int32_t x, int32_t y, int32_t width, int32_t height,
                                   const char* title)
    : Dialog(x, y, width, height, title) {
    // The button is centred: a dialog 360 wide and 220 high puts it at 130, 170.
    ok_ = std::make_unique<SkinButton>(this, (width_ - 100) / 2, height_ - 50, 100, 30,
                                       DialogArtPage(), "OK");
}

CardChoiceDialog::~CardChoiceDialog() = default;

void CardChoiceDialog::AddCard(Card card, bool enabled, int32_t x, int32_t y) {
    // Slots hold screen positions because the mouse is compared with them directly: with x_ at
    // 220, a card at 30 starts at 250.
    const int32_t left = x_ + x;
    const int32_t top = y_ + y;
    slots_.push_back({card, enabled, {left, top, left + kCardWidth, top + kCardHeight}});
    // The empty card marks that nothing is chosen yet, so later enabled cards leave the first
    // choice alone.
    if (enabled && chosen_ == Card()) {
        chosen_ = card;
    }
}

void CardChoiceDialog::OnOk() {
    result_ = DialogOk;
}

int32_t CardChoiceDialog::EnabledSlotAt(int32_t x, int32_t y) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
        const ScreenRect& r = slots_[i].rect;
        if (slots_[i].enabled && r.left < x && x < r.right && r.top < y && y < r.bottom) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void CardChoiceDialog::OnInput() {
    RunInputSteps();
    // OK is handled first and returns, so one round of input cannot both end the dialog and change
    // the card.
    if (Raised(ok_.get())) {
        OnOk();
        return;
    }
    if (MouseEvent != 2) {
        return;
    }
    const int32_t slot = EnabledSlotAt(MouseX, MouseY);
    if (slot >= 0) {
        chosen_ = slots_[static_cast<size_t>(slot)].card;
        // A full redraw paints over the frame around the card chosen before.
        Draw();
    }
}

void CardChoiceDialog::DrawSlot(const Slot& slot) const {
    if (Graphics != nullptr) {
        if (slot.enabled) {
            Graphics->DrawCard(slot.rect.left, slot.rect.top, slot.card, DrawPage, false);
        } else {
            // A disabled card keeps its place in the row but does not show its face.
            Graphics->DrawSpentStock(slot.rect.left, slot.rect.top, DrawPage);
        }
    }
    paint::Dirty(slot.rect.left, slot.rect.top, slot.rect.right, slot.rect.bottom);
}

void CardChoiceDialog::DrawSelection() const {
    for (const Slot& slot : slots_) {
        if (slot.enabled && slot.card == chosen_) {
            const uint32_t colour = Graphics != nullptr ? Graphics->SelectionColour() : 0;
            paint::Box(slot.rect.left - kSelectionMargin, slot.rect.top - kSelectionMargin,
                       slot.rect.right + kSelectionMargin, slot.rect.bottom + kSelectionMargin,
                       colour);
            return;
        }
    }
}

void CardChoiceDialog::Draw() {
    Dialog::Draw();
    for (const Slot& slot : slots_) {
        DrawSlot(slot);
    }
    // The frame comes after all the cards so that no neighbouring card is painted over it.
    DrawSelection();
    PresentDirtyList();
}
