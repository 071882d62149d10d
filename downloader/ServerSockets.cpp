/*
 * Keeps a mutex-guarded list of open sockets, so that one thread can shut them down while another
 * is blocked on them.
 */
#include "downloader/ServerSockets.h"

#include <algorithm>
#include <sys/socket.h>
#include <unistd.h>

namespace ferrow {

void ServerSockets::Keep(curl_socket_t socket) {
    const std::lock_guard<std::mutex> lock(mutex_);
    open_.push_back(socket);
}

void ServerSockets::ShutDown() {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Shutting down leaves each descriptor open and listed; it leaves the list only through Close.
    for (const curl_socket_t socket : open_) {
        ::shutdown(socket, SHUT_RDWR);
    }
}

int ServerSockets::Close(void* self, curl_socket_t socket) {
    auto* sockets = static_cast<ServerSockets*>(self);
    const std::lock_guard<std::mutex> lock(sockets->mutex_);
    // Erasing a socket that was not kept does nothing, and it is closed all the same.
    std::erase(sockets->open_, socket);
    return ::close(socket);
}

} // namespace ferrow
