#include "platform/window/InstanceLock.h"

#include "platform/registry/Registry.h"
#include "platform/runtime/Signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Written by the signal handler, read by the main thread's pump.
std::atomic<bool> raiseRequested{false};

void OnRaiseSignal(int) {
    raiseRequested.store(true);
}

void ListenForRaiseRequests() {
    CatchSignal(SIGUSR1, OnRaiseSignal);
}

void WriteProcessId(int fd) {
    std::string text = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) {
        ssize_t written = pwrite(fd, text.data(), text.size(), 0);
        (void)written; // a lock without a readable id still keeps a second copy out
    }
}

pid_t ReadProcessId(int fd) {
    char text[32] = {};
    ssize_t count = pread(fd, text, sizeof text - 1, 0);
    if (count <= 0) {
        return 0;
    }
    long value = std::strtol(text, nullptr, 10);
    return value > 1 ? pid_t(value) : 0;
}

} // namespace

std::filesystem::path InstanceLock::DefaultFile() {
    return Registry::DefaultFile().parent_path() / "instance.lock";
}

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return nullptr;
    }
    // The handler goes in before the id is published, so a request never kills this copy.
    ListenForRaiseRequests();
    WriteProcessId(fd);
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

bool InstanceLock::IsHeld(const std::filesystem::path& file) {
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

bool InstanceLock::AskHolderToRaise(const std::filesystem::path& file) {
    int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool held = flock(fd, LOCK_SH | LOCK_NB) != 0;
    pid_t holder = held ? ReadProcessId(fd) : 0;
    close(fd);
    // The id is trusted only while its writer still holds the lock.
    return holder > 0 && holder != getpid() && kill(holder, SIGUSR1) == 0;
}

bool InstanceLock::TakeRaiseRequest() {
    return raiseRequested.exchange(false);
}

InstanceLock::~InstanceLock() {
    if (ftruncate(fd, 0) != 0) {
        // The file is left with a stale id; the lock itself goes with the descriptor.
    }
    flock(fd, LOCK_UN);
    close(fd);
}
