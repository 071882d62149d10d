#include "platform/window/DisplayWindow.h"

#include "platform/kit/Kit.h"
#include "platform/window/CursorTable.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/SdlPresenter.h"
#include "platform/window/VideoDriver.h"
#include "platform/window/X11ShmPresenter.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

DisplayWindow& DisplayWindow::Current() {
    static DisplayWindow display;
    return display;
}

void DisplayWindow::UseHeadless(Presenter* testPresenter) {
    Close();
    headless = testPresenter != nullptr;
    headlessPresenter = testPresenter;
}

namespace {

void SetRenderingHints() {
    // Nearest-pixel scaling would make text shimmer at odd scales; linear keeps it smooth.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The window's own pixels are the display's, never a texture of a renderer, so the software
    // path can send single rectangles to the screen.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
}

// The window is made as large as the desktop from the start: without a window manager (a bare
// X server) the switch to full screen does not resize it. The switch itself waits for the
// display server, so it is asked for once the first picture is up (DisplayWindow::Refresh).
SDL_Window* CreateDesktopSizedWindow(const std::string& title) {
    SDL_DisplayMode desktop{};
    int width = DisplayWindow::Width;
    int height = DisplayWindow::Height;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
        width = desktop.w;
        height = desktop.h;
    }
    return SDL_CreateWindow(title.c_str(), 0, 0, width, height,
                            SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
}

// A graphics driver that is itself emulated on the processor ("llvmpipe" and the like) would draw
// every whole frame in software: the software renderer, which presents rectangles, is cheaper.
bool RendersInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_ACCELERATED) == 0) {
        return true;
    }
    if (info.name == nullptr || std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    if (name == nullptr) {
        return true;
    }
    const std::string text(reinterpret_cast<const char*>(name));
    for (const char* emulated : {"llvmpipe", "softpipe", "Software", "swrast", "SVGA3D"}) {
        if (text.find(emulated) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A machine without a graphics device node has no card to render on; asking its emulated
// driver for a context would only cost start-up time.
bool HasGraphicsDevice() {
    std::error_code error;
    return std::filesystem::exists("/dev/dri", error) &&
           !std::filesystem::is_empty("/dev/dri", error);
}

// The graphics card's renderer where the machine has one, the software renderer otherwise; the
// usual SDL environment variables still choose another.
SDL_Renderer* CreateBestRenderer(SDL_Window* window) {
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (chosen == nullptr || *chosen == '\0') {
        if (!HasGraphicsDevice()) {
            return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (SDL_Renderer* card = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
            if (!RendersInSoftware(card)) {
                return card;
            }
            SDL_DestroyRenderer(card);
        }
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return SDL_CreateRenderer(window, -1, 0);
}

// The software path shows the screen through memory shared with the X server where it can; the
// renderer's own presenter serves everywhere else.
std::unique_ptr<WindowPresenter> MakePresenter(SDL_Window* window, SDL_Renderer* renderer) {
    if (SdlPresenter::IsSoftware(renderer)) {
        if (auto shared = X11ShmPresenter::Create(window, renderer, DisplayWindow::Width,
                                                  DisplayWindow::Height)) {
            return shared;
        }
    }
    auto drawn = std::make_unique<SdlPresenter>(window, renderer, DisplayWindow::Width,
                                                DisplayWindow::Height);
    if (!drawn->Ok()) {
        return nullptr;
    }
    return drawn;
}

} // namespace

bool DisplayWindow::Open(const std::string& title, int bitsPerPixel) {
    depth = bitsPerPixel;
    if (headless || sdlWindow != nullptr) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    if (!IsCurrentVideoDriverAccepted()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SetRenderingHints();
    sdlWindow = CreateDesktopSizedWindow(title);
    renderer = sdlWindow != nullptr ? CreateBestRenderer(sdlWindow) : nullptr;
    if (renderer != nullptr) {
        SDL_RenderSetLogicalSize(renderer, Width, Height);
        presenter = MakePresenter(sdlWindow, renderer);
    }
    if (!presenter) {
        Close();
        return false;
    }
    return true;
}

void DisplayWindow::Show(WindowHandle window) {
    if (!headless && sdlWindow == nullptr) {
        return;
    }
    shown = true;
    if (sdlWindow != nullptr) {
        SDL_ShowWindow(sdlWindow);
        SDL_RaiseWindow(sdlWindow);
        // A cursor chosen before the window existed is put up now.
        CursorTable::Current().Show(CursorTable::Current().Shown());
        fullScreenPending = true;
    }
    SetPresenter(ScreenPresenter());
    // A window that appears is the active one; later focus changes report themselves.
    PostMessage(window, WM_ACTIVATEAPP, 1, 0);
}

void DisplayWindow::Close() {
    if (GetPresenter() == ScreenPresenter() && ScreenPresenter() != nullptr) {
        SetPresenter(nullptr);
    }
    presenter.reset();
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (sdlWindow != nullptr) {
        CursorTable::Current().ReleaseSdlCursors();
        SDL_DestroyWindow(sdlWindow);
        sdlWindow = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    shown = false;
    fullScreenPending = false;
    capture = NoWindow;
    clip.reset();
    cursorVisible = true;
    sdlCursorVisible = true;
}

bool DisplayWindow::CanBeSeen() const {
    return headless || (sdlWindow != nullptr && CurrentVideoDriverShowsPictures());
}

Presenter* DisplayWindow::ScreenPresenter() const {
    return headless ? headlessPresenter : presenter.get();
}

void DisplayWindow::Refresh() {
    if (fullScreenPending && sdlWindow != nullptr) {
        fullScreenPending = false;
        SDL_SetWindowFullscreen(sdlWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    // The pointer is hidden only around each copy to the screen; applying the request here,
    // when the program waits for input, keeps the real pointer from flickering on every copy.
    if (sdlWindow != nullptr && sdlCursorVisible != cursorVisible) {
        SDL_ShowCursor(cursorVisible ? SDL_ENABLE : SDL_DISABLE);
        sdlCursorVisible = cursorVisible;
    }
}

void DisplayWindow::Redraw() {
    if (presenter) {
        presenter->Redraw();
    }
}

void DisplayWindow::Raise() {
    if (sdlWindow != nullptr) {
        SDL_RestoreWindow(sdlWindow);
        SDL_RaiseWindow(sdlWindow);
    }
}

WindowHandle DisplayWindow::SetCapture(WindowHandle window) {
    WindowHandle previous = capture;
    capture = window;
    if (sdlWindow != nullptr) {
        SDL_CaptureMouse(window != NoWindow ? SDL_TRUE : SDL_FALSE);
    }
    return previous;
}

void DisplayWindow::ClipCursor(const WindowRect* area) {
    if (area == nullptr) {
        clip.reset();
    } else {
        WindowRect inside{std::clamp(area->left, 0, Width), std::clamp(area->top, 0, Height),
                          std::clamp(area->right, 0, Width), std::clamp(area->bottom, 0, Height)};
        if (inside.right <= inside.left || inside.bottom <= inside.top) {
            // An empty confinement pins the pointer to the rectangle's corner.
            inside.right = inside.left + 1;
            inside.bottom = inside.top + 1;
        }
        clip = inside;
    }
    ApplyClipToSdl();
}

Point DisplayWindow::Confine(Point position) const {
    WindowRect area = clip.value_or(WindowRect{0, 0, Width, Height});
    return Point{std::clamp(position.x, area.left, area.right - 1),
                 std::clamp(position.y, area.top, area.bottom - 1)};
}

void DisplayWindow::ApplyClipToSdl() {
    if (sdlWindow == nullptr) {
        return;
    }
    if (!clip) {
        SDL_SetWindowMouseRect(sdlWindow, nullptr);
        return;
    }
    // The confinement is given in 800x600 coordinates; the real pointer moves in window pixels.
    int left = 0, top = 0, right = 0, bottom = 0;
    SDL_RenderLogicalToWindow(renderer, float(clip->left), float(clip->top), &left, &top);
    SDL_RenderLogicalToWindow(renderer, float(clip->right), float(clip->bottom), &right, &bottom);
    SDL_Rect area{left, top, std::max(right - left, 1), std::max(bottom - top, 1)};
    SDL_SetWindowMouseRect(sdlWindow, &area);
}
