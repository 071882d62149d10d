/*
 * Takes a line byte by byte, polling before each read against one deadline for the whole line, so
 * a trickling writer cannot prolong the wait.
 */
#include "tests/support/DescriptorInput.h"

#include <poll.h>
#include <unistd.h>

bool ReadableBefore(int descriptor, std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd poller{descriptor, POLLIN, 0};
    // poll takes a negative timeout as no limit, so a passed deadline must not reach it.
    return left.count() > 0 && ::poll(&poller, 1, static_cast<int>(left.count())) > 0;
}

std::optional<std::string> ReadLineFrom(int descriptor, std::chrono::milliseconds timeout) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (ReadableBefore(descriptor, deadline)) {
        char c = 0;
        // Reading single bytes leaves what follows the newline for the next call; at end of file
        // an unfinished line is dropped.
        if (::read(descriptor, &c, 1) != 1) {
            return std::nullopt;
        }
        if (c == '\n') {
            return line;
        }
        line += c;
    }
    return std::nullopt;
}
