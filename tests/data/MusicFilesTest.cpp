// The generated music: standard MIDI files that a strict reader walks from end to end, of a
// length that suits a loop, with a band behind every game song, each rendered by the build.
#include "platform/music/FluidMusicPerformance.h"
#include "platform/music/MidiFile.h"
#include "tests/data/ContentBytes.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using content_test::BigEndian;
using content_test::Bytes;

// Channels count from zero here, as in the low four bits of a status byte, so this is the General
// MIDI percussion channel usually numbered 10.
constexpr int kDrumChannel = 9;

// Filled by TrackWalker::Walk. The note counts grow as events are read, while endTick and
// hangingNotes are set only once the end-of-track event is reached, so ParseSmf stores a summary
// only after a walk without error.
struct TrackSummary {
    std::uint64_t endTick = 0;
    std::array<int, 16> notesPerChannel{};
    int hangingNotes = 0;
};

// An empty error means the whole file was read. Otherwise the other fields hold just what was read
// before the failure, so check error first.
struct Smf {
    std::string error;
    int format = -1;
    int division = 0;
    std::vector<TrackSummary> tracks;
    // Shared by all tracks, since a tempo in any track applies to the whole file. Of two tempos on
    // the same tick, the one read later wins.
    std::map<std::uint64_t, std::uint32_t> tempos; // tick -> microseconds per beat
};

// Reads one track chunk's events; every byte must be accounted for and the chunk must end
// exactly with its end-of-track event.
class TrackWalker {
public:
    // Keeps references, so bytes and smf must outlive the walker. The range from begin to end must
    // lie inside bytes: the reads below check against end_ alone.
    TrackWalker(const Bytes& bytes, std::size_t begin, std::size_t end, Smf& smf)
        : bytes_(bytes), at_(begin), end_(end), smf_(smf) {}

    // Alternates delta times and events until the chunk ends, and returns an empty string on
    // success or the reason for refusal.
    std::string Walk(TrackSummary& track) {
        // Notes currently held, by channel and key. These are counts rather than flags, so a key
        // struck twice needs two releases.
        std::array<std::array<int, 128>, 16> sounding{};
        while (at_ < end_) {
            std::uint32_t delta = 0;
            if (!ReadLength(delta)) {
                return "bad delta time";
            }
            tick_ += delta;
            const std::string error = Event(track, sounding);
            // "end" is Event's signal for a proper end of track, not a fault, so it has to be
            // tested before the general check for a non-empty error.
            if (error == "end") {
                track.endTick = tick_;
                // Meta has already consumed the event's length byte, so at_ stands just past the
                // event and must equal the chunk's end.
                if (at_ != end_) {
                    return "events after end of track";
                }
                for (const auto& channel : sounding) {
                    for (int count : channel) {
                        track.hangingNotes += count;
                    }
                }
                return "";
            }
            if (!error.empty()) {
                return error;
            }
        }
        return "no end of track";
    }

private:
    // Reads a variable-length number: seven bits per byte, highest first, with the high bit set on
    // all but the last. The bytes 0x83 0x60 give 3 * 128 + 96 = 480. Returns false if the chunk
    // ends first or if a fourth byte still asks for another.
    bool ReadLength(std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (at_ >= end_) {
                return false;
            }
            const std::uint8_t byte = bytes_[at_++];
            value = (value << 7) | (byte & 0x7Fu);
            if (byte < 0x80) {
                return true;
            }
        }
        return false;
    }

    std::string Event(TrackSummary& track, std::array<std::array<int, 128>, 16>& sounding) {
        if (at_ >= end_) {
            return "truncated event";
        }
        std::uint8_t status = bytes_[at_];
        // A byte with its high bit set is a new status and is consumed. Any other byte is the
        // first data byte of a message that repeats the last channel status, so at_ stays on it.
        if (status >= 0x80) {
            ++at_;
        } else if (running_ == 0) {
            return "running status without a status";
        } else {
            status = running_;
        }
        // Meta and system exclusive events cancel running status: the next channel message must
        // bring its own status byte.
        if (status == 0xFF) {
            running_ = 0;
            return Meta();
        }
        if (status == 0xF0 || status == 0xF7) {
            running_ = 0;
            std::uint32_t length = 0;
            if (!ReadLength(length) || at_ + length > end_) {
                return "bad system exclusive";
            }
            at_ += length;
            return "";
        }
        if (status >= 0xF0) {
            return "system message in a file";
        }
        running_ = status;
        // Program change (0xC0) and channel pressure (0xD0) carry one data byte, the other channel
        // messages two.
        const std::size_t count = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
        if (at_ + count > end_) {
            return "truncated channel message";
        }
        // Must come before Note, which uses the key as an index into 128 entries.
        for (std::size_t i = 0; i < count; ++i) {
            if (bytes_[at_ + i] >= 0x80) {
                return "data byte with its high bit set";
            }
        }
        Note(status, bytes_[at_], count == 2 ? bytes_[at_ + 1] : 0, track, sounding);
        at_ += count;
        return "";
    }

    // A note-on with velocity 0 counts as a release, which lets files use running status for both.
    // A release with nothing sounding is ignored, so the counts never drop below zero.
    static void Note(std::uint8_t status, std::uint8_t key, std::uint8_t velocity,
                     TrackSummary& track, std::array<std::array<int, 128>, 16>& sounding) {
        const int channel = status & 0x0F;
        const int kind = status & 0xF0;
        if (kind == 0x90 && velocity > 0) {
            ++track.notesPerChannel[channel];
            ++sounding[channel][key];
        } else if ((kind == 0x80 || kind == 0x90) && sounding[channel][key] > 0) {
            --sounding[channel][key];
        }
    }

    // Entered with at_ on the type byte, just after 0xFF. Returns "end" for end of track, an empty
    // string for other well-formed events, whose contents are skipped unless they set a tempo.
    std::string Meta() {
        if (at_ >= end_ || bytes_[at_] >= 0x80) {
            return "bad meta type";
        }
        const std::uint8_t type = bytes_[at_++];
        std::uint32_t length = 0;
        if (!ReadLength(length) || at_ + length > end_) {
            return "bad meta length";
        }
        if (type == 0x2F) {
            return length == 0 ? "end" : "bad end of track";
        }
        if (type == 0x51) {
            if (length != 3) {
                return "bad tempo";
            }
            // Three bytes of microseconds per beat: 0x07 0xA1 0x20 is 500000, or 120 beats a
            // minute. BigEndian does not move at_; the shared step below skips the payload.
            smf_.tempos[tick_] = BigEndian(bytes_, at_, 3);
        }
        at_ += length;
        return "";
    }

    const Bytes& bytes_;
    std::size_t at_;
    std::size_t end_;
    Smf& smf_;
    // Absolute time in ticks, the sum of the deltas so far.
    std::uint64_t tick_ = 0;
    // Last channel status, or 0 when none is in force.
    std::uint8_t running_ = 0;
};

