/*
 * Checks a lock file that admits one holder at a time and lets another copy ask the holder to
 * raise its window. The first test takes, drops and retakes the lock within one process. The
 * second forks a child as the holder, and a pipe tells the parent that the lock is held before the
 * parent tries for it.
 */
#include "platform/window/InstanceLock.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

TEST(InstanceLockTest, OnlyOneHolderAtATime) {
    TempFolder temp;
    std::filesystem::path file = temp / "instance.lock";
    auto first = InstanceLock::Acquire(file);
    ASSERT_TRUE(first);
    EXPECT_FALSE(InstanceLock::Acquire(file));
    first.reset();
    EXPECT_TRUE(InstanceLock::Acquire(file));
}

TEST(InstanceLockTest, ASecondCopyAsksTheHolderToRaiseItsWindow) {
    TempFolder temp;
    std::filesystem::path file = temp / "instance.lock";
    EXPECT_FALSE(InstanceLock::AskHolderToRaise(file)); // nobody holds it

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        auto lock = InstanceLock::Acquire(file);
        // Sending 0 on failure keeps the parent from blocking in read.
        char byte = lock ? 1 : 0;
        (void)!write(ready[1], &byte, 1);
        for (int i = 0; i < 500; ++i) { // at most five seconds
            if (InstanceLock::TakeRaiseRequest()) {
                // _exit skips the destructors and test runner the child inherited, so TempFolder
                // is not cleaned up twice.
                _exit(0);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        _exit(1);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1);
    EXPECT_FALSE(InstanceLock::Acquire(file));
    EXPECT_TRUE(InstanceLock::AskHolderToRaise(file));
    int status = 0;
    waitpid(holder, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    close(ready[0]);
    close(ready[1]);
}

} // namespace
