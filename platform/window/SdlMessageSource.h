#pragma once
// The program's input: SDL's event queue, translated into messages for the main window. It also
// shows pending screen copies whenever the program looks for input, and raises the window when
// a second copy of the program asked for it.
//
// SDL's queue is filled (pumped) once for every wake-up of the main thread: after a wait, or when
// a loop that never waits has not pumped for a frame. Pointer moves are paced to the display's
// refresh (MotionPacer), and a wait ends when the waiting move is due.

#include "platform/window/DisplayConnection.h"
#include "platform/window/MessageSource.h"
#include "platform/window/MotionPacer.h"
#include "platform/window/SdlEventTranslator.h"

class SdlMessageSource : public MessageSource {
public:
    void Pump(MessageQueue& queue, bool anyMessage) override;
    void Wait(uint32_t milliseconds) override;

private:
    void FollowWindow(const MessageQueue& queue);
    bool PumpDue(uint32_t now) const;
    void TakeEvents(MessageQueue& queue, uint64_t now);

    SdlEventTranslator translator{NoWindow};
    WindowHandle translatorWindow = NoWindow;
    DisplayConnection connection;
    MotionPacer pacer;
    // What happened since SDL's queue was last filled.
    enum class SincePump { Nothing, InputMayHaveCome, QuietWait };
    SincePump sincePump = SincePump::InputMayHaveCome;
    uint32_t lastPump = 0;
};
