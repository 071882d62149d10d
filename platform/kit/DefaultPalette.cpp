/*
 * Builds the 256 colours on the first call of DefaultPalette and hands out the same table from
 * then on. BuildPalette fills three parts that meet without a gap: 30 listed entries, nine
 * computed rings of 24 (indices 30 to 245) and 10 listed entries from 246.
 */
#include "platform/kit/DefaultPalette.h"

#include <cstddef>

namespace {

using Palette = std::array<RgbColour, 256>;

constexpr RgbColour kLowEntries[30] = {
    // 0-9: the system's reserved colours.
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {192, 220, 192},
    {164, 200, 240},
    // 10-25: the sixteen classic display colours.
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
    // 26-29: greys.
    {0, 0, 0},
    {85, 85, 85},
    {170, 170, 170},
    {255, 255, 255}};

constexpr RgbColour kHighEntries[10] = {
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255}};

// A ring's first palette index and its five channel levels, which FillRing expects from lowest to
// highest.
struct RingLevels {
    int first;
    int level[5];
};

// Nine hue rings of 24 entries each, from index 30 on.
constexpr RingLevels kRings[9] = {
    {30, {0, 64, 125, 190, 255}}, {54, {125, 157, 190, 222, 255}}, {78, {182, 198, 218, 234, 255}},
    {102, {0, 28, 56, 85, 113}},  {126, {56, 68, 85, 97, 113}},    {150, {80, 89, 97, 105, 113}},
    {174, {0, 16, 32, 48, 64}},   {198, {32, 40, 48, 56, 64}},     {222, {44, 48, 52, 60, 64}}};

// A ring walks round the colour wheel from blue: red up, blue down, green up, red down, blue up,
// green down, one level a step.
void FillRing(Palette& palette, const RingLevels& ring) {
    const int* L = ring.level;
    int channel[3] = {L[0], L[0], L[4]}; // r, g, b
    std::size_t index = static_cast<std::size_t>(ring.first);
    palette[index++] = {channel[0], channel[1], channel[2]};
    struct Step {
        int channel;
        bool rising;
        int count;
    };
    // The start colour and 4 + 4 + 4 + 4 + 4 + 3 steps make 24 entries; a fourth step of green
    // down would only repeat the start colour.
    constexpr Step kSteps[6] = {{0, true, 4},  {2, false, 4}, {1, true, 4},
                                {0, false, 4}, {2, true, 4},  {1, false, 3}};
    for (const Step& step : kSteps) {
        for (int i = 0; i < step.count; ++i) {
            // A channel already stands at the level it leaves, so rising takes L[1] to L[4] and
            // falling L[3] to L[0]. In the ring from 30, red climbs 64, 125, 190, 255 over entries
            // 31 to 34, and with blue still at 255 entry 34 is magenta.
            channel[step.channel] = step.rising ? L[1 + i] : L[3 - i];
            palette[index++] = {channel[0], channel[1], channel[2]};
        }
    }
}

Palette BuildPalette() {
    Palette palette{};
    for (std::size_t i = 0; i < 30; ++i) {
        palette[i] = kLowEntries[i];
    }
    for (const RingLevels& ring : kRings) {
        FillRing(palette, ring);
    }
    for (std::size_t i = 0; i < 10; ++i) {
        palette[246 + i] = kHighEntries[i];
    }
    return palette;
}

} // namespace

// The static is built once even when several threads make the first call together.
const std::array<RgbColour, 256>& DefaultPalette() {
    static const Palette palette = BuildPalette();
    return palette;
}
