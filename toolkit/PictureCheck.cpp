#include "toolkit/PictureCheck.h"

namespace {

std::vector<PictureFailure> FailuresAmong(const std::vector<std::string>& files,
                                          const std::atomic<bool>* abandoned) {
    std::vector<PictureFailure> found;
    for (const std::string& file : files) {
        if (abandoned->load()) {
            break;
        }
        if (std::optional<PictureFailure> failure = PictureLoader::CheckWhole(file)) {
            found.push_back(std::move(*failure));
        }
    }
    return found;
}

} // namespace

PictureCheck::PictureCheck(std::vector<std::string> files)
    : failures(std::async(std::launch::async | std::launch::deferred, FailuresAmong,
                          std::move(files), &abandoned)) {}

PictureCheck::~PictureCheck() {
    abandoned.store(true);
}

std::vector<PictureFailure> PictureCheck::TakeFailures() {
    if (!failures.valid()) {
        return {};
    }
    return failures.get();
}
