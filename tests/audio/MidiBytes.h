#pragma once
// Builds standard MIDI files byte by byte for tests.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace midibytes {

using Bytes = std::vector<uint8_t>;

inline void PutBig(Bytes& out, uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

inline void PutVarLength(Bytes& out, uint32_t value) {
    Bytes groups{static_cast<uint8_t>(value & 0x7F)};
    while ((value >>= 7) != 0) {
        groups.insert(groups.begin(), static_cast<uint8_t>(0x80 | (value & 0x7F)));
    }
    out.insert(out.end(), groups.begin(), groups.end());
}

// One event: its delta time, then its bytes as given.
inline Bytes Event(uint32_t delta, std::initializer_list<uint8_t> bytes) {
    Bytes out;
    PutVarLength(out, delta);
    out.insert(out.end(), bytes);
    return out;
}

inline Bytes EndOfTrack(uint32_t delta) {
    return Event(delta, {0xFF, 0x2F, 0x00});
}

inline Bytes Tempo(uint32_t delta, uint32_t microsPerQuarter) {
    return Event(delta, {0xFF, 0x51, 0x03, static_cast<uint8_t>(microsPerQuarter >> 16),
                         static_cast<uint8_t>(microsPerQuarter >> 8),
                         static_cast<uint8_t>(microsPerQuarter)});
}

inline Bytes Track(std::initializer_list<Bytes> events) {
    Bytes body;
    for (const Bytes& event : events) {
        body.insert(body.end(), event.begin(), event.end());
    }
    Bytes out{'M', 'T', 'r', 'k'};
    PutBig(out, static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

inline Bytes File(uint16_t format, uint16_t division, std::initializer_list<Bytes> tracks,
                  int declaredTracks = -1) {
    Bytes out{'M', 'T', 'h', 'd', 0, 0, 0, 6};
    PutBig(out, format, 2);
    PutBig(out,
           declaredTracks >= 0 ? static_cast<uint32_t>(declaredTracks)
                               : static_cast<uint32_t>(tracks.size()),
           2);
    PutBig(out, division, 2);
    for (const Bytes& track : tracks) {
        out.insert(out.end(), track.begin(), track.end());
    }
    return out;
}

// A piano chord held for `ticks` at 480 ticks a quarter and 120 beats a minute, so that 960
// ticks last one second.
inline Bytes Chord(uint32_t ticks) {
    return File(
        0, 480,
        {Track({Event(0, {0xC0, 0x00}), Event(0, {0x90, 60, 100}), Event(0, {0x90, 64, 100}),
                Event(0, {0x90, 67, 100}), Event(ticks, {0x80, 60, 0}), Event(0, {0x80, 64, 0}),
                Event(0, {0x80, 67, 0}), EndOfTrack(0)})});
}

// A piano note struck `count` times, each held for `ticks` at 480 ticks a quarter and 120 beats a
// minute (960 ticks a second): wherever the piece is entered, a note is struck soon after.
inline Bytes Strokes(uint32_t ticks, int count) {
    Bytes events;
    const auto put = [&events](const Bytes& event) {
        events.insert(events.end(), event.begin(), event.end());
    };
    put(Event(0, {0xC0, 0x00}));
    for (int i = 0; i < count; ++i) {
        const auto key = static_cast<uint8_t>(60 + 2 * (i % 6));
        put(Event(0, {0x90, key, 100}));
        put(Event(ticks, {0x80, key, 0}));
    }
    put(EndOfTrack(0));
    Bytes out{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
    PutBig(out, static_cast<uint32_t>(events.size()), 4);
    out.insert(out.end(), events.begin(), events.end());
    return out;
}

} // namespace midibytes
