// A helper program a test starts and always stops again: a server, a display.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts the program; what it writes to reportFd (its standard output when 1) can be read
    // with ReadLine.
    bool Start(const std::vector<std::string>& argv, int reportFd = 1);
    // The first line the program reports, or nothing when it says nothing within the timeout.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    // Ends the program: politely first, then by force.
    void Stop();

private:
    pid_t pid_ = -1;
    int reportPipe_ = -1;
};
