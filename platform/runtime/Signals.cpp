/*
 * Installs a handler through sigaction with an empty mask, so that no other signals are blocked
 * meanwhile.
 */
#include "platform/runtime/Signals.h"

#include <csignal>
#include <cstring>

void CatchSignal(int signal, void (*handler)(int)) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}
