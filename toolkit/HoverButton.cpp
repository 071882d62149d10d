/*
 * Turns the shared input variables into hover changes, presses and key commands of a button. A
 * plain move only updates the hover look; any other mouse state goes through the press state
 * machine, whose event lands in CurrentEvent with the button's id in CommandId. Keys are looked at
 * last, so Enter or the shortcut overrides a mouse event of the same call.
 */
#include "toolkit/HoverButton.h"

#include "toolkit/InputSteps.h"
#include "toolkit/PressStateMachine.h"
#include "toolkit/Toolkit.h"

HoverButton::HoverButton(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height)
    : Control(parent, x, y, width, height) {}

void HoverButton::TrackHover() {
    const int32_t over = PointerOver() ? 1 : 0;
    if (over != hover_) {
        hover_ = over;
        Repaint();
    }
}

void HoverButton::RaiseByKey() {
    CurrentEvent = 1;
    CommandId = id_;
    KeyKind = 0; // the key is used up
    Repaint();
}

void HoverButton::HandleInput() {
    if (!TakesInput()) {
        return;
    }
    if (MouseEvent == 1) {
        TrackHover();
    } else {
        const PressOutcome out =
            PressStateMachine::Step(MouseEvent, PointerOver(), focus_, highlighted_);
        if (out.redraw) {
            focus_ = out.focus;
            highlighted_ = out.highlighted;
            Repaint();
        }
        if (out.event == 4) {
            PlayButtonSound(); // returns when the click has sounded, before the press counts
        }
        if (out.event != 0) {
            CurrentEvent = out.event;
            CommandId = id_;
        }
        // The hover look comes back with the next plain move, since only MouseEvent 1 reaches
        // TrackHover.
        if (MouseEvent == 3 && hover_) {
            hover_ = 0; // no hover look while the button is held
            Repaint();
        }
    }
    NoteDoubleClick();
    if ((focus_ != FocusNone && KeyChar == 13) || ShortcutKeyed()) {
        RaiseByKey();
    }
}
