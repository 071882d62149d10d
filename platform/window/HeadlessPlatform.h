#pragma once
// The platform without a screen, for tests: a memory presenter as the screen, a script as the
// only input (with the script's clock), an 800x600 32-bit display mode for the probe, and a
// clean queue and key state. Everything is put back when the object goes.

#include "platform/kit/MemoryPresenter.h"
#include "platform/window/ScriptedMessageSource.h"

class HeadlessPlatform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    ScriptedMessageSource& Script() { return *script; }
    MemoryPresenter& Screen() { return screen; }

private:
    MemoryPresenter screen{800, 600};
    ScriptedMessageSource* script; // owned by the message queue
};
