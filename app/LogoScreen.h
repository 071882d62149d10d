#pragma once
// The logo splash shown during start-up: "artwork\logo.jpg" over the whole screen until the
// player clicks or presses a key, or five seconds have passed.

#include <cstdint>

class LogoScreen {
public:
    static constexpr int ShowSeconds = 5;

    // Draw puts the logo on the screen and starts its time; the start-up does the work that shows
    // nothing yet (music, the chooser's and the theme's pictures) while it stands, then waits in
    // WaitForDismissal for the click, the key, the time-out or a request to close.
    void Draw(int buffer);
    void WaitForDismissal();

private:
    // One look at the queue: true when the splash should end.
    bool PollForDismissal();

    uint32_t shownAt = 0;
};
