#pragma once
// One loaded MIDI piece: the checked file and how long it plays.

#include <cstdint>
#include <string>
#include <vector>

struct MidiSegment {
    std::string name;
    std::vector<uint8_t> bytes;
    double seconds = 0; // when its last tick sounds
};
