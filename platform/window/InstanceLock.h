#pragma once
// Keeps the program to one running copy per user: the first copy holds a lock on a file in the
// user's settings folder for its whole life and writes its process id there. A second copy finds
// the lock taken, asks the first (by a signal) to bring its window to the front, and ends.

#include <filesystem>
#include <memory>

class InstanceLock {
public:
    // <settings folder>/instance.lock
    static std::filesystem::path DefaultFile();

    // The lock, or null when another running copy holds it (or the file cannot be used).
    static std::unique_ptr<InstanceLock> Acquire(const std::filesystem::path& file);

    // True when a running copy holds the lock; false also when the file cannot be opened at all.
    static bool IsHeld(const std::filesystem::path& file);

    // Asks the copy holding the lock to raise its window; false when none holds it.
    static bool AskHolderToRaise(const std::filesystem::path& file);

    // True once after a raise request arrived (the message pump asks).
    static bool TakeRaiseRequest();

    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    explicit InstanceLock(int descriptor) : fd(descriptor) {}

    int fd;
};
