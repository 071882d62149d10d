#pragma once
// The program's input: SDL's event queue, translated into messages for the main window. It also
// shows pending screen copies whenever the program looks for input, and raises the window when
// a second copy of the program asked for it.

#include "platform/window/MessageSource.h"
#include "platform/window/SdlEventTranslator.h"

class SdlMessageSource : public MessageSource {
public:
    void Pump(MessageQueue& queue, bool anyMessage) override;
    void Wait(uint32_t milliseconds) override;

private:
    SdlEventTranslator translator{NoWindow};
    WindowHandle translatorWindow = NoWindow;
};
