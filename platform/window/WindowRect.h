#pragma once
// A rectangle of the window in 800x600 coordinates, with exclusive right and bottom edges.

#include <cstdint>

struct WindowRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const WindowRect&) const = default;
};
