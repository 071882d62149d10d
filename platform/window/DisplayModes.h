#pragma once
// The display modes the screen offers, for the colour-depth probe.

#include <optional>
#include <vector>

struct DisplayModeInfo {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0; // bits a pixel takes in memory: 16, 24 or 32
    bool operator==(const DisplayModeInfo&) const = default;
};

struct DisplayModeList {
    std::vector<DisplayModeInfo> modes; // in the order the display lists them
    DisplayModeInfo desktop;
};

// Nothing when the display cannot be opened.
std::optional<DisplayModeList> ListDisplayModes();

// Replaces what ListDisplayModes answers (tests); nothing answers "no display". Call
// ClearDisplayModesForTesting to ask the display again.
void SetDisplayModesForTesting(std::optional<DisplayModeList> modes);
void ClearDisplayModesForTesting();
