#include "toolkit/MessageDialog.h"

#include <algorithm>

#include "platform/runtime/LineBreaking.h"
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

// The widest line of text: with 20 pixels of the box on either side and 20 of the screen beyond.
constexpr int32_t kWidestLine = 800 - 2 * (20 + 20);

// The text as lines no wider than kWidestLine, broken at spaces.
std::vector<std::string> BreakIntoLines(const std::string& text) {
    return BreakAtSpaces(text, kWidestLine,
                         [](const std::string& line) { return paint::TextWidth(line); });
}

} // namespace

MessageDialog::MessageDialog(Widget* /*parent*/, const char* title, int32_t style, const char* text)
    : Dialog(0, 0, 300, 100, title), message_(text != nullptr ? text : ""),
      lines_(BreakIntoLines(message_)), lineStep_(paint::TextHeight("Ag") + 4) {
    flags_ = style;
    int32_t widest = 0;
    for (const std::string& line : lines_) {
        widest = std::max(widest, paint::TextWidth(line));
    }
    width_ = std::max(widest, 125) + 40;
    height_ += lineStep_ * static_cast<int32_t>(lines_.size() - 1);
    clientRight_ = x_ + width_ - 1;
    clientBottom_ = y_ + height_ - 1;
    Centre();
}

MessageDialog::~MessageDialog() = default;

int32_t MessageDialog::Show() {
    const StyleButtons& s = StyleOf(flags_);
    const int32_t page = DialogArtPage();
    const int32_t top = 55 + height_ - 100; // below the last line
    first_ =
        std::make_unique<SkinButton>(this, width_ / 2 + s.firstOffset, top, 60, 30, page, s.first);
    if (s.second != nullptr) {
        second_ = std::make_unique<SkinButton>(this, width_ / 2 + s.secondOffset, top, 60, 30, page,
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
    int32_t line = text_.empty() ? y_ + 30 : y_ + 46;
    for (const std::string& text : lines_) {
        paint::TextClipped(x_ + width_ / 2, line, paint::JustCentre, paint::JustCentre,
                           ToolkitColours[20], text, x_, y_, x_ + width_ - 1, y_ + height_ - 1);
        line += lineStep_;
    }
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
