#include "platform/window/SystemMessageBox.h"

#include "platform/window/DisplayWindow.h"
#include "platform/window/VideoDriver.h"
#include "platform/window/X11MessageBox.h"

#include <SDL.h>
#include <cstdio>

namespace {

SystemMessageBoxFunction& BoxForTesting() {
    static SystemMessageBoxFunction box;
    return box;
}

// SDL's box needs a display server; asked without one it would only fail more slowly.
bool DisplayAvailable() {
    if (DisplayWindow::Current().IsHeadless()) {
        return false;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && !CurrentVideoDriverShowsPictures()) {
        return false;
    }
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (chosen != nullptr && ShowsNothing(chosen)) {
        return false;
    }
    return SDL_getenv("DISPLAY") != nullptr || SDL_getenv("WAYLAND_DISPLAY") != nullptr;
}

} // namespace

bool ShowSystemMessageBox(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    if (BoxForTesting()) {
        return BoxForTesting()(title, text);
    }
    if (!DisplayAvailable()) {
        return false;
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(),
                                 DisplayWindow::Current().Sdl()) == 0) {
        return true;
    }
    // SDL's box asks the X server for fonts that a bare server lacks; the plain box needs none.
    return X11MessageBox::Show(title, text);
}

void SetSystemMessageBoxForTesting(SystemMessageBoxFunction box) {
    BoxForTesting() = std::move(box);
}
