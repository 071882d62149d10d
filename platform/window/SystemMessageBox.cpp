#include "platform/window/SystemMessageBox.h"

#include "platform/window/DisplayWindow.h"

#include <SDL.h>
#include <cstdio>
#include <cstring>

namespace {

bool DisplayAvailable() {
    if (DisplayWindow::Current().IsHeadless()) {
        return false;
    }
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && std::strcmp(driver, "dummy") == 0) {
        return false;
    }
    return SDL_getenv("DISPLAY") != nullptr || SDL_getenv("WAYLAND_DISPLAY") != nullptr;
}

} // namespace

void ShowSystemMessageBox(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    if (DisplayAvailable()) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(),
                                 DisplayWindow::Current().Sdl());
    }
}
