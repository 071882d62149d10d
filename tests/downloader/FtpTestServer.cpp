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
        argv.push_back("--size-reply=" + behaviour.sizeReply);
    }
    if (behaviour.refuseSize) {
        argv.push_back("--refuse-size");
    }
    if (!behaviour.dataConnection.empty()) {
        argv.push_back("--data-connection=" + behaviour.dataConnection);
    }
    if (!process_.Start(argv)) {
        return;
    }
    if (const auto line = process_.ReadLine(kStartTimeout)) {
        port_ = std::atoi(line->c_str());
    }
}
