// A TCP socket bound to a free port of 127.0.0.1, closed with the object.
#pragma once

#include <netinet/in.h>

// 127.0.0.1 at the port; at port 0 the system picks a free one when a socket is bound to it.
sockaddr_in LoopbackAddress(int port);

class LoopbackSocket {
public:
    LoopbackSocket();
    ~LoopbackSocket();
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    int Descriptor() const { return fd_; }
    // 0 when the system gave no socket or no port.
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};
