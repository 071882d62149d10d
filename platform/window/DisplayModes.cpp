#include "platform/window/DisplayModes.h"

#include "platform/window/VideoDriver.h"

#include <SDL.h>

namespace {

struct Override {
    bool active = false;
    std::optional<DisplayModeList> modes;
};

Override& TestModes() {
    static Override modes;
    return modes;
}

// SDL counts the padding byte of 32-bit formats out of its bit count; the probe wants what a
// pixel occupies.
DisplayModeInfo Describe(const SDL_DisplayMode& mode) {
    return DisplayModeInfo{mode.w, mode.h, int(SDL_BYTESPERPIXEL(mode.format)) * 8};
}

} // namespace

std::optional<DisplayModeList> ListDisplayModes() {
    if (TestModes().active) {
        return TestModes().modes;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return std::nullopt;
    }
    // A driver that shows nothing lists modes too; to the program it is no display.
    if (!IsCurrentVideoDriverAccepted()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return std::nullopt;
    }
    DisplayModeList list;
    SDL_DisplayMode mode;
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        if (SDL_GetDisplayMode(0, i, &mode) == 0) {
            list.modes.push_back(Describe(mode));
        }
    }
    bool haveDesktop = SDL_GetDesktopDisplayMode(0, &mode) == 0;
    if (haveDesktop) {
        list.desktop = Describe(mode);
    }
    // The video system stays up: the window is made right after the probe, and starting the
    // system twice would cost start-up time. SDL_Quit at the end takes it down.
    if (!haveDesktop) {
        return std::nullopt;
    }
    return list;
}

void SetDisplayModesForTesting(std::optional<DisplayModeList> modes) {
    TestModes() = Override{true, std::move(modes)};
}

void ClearDisplayModesForTesting() {
    TestModes() = Override{};
}
