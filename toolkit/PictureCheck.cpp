#include "toolkit/PictureCheck.h"

#include <utility>

PictureCheck::PictureCheck(std::vector<std::string> names)
    : files(std::move(names)), thread([this] { Run(); }) {}

PictureCheck::~PictureCheck() {
    abandoned.store(true);
    thread.Wait();
}

void PictureCheck::Run() {
    for (const std::string& file : files) {
        if (abandoned.load()) {
            return;
        }
        if (std::optional<PictureFailure> failure = PictureLoader::CheckWhole(file)) {
            failures.push_back(std::move(*failure));
        }
    }
}

std::vector<PictureFailure> PictureCheck::TakeFailures() {
    thread.Wait();
    return std::exchange(failures, {});
}
