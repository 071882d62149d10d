#pragma once
// Waits for something another thread does: true once the condition holds, false when it still
// does not after `limit` (generous, for a loaded machine).

#include <chrono>
#include <functional>
#include <thread>

inline bool Eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(3)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
