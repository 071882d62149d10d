/*
 * Turns a Behaviour into the command line of the Python server script, starts it as a child
 * process and takes the port from the first line it prints. If any step fails, port_ stays 0 and
 * Running() is false, so callers check that before they use Site().
 */
#include "tests/downloader/FtpTestServer.h"

#include <cstdlib>

namespace {
constexpr auto kStartTimeout = std::chrono::seconds(15);
}

FtpTestServer::FtpTestServer(const std::string& root, Behaviour behaviour) {
    std::vector<std::string> argv = {VS_PYTHON,
                                     FTP_SERVER_SCRIPT,
                                     root,
                                     "--announce-extra",
                                     std::to_string(behaviour.announceExtra),
                                     "--stall",
                                     std::to_string(behaviour.stallSeconds),
                                     "--lifetime",
                                     "240"};
    if (!behaviour.sizeReply.empty()) {
        // Joined with "=" into one argument, so that a value such as "-5" cannot pass for an
        // option.
        argv.push_back("--size-reply=" + behaviour.sizeReply);
    }
    if (behaviour.refuseSize) {
        argv.push_back("--refuse-size");
    }
    if (!behaviour.dataConnection.empty()) {
        argv.push_back("--data-connection=" + behaviour.dataConnection);
    }
    // Zero is a real delay here, so a negative value means unset: -1 adds nothing, 0.3 adds
    // "--connect-back-after=0.300000".
    if (behaviour.connectBackAfter >= 0) {
        argv.push_back("--connect-back-after=" + std::to_string(behaviour.connectBackAfter));
    }
    if (behaviour.reportDelay > 0) {
        argv.push_back("--report-delay=" + std::to_string(behaviour.reportDelay));
    }
    if (behaviour.silentAfterData) {
        argv.push_back("--silent-after-data");
    }
    if (behaviour.ignoresQuit) {
        argv.push_back("--ignore-quit");
    }
    if (behaviour.sendRate > 0) {
        argv.push_back("--send-rate=" + std::to_string(behaviour.sendRate));
    }
    if (!process_.Start(argv)) {
        return;
    }
    // Waits at most kStartTimeout. atoi gives 0 for a line that does not begin with a number,
    // which also counts as not running.
    if (const auto line = process_.ReadLine(kStartTimeout)) {
        port_ = std::atoi(line->c_str());
    }
}
