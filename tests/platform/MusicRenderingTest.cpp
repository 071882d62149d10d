#include "platform/music/MusicRendering.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr int Rate = 22050;
constexpr MusicRendering::Key MadeFrom{.piece = 0x1234, .soundfont = 0xabcd};
constexpr uint64_t Block = MusicRendering::BlockFrames;
// Three whole blocks and a short one.
constexpr uint64_t Frames = 3 * Block + 777;
constexpr std::size_t DigestBytes = 8;

// Every sample tells where it lies, so that a frame played from the wrong place shows.
std::vector<int16_t> Ramp(uint64_t frames) {
    std::vector<int16_t> stereo(2 * frames);
    for (std::size_t i = 0; i < stereo.size(); ++i) {
        stereo[i] = static_cast<int16_t>(i * 7 % 65536);
    }
    return stereo;
}

std::streamoff BlockOffset(uint64_t block) {
    return static_cast<std::streamoff>(MusicRendering::HeaderBytes +
                                       block * (DigestBytes + 4 * Block));
}

std::streamoff SampleOffset(uint64_t block, uint64_t frame) {
    return BlockOffset(block) + static_cast<std::streamoff>(DigestBytes + 4 * frame);
}

void Flip(const std::filesystem::path& path, std::streamoff at) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekg(at);
    const int byte = file.get();
    file.seekp(at);
    file.put(static_cast<char>(byte ^ 0x40));
}

// Reads the rendering through in steps of the audio callback: the frames and how many were
// read before the first refusal.
struct ReadBack {
    std::vector<int16_t> stereo;
    uint64_t goodFrames = 0;
};

ReadBack ReadThrough(MusicRendering& rendering, uint64_t frames) {
    constexpr int Step = 256;
    ReadBack back;
    back.stereo.resize(2 * (frames + Step));
    bool good = true;
    for (uint64_t done = 0; done < frames; done += Step) {
        good = rendering.Read(&back.stereo[2 * done], Step) && good;
        back.goodFrames += good ? std::min<uint64_t>(Step, frames - done) : 0;
    }
    back.stereo.resize(2 * frames);
    return back;
}

class MusicRenderingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(MusicRendering::Write(path.string(), MadeFrom, Rate, frames));
    }

    TempFolder folder;
    std::filesystem::path path = folder / "PIECE.MID.pcm";
    std::vector<int16_t> frames = Ramp(Frames);
};

TEST_F(MusicRenderingTest, ReadsBackEveryFrameThenSilence) {
    std::unique_ptr<MusicRendering> rendering =
        MusicRendering::Open(path.string(), MadeFrom.piece, MadeFrom.soundfont, Rate);
    ASSERT_NE(rendering, nullptr);
    EXPECT_EQ(rendering->Frames(), Frames);
    const ReadBack back = ReadThrough(*rendering, Frames + 1000);
    EXPECT_EQ(back.goodFrames, Frames + 1000) << "the end is no damage";
    EXPECT_TRUE(std::equal(frames.begin(), frames.end(), back.stereo.begin()));
    EXPECT_TRUE(std::all_of(back.stereo.begin() + 2 * Frames, back.stereo.end(),
                            [](int16_t sample) { return sample == 0; }));
}

// What a rendering is opened for must be what it was made from; any sound font is taken only
// when none is named.
TEST_F(MusicRenderingTest, OpensOnlyForWhatItWasMadeFrom) {
    struct Case {
        const char* name;
        uint64_t piece;
        std::optional<uint64_t> soundfont;
        int rate;
        bool opens;
    };
    const Case cases[] = {
        {"what it was made from", MadeFrom.piece, MadeFrom.soundfont, Rate, true},
        {"any sound font", MadeFrom.piece, std::nullopt, Rate, true},
        {"another piece", MadeFrom.piece + 1, MadeFrom.soundfont, Rate, false},
        {"another piece with any font", MadeFrom.piece + 1, std::nullopt, Rate, false},
        {"another sound font", MadeFrom.piece, MadeFrom.soundfont + 1, Rate, false},
        {"another rate", MadeFrom.piece, MadeFrom.soundfont, 44100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MusicRendering::Open(path.string(), c.piece, c.soundfont, c.rate) != nullptr,
                  c.opens);
    }
}

// A file that is not the whole rendering is refused at once.
TEST_F(MusicRenderingTest, RefusesAFileOfAnyOtherSize) {
    for (const std::intmax_t change : {-1, -4, -8, 1, 4, 8}) {
        SCOPED_TRACE(change);
        ASSERT_TRUE(MusicRendering::Write(path.string(), MadeFrom, Rate, frames));
        std::filesystem::resize_file(
            path, static_cast<std::uintmax_t>(
                      static_cast<std::intmax_t>(std::filesystem::file_size(path)) + change));
        EXPECT_EQ(MusicRendering::Open(path.string(), MadeFrom.piece, MadeFrom.soundfont, Rate),
                  nullptr);
    }
}

// Damage of one byte anywhere, of the same size, is caught at the block it lies in: the blocks
// before it play, nothing of it or after it does.
TEST_F(MusicRenderingTest, ADamagedByteSilencesItsBlockAndAllAfter) {
    struct Case {
        const char* name;
        std::streamoff at;
        uint64_t goodBlocks;
    };
    const Case cases[] = {
        {"first sample", SampleOffset(0, 0), 0},
        {"a block's digest", BlockOffset(1) + 3, 1},
        {"a middle sample", SampleOffset(2, Block / 2), 2},
        {"the very last byte", SampleOffset(3, 777) - 1, 3},
        // Taken with any sound font, the font's field is covered by every block's digest.
        {"the sound font's field", 24, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(MusicRendering::Write(path.string(), MadeFrom, Rate, frames));
        Flip(path, c.at);
        std::unique_ptr<MusicRendering> rendering =
            MusicRendering::Open(path.string(), MadeFrom.piece, std::nullopt, Rate);
        ASSERT_NE(rendering, nullptr) << "the header and the size are whole";
        const ReadBack back = ReadThrough(*rendering, Frames);
        EXPECT_TRUE(rendering->Damaged());
        const uint64_t good = c.goodBlocks * Block;
        EXPECT_EQ(back.goodFrames, good / 256 * 256) << "every read of a good block succeeds";
        EXPECT_TRUE(std::equal(frames.begin(),
                               frames.begin() + static_cast<std::ptrdiff_t>(2 * good),
                               back.stereo.begin()));
        EXPECT_TRUE(std::all_of(back.stereo.begin() + static_cast<std::ptrdiff_t>(2 * good),
                                back.stereo.end(), [](int16_t sample) { return sample == 0; }));
    }
}

// Two whole blocks swapped keep every byte and digest, but not their places.
TEST_F(MusicRenderingTest, BlocksSwappedInPlaceAreCaught) {
    std::vector<char> bytes(std::filesystem::file_size(path));
    std::ifstream(path, std::ios::binary)
        .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::size_t blockBytes = DigestBytes + 4 * Block;
    std::swap_ranges(bytes.begin() + BlockOffset(0),
                     bytes.begin() + BlockOffset(0) + static_cast<std::ptrdiff_t>(blockBytes),
                     bytes.begin() + BlockOffset(1));
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::unique_ptr<MusicRendering> rendering =
        MusicRendering::Open(path.string(), MadeFrom.piece, MadeFrom.soundfont, Rate);
    ASSERT_NE(rendering, nullptr);
    EXPECT_EQ(ReadThrough(*rendering, Frames).goodFrames, 0u);
}

} // namespace
