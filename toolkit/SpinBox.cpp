#include "toolkit/SpinBox.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "toolkit/EditBox.h"
#include "toolkit/InputSteps.h"
#include "toolkit/SpriteButton.h"
#include "toolkit/Toolkit.h"

namespace {

constexpr int32_t FirstRepeatMs = 500;
constexpr int32_t FastRepeatMs = 50;
constexpr int32_t TicksBeforeFast = 5;

} // namespace

SpinBox::SpinBox(Widget* parent, int32_t x, int32_t y, int32_t width, const char* label,
                 int32_t saveBackground)
    : ControlGroup(parent, x, y, width, 0) {
    if (label != nullptr) {
        text_ = label;
    }
    edit_ = std::make_unique<EditBox>(this, 0, 0, width, 100, label, saveBackground);
    up_ = std::make_unique<SpriteButton>(this, width + 3, 0, 15, 10, kArrowPictures[0],
                                         kArrowPictures[1]);
    down_ = std::make_unique<SpriteButton>(this, width + 3, 11, 15, 10, kArrowPictures[2],
                                           kArrowPictures[3]);
}

SpinBox::~SpinBox() {
    StopRepeat();
}

void SpinBox::SetRange(int32_t minimum, int32_t maximum, int32_t step) {
    minimum_ = minimum;
    maximum_ = maximum;
    step_ = step;
}

void SpinBox::SetValue(int32_t value) {
    value_ = value;
    edit_->SetText(std::to_string(value));
}

// The leading digits of the text; `empty` when the text is empty, 0 when it has no digits.
int32_t SpinBox::ParseText(const std::string& text, int32_t empty) {
    if (text.empty()) {
        return empty;
    }
    int64_t v = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            break;
        }
        v = std::min<int64_t>(v * 10 + (c - '0'), INT32_MAX);
    }
    return static_cast<int32_t>(v);
}

int32_t SpinBox::GetValue() {
    value_ = ParseText(edit_->GetText(), 0);
    return value_;
}

int32_t SpinBox::Clamp(int32_t v) const {
    return std::max(std::min(v, maximum_), minimum_);
}

void SpinBox::StopRepeat() {
    if (upRepeating_ || downRepeating_) {
        KillToolkitTimer(SpinRepeatTimerId);
    }
    upRepeating_ = downRepeating_ = 0;
    repeatTicks_ = 0;
}

// Holding an arrow steps once at once and starts the repeat timer; letting go stops it.
bool SpinBox::ArrowStep(SpriteButton* arrow, int32_t& repeating, int32_t direction) {
    if (arrow->IsHighlighted() && !repeating) {
        value_ = Clamp(value_ + direction * step_);
        repeating = 1;
        SetToolkitTimer(SpinRepeatTimerId, FirstRepeatMs);
        return true;
    }
    if (!arrow->IsHighlighted() && repeating) {
        repeating = 0;
        KillToolkitTimer(SpinRepeatTimerId);
        repeatTicks_ = 0;
    }
    return false;
}

bool SpinBox::TimerStep() {
    if (CurrentEvent != 18 || MessageParam != SpinRepeatTimerId ||
        !(upRepeating_ || downRepeating_)) {
        return false;
    }
    if (upRepeating_) {
        value_ = Clamp(value_ + step_);
    }
    if (downRepeating_) {
        value_ = Clamp(value_ - step_);
    }
    if (++repeatTicks_ == TicksBeforeFast) {
        SetToolkitTimer(SpinRepeatTimerId, FastRepeatMs);
    }
    return true;
}

// Typing: anything but digits is undone (so no minus sign), and Up and Down step the value.
bool SpinBox::EditStep(int32_t previous) {
    if (edit_->GetFocus() == FocusNone) {
        return false;
    }
    focus_ = FocusFocused;
    const std::string& text = edit_->GetText();
    value_ = ParseText(text, -1);
    bool changed = false;
    if (std::any_of(text.begin(), text.end(),
                    [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); })) {
        value_ = previous;
        changed = true;
    }
    // A number that has passed the maximum, or that no further digit can bring up to the minimum,
    // shows the nearest value it can have, so the field never shows what the option will not be.
    const bool pastTheRange =
        value_ > maximum_ || (value_ >= 0 && value_ < minimum_ && int64_t{value_} * 10 > maximum_);
    if (!changed && pastTheRange) {
        value_ = Clamp(value_);
        changed = true;
    }
    if (CurrentEvent == 8) {
        value_ = Clamp(value_ + step_);
        changed = true;
    } else if (CurrentEvent == 9) {
        value_ = Clamp(value_ - step_);
        changed = true;
    }
    return changed;
}

// -1 is what an emptied field reads as, so it is written back as an empty field.
std::string SpinBox::ValueText() const {
    return value_ == -1 ? std::string() : std::to_string(value_);
}

void SpinBox::ShowValue() {
    edit_->SetText(ValueText());
    dirty_ = 1;
}

void SpinBox::HandleInput() {
    if (!TakesInput()) {
        return;
    }
    edit_->HandleInput();
    up_->HandleInput();
    down_->HandleInput();
    const int32_t previous = value_;
    value_ = ParseText(edit_->GetText(), -1);
    bool changed = ArrowStep(up_.get(), upRepeating_, +1);
    changed = ArrowStep(down_.get(), downRepeating_, -1) || changed;
    changed = TimerStep() || changed;
    changed = EditStep(previous) || changed;
    if (CurrentEvent == 4) {
        TakePressedChild();
    }
    if (changed) {
        ShowValue();
    }
}

void SpinBox::Draw() {
    edit_->SetText(ValueText());
    edit_->Draw();
    up_->Draw();
    down_->Draw();
}

// Showing a group unfocuses its children; a spin box that its window showed with the focus keeps
// it in its number field, so typing goes there at once.
int32_t SpinBox::Show() {
    ControlGroup::Show();
    if (focus_ != FocusNone) {
        edit_->SetFocus(focus_);
    }
    return 1;
}

// A dialog that closes while an arrow is held must not leave the repeat timer running.
void SpinBox::Hide() {
    StopRepeat();
    ControlGroup::Hide();
}

void SpinBox::SetFocus(int32_t state) {
    focus_ = state;
    edit_->SetFocus(state);
    up_->SetFocus(FocusNone);
    down_->SetFocus(FocusNone);
}

void SpinBox::SetDisabled(int32_t b) {
    disabled_ = b;
    edit_->SetDisabled(b);
    up_->SetDisabled(b);
    down_->SetDisabled(b);
}
