#pragma once
// Checks a standard MIDI file completely before the synthesizer sees it, and works out when its
// last tick sounds. A file that breaks any rule of the format is refused.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class MidiFile {
public:
    struct TempoChange {
        uint64_t tick;
        uint32_t microsPerQuarter;
    };

    // The timing of a well-formed file; nothing for a damaged one.
    static std::optional<MidiFile> Parse(std::span<const uint8_t> bytes);

    // The tick of the last event (the end of the longest track).
    uint64_t LastTick() const { return lastTick_; }
    // When that tick is reached, following the file's tempo changes.
    double Seconds() const { return seconds_; }
    // When a tick is reached.
    double SecondsAt(uint64_t tick) const;
    // The tick reached at a moment of the piece (the last tick from its end on).
    uint64_t TickAt(double seconds) const;

private:
    double TimeCodeTicksPerSecond() const;

    uint64_t lastTick_ = 0;
    double seconds_ = 0;
    uint16_t division_ = 0;
    std::vector<TempoChange> tempos_; // in tick order
};
