#pragma once
// The picture shown at the end of a game, won or lost, until a click or key after the first
// second, or for five seconds.

class GraphicsManager;

class WinLoseScreen {
public:
    static constexpr int kShowSeconds = 5;
    static constexpr int kDeafSeconds = 1;

    WinLoseScreen(GraphicsManager* graphics, bool won);

    void Show();

private:
    void DrawPicture();
    static void DiscardWaitingPresses();
    static bool TakePress();

    GraphicsManager* graphics;
    bool won;
};
