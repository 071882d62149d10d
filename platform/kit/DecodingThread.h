#pragma once
// A thread of its own for decoding pictures beside the main thread. SDL, which decodes the BMP
// pictures, keeps state for every thread that calls it and frees it only for the threads it
// started itself, so the thread is SDL's.

#include <functional>

struct SDL_Thread;

class DecodingThread {
public:
    // Starts `work` on the thread; where no thread can be started, runs it here and now.
    explicit DecodingThread(std::function<void()> work);
    // Waits for the work to end.
    ~DecodingThread();
    DecodingThread(const DecodingThread&) = delete;
    DecodingThread& operator=(const DecodingThread&) = delete;

    // Returns once the work has ended.
    void Wait();

private:
    std::function<void()> work;
    SDL_Thread* thread = nullptr;
};
