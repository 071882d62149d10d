#include "platform/music/FluidMusicPerformance.h"
#include "platform/music/MusicRendering.h"

#include "tests/audio/MidiBytes.h"
#include "tests/audio/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <span>

namespace {

constexpr const char* Soundfont = VS_SOUNDFONT;
constexpr int Rate = 22050;
constexpr int Block = 512;

class FluidMusicPerformanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // scripts/setup.sh installs it (timgm6mb-soundfont): a missing one is a set-up fault.
        ASSERT_TRUE(std::filesystem::exists(Soundfont)) << Soundfont;
        performance = FluidMusicPerformance::Create(Soundfont, Rate);
        ASSERT_NE(performance, nullptr);
    }

    std::unique_ptr<MidiSegment> Load(const midibytes::Bytes& file) {
        WriteTestFile(folder, "music/PIECE.MID", file);
        EXPECT_TRUE(performance->SetSearchDirectory((folder.Path() / "music").string()));
        return performance->LoadSegment("PIECE.MID");
    }

    // A performance on `soundfont` that reads the test's music folder.
    std::unique_ptr<FluidMusicPerformance> PerformanceOn(const std::string& soundfont) const {
        std::unique_ptr<FluidMusicPerformance> made =
            FluidMusicPerformance::Create(soundfont, Rate);
        EXPECT_TRUE(made->SetSearchDirectory((folder.Path() / "music").string()));
        return made;
    }

    // The sound font copied into the test's folder, for a test to touch, change or remove.
    std::string OwnSoundfont() const {
        const std::filesystem::path copy = folder.Path() / "own.sf2";
        std::filesystem::copy_file(Soundfont, copy);
        return copy.string();
    }

    // Renders one block; returns its peak level.
    int RenderBlock() {
        std::vector<int16_t> block(2 * Block);
        performance->Render(block.data(), Block);
        int peak = 0;
        for (int16_t sample : block) {
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        return peak;
    }

    TempFolder folder;
    std::unique_ptr<FluidMusicPerformance> performance;
};

// A chord of one second: it must sound, and its end must be reported within 0.2 s of its last
// tick, neither before nor long after.
TEST_F(FluidMusicPerformanceTest, PlaysAPieceAndReportsItsEnd) {
    std::unique_ptr<MidiSegment> segment = Load(midibytes::Chord(960));
    ASSERT_NE(segment, nullptr);
    EXPECT_NEAR(segment->seconds, 1.0, 1e-9);
    ASSERT_TRUE(performance->PlaySegment(*segment));
    int loudest = 0;
    double endSeconds = -1;
    for (int frames = 0; frames < 3 * Rate && endSeconds < 0; frames += Block) {
        loudest = std::max(loudest, RenderBlock());
        if (performance->NotificationEvent().Wait(std::chrono::milliseconds(0))) {
            EXPECT_EQ(performance->TakeNotification(), MusicNotification::SegmentEnd);
            endSeconds = static_cast<double>(frames + Block) / Rate;
        }
    }
    EXPECT_GT(loudest, 1000) << "the chord is not heard";
    EXPECT_NEAR(endSeconds, 1.0, 0.2);
    EXPECT_EQ(performance->TakeNotification(), MusicNotification::None);
}

TEST_F(FluidMusicPerformanceTest, StopSilencesThePiece) {
    std::unique_ptr<MidiSegment> segment = Load(midibytes::Chord(1920));
    ASSERT_NE(segment, nullptr);
    ASSERT_TRUE(performance->PlaySegment(*segment));
    int playing = 0;
    for (int i = 0; i < 10; ++i) {
        playing = std::max(playing, RenderBlock());
    }
    performance->Stop();
    for (int i = 0; i < 20; ++i) {
        RenderBlock(); // what is left of the reverberation dies away
    }
    EXPECT_LT(RenderBlock(), playing / 100);
}

TEST_F(FluidMusicPerformanceTest, StopDropsTheEndOfTheStoppedPiece) {
    std::unique_ptr<MidiSegment> segment = Load(midibytes::Chord(96)); // a tenth of a second
    ASSERT_NE(segment, nullptr);
    ASSERT_TRUE(performance->PlaySegment(*segment));
    for (int i = 0; i < 10; ++i) {
        RenderBlock(); // past the end, which is now posted
    }
    performance->Stop();
    EXPECT_EQ(performance->TakeNotification(), MusicNotification::None);
}

