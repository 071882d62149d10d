#pragma once
// Which of SDL's video drivers the program runs on. Without a display SDL falls back to drivers
// that show nothing ("offscreen", "dummy"): a program on one of them would run on, unseen by
// anyone. They are accepted only when asked for (SDL_VIDEODRIVER, as the tests do).

#include <string_view>

// The driver would show nothing to anyone.
bool ShowsNothing(std::string_view driver);

// Whether the program may run on `current` (nothing: no video driver could be started) when
// `chosen` was asked for (empty or null: nothing was).
bool IsAcceptedVideoDriver(const char* current, const char* chosen);

// The same for the driver SDL's started video system runs on.
bool IsCurrentVideoDriverAccepted();

// The started video system shows its windows to someone.
bool CurrentVideoDriverShowsPictures();
