#pragma once
// The logo splash shown during start-up: "artwork\logo.jpg" over the whole screen until the
// player clicks or presses a key, or five seconds have passed.

class LogoScreen {
public:
    static constexpr int ShowSeconds = 5;

    void Show();

private:
    void Draw();
    // One look at the queue: true when the splash should end.
    bool PollForDismissal();
};
