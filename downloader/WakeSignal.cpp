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

void WakeSignal::Wait(int descriptor) {
    if (descriptor < 0) {
        return;
    }
    pollfd watched{descriptor, POLLIN, 0};
    while (::poll(&watched, 1, -1) < 0 && errno == EINTR) {
    }
}

} // namespace ferrow
