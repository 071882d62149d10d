// The test FTP server (ftp_server.py) on a free port of 127.0.0.1, serving one folder.
#pragma once

#include "tests/support/ChildProcess.h"

#include <string>

class FtpTestServer {
public:
    struct Behaviour {
        int announceExtra = 0;   // SIZE claims this many bytes more than the file has
        double stallSeconds = 0; // a download stops after its first 4 KB for this long
        std::string sizeReply{}; // when set, SIZE answers "213 " and this for every file
        bool refuseSize = false; // SIZE is a command the server does not know
        // When set, what becomes of the data connection (ftp_server.py --data-connection).
        std::string dataConnection{};
        // When 0 or more, the connection back is made only this long after RETR was answered.
        double connectBackAfter = -1;
        double reportDelay = 0;       // the report "226" comes this long after the data
        bool silentAfterData = false; // no report after the data, and QUIT is never answered
        bool ignoresQuit = false;     // QUIT is never answered
        int sendRate = 0;             // when set, a download flows at no more bytes a second
    };

    FtpTestServer(const std::string& root, Behaviour behaviour);
    explicit FtpTestServer(const std::string& root) : FtpTestServer(root, Behaviour{}) {}

    bool Running() const { return port_ != 0; }
    int Port() const { return port_; }
    // "127.0.0.1:PORT", as a download's text names the site.
    std::string Site() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    ChildProcess process_;
    int port_ = 0;
};
