#include "tests/support/ChildProcess.h"

#include "tests/support/DescriptorInput.h"
#include "tests/support/Eventually.h"

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr auto kStopGrace = std::chrono::seconds(5);

bool WaitForExit(pid_t pid, std::chrono::milliseconds timeout) {
    return Eventually([pid] { return ::waitpid(pid, nullptr, WNOHANG) == pid; }, timeout);
}

} // namespace

ChildProcess::~ChildProcess() {
    Stop();
}

bool ChildProcess::Start(const std::vector<std::string>& argv, int reportFd) {
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return false;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        // A test that crashes must not leave its server or display behind, holding the test
        // runner's output open.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Only the report end may survive the exec: dup2 clears close-on-exec on its copy, and
        // when the pipe already sits on that descriptor the flag is cleared by hand.
        if (fds[1] == reportFd) {
            ::fcntl(reportFd, F_SETFD, 0);
        } else {
            ::dup2(fds[1], reportFd);
        }
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    reportPipe_ = fds[0];
    return pid_ > 0;
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    if (reportPipe_ < 0) {
        return std::nullopt;
    }
    return ReadLineFrom(reportPipe_, timeout);
}

void ChildProcess::Stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        if (!WaitForExit(pid_, kStopGrace)) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
    if (reportPipe_ >= 0) {
        ::close(reportPipe_);
        reportPipe_ = -1;
    }
}