TEST_F(FluidMusicPerformanceTest, RefusesMissingFolderMissingFileAndDamagedFile) {
    EXPECT_FALSE(performance->SetSearchDirectory((folder.Path() / "none").string()));
    EXPECT_EQ(Load({'M', 'T', 'h', 'd', 0, 0}), nullptr);
    EXPECT_EQ(performance->LoadSegment("MISSING.MID"), nullptr);
}

// The font is several megabytes in memory: with the music off it is never loaded, and until the
// first piece the performance renders silence.
TEST_F(FluidMusicPerformanceTest, LoadsTheSoundfontOnlyWhenTheFirstPieceIsPlayed) {
    EXPECT_FALSE(performance->SoundfontLoaded());
    EXPECT_EQ(RenderBlock(), 0);
    std::unique_ptr<MidiSegment> segment = Load(midibytes::Chord(960));
    ASSERT_NE(segment, nullptr);
    EXPECT_FALSE(performance->SoundfontLoaded()) << "reading a piece needs no font";
    ASSERT_TRUE(performance->PlaySegment(*segment));
    EXPECT_TRUE(performance->SoundfontLoaded());
    EXPECT_GT(RenderBlock() + RenderBlock() + RenderBlock(), 0);
}

// Everything a performance plays from the start of a piece to the posting of its end.
struct Played {
    std::vector<int16_t> frames;
    int endBlock = -1;
};

// Plays as the program does: whenever the notification event is set, the music thread takes
// every notification.
Played PlayToEnd(FluidMusicPerformance& performance, int blocks) {
    Played played;
    std::vector<int16_t> block(2 * Block);
    for (int i = 0; i < blocks; ++i) {
        performance.Render(block.data(), Block);
        played.frames.insert(played.frames.end(), block.begin(), block.end());
        if (!performance.NotificationEvent().Wait(std::chrono::seconds(0))) {
            continue;
        }
        for (MusicNotification taken = performance.TakeNotification();
             taken != MusicNotification::None; taken = performance.TakeNotification()) {
            EXPECT_EQ(taken, MusicNotification::SegmentEnd);
            EXPECT_LT(played.endBlock, 0) << "one end for one piece";
            played.endBlock = i;
        }
    }
    return played;
}

