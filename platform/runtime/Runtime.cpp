/*
 * Supplies random numbers, two clocks and the data folder. The clocks and the folder can be
 * replaced: each override starts empty, and while it is empty the system clock, the steady clock
 * or a folder found from the executable is used. Setting an empty function or path brings that
 * default back.
 */
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <unistd.h>

namespace {

// The classic linear congruential generator: small state, identical results everywhere.
thread_local uint32_t randomState = 1;

std::function<int64_t()>& SecondsClockOverride() {
    static std::function<int64_t()> clock;
    return clock;
}

std::function<uint32_t()>& TickSourceOverride() {
    static std::function<uint32_t()> ticks;
    return ticks;
}

std::filesystem::path& DataFolderOverride() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path(error);
    }
    return exe.parent_path();
}

} // namespace

int Random() {
    // Unsigned arithmetic wraps modulo 2^32, which the sequence relies on. State 1 becomes
    // 2745024, and the shift leaves 41 before the mask.
    randomState = randomState * 214013u + 2531011u;
    return int((randomState >> 16) & RandomMax);
}

// Affects the calling thread only; a thread that never seeds starts from 1.
void SeedRandom(uint32_t seed) {
    randomState = seed;
}

int64_t ClockSeconds() {
    if (const auto& clock = SecondsClockOverride()) {
        return clock();
    }
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

uint32_t TickCount() {
    if (const auto& ticks = TickSourceOverride()) {
        return ticks();
    }
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the count wraps after about 49.7 days; unsigned
    // differences stay right across one wrap.
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SetSecondsClock(std::function<int64_t()> clock) {
    SecondsClockOverride() = std::move(clock);
}

void SetTickSource(std::function<uint32_t()> ticks) {
    TickSourceOverride() = std::move(ticks);
}

std::string DataPath(std::string_view path) {
    std::string result(path);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

std::filesystem::path DataFolder() {
    if (!DataFolderOverride().empty()) {
        return DataFolderOverride();
    }
    // An executable in /opt/game/bin gives /opt/game/data; the ".." is resolved by text alone.
    return (ExecutableFolder() / ".." / "data").lexically_normal();
}

void SetDataFolder(const std::filesystem::path& folder) {
    DataFolderOverride() = folder;
}

bool EnterDataFolder() {
    std::error_code error;
    std::filesystem::path folder = DataFolder();
    if (!std::filesystem::is_directory(folder, error)) {
        return false;
    }
    std::filesystem::current_path(folder, error);
    return !error;
}
