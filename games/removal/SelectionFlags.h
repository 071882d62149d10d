#pragma once
// Which places of a click game are selected: one flag a place, the count derived from the flags
// so the two can never disagree. Snapshots store the flags as bytes, optionally followed by the
// count; reading refuses flags other than 0 and 1 and a count that does not match them.

#include <algorithm>
#include <array>
#include <cstdint>

#include "framework/SnapshotReader.h"
#include "framework/SnapshotWriter.h"

template <int N> class SelectionFlags {
public:
    bool IsSelected(int place) const { return InRange(place) && flags[place] != 0; }
    void Select(int place) { Set(place, 1); }
    void Deselect(int place) { Set(place, 0); }
    void Clear() { flags.fill(0); }
    int Count() const { return static_cast<int>(std::count(flags.begin(), flags.end(), 1)); }
    // The selected places in order, up to `capacity` of them; the number written.
    int Selected(int* places, int capacity) const {
        int n = 0;
        for (int i = 0; i < N && n < capacity; ++i) {
            if (flags[i] != 0) {
                places[n++] = i;
            }
        }
        return n;
    }

    // The flags of the first `places` places (all of them unless given).
    void Write(SnapshotWriter& out, bool withCount, int places = N) const {
        out.WriteBytes(flags.data(), static_cast<size_t>(std::clamp(places, 0, N)));
        if (withCount) {
            out.WriteInt32(Count());
        }
    }
    bool Read(SnapshotReader& in, bool withCount, int places = N) {
        SelectionFlags loaded;
        if (!in.ReadBytes(loaded.flags.data(), static_cast<size_t>(std::clamp(places, 0, N))) ||
            !std::all_of(loaded.flags.begin(), loaded.flags.end(),
                         [](uint8_t f) { return f <= 1; })) {
            return false;
        }
        int32_t count = 0;
        if (withCount && (!in.ReadInt32(count) || count != loaded.Count())) {
            return false;
        }
        *this = loaded;
        return true;
    }

private:
    static bool InRange(int place) { return place >= 0 && place < N; }
    void Set(int place, uint8_t value) {
        if (InRange(place)) {
            flags[place] = value;
        }
    }

    std::array<uint8_t, N> flags{};
};
