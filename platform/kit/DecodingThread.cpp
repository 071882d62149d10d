/*
 * Runs the task on an SDL thread, or inside the constructor when none starts, which leaves Wait
 * nothing to join.
 */
#include "platform/kit/DecodingThread.h"

#include <SDL.h>

DecodingThread::DecodingThread(std::function<void()> task) : work(std::move(task)) {
    thread = SDL_CreateThread(
        [](void* self) {
            static_cast<DecodingThread*>(self)->work();
            return 0;
        },
        "decoding", this);
    if (thread == nullptr) {
        work();
    }
}

DecodingThread::~DecodingThread() {
    Wait();
}

void DecodingThread::Wait() {
    if (thread != nullptr) {
        SDL_WaitThread(thread, nullptr);
        // Cleared so that the destructor does not join again after an explicit Wait.
        thread = nullptr;
    }
}