int Peak(std::span<const int16_t> stereo) {
    int peak = 0;
    for (int16_t sample : stereo) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

// A piece with a rendering plays the rendering: the very samples its synthesis gives, its end
// posted at the same moment, and the sound font never loaded (it is megabytes in memory).
TEST_F(FluidMusicPerformanceTest, PlaysTheRenderingOfAPieceAsItsSynthesisSoundsWithoutTheFont) {
    std::unique_ptr<MidiSegment> segment = Load(midibytes::Chord(960));
    ASSERT_NE(segment, nullptr);
    ASSERT_TRUE(performance->SynthesizeSegment(*segment));
    const Played synthesized = PlayToEnd(*performance, 60);
    ASSERT_GE(synthesized.endBlock, 0);

    std::unique_ptr<FluidMusicPerformance> renderer =
        FluidMusicPerformance::Create(Soundfont, Rate);
    ASSERT_TRUE(renderer->SetSearchDirectory((folder.Path() / "music").string()));
    ASSERT_TRUE(renderer->WriteRendering(*segment, Block));
    EXPECT_TRUE(std::filesystem::exists(renderer->RenderingPath(*segment)));

    std::unique_ptr<FluidMusicPerformance> player = FluidMusicPerformance::Create(Soundfont, Rate);
    ASSERT_TRUE(player->SetSearchDirectory((folder.Path() / "music").string()));
    ASSERT_TRUE(player->PlaySegment(*segment));
    EXPECT_FALSE(player->SoundfontLoaded());
    const Played rendered = PlayToEnd(*player, 60);
    EXPECT_EQ(rendered.endBlock, synthesized.endBlock);
    const auto heard = static_cast<std::ptrdiff_t>(2 * player->SegmentFrames(*segment));
    ASSERT_LT(heard, static_cast<std::ptrdiff_t>(rendered.frames.size()));
    EXPECT_TRUE(std::equal(rendered.frames.begin(), rendered.frames.begin() + heard,
                           synthesized.frames.begin()));
    EXPECT_EQ(std::count(rendered.frames.begin() + heard, rendered.frames.end(), int16_t{0}),
              static_cast<std::ptrdiff_t>(rendered.frames.size()) - heard)
        << "after its end the rendering is silent";
}

// A rendering that is not the piece's, or not whole, is never played: the piece is synthesized.
TEST_F(FluidMusicPerformanceTest, SynthesizesAPieceWhoseRenderingIsStaleOrDamaged) {
    const midibytes::Bytes chord = midibytes::Chord(960);
    const midibytes::Bytes longerChord = midibytes::Chord(1920);
    struct Case {
        const char* name;
        // Changes the rendering file of `chord`, made from `made`.
        void (*spoil)(const std::string& path);
        const midibytes::Bytes* made;
    };
    const Case cases[] = {
        {"of other bytes", [](const std::string&) {}, &longerChord},
        {"cut short",
         [](const std::string& path) {
             std::filesystem::resize_file(path, std::filesystem::file_size(path) - 4);
         },
         &chord},
        {"with a damaged header",
         [](const std::string& path) {
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(12);
             file.put('\x11'); // another sample rate
         },
         &chord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        performance = FluidMusicPerformance::Create(Soundfont, Rate);
        std::unique_ptr<MidiSegment> made = Load(*c.made);
        ASSERT_NE(made, nullptr);
        std::filesystem::remove_all(folder.Path() / "music" / "rendered");
        ASSERT_TRUE(performance->WriteRendering(*made, Block));
        const std::string path = performance->RenderingPath(*made);
        std::unique_ptr<MidiSegment> segment = Load(chord);
        ASSERT_NE(segment, nullptr);
        if (c.made != &chord) {
            std::filesystem::rename(path, performance->RenderingPath(*segment));
        }
        c.spoil(performance->RenderingPath(*segment));

        std::unique_ptr<FluidMusicPerformance> player =
            FluidMusicPerformance::Create(Soundfont, Rate);
        ASSERT_TRUE(player->SetSearchDirectory((folder.Path() / "music").string()));
        ASSERT_TRUE(player->PlaySegment(*segment));
        EXPECT_TRUE(player->SoundfontLoaded());
        const Played played = PlayToEnd(*player, 60);
        EXPECT_NEAR(played.endBlock, Rate / Block, 1) << "the one-second chord, not the longer one";
    }
}

TEST(FluidMusicPerformanceSetup, ADamagedSoundfontLeavesTheMusicSilent) {
    TempFolder folder;
    WriteTestFile(folder, "damaged.sf2", midibytes::Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0});
    WriteTestFile(folder, "music/PIECE.MID", midibytes::Chord(960));
    std::unique_ptr<FluidMusicPerformance> performance =
        FluidMusicPerformance::Create((folder.Path() / "damaged.sf2").string(), Rate);
    ASSERT_NE(performance, nullptr);
    ASSERT_TRUE(performance->SetSearchDirectory((folder.Path() / "music").string()));
    std::unique_ptr<MidiSegment> segment = performance->LoadSegment("PIECE.MID");
    ASSERT_NE(segment, nullptr);
    EXPECT_FALSE(performance->PlaySegment(*segment));
    EXPECT_FALSE(performance->PlaySegment(*segment)) << "and stays refused";
    EXPECT_FALSE(performance->SoundfontLoaded());
    std::vector<int16_t> block(2 * Block, 7);
    performance->Render(block.data(), Block);
    EXPECT_EQ(std::count(block.begin(), block.end(), int16_t{0}), 2 * Block);
}

// The block's samples are overwritten with a loud square wave that no synthesis gives, and
// the file keeps its size and header: the damage can only be seen in the samples.
constexpr int16_t NoiseHigh = 32639;
constexpr int16_t NoiseLow = -32640;
constexpr std::size_t FileBytesPerFrame = 4;
constexpr std::size_t BlockDigestBytes = 8;

void DamageFrames(const std::string& path, uint64_t firstFrame, uint64_t frames) {
    // Each block before the frame, and the frame's own, lies behind an eight-byte digest.
    const uint64_t digests = firstFrame / MusicRendering::BlockFrames + 1;
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(
        MusicRendering::HeaderBytes + digests * BlockDigestBytes + firstFrame * FileBytesPerFrame));
    for (uint64_t i = 0; i < 2 * frames; ++i) {
        const int16_t sample = i % 4 < 2 ? NoiseHigh : NoiseLow;
        file.put(static_cast<char>(sample & 0xFF));
        file.put(static_cast<char>((sample >> 8) & 0xFF));
    }
}

