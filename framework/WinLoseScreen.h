#pragma once
// The picture shown at the end of a game, won or lost, until a click or key after the first
// second, or for five seconds.

#include <cstdint>

class GraphicsManager;

class WinLoseScreen {
public:
    static constexpr uint32_t kShowMilliseconds = 5000;
    static constexpr uint32_t kDeafMilliseconds = 1000;

    WinLoseScreen(GraphicsManager* graphics, bool won);

    // Draws the picture and blocks until it is dismissed, its time is up or the program is asked
    // to close.
    void Show();

private:
    void DrawPicture();
    static void DiscardWaitingPresses();
    static bool TakePress();

    GraphicsManager* graphics;
    bool won;
};
