/*
 * Runs a small dialog in which a number picks a card front, a card back or a background, with a
 * preview that follows the number. Show loads the current setting into the spin box, OnInput
 * redraws the preview when the number changes, and OK stores the number in chosen_. The dialog
 * only reads the setting; ApplyAppearance is what writes it and brings the graphics manager's art
 * into line.
 */
#include "framework/AppearanceDialog.h"

#include <algorithm>
#include <array>

#include "settings/Preferences.h"
#include "framework/AppearancePreview.h"
#include "toolkit/EditBox.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/InputSteps.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SpinBox.h"
#include "toolkit/Toolkit.h"

namespace {

struct Chooser {
    const char* title;
    const char* label;
    int32_t lastIndex;
};

// The rows must stay in the order of the Appearance enumerators, since ChooserOf uses the
// enumerator's value as the index.
constexpr std::array<Chooser, 3> Choosers{{
    {"Card Front", "&Card front:", 3},
    {"Card Back", "&Card back:", 20},
    {"Background", "&Background:", 5},
}};

const Chooser& ChooserOf(Appearance kind) {
    return Choosers[static_cast<size_t>(kind)];
}

// The number at the top, the preview in the middle, the buttons at the bottom.
constexpr int32_t Width = 340, Height = 240;
constexpr int32_t SpinTop = 52;
constexpr int32_t PreviewX = (Width - AppearancePreview::Width) / 2, PreviewY = 86;
constexpr int32_t ButtonTop = Height - 50;

} // namespace

AppearanceDialog::AppearanceDialog(Appearance kind)
    : Dialog((799 - Width) / 2, (599 - Height) / 2, Width, Height, ChooserOf(kind).title),
      kind_(kind), chosen_(Setting(kind)), preview_(std::make_unique<AppearancePreview>(kind)) {
    const Chooser& c = ChooserOf(kind);
    spin_ = std::make_unique<SpinBox>(this, 180, SpinTop, 50, c.label, 1);
    spin_->SetRange(0, c.lastIndex, 1);
    const int32_t page = DialogArtPage();
    // The buttons share the width with even gaps: OK starts at 140 / 3 = 46 and Cancel at 280 / 3
    // + 100 = 193, which leaves gaps of 46, 47 and 47 pixels.
    ok_ = std::make_unique<SkinButton>(this, (Width - 200) / 3, ButtonTop, 100, 30, page, "OK");
    cancel_ = std::make_unique<SkinButton>(this, (2 * Width - 400) / 3 + 100, ButtonTop, 100, 30,
                                           page, "Cancel");
}

AppearanceDialog::~AppearanceDialog() = default;

int32_t AppearanceDialog::LastIndex(Appearance kind) {
    return ChooserOf(kind).lastIndex;
}

// Hands out the global itself, not a copy, so assigning to the result changes the setting.
int32_t& AppearanceDialog::Setting(Appearance kind) {
    switch (kind) {
    case Appearance::CardFront:
        return CardFrontIndex;
    case Appearance::CardBack:
        return CardBackIndex;
    case Appearance::Background:
        break;
    }
    return BackgroundIndex;
}

int32_t AppearanceDialog::PreviewLeft() const {
    return x_ + PreviewX;
}

int32_t AppearanceDialog::PreviewTop() const {
    return y_ + PreviewY;
}

int32_t AppearanceDialog::Show() {
    // Reloaded on each Show, so a number left from an earlier cancelled run does not come back.
    // The clamp brings a stored setting outside the art's range to the nearest valid index.
    spin_->SetValue(std::clamp(Setting(kind_), 0, LastIndex(kind_)));
    return Dialog::Show();
}

int32_t AppearanceDialog::ShownIndex() {
    return std::clamp(spin_->GetValue(), 0, LastIndex(kind_));
}

// The preview's box is erased to the dialog's face and drawn again.
void AppearanceDialog::DrawPreview() {
    previewIndex_ = ShownIndex();
    // RestoreFromSkin is given a position inside the dialog, while the preview is given one on the
    // screen, with x_ and y_ added.
    RestoreFromSkin(PreviewX, PreviewY, AppearancePreview::Width, AppearancePreview::Height);
    preview_->Draw(PreviewLeft(), PreviewTop(), previewIndex_);
}

void AppearanceDialog::Draw() {
    Dialog::Draw();
    DrawPreview();
}

void AppearanceDialog::OnInput() {
    RunInputSteps();
    // Both sides are clamped, so a card back number going from 20 to 25 still means 20 and causes
    // no redraw.
    if (ShownIndex() != previewIndex_) {
        DrawPreview();
        dirty_ = 1;
    }
    // Enter in the number field counts as OK, as in the player dialog.
    if (Raised(ok_.get()) || Raised(spin_->Edit())) {
        chosen_ = std::clamp(spin_->GetValue(), 0, LastIndex(kind_));
        result_ = DialogOk;
    } else if (Raised(cancel_.get()) || (KeyKind == 1 && KeyChar == 27)) {
        // Character 27 is Escape. chosen_ is left alone here and keeps its earlier value.
        result_ = DialogCancel;
    }
}

void ApplyAppearance(Appearance kind, int32_t index) {
    index = std::clamp(index, 0, AppearanceDialog::LastIndex(kind));
    // Stored before the null check, so the choice is kept even without a graphics manager, and
    // before the reloads, because LoadCardArt is not passed the index.
    AppearanceDialog::Setting(kind) = index;
    if (Graphics == nullptr) {
        return;
    }
    switch (kind) {
    case Appearance::CardFront:
        Graphics->LoadCardArt();
        break;
    case Appearance::CardBack:
        Graphics->cardBackIndex = index;
        break;
    case Appearance::Background:
        Graphics->LoadTheme(-1);
        break;
    }
}