std::ptrdiff_t NoiseSamples(std::span<const int16_t> stereo) {
    return std::count_if(stereo.begin(), stereo.end(),
                         [](int16_t sample) { return sample == NoiseHigh || sample == NoiseLow; });
}

// Damage in a rendering's samples is never heard: the piece goes on synthesized from where it
// was, its end posted as ever. The piece strikes a note every quarter second for three seconds,
// so that synthesis entered anywhere sounds soon.
TEST_F(FluidMusicPerformanceTest,
       DamagedSamplesOfARenderingAreNeverPlayedThePieceGoesOnSynthesized) {
    std::unique_ptr<MidiSegment> segment = Load(midibytes::Strokes(240, 12));
    ASSERT_NE(segment, nullptr);
    ASSERT_TRUE(performance->SynthesizeSegment(*segment));
    const Played synthesized = PlayToEnd(*performance, 150);
    ASSERT_GE(synthesized.endBlock, 0);
    const uint64_t pieceFrames = performance->SegmentFrames(*segment);
    ASSERT_GT(pieceFrames, 4 * MusicRendering::BlockFrames) << "room for damage in every block";

    struct Case {
        const char* name;
        uint64_t firstFrame;
        uint64_t frames;
    };
    const uint64_t lastBlockStart =
        (pieceFrames - 1) / MusicRendering::BlockFrames * MusicRendering::BlockFrames;
    ASSERT_GT(pieceFrames - lastBlockStart, 300u);
    const Case cases[] = {
        {"in the first block", 100, 1000},
        {"in a middle block", 2 * MusicRendering::BlockFrames + 5000, 1000},
        {"in the last block", pieceFrames - 300, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.Path() / "music" / "rendered");
        ASSERT_TRUE(PerformanceOn(Soundfont)->WriteRendering(*segment, Block));
        DamageFrames(performance->RenderingPath(*segment), c.firstFrame, c.frames);

        std::unique_ptr<FluidMusicPerformance> player = PerformanceOn(Soundfont);
        ASSERT_TRUE(player->PlaySegment(*segment));
        const Played played = PlayToEnd(*player, 150);
        EXPECT_EQ(NoiseSamples(played.frames), 0) << "the damaged samples were played";
        EXPECT_TRUE(player->SoundfontLoaded()) << "the synthesis took over";
        EXPECT_NEAR(played.endBlock, synthesized.endBlock, 1);

        // Up to the damaged block the rendering plays as the synthesis sounds; after the
        // damage, the next strokes sound.
        const auto damagedBlockStart = static_cast<std::ptrdiff_t>(
            2 * (c.firstFrame / MusicRendering::BlockFrames) * MusicRendering::BlockFrames);
        EXPECT_TRUE(std::equal(played.frames.begin(), played.frames.begin() + damagedBlockStart,
                               synthesized.frames.begin()));
        const auto afterDamage = static_cast<std::size_t>(2 * (c.firstFrame + c.frames));
        const auto pieceEnd = static_cast<std::size_t>(2 * pieceFrames);
        if (pieceEnd - afterDamage > static_cast<std::size_t>(Rate)) {
            EXPECT_GT(Peak(std::span(played.frames).subspan(afterDamage, pieceEnd - afterDamage)),
                      200);
        }
    }
}

