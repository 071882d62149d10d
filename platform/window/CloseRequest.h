#pragma once
// A request from outside to end the program: the window's close box (SDL's quit event), SIGTERM,
// SIGINT or SIGHUP. The message queue hands it to the main window as the system's close command,
// so the program shuts down in order: the undo files go and the store is left complete. The waits
// that hold the main thread without taking messages (an effect, a card slide, the win or lose
// picture) look at it and end early, so a close never waits for a long animation.

namespace CloseRequest {

// SIGTERM, SIGINT and SIGHUP ask for a close instead of ending the process at once.
void InstallSignalHandlers();

// Asks for a close; safe inside a signal handler and from any thread.
void Request();

// True once a close was asked for (until Reset). Looks at nothing new.
bool Requested();

// Requested, or a close waiting in the window system's queue (looked at no more often than every
// few milliseconds). Main thread only: for waits that take no messages.
bool Poll();

// For the message queue: true once for each request not yet handed over as a close command.
bool TakeForQueue();

// Forgets every request (a new run of the program in the same process).
void Reset();

} // namespace CloseRequest
