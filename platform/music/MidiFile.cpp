/*
 * Walks the bytes of a standard MIDI file once and keeps only what timing needs: the last tick,
 * the division and the tempo changes. Parse hands each track chunk to ReadTrack, which moves a
 * ByteCursor from event to event and adds tempo changes to one list shared by all tracks. That
 * list is then sorted by tick, because SecondsAt and TickAt walk it in order. The two are inverses
 * of each other: both start at the default tempo and add up the stretches between changes.
 */
#include "platform/music/MidiFile.h"

#include <algorithm>
#include <vector>

namespace {

using TempoChange = MidiFile::TempoChange;

constexpr uint32_t DefaultTempo = 500000; // microseconds a quarter note: 120 beats a minute
constexpr uint8_t MetaEvent = 0xFF;
constexpr uint8_t MetaEndOfTrack = 0x2F;
constexpr uint8_t MetaTempo = 0x51;
constexpr uint8_t SysEx = 0xF0;
constexpr uint8_t SysExEscape = 0xF7;

// A bounds-checked reader over one chunk; every read fails cleanly past the end.
class ByteCursor {
public:
    explicit ByteCursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool AtEnd() const { return at_ >= bytes_.size(); }
    size_t Left() const { return bytes_.size() - at_; }
    bool Byte(uint8_t& value) {
        if (AtEnd()) {
            return false;
        }
        value = bytes_[at_++];
        return true;
    }
    // The count is compared with what is left instead of being added to at_ first, so a huge count
    // cannot wrap round.
    bool Skip(uint64_t count) {
        if (count > Left()) {
            return false;
        }
        at_ += count;
        return true;
    }
    // The caller compares count with Left() beforehand, as ReadMeta and Parse do; subspan past the
    // end would be undefined.
    std::span<const uint8_t> Take(size_t count) {
        const auto taken = bytes_.subspan(at_, count);
        at_ += count;
        return taken;
    }
    // A variable-length quantity: at most four bytes of seven bits.
    bool VarLength(uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t byte = 0;
            if (!Byte(byte)) {
                return false;
            }
            // 0x81 0x48 gives 1 << 7 | 0x48, that is 200. A fourth byte that still has its top bit
            // set makes the quantity too long and the read fails.
            value = (value << 7) | (byte & 0x7F);
            if ((byte & 0x80) == 0) {
                return true;
            }
        }
        return false;
    }
    // Reads without a bounds check: the caller makes sure that count bytes are left, and count is
    // at most four. The bytes 07 A1 20 give 500000.
    uint32_t BigEndian(int count) {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            value = (value << 8) | bytes_[at_++];
        }
        return value;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

// The low four bits are the channel and do not matter here: 0xC3 and 0xC0 both take one data byte.
// ReadTrack asks only for statuses from 0x80 to 0xEF.
int DataBytesOf(uint8_t status) {
    const uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

bool ReadMeta(ByteCursor& track, uint64_t tick, std::vector<TempoChange>& tempos, bool& ended) {
    uint8_t type = 0;
    uint32_t length = 0;
    if (!track.Byte(type) || !track.VarLength(length) || length > track.Left()) {
        return false;
    }
    // The event's data is cut out whole, so the track stands at the next event even when the type
    // is one that is not looked into.
    ByteCursor data(track.Take(length));
    if (type == MetaTempo) {
        // BigEndian(3) below does not check bounds, so the length has to be exactly three.
        if (length != 3) {
            return false;
        }
        const uint32_t tempo = data.BigEndian(3);
        // TickAt divides by the tempo, so zero must not reach the list.
        if (tempo == 0) {
            return false;
        }
        tempos.push_back({tick, tempo});
    }
    ended = type == MetaEndOfTrack;
    return true;
}

// With running status, the byte that ReadTrack took for a status is already the first data byte.
// For a running 0x90, one more byte is then read instead of two.
bool ReadChannelEvent(ByteCursor& track, uint8_t status, bool firstIsRead, uint8_t first) {
    int count = DataBytesOf(status);
    if (firstIsRead) {
        if (first & 0x80) {
            return false;
        }
        --count;
    }
    for (int i = 0; i < count; ++i) {
        uint8_t data = 0;
        if (!track.Byte(data) || (data & 0x80)) {
            return false;
        }
    }
    return true;
}

// Walks one track's events; the end tick is that of its last event.
bool ReadTrack(ByteCursor track, std::vector<TempoChange>& tempos, uint64_t& endTick) {
    uint64_t tick = 0;
    // Zero means that no channel status has come yet; a data byte at that point has nothing to
    // belong to and the track is refused.
    uint8_t running = 0;
    bool ended = false;
    while (!ended && !track.AtEnd()) {
        uint32_t delta = 0;
        uint8_t status = 0;
        if (!track.VarLength(delta) || !track.Byte(status)) {
            return false;
        }
        // A delta has at most 28 bits, so the 64-bit sum cannot overflow for any file that fits in
        // memory.
        tick += delta;
        if (status == MetaEvent) {
            if (!ReadMeta(track, tick, tempos, ended)) {
                return false;
            }
        } else if (status == SysEx || status == SysExEscape) {
            uint32_t length = 0;
            if (!track.VarLength(length) || !track.Skip(length)) {
                return false;
            }
        } else if (status >= 0xF0) {
            return false; // system messages have no place in a file
        } else if (status & 0x80) {
            running = status;
            if (!ReadChannelEvent(track, status, false, 0)) {
                return false;
            }
        } else if (running == 0 || !ReadChannelEvent(track, running, true, status)) {
            return false;
        }
    }
    // Parse passes the same endTick for each track, so the longest track decides.
    endTick = std::max(endTick, tick);
    return true;
}

bool ValidDivision(uint16_t division) {
    // With the top bit set, the high byte is a negative frame rate and the low byte the ticks in a
    // frame: 0xE728 is 25 frames of 40 ticks. Otherwise the whole number is ticks per quarter
    // note. Zero is refused in both forms, since the time sums divide by it.
    if (division & 0x8000) {
        const int frames = -static_cast<int8_t>(division >> 8);
        const bool knownRate = frames == 24 || frames == 25 || frames == 29 || frames == 30;
        return knownRate && (division & 0xFF) != 0;
    }
    return division != 0;
}

} // namespace

std::optional<MidiFile> MidiFile::Parse(std::span<const uint8_t> bytes) {
    ByteCursor file(bytes);
    // Fourteen bytes are the id, the length and the six bytes of fields, which covers the
    // unchecked reads down to the division.
    if (file.Left() < 14 || file.BigEndian(4) != 0x4D546864) { // "MThd"
        return std::nullopt;
    }
    const uint32_t headerLength = file.BigEndian(4);
    if (headerLength < 6 || headerLength > file.Left()) {
        return std::nullopt;
    }
    const uint32_t format = file.BigEndian(2);
    const uint32_t trackCount = file.BigEndian(2);
    const uint16_t division = static_cast<uint16_t>(file.BigEndian(2));
    // A header may be longer than its six known bytes; the rest is passed over.
    file.Skip(headerLength - 6);
    if (format > 1 || trackCount == 0 || !ValidDivision(division)) {
        return std::nullopt;
    }
    std::vector<TempoChange> tempos;
    uint64_t lastTick = 0;
    // Only track chunks are counted; a chunk with another id is stepped over once its length is
    // checked. A round either consumes at least the eight header bytes or fails, so the loop ends.
    for (uint32_t found = 0; found < trackCount;) {
        if (file.Left() < 8) {
            return std::nullopt;
        }
        const uint32_t id = file.BigEndian(4);
        const uint32_t length = file.BigEndian(4);
        if (length > file.Left()) {
            return std::nullopt;
        }
        ByteCursor chunk(file.Take(length));
        if (id == 0x4D54726B) { // "MTrk"
            if (!ReadTrack(chunk, tempos, lastTick)) {
                return std::nullopt;
            }
            ++found;
        }
    }
    // Stable, so that of two changes on the same tick the one read later stays later and sets the
    // tempo from there on.
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    MidiFile parsed;
    parsed.lastTick_ = lastTick;
    parsed.division_ = division;
    parsed.tempos_ = std::move(tempos);
    // SecondsAt reads division_ and tempos_, so both must be filled before this call.
    parsed.seconds_ = parsed.SecondsAt(lastTick);
    return parsed;
}

double MidiFile::TimeCodeTicksPerSecond() const {
    const int frames = -static_cast<int8_t>(division_ >> 8);
    const double rate = frames == 29 ? 29.97 : frames;
    return rate * (division_ & 0xFF);
}

double MidiFile::SecondsAt(uint64_t tick) const {
    if (division_ & 0x8000) {
        // Time code: frames a second times ticks a frame; tempo changes do not apply.
        return static_cast<double>(tick) / TimeCodeTicksPerSecond();
    }
    // With 480 ticks a quarter and a change to 250000 at tick 960, tick 1440 is reached after 1.0
    // s at the default tempo plus 0.25 s, that is 1.25 s.
    double seconds = 0;
    uint64_t at = 0;
    uint32_t tempo = DefaultTempo;
    for (const TempoChange& change : tempos_) {
        // A change past the asked tick is cut back to it; later stretches then have length zero
        // and add nothing.
        const uint64_t until = std::min(change.tick, tick);
        seconds += static_cast<double>(until - std::min(until, at)) * tempo / 1e6 / division_;
        at = std::max(at, until);
        tempo = change.microsPerQuarter;
    }
    return seconds + static_cast<double>(tick - std::min(tick, at)) * tempo / 1e6 / division_;
}

uint64_t MidiFile::TickAt(double seconds) const {
    // Written as a negation so that NaN gives tick 0 as well.
    if (!(seconds > 0)) {
        return 0;
    }
    if (division_ & 0x8000) {
        const double ticks = seconds * TimeCodeTicksPerSecond();
        return ticks >= static_cast<double>(lastTick_) ? lastTick_ : static_cast<uint64_t>(ticks);
    }
    uint64_t at = 0;
    double atSeconds = 0;
    uint32_t tempo = DefaultTempo;
    for (const TempoChange& change : tempos_) {
        const double secondsPerTick = tempo / 1e6 / division_;
        const double changeSeconds =
            atSeconds +
            static_cast<double>(change.tick - std::min(change.tick, at)) * secondsPerTick;
        // The moment lies before this change, so the tempo in force until now still applies to the
        // rest.
        if (seconds < changeSeconds) {
            break;
        }
        at = std::max(at, change.tick);
        atSeconds = changeSeconds;
        tempo = change.microsPerQuarter;
    }
    // In the example of SecondsAt, 1.25 s lies 0.25 s past the change at tick 960, which gives 480
    // ticks more and so tick 1440. A started tick is rounded down.
    const double ticks = (seconds - atSeconds) * 1e6 * division_ / tempo;
    // Compared before the conversion, which a moment far past the end would overflow.
    if (at >= lastTick_ || ticks >= static_cast<double>(lastTick_ - at)) {
        return lastTick_;
    }
    return at + static_cast<uint64_t>(ticks);
}