// Walks the 14-byte header and then the track chunks, stopping at the first fault. The size is
// tested first so that the fixed-offset header reads stay in range.
Smf ParseSmf(const Bytes& bytes) {
    Smf smf;
    if (bytes.size() < 14 || std::string(bytes.begin(), bytes.begin() + 4) != "MThd" ||
        BigEndian(bytes, 4, 4) != 6) {
        smf.error = "bad header";
        return smf;
    }
    smf.format = static_cast<int>(BigEndian(bytes, 8, 2));
    const std::uint32_t trackCount = BigEndian(bytes, 10, 2);
    smf.division = static_cast<int>(BigEndian(bytes, 12, 2));
    // A set top bit means time-code units instead of ticks per beat. DurationSeconds divides by
    // this value as ticks per beat, so that form and zero are both refused.
    if (smf.division == 0 || (smf.division & 0x8000) != 0) {
        smf.error = "bad division";
        return smf;
    }
    std::size_t at = 14;
    for (std::uint32_t i = 0; i < trackCount; ++i) {
        // Eight bytes cover the chunk's tag and its length, both read before the chunk's own
        // extent is known.
        if (at + 8 > bytes.size() ||
            std::string(bytes.begin() + static_cast<long>(at),
                        bytes.begin() + static_cast<long>(at) + 4) != "MTrk") {
            smf.error = "missing track chunk";
            return smf;
        }
        const std::size_t length = BigEndian(bytes, at + 4, 4);
        if (at + 8 + length > bytes.size()) {
            smf.error = "track chunk runs past the end";
            return smf;
        }
        TrackSummary track;
        smf.error = TrackWalker(bytes, at + 8, at + 8 + length, smf).Walk(track);
        if (!smf.error.empty()) {
            return smf;
        }
        smf.tracks.push_back(track);
        at += 8 + length;
    }
    // The declared track count must use up the file exactly.
    if (at != bytes.size()) {
        smf.error = "bytes after the last track";
    }
    return smf;
}

