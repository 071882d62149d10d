#include "toolkit/Dialog.h"

#include <algorithm>

#include "platform/window/MessageQueue.h"
#include "toolkit/InputSteps.h"
#include "toolkit/Paint.h"
#include "toolkit/Toolkit.h"

namespace {

// The messages a dialog takes as its input: they are recorded for its input step and not
// dispatched, so the main window gets no input and no timer while a dialog runs.
bool IsModalInput(const Message& m) {
    if (m.message == WM_KEYDOWN) {
        return m.wParam != VK_CAPITAL;
    }
    if (m.message == WM_SYSKEYDOWN || m.message == WM_SYSKEYUP || m.message == WM_TIMER) {
        return true;
    }
    return m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST;
}

} // namespace

Dialog::Dialog(int32_t x, int32_t y, int32_t width, int32_t height, const char* title)
    : Container(RootWidget, x, y, width, height, title, 0) {
    ToolkitColours[20] = ThemeDialogTextColour();
}

int32_t Dialog::Show() {
    SaveUnder();
    return Container::Show();
}

void Dialog::Hide() {
    Container::Hide();
    RestoreUnder();
    paint::Dirty(x_, y_, x_ + width_ - 1, y_ + height_ - 1);
}

void Dialog::DrawFrame() {
    const int32_t b = border_;
    const int32_t art = DialogArtPage();
    const int32_t w = width_, h = height_;
    paint::Copy(art, 0, 0, w - 1, h - 1, x_, y_, false);
    paint::Copy(art, 800 - b, 0, 799, h - b + 1, x_ + w - b, y_, false);
    paint::Copy(art, 0, 600 - b, w - b - 1, 599, x_, y_ + h - b, false);
    paint::Copy(art, 799 - b, 600 - b, 799, 599, x_ + w - b - 1, y_ + h - b, false);
}

// The title plaque is 313 pixels wide. A dialog too narrow for it gets a shorter plaque made of
// the picture's two ends, so it keeps its rounded ends and nothing lands outside the area the
// dialog saved and restores.
void Dialog::DrawTitlePlaque() {
    constexpr int32_t ArtLeft = 288, ArtRight = 600, ArtTop = 600, ArtBottom = 623;
    constexpr int32_t FullWidth = ArtRight - ArtLeft + 1;
    const int32_t top = titleBottom_ - (ArtBottom - ArtTop);
    const int32_t left = x_ + width_ / 2 - 154;
    if (left >= x_ && left + FullWidth <= x_ + width_) {
        paint::Copy(DialogArtPage(), ArtLeft, ArtTop, ArtRight, ArtBottom, left, top, true);
        return;
    }
    const int32_t fit = std::max(width_ - 2 * border_ - 4, 2);
    const int32_t leftPart = fit / 2, rightPart = fit - leftPart;
    const int32_t start = x_ + width_ / 2 - leftPart;
    paint::Copy(DialogArtPage(), ArtLeft, ArtTop, ArtLeft + leftPart - 1, ArtBottom, start, top,
                true);
    paint::Copy(DialogArtPage(), ArtRight - rightPart + 1, ArtTop, ArtRight, ArtBottom,
                start + leftPart, top, true);
}

void Dialog::DrawTitle() {
    titleLeft_ = x_ + border_ + 2;
    titleRight_ = x_ + width_ - border_ - 2;
    titleTop_ = y_ + border_ + 7;
    titleBottom_ = y_ + border_ + 30;
    if (text_.empty()) {
        return;
    }
    DrawTitlePlaque();
    const int32_t cx = (titleLeft_ + titleRight_) / 2;
    const int32_t cy = (titleTop_ + titleBottom_) / 2;
    paint::TextClipped(cx, cy, paint::JustCentre, paint::JustCentre, ThemeDialogTitleColour(),
                       text_, x_, y_, x_ + width_ - 1, y_ + height_ - 1);
}

void Dialog::Draw() {
    paint::SelectDrawPage();
    DrawFrame();
    DrawTitle();
    DrawControls();
    paint::Dirty(x_, y_, x_ + width_ - 1, y_ + height_ - 1);
}

void Dialog::RestoreFromSkin(int32_t x, int32_t y, int32_t w, int32_t h) {
    paint::Copy(DialogArtPage(), x, y, x + w - 1, y + h - 1, x_ + x, y_ + y, false);
}

void Dialog::RunInputSteps() {
    RunFiveInputSteps();
    Container::HandleInput();
}

bool Dialog::Raised(const Widget* control) {
    return control != nullptr && CurrentEvent == 1 && CommandId == control->GetId();
}

// One pass of the modal loop, one message handled or a wait when none is there: false when no
// input can ever come again (the scripted input of a headless run is used up) or the program is
// quitting.
bool Dialog::PumpOnce() {
    MessageQueue& queue = MessageQueue::Current();
    if (queue.DestroyPending(queue.MainWindow())) {
        // The program was asked to close while the dialog ran: the dialog ends as its Cancel
        // would, and the window goes once every loop has returned.
        return false;
    }
    Message m;
    if (!queue.Peek(m, NoWindow, 0, 0, true)) {
        return queue.IdleModal();
    }
    if (m.message == WM_QUIT) {
        return false; // the quit stays pending for the main loop once the dialog is gone
    }
    if (IsModalInput(m)) {
        RecordInputMessage(m.window, m.message, m.wParam, m.lParam);
        OnInput();
    } else {
        queue.Dispatch(m);
    }
    return true;
}

int32_t Dialog::RunModal() {
    result_ = 0;
    Dialog* outer = innermost_;
    innermost_ = this;
    Show();
    // After a look every widget of the dialog is clean; until a flag is set again (or a widget
    // joins), the next look would find nothing. The score timer wakes the loop ten times a
    // second, and a look walks every widget of the dialog.
    bool looked = false;
    uint64_t marksAtLook = 0;
    while (result_ == 0) {
        if (!PumpOnce()) {
            // Nothing can end the dialog any more: it ends as its Cancel would rather than
            // spinning for ever.
            result_ = AbandonedResult();
            break;
        }
        if (looked && DirtyFlag::Marks() == marksAtLook) {
            continue;
        }
        looked = AppActiveNow();
        if (looked && NeedsPresent()) {
            PresentDirtyList();
            ClearDirty();
        }
        marksAtLook = DirtyFlag::Marks();
    }
    Hide();
    innermost_ = outer;
    return result_;
}
