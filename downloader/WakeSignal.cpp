#include "downloader/WakeSignal.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace ferrow {

WakeSignal::WakeSignal() : descriptor_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WakeSignal::~WakeSignal() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

void WakeSignal::Raise() {
    const uint64_t one = 1;
    // Only fails when the counter is full, and then the descriptor is readable anyway.
    [[maybe_unused]] const ssize_t written = ::write(descriptor_, &one, sizeof(one));
}

void WakeSignal::Clear() {
    uint64_t count = 0;
    // Reading resets the counter; nothing to read means it was clear already.
    [[maybe_unused]] const ssize_t read = ::read(descriptor_, &count, sizeof(count));
}

bool WakeSignal::Wait(int descriptor, std::optional<std::chrono::milliseconds> limit) {
    if (descriptor < 0) {
        return true;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + limit.value_or(std::chrono::milliseconds(0));
    pollfd watched{descriptor, POLLIN, 0};
    while (true) {
        int wait = -1;
        if (limit) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            wait = static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
        }
        const int ready = ::poll(&watched, 1, wait);
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

} // namespace ferrow