// Adds up the spans between tempo changes, each at the tempo in force before the change, up to the
// end of the longest track. With 96 ticks per beat, 500000 microseconds from tick 0, 1000000 from
// tick 96 and an end at tick 192, the result is 0.5 + 1.0 = 1.5 seconds.
double DurationSeconds(const Smf& smf) {
    std::uint64_t end = 0;
    for (const TrackSummary& track : smf.tracks) {
        end = std::max(end, track.endTick);
    }
    double seconds = 0;
    std::uint64_t tick = 0;
    // The MIDI default of 120 beats a minute, in force until the first tempo event.
    std::uint32_t micros = 500000;
    for (const auto& [at, tempo] : smf.tempos) {
        // A tempo change past the end is clamped to it and adds no time.
        const std::uint64_t until = std::min(at, end);
        seconds += double(until - tick) * micros / 1e6 / smf.division;
        tick = until;
        micros = tempo;
    }
    return seconds + double(end - tick) * micros / 1e6 / smf.division;
}

// Takes the tempo with the lowest tick: 500000 microseconds per beat gives 120. Later changes do
// not count.
double FirstTempoBpm(const Smf& smf) {
    return smf.tempos.empty() ? 120.0 : 60e6 / smf.tempos.begin()->second;
}

// Builds a format 1 file at 96 ticks per beat with a correct chunk length around the given events.
// It writes one track chunk whatever the header's count says, so passing 2 makes a file that lacks
// a track.
Bytes Minimal(std::vector<std::uint8_t> events, std::uint32_t tracks = 1) {
    Bytes bytes = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, static_cast<std::uint8_t>(tracks),
                   0,   96};
    const std::uint32_t n = static_cast<std::uint32_t>(events.size());
    Bytes chunk = {'M',
                   'T',
                   'r',
                   'k',
                   static_cast<std::uint8_t>(n >> 24),
                   static_cast<std::uint8_t>(n >> 16),
                   static_cast<std::uint8_t>(n >> 8),
                   static_cast<std::uint8_t>(n)};
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    bytes.insert(bytes.end(), events.begin(), events.end());
    return bytes;
}

struct DamagedCase {
    const char* what;
    Bytes bytes;
    std::string error;
};

TEST(MusicFilesTest, WalkerAcceptsAGoodFileAndRefusesDamagedOnes) {
    // A note-on at tick 0, then 96 ticks later the same key with velocity 0 under running status,
    // then the end of track with no further delay.
    const Smf good = ParseSmf(Minimal({0, 0x90, 60, 64, 96, 60, 0, 0, 0xFF, 0x2F, 0}));
    ASSERT_EQ(good.error, "");
    EXPECT_EQ(good.tracks.at(0).endTick, 96u);
    EXPECT_EQ(good.tracks.at(0).hangingNotes, 0);

    Bytes longHeader = Minimal({0, 0xFF, 0x2F, 0});
    // Low byte of the header length, which must be 6.
    longHeader[7] = 7;
    Bytes trailing = Minimal({0, 0xFF, 0x2F, 0});
    trailing.push_back(0);
    // The expected messages are compared exactly, so a case passes only if the reader refuses the
    // file for the intended reason.
    const std::vector<DamagedCase> cases = {
        {"header length", longHeader, "bad header"},
        {"no end", Minimal({0, 0x90, 60, 64}), "no end of track"},
        {"running status first", Minimal({0, 60, 64, 0, 0xFF, 0x2F, 0}),
         "running status without a status"},
        {"high data byte", Minimal({0, 0x90, 0x80, 64, 0, 0xFF, 0x2F, 0}),
         "data byte with its high bit set"},
        {"after end", Minimal({0, 0xFF, 0x2F, 0, 0, 0x90, 60, 64}), "events after end of track"},
        {"five-byte delta", Minimal({0x81, 0x81, 0x81, 0x81, 0x01, 0xFF, 0x2F, 0}),
         "bad delta time"},
        {"missing track", Minimal({0, 0xFF, 0x2F, 0}, 2), "missing track chunk"},
        {"trailing bytes", trailing, "bytes after the last track"},
        {"short tempo", Minimal({0, 0xFF, 0x51, 2, 7, 0xA1, 0, 0xFF, 0x2F, 0}), "bad tempo"},
    };
    for (const DamagedCase& c : cases) {
        EXPECT_EQ(ParseSmf(c.bytes).error, c.error) << c.what;
    }
}

// Both ranges include their limits. The drums flag is binding either way: false demands that the
// drum channel has no notes.
struct PieceCase {
    const char* file;
    double minSeconds;
    double maxSeconds;
    double minBpm;
    double maxBpm;
    bool drums;
};

