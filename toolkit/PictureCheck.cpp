/*
 * Checks a list of pictures on a worker thread, which fills failures without a lock; that is sound
 * because the list is read only after Wait has returned.
 */
#include "toolkit/PictureCheck.h"

#include <utility>

PictureCheck::PictureCheck(std::vector<PictureFile> pictures)
    : files(std::move(pictures)), thread([this] { Run(); }) {}

PictureCheck::~PictureCheck() {
    abandoned.store(true);
    thread.Wait();
}

void PictureCheck::Run() {
    for (const PictureFile& picture : files) {
        if (abandoned.load()) {
            return;
        }
        if (std::optional<PictureFailure> failure = PictureLoader::CheckWhole(picture)) {
            failures.push_back(std::move(*failure));
        }
    }
}

std::vector<PictureFailure> PictureCheck::TakeFailures() {
    thread.Wait();
    return std::exchange(failures, {});
}
