#include "toolkit/MessageDialog.h"

#include <algorithm>

#include "toolkit/InputSteps.h"
#include "toolkit/Paint.h"
#include "toolkit/SkinButton.h"
#include "toolkit/Toolkit.h"

namespace {

struct StyleButtons {
    int32_t style;
    const char* first;
    int32_t firstOffset; // x relative to the box centre
    int32_t firstResult;
    const char* second;
    int32_t secondOffset;
    int32_t secondResult;
    int32_t escResult; // 0: Esc does nothing
};

constexpr StyleButtons Styles[] = {
    {MessageOk, "OK", -30, MessageResultOk, nullptr, 0, 0, MessageResultOk},
    {MessageClose, "Close", -30, MessageResultClose, nullptr, 0, 0, 0},
    {MessageOkCancel, "OK", -70, MessageResultOk, "Cancel", 10, MessageResultCancel,
     MessageResultCancel},
    {MessageYesNo, "&Yes", -70, MessageResultYes, "&No", 10, MessageResultNo, MessageResultNo},
};

const StyleButtons& StyleOf(int32_t style) {
    for (const StyleButtons& s : Styles) {
        if (s.style == style) {
            return s;
        }
    }
    return Styles[0]; // an unknown style still gets a way out
}

} // namespace

MessageDialog::MessageDialog(Widget* /*parent*/, const char* title, int32_t style, const char* text)
    : Dialog(0, 0, 300, 100, title), message_(text != nullptr ? text : "") {
    flags_ = style;
    width_ = std::max(paint::TextWidth(message_), 125) + 40;
    clientRight_ = x_ + width_ - 1;
    Centre();
}

MessageDialog::~MessageDialog() = default;

int32_t MessageDialog::Show() {
    const StyleButtons& s = StyleOf(flags_);
    const int32_t page = DialogArtPage();
    first_ =
        std::make_unique<SkinButton>(this, width_ / 2 + s.firstOffset, 55, 60, 30, page, s.first);
    if (s.second != nullptr) {
        second_ = std::make_unique<SkinButton>(this, width_ / 2 + s.secondOffset, 55, 60, 30, page,
                                               s.second);
    }
    return Dialog::Show();
}

void MessageDialog::Hide() {
    Dialog::Hide();
    second_.reset();
    first_.reset();
}

// With a title the line goes below the title bar, which covers rows y + 15 .. y + 38.
void MessageDialog::Draw() {
    Dialog::Draw();
    const int32_t line = text_.empty() ? y_ + 30 : y_ + 46;
    paint::TextClipped(x_ + width_ / 2, line, paint::JustCentre, paint::JustCentre,
                       ToolkitColours[20], message_, x_, y_, x_ + width_ - 1, y_ + height_ - 1);
}

bool MessageDialog::EscPressed() const {
    return KeyKind == 1 && KeyChar == 27;
}

void MessageDialog::OnInput() {
    RunInputSteps();
    const StyleButtons& s = StyleOf(flags_);
    if (Raised(first_.get())) {
        result_ = s.firstResult;
    } else if (Raised(second_.get())) {
        result_ = s.secondResult;
    } else if (EscPressed() && s.escResult != 0) {
        result_ = s.escResult;
    }
}
