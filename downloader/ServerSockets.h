// The sockets libcurl has opened towards the server and not yet closed: the control connection.
// Shutting them down ends every wait libcurl may be in on them at once, from any thread, and
// makes its closing QUIT fail at once instead of waiting for an answer that may never come.
#pragma once

#include <curl/curl.h>
#include <mutex>
#include <vector>

namespace ferrow {

class ServerSockets {
public:
    void Keep(curl_socket_t socket);
    void ShutDown();

    // libcurl's CURLOPT_CLOSESOCKETFUNCTION: it closes its sockets through here, so that a
    // shut-down can never reach a descriptor that has since been closed and handed out again.
    static int Close(void* self, curl_socket_t socket);

private:
    std::mutex mutex_;
    std::vector<curl_socket_t> open_;
};

} // namespace ferrow
