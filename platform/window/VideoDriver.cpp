/*
 * Judges SDL's video drivers by name, either one passed in or that of the started video system,
 * which SDL reports as null while none runs.
 */
#include "platform/window/VideoDriver.h"

#include <SDL.h>

bool ShowsNothing(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

bool IsAcceptedVideoDriver(const char* current, const char* chosen) {
    if (current == nullptr) {
        return false;
    }
    // Any non-empty choice counts, even one that names a different driver.
    const bool askedFor = chosen != nullptr && *chosen != '\0';
    return askedFor || !ShowsNothing(current);
}

bool IsCurrentVideoDriverAccepted() {
    return IsAcceptedVideoDriver(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER));
}

bool CurrentVideoDriverShowsPictures() {
    const char* current = SDL_GetCurrentVideoDriver();
    return current != nullptr && !ShowsNothing(current);
}
