#pragma once
// The sixty games by game id (1 to 60: the title screen's entry plus one, in the alphabetical
// order of their titles). The title is the name the high scores and the rules text are kept
// under, so the launch table and every game class take it from here.

#include <cstdint>
#include <string_view>

inline constexpr int32_t GameCount = 60;

// The title of a game id 1..60; empty for any other id.
std::string_view GameTitle(int32_t id);