// The songs' tempos fit the names the music dialog gives them: "Fast 1", "Slow 1", "Fast 2",
// "Rock", "Slow 2", "Fast 3".
const std::vector<PieceCase> kPieces = {
    {"MAIN.MID", 40, 90, 60, 160, true},   {"SONG1.MID", 40, 90, 120, 200, true},
    {"SONG2.MID", 40, 90, 50, 95, true},   {"SONG3.MID", 40, 90, 120, 200, true},
    {"SONG4.MID", 40, 90, 100, 170, true}, {"SONG5.MID", 40, 90, 50, 95, true},
    {"SONG6.MID", 40, 90, 120, 200, true}, {"WIN.MID", 3, 15, 60, 200, true},
    {"LOSE.MID", 3, 15, 40, 120, false},
};

// A missing file reads as empty bytes and so comes back with the error "bad header".
Smf LoadPiece(const std::string& file) {
    return ParseSmf(content_test::ReadBytes(content_test::DataPath("music/" + file)));
}

TEST(MusicFilesTest, EveryPieceIsAFormatOneFileOfLoopLength) {
    for (const PieceCase& piece : kPieces) {
        SCOPED_TRACE(piece.file);
        const Smf smf = LoadPiece(piece.file);
        ASSERT_EQ(smf.error, "");
        EXPECT_EQ(smf.format, 1);
        EXPECT_GE(smf.tracks.size(), 3u);
        const double seconds = DurationSeconds(smf);
        EXPECT_GE(seconds, piece.minSeconds);
        EXPECT_LE(seconds, piece.maxSeconds);
        EXPECT_GE(FirstTempoBpm(smf), piece.minBpm);
        EXPECT_LE(FirstTempoBpm(smf), piece.maxBpm);
    }
}

TEST(MusicFilesTest, EveryPieceHasABandAndNoStuckNotes) {
    for (const PieceCase& piece : kPieces) {
        SCOPED_TRACE(piece.file);
        const Smf smf = LoadPiece(piece.file);
        ASSERT_EQ(smf.error, "");
        // Summed over the tracks, because a channel's notes may be spread over several of them.
        std::array<int, 16> notes{};
        for (const TrackSummary& track : smf.tracks) {
            EXPECT_EQ(track.hangingNotes, 0);
            for (int channel = 0; channel < 16; ++channel) {
                notes[channel] += track.notesPerChannel[channel];
            }
        }
        int melodicParts = 0;
        for (int channel = 0; channel < 16; ++channel) {
            // Counts channels with at least one note, however many tracks feed them.
            melodicParts += channel != kDrumChannel && notes[channel] > 0 ? 1 : 0;
        }
        EXPECT_GE(melodicParts, 3) << "melody, harmony and bass";
        EXPECT_EQ(notes[kDrumChannel] > 0, piece.drums);
    }
}

TEST(MusicFilesTest, TheMusicPlayerAcceptsEveryPieceWithTheSameLength) {
    for (const PieceCase& piece : kPieces) {
        SCOPED_TRACE(piece.file);
        const Bytes bytes = content_test::ReadBytes(content_test::DataPath("music/") / piece.file);
        const std::optional<MidiFile> parsed = MidiFile::Parse(bytes);
        ASSERT_TRUE(parsed.has_value());
        // Compares the program's own reading of the file with this test's separate one, to within
        // a hundredth of a second.
        EXPECT_NEAR(parsed->Seconds(), DurationSeconds(ParseSmf(bytes)), 0.01);
    }
}

TEST(MusicFilesTest, EveryPieceIsItsOwnMusic) {
    // Compares whole file contents: insert reports false when an earlier piece had the same bytes.
    std::set<Bytes> seen;
    for (const PieceCase& piece : kPieces) {
        EXPECT_TRUE(
            seen.insert(content_test::ReadBytes(content_test::DataPath("music/") / piece.file))
                .second)
            << piece.file;
    }
}

// The build renders every piece for the installed sound font, and the program takes each
// rendering for its piece: no piece is synthesized as it plays.
TEST(MusicFilesTest, EveryPieceHasARenderingThatTheProgramPlays) {
    std::unique_ptr<FluidMusicPerformance> performance =
        FluidMusicPerformance::Create(VS_SOUNDFONT, 22050);
    // Set before the loop, since the segments are then loaded by bare file name.
    ASSERT_TRUE(performance->SetSearchDirectory(content_test::DataPath("music").string()));
    for (const PieceCase& piece : kPieces) {
        SCOPED_TRACE(piece.file);
        std::unique_ptr<MidiSegment> segment = performance->LoadSegment(piece.file);
        ASSERT_NE(segment, nullptr);
        EXPECT_TRUE(performance->PlaySegment(*segment));
        // Asked after the play call, so that it reflects how this piece was started.
        EXPECT_FALSE(performance->SoundfontLoaded()) << "synthesized: no rendering of its own";
    }
}

} // namespace
