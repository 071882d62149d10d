// A port on 127.0.0.1 that refuses connections: bound, so nobody else takes it, but not listening.
#pragma once

#include "tests/downloader/LoopbackSocket.h"

#include <string>

class RefusingPort {
public:
    std::string Site() const { return "127.0.0.1:" + std::to_string(socket_.Port()); }

private:
    LoopbackSocket socket_;
};
