/*
 * Parses small MIDI files assembled in memory and checks their length in ticks and seconds, the
 * conversion between the two, and the refusal of malformed input. Each test is a table of named
 * cases run through MidiFile::Parse, which gives an empty optional for a file it refuses. The
 * timing tables cover both kinds of division, ticks per quarter note and time code, and tempo
 * changes within a piece.
 */
#include "platform/music/MidiFile.h"

#include "tests/audio/MidiBytes.h"

#include <gtest/gtest.h>

using namespace midibytes;

namespace {

// Delta is in ticks since the previous event of the track, not since its start.
Bytes NoteOn(uint32_t delta) {
    return Event(delta, {0x90, 60, 100});
}

TEST(MidiFileTest, LastTickAndItsTimeFollowTheTempoMap) {
    struct TimingCase {
        const char* name;
        Bytes file;
        // The end-of-track event's own delta counts, and with several tracks the longest decides:
        // 480 and 960 give 960.
        uint64_t lastTick;
        double seconds;
    };
    // At 480 ticks a quarter and the default 500000 microseconds, 960 ticks last 1 s. With the
    // tempo change half-way, the first 480 ticks take 0.5 s and the rest 1 s, hence 1.5. In the
    // two-track file the first track's tempo also governs the second. Division 0xE728 means 25
    // frames of 40 ticks, so 1000 ticks a second whatever the tempo.
    const TimingCase cases[] = {
        {"default tempo", Chord(960), 960, 1.0},
        {"tempo doubled at the start",
         File(0, 480, {Track({Tempo(0, 250000), NoteOn(0), EndOfTrack(960)})}), 960, 0.5},
        {"tempo change half-way",
         File(0, 480, {Track({NoteOn(0), Tempo(480, 1000000), EndOfTrack(480)})}), 960, 1.5},
        {"longest track of two",
         File(1, 480,
              {Track({Tempo(0, 1000000), EndOfTrack(480)}), Track({NoteOn(0), EndOfTrack(960)})}),
         960, 2.0},
        {"time code: 25 frames of 40 ticks", File(0, 0xE728, {Track({NoteOn(0), EndOfTrack(500)})}),
         500, 0.5},
        {"running status",
         File(0, 96, {Track({NoteOn(0), Event(96, {60, 0}), Event(96, {62, 90}), EndOfTrack(0)})}),
         192, 1.0},
        {"track without end event", File(0, 480, {Track({NoteOn(480)})}), 480, 0.5},
        {"sysex and text",
         File(0, 480,
              {Track({Event(0, {0xF0, 0x02, 0x7E, 0xF7}), Event(0, {0xFF, 0x01, 0x02, 'h', 'i'}),
                      EndOfTrack(480)})}),
         480, 0.5},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<MidiFile> parsed = MidiFile::Parse(c.file);
        // Stops the test here, as the lines below read through the optional.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->LastTick(), c.lastTick);
        EXPECT_NEAR(parsed->Seconds(), c.seconds, 1e-9);
    }
}

// The tick reached at a moment, where a piece is entered part-way: the inverse of the time of
// a tick, across tempo changes, held at the last tick past the end.
TEST(MidiFileTest, TheTickOfAMomentFollowsTheTempoMap) {
    struct MomentCase {
        const char* name;
        Bytes file;
        double seconds;
        uint64_t tick;
    };
    // Runs at 960 ticks a second up to tick 480 and at 480 a second after it, ending at 1.5 s. So
    // 1.0 s is 480 + 0.5 * 480 = 720.
    const Bytes halfWay = File(0, 480, {Track({NoteOn(0), Tempo(480, 1000000), EndOfTrack(480)})});
    const MomentCase cases[] = {
        {"the start", halfWay, 0.0, 0},
        {"before the change", halfWay, 0.25, 240},
        {"at the change", halfWay, 0.5, 480},
        {"after the change", halfWay, 1.0, 720},
        {"past the end", halfWay, 9.0, 960},
        {"time code", File(0, 0xE728, {Track({NoteOn(0), EndOfTrack(500)})}), 0.25, 250},
    };
    for (const MomentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<MidiFile> parsed = MidiFile::Parse(c.file);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->TickAt(c.seconds), c.tick);
        // Moments past the end all map to the last tick, so the way back can't be checked there:
        // 9.0 s gives tick 960, which lies at 1.5 s.
        if (c.tick < parsed->LastTick()) {
            EXPECT_NEAR(parsed->SecondsAt(c.tick), c.seconds, 1e-9);
        }
    }
}

TEST(MidiFileTest, RefusesDamagedFiles) {
    const Bytes good = Chord(480);
    // Works on a copy, so each case carries just its own damage. Offsets 7 and 9 are the low bytes
    // of the big-endian header length and format.
    auto changed = [&](size_t at, uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    auto cut = [&](size_t length) { return Bytes(good.begin(), good.begin() + length); };
    struct DamageCase {
        const char* name;
        Bytes file;
    };
    // Several of these tracks also lack an end event, but the timing test shows that this alone is
    // accepted, so the refusal comes from the damage named. Lengths such as 0x40 claim 64 bytes
    // where only one follows, and 0xE628 asks for 26 frames a second, which is not a MIDI time
    // code rate.
    const DamageCase cases[] = {
        {"empty", {}},
        {"not MThd", changed(0, 'X')},
        {"header length under 6", changed(7, 4)},
        {"format 2", changed(9, 2)},
        {"no tracks", File(0, 480, {}, 0)},
        {"division 0", File(0, 0, {Track({EndOfTrack(0)})})},
        {"unknown frame rate", File(0, 0xE628, {Track({EndOfTrack(0)})})},
        {"fewer tracks than declared", File(1, 480, {Track({EndOfTrack(0)})}, 2)},
        {"track longer than the file", cut(good.size() - 3)},
        {"delta time over four bytes",
         File(0, 480, {Track({Event(0, {0x90, 60, 1}), Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x7F}})})},
        {"data byte with top bit", File(0, 480, {Track({Event(0, {0x90, 0x80, 1})})})},
        {"running status without status", File(0, 480, {Track({Event(0, {60, 100})})})},
        {"meta longer than the track", File(0, 480, {Track({Event(0, {0xFF, 0x01, 0x40, 'x'})})})},
        {"sysex longer than the track", File(0, 480, {Track({Event(0, {0xF0, 0x40, 0x01})})})},
        {"tempo of wrong length", File(0, 480, {Track({Event(0, {0xFF, 0x51, 0x02, 1, 2})})})},
        {"tempo zero", File(0, 480, {Track({Tempo(0, 0), EndOfTrack(0)})})},
        {"system message in a track", File(0, 480, {Track({Event(0, {0xF2, 1, 2})})})},
        {"event cut by the track end", File(0, 480, {Track({Event(0, {0x90, 60})})})},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Checks only that the file is refused, not for which reason.
        EXPECT_FALSE(MidiFile::Parse(c.file).has_value());
    }
}

} // namespace
