#pragma once
// A named pipe in a file's place, as a hostile or careless user might leave one. Code that wrongly
// waits for a writer would hang the test, so after a grace period a writer comes and goes: the
// waiting open returns and the test fails on its result instead of hanging.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

class FifoFile {
public:
    static constexpr auto kGrace = std::chrono::seconds(3);

    explicit FifoFile(std::filesystem::path path) : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        if (made_) {
            rescuer_ = std::thread([this] { RescueAfterGrace(); });
        }
    }
    ~FifoFile() {
        {
            std::lock_guard<std::mutex> guard(lock_);
            done_ = true;
        }
        wake_.notify_all();
        if (rescuer_.joinable()) {
            rescuer_.join();
        }
    }
    FifoFile(const FifoFile&) = delete;
    FifoFile& operator=(const FifoFile&) = delete;

    bool Made() const { return made_; }

private:
    void RescueAfterGrace() {
        std::unique_lock<std::mutex> guard(lock_);
        if (wake_.wait_for(guard, kGrace, [this] { return done_; })) {
            return;
        }
        // Opening the write end succeeds only while a reader waits on the other.
        while (!done_) {
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
            }
            wake_.wait_for(guard, std::chrono::milliseconds(50), [this] { return done_; });
        }
    }

    std::filesystem::path path_;
    bool made_ = false;
    bool done_ = false;
    std::mutex lock_;
    std::condition_variable wake_;
    std::thread rescuer_;
};
