#pragma once
// The program's one screen: a borderless full-screen-desktop SDL window showing the 800x600
// working buffer scaled with a logical size (so pointer positions arrive in 800x600
// coordinates), or, headless, only the presenter a test supplies. It also keeps the pointer's
// state: visibility, capture and the confinement rectangle.

#include "platform/window/Message.h"
#include "platform/window/WindowRect.h"

#include <memory>
#include <optional>
#include <string>

class Presenter;
class WindowPresenter;
struct SDL_Window;
struct SDL_Renderer;

class DisplayWindow {
public:
    static constexpr int Width = 800;
    static constexpr int Height = 600;

    static DisplayWindow& Current();

    // Headless operation: no SDL window is ever made and the kit presents to `presenter` (not
    // owned). Null returns to the SDL window.
    void UseHeadless(Presenter* presenter);
    bool IsHeadless() const { return headless; }

    // Makes the window (hidden until Show). False when the display cannot be opened.
    bool Open(const std::string& title, int bitsPerPixel);
    // Shows the window, makes it the kit's screen and reports the activation to `window`.
    void Show(WindowHandle window);
    void Close();
    bool IsOpen() const { return headless ? shown : sdlWindow != nullptr; }
    int BitsPerPixel() const { return depth; }
    // The open window reaches someone's eyes: a test's presenter, or a video driver that shows
    // its windows (one that shows nothing is run on only when asked for).
    bool CanBeSeen() const;

    Presenter* ScreenPresenter() const;
    // Called whenever the program looks for input: brings the real pointer in line with what
    // was asked and makes a newly shown window full screen.
    void Refresh();
    // Draws the last frame again (the window was uncovered).
    void Redraw();
    void Raise();

    void SetCursorVisible(bool visible) { cursorVisible = visible; }
    bool CursorVisible() const { return cursorVisible; }

    WindowHandle Capture() const { return capture; }
    WindowHandle SetCapture(WindowHandle window);

    // Confines the pointer to the rectangle (null: anywhere on the screen).
    void ClipCursor(const WindowRect* area);
    std::optional<WindowRect> CursorClip() const { return clip; }
    // A pointer position kept inside the confinement and the screen.
    Point Confine(Point position) const;

    SDL_Window* Sdl() const { return sdlWindow; }

private:
    void ApplyClipToSdl();

    bool headless = false;
    bool shown = false;
    bool fullScreenPending = false;
    Presenter* headlessPresenter = nullptr;
    SDL_Window* sdlWindow = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<WindowPresenter> presenter;
    int depth = 0;
    bool cursorVisible = true;
    bool sdlCursorVisible = true;
    WindowHandle capture = NoWindow;
    std::optional<WindowRect> clip;
};
