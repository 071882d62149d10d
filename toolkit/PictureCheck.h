#pragma once
// Decodes pictures whole on a thread of its own while the program goes on, so that a damaged one
// is known before it is needed and nobody waits for the decoding.

#include "platform/kit/DecodingThread.h"
#include "toolkit/PictureLoader.h"

#include <atomic>
#include <vector>

class PictureCheck {
public:
    // Starts checking the files, named relative to the working folder, which must stay the same
    // until the check has ended. Where no thread can be started, the check runs here and now.
    explicit PictureCheck(std::vector<PictureFile> files);
    // A check whose result was not taken stops after the picture at hand (the program is closing
    // during its start-up), and is waited for.
    ~PictureCheck();
    PictureCheck(const PictureCheck&) = delete;
    PictureCheck& operator=(const PictureCheck&) = delete;

    // The pictures that cannot be shown, in the order given; waits for the check to end. Taken
    // once: afterwards the answer is empty.
    std::vector<PictureFailure> TakeFailures();

private:
    void Run();

    const std::vector<PictureFile> files;
    std::atomic<bool> abandoned{false};
    std::vector<PictureFailure> failures;
    // Last, so that it is started when everything it uses is there, and ended before any of it
    // goes.
    DecodingThread thread;
};
