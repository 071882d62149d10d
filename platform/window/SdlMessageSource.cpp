#include "platform/window/SdlMessageSource.h"

#include "platform/window/DisplayWindow.h"
#include "platform/window/InstanceLock.h"
#include "platform/window/MessageQueue.h"

#include <SDL.h>
#include <chrono>
#include <thread>

void SdlMessageSource::Pump(MessageQueue& queue, bool) {
    DisplayWindow& display = DisplayWindow::Current();
    if (InstanceLock::TakeRaiseRequest()) {
        display.Raise();
    }
    display.Refresh();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    if (translatorWindow != queue.MainWindow()) {
        translatorWindow = queue.MainWindow();
        translator = SdlEventTranslator(translatorWindow);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        for (const Message& message : translator.Translate(event)) {
            if (message.window != NoWindow) {
                queue.Post(message);
            }
        }
    }
}

void SdlMessageSource::Wait(uint32_t milliseconds) {
    DisplayWindow::Current().Refresh();
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_WaitEventTimeout(nullptr, int(milliseconds));
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}
