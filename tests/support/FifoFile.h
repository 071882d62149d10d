#pragma once
// A named pipe in a file's place, as a hostile or careless user might leave one. Code that wrongly
// waits in open() for the other end would hang the test, so after a grace period both ends are
// opened: the waiting open returns and the test fails on its result instead of hanging.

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
        // A reader end held open frees a writer waiting in open(); a writer end opened and
        // closed frees a waiting reader, which then reads the end of the file.
        const int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        while (!done_) {
            const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) {
                ::close(writer);
            }
            char sink[4096];
            while (reader >= 0 && ::read(reader, sink, sizeof sink) > 0) {
            }
            wake_.wait_for(guard, std::chrono::milliseconds(50), [this] { return done_; });
        }
        if (reader >= 0) {
            ::close(reader);
        }
    }

    std::filesystem::path path_;
    bool made_ = false;
    bool done_ = false;
    std::mutex lock_;
    std::condition_variable wake_;
    std::thread rescuer_;
};