// The build makes a rendering damaged since it was written again, rather than keeping it.
TEST_F(FluidMusicPerformanceTest, WritingARenderingAgainReplacesOneDamagedSince) {
    std::unique_ptr<MidiSegment> segment = Load(midibytes::Strokes(240, 12));
    ASSERT_NE(segment, nullptr);
    ASSERT_TRUE(PerformanceOn(Soundfont)->WriteRendering(*segment, Block));
    DamageFrames(performance->RenderingPath(*segment), 2 * MusicRendering::BlockFrames + 5000,
                 1000);
    ASSERT_TRUE(PerformanceOn(Soundfont)->WriteRendering(*segment, Block));

    std::unique_ptr<FluidMusicPerformance> player = PerformanceOn(Soundfont);
    ASSERT_TRUE(player->PlaySegment(*segment));
    const Played played = PlayToEnd(*player, 150);
    EXPECT_GE(played.endBlock, 0);
    EXPECT_EQ(NoiseSamples(played.frames), 0);
    EXPECT_FALSE(player->SoundfontLoaded()) << "the rendering was found damaged as it played";
}

// A rendering stands for what the sound font holds: a font merely touched keeps its renderings;
// a font whose content changed, though its size and time were kept, has none.
TEST_F(FluidMusicPerformanceTest, RenderingsFollowTheSoundfontsContentNotItsTime) {
    const std::string soundfont = OwnSoundfont();
    std::unique_ptr<MidiSegment> segment = Load(midibytes::Chord(960));
    ASSERT_NE(segment, nullptr);
    const auto madeAt = std::filesystem::last_write_time(soundfont);
    struct Case {
        const char* name;
        void (*change)(const std::string& path);
        bool rendered;
    };
    const Case cases[] = {
        {"touched",
         [](const std::string& path) {
             std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() +
                                                        std::chrono::hours(1));
         },
         true},
        {"one sample changed",
         [](const std::string& path) {
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             file.seekg(static_cast<std::streamoff>(std::filesystem::file_size(path) / 2));
             const int byte = file.get();
             file.seekp(static_cast<std::streamoff>(std::filesystem::file_size(path) / 2));
             file.put(static_cast<char>(byte ^ 0x01));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.Path() / "music" / "rendered");
        ASSERT_TRUE(PerformanceOn(soundfont)->WriteRendering(*segment, Block));
        c.change(soundfont);
        if (!c.rendered) {
            std::filesystem::last_write_time(soundfont, madeAt);
        }
        std::unique_ptr<FluidMusicPerformance> player = PerformanceOn(soundfont);
        ASSERT_TRUE(player->PlaySegment(*segment));
        EXPECT_EQ(player->SoundfontLoaded(), !c.rendered);
        EXPECT_NEAR(PlayToEnd(*player, 60).endBlock, Rate / Block, 1);
        std::filesystem::last_write_time(soundfont, madeAt);
    }
}

// Without a sound font that can synthesize, a piece's rendering still plays as it was made;
// a piece without one is silent.
TEST_F(FluidMusicPerformanceTest, ARenderingPlaysWhereItsSoundfontIsMissingOrDamaged) {
    std::unique_ptr<MidiSegment> segment = Load(midibytes::Chord(960));
    ASSERT_NE(segment, nullptr);
    ASSERT_TRUE(performance->SynthesizeSegment(*segment));
    const Played synthesized = PlayToEnd(*performance, 60);
    const auto heard = static_cast<std::ptrdiff_t>(2 * performance->SegmentFrames(*segment));
    struct Case {
        const char* name;
        void (*spoil)(const std::string& path);
    };
    const Case cases[] = {
        {"missing", [](const std::string& path) { std::filesystem::remove(path); }},
        {"damaged",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary | std::ios::trunc) << "not a sound font";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder.Path() / "own.sf2");
        const std::string soundfont = OwnSoundfont();
        std::filesystem::remove_all(folder.Path() / "music" / "rendered");
        ASSERT_TRUE(PerformanceOn(soundfont)->WriteRendering(*segment, Block));
        c.spoil(soundfont);

        std::unique_ptr<FluidMusicPerformance> player = PerformanceOn(soundfont);
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(player->PlaySegment(*segment));
        const Played played = PlayToEnd(*player, 60);
        EXPECT_EQ(played.endBlock, synthesized.endBlock);
        EXPECT_TRUE(std::equal(played.frames.begin(), played.frames.begin() + heard,
                               synthesized.frames.begin()));

        std::unique_ptr<MidiSegment> unrendered = Load(midibytes::Chord(480));
        ASSERT_NE(unrendered, nullptr);
        EXPECT_FALSE(player->PlaySegment(*unrendered));
    }
}

} // namespace
