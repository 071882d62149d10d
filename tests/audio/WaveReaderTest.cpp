/*
 * Tests WaveReader against files built in memory with wavebytes and written to the fixture's
 * temporary folder. Each test opens such a file, or a path that is no regular file, and checks the
 * result of Open; where that succeeds, it goes on to the format, the sizes or the samples. Where
 * several cases share one reader, each Open has to replace what the one before it left.
 */
#include "audio/WaveReader.h"

#include "tests/audio/TestFiles.h"
#include "tests/audio/WaveBytes.h"
#include "tests/support/FifoFile.h"

#include <gtest/gtest.h>

using namespace wavebytes;

namespace {

struct HeaderCase {
    const char* name;
    Bytes file;
};

Bytes Data(size_t count) {
    return Chunk("data", Pattern(count));
}

Bytes Fmt16Mono() {
    return Chunk("fmt ", Format(1, 1, 22050, 16));
}

// A non-PCM "fmt " body whose extra-size field says `extra` and which holds `present` bytes.
Bytes NonPcmFormat(uint16_t extra, size_t present) {
    // The block align is given because the computed one would be 1 * 4 / 8 = 0 in whole numbers.
    Bytes body = Format(2, 1, 22050, 4, 256);
    Put16(body, extra);
    // The bytes present do not depend on `extra`, so a body can claim 65535 bytes and hold 2.
    body.resize(body.size() + present, 0xAB);
    return Chunk("fmt ", body);
}

// Members are destroyed in reverse order, so the reader goes before the folder that holds its
// file.
class WaveReaderTest : public ::testing::Test {
protected:
    // Every call overwrites the same sound.wav.
    std::string Write(const Bytes& bytes) { return WriteTestFile(folder, "sound.wav", bytes); }
    TempFolder folder;
    WaveReader reader;
};

TEST_F(WaveReaderTest, RefusesDamagedHeaders) {
    // Zero channels needs an explicit block align of 2, since the computed one would be 0 and
    // break a second field. The oversized fmt chunk declares 4000 bytes but holds 16.
    const HeaderCase cases[] = {
        {"empty file", {}},
        {"shorter than a RIFF header", Bytes{'R', 'I', 'F', 'F', 4, 0}},
        {"first chunk not RIFF",
         [] {
             Bytes b = PcmWave(1, 22050, 16, Pattern(8));
             b[0] = 'L';
             return b;
         }()},
        {"form type not WAVE", Riff(Concat(Fmt16Mono(), Data(8)), std::nullopt, "AVI ")},
        {"no fmt chunk", Riff(Data(8))},
        {"fmt chunk shorter than 16 bytes", Riff(Concat(Chunk("fmt ", Bytes(14, 1)), Data(8)))},
        {"fmt chunk beyond the file", Riff(Chunk("fmt ", Format(1, 1, 22050, 16), 4000))},
        {"no data chunk", Riff(Fmt16Mono())},
        {"zero block align", Riff(Concat(Chunk("fmt ", Format(1, 1, 22050, 16, 0)), Data(8)))},
        {"zero sample rate", Riff(Concat(Chunk("fmt ", Format(1, 1, 0, 16)), Data(8)))},
        {"zero channels", Riff(Concat(Chunk("fmt ", Format(1, 0, 22050, 16, 2)), Data(8)))},
        {"non-PCM without extra size",
         Riff(Concat(Chunk("fmt ", Format(2, 1, 22050, 4)), Data(8)))},
        {"extra size beyond the fmt chunk", Riff(Concat(NonPcmFormat(0xFFFF, 2), Data(8)))},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reader.Open(Write(c.file)), WaveFail);
        EXPECT_EQ(reader.Format(), nullptr);
    }
}

TEST_F(WaveReaderTest, MissingFileFails) {
    EXPECT_EQ(reader.Open((folder.Path() / "none.wav").string()), WaveFail);
}

// Neither a pipe (which would wait for a writer) nor a device is read as a sound.
TEST_F(WaveReaderTest, APipeOrDeviceInsteadOfTheFileFailsAtOnce) {
    const FifoFile fifo(folder.Path() / "pipe.wav");
    // A pipe that was never made would also fail to open, and the case would pass without testing
    // a pipe.
    ASSERT_TRUE(fifo.Made());
    std::filesystem::create_symlink("/dev/zero", folder.Path() / "zero.wav");
    for (const char* name : {"pipe.wav", "zero.wav"}) {
        SCOPED_TRACE(name);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(reader.Open((folder.Path() / name).string()), WaveFail);
        EXPECT_LT(std::chrono::steady_clock::now() - started, FifoFile::kGrace);
    }
}

TEST_F(WaveReaderTest, ReadsPcmFormatAndSamples) {
    const Bytes samples = Pattern(1000);
    ASSERT_EQ(reader.Open(Write(PcmWave(2, 11025, 8, samples))), WaveOk);
    const WaveFormat& format = *reader.Format();
    EXPECT_EQ(format.formatTag, 1);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.samplesPerSec, 11025u);
    EXPECT_EQ(format.blockAlign, 2);
    EXPECT_EQ(format.bitsPerSample, 8);
    EXPECT_EQ(format.Size(), 18u);
    EXPECT_EQ(reader.DataSize(), 1000u);
    // The form type, the fmt chunk with its 8-byte header, the data header and the samples: 1036
    // bytes.
    EXPECT_EQ(reader.RiffSize(), 4u + 24u + 8u + 1000u);

    Bytes first(600);
    Bytes rest(600);
    uint32_t got = 0;
    ASSERT_EQ(reader.Read(first, got), WaveOk);
    EXPECT_EQ(got, 600u);
    ASSERT_EQ(reader.Read(rest, got), WaveOk);
    EXPECT_EQ(got, 400u); // only what the chunk holds
    // Only the first 400 bytes of the second buffer were filled.
    first.insert(first.end(), rest.begin(), rest.begin() + 400);
    EXPECT_EQ(first, samples);
    // The end of the samples shows as a count of 0, not as a failure.
    ASSERT_EQ(reader.Read(rest, got), WaveOk);
    EXPECT_EQ(got, 0u);
}

TEST_F(WaveReaderTest, ResetStartsTheSamplesAgain) {
    ASSERT_EQ(reader.Open(Write(PcmWave(1, 22050, 16, Pattern(64)))), WaveOk);
    Bytes once(64);
    Bytes again(64);
    uint32_t got = 0;
    // This takes the whole chunk, so without the Reset the next read would get nothing.
    ASSERT_EQ(reader.Read(once, got), WaveOk);
    ASSERT_EQ(reader.Reset(), WaveOk);
    ASSERT_EQ(reader.Read(again, got), WaveOk);
    EXPECT_EQ(got, 64u);
    EXPECT_EQ(once, again);
}

TEST_F(WaveReaderTest, KeepsTheExtraBytesOfOtherFormats) {
    ASSERT_EQ(reader.Open(Write(Riff(Concat(NonPcmFormat(2, 2), Data(16))))), WaveOk);
    EXPECT_EQ(reader.Format()->formatTag, 2);
    // The 16 fixed bytes, the 2 of the extra-size field and the 2 extra bytes.
    EXPECT_EQ(reader.Format()->Size(), 20u);
    EXPECT_EQ(reader.Format()->extra, (Bytes{0xAB, 0xAB}));
}

TEST_F(WaveReaderTest, SkipsOddSizedChunksByTheirPadding) {
    // Five bytes of body take 8 + 5 + 1 = 14 in the file while the size field says 5; a reader
    // that ignored the padding would look for the next chunk one byte early.
    const Bytes list = Chunk("LIST", Bytes(5, 'x'));
    ASSERT_EQ(reader.Open(Write(Riff(Concat(Concat(Fmt16Mono(), list), Data(10))))), WaveOk);
    Bytes samples(10);
    uint32_t got = 0;
    ASSERT_EQ(reader.Read(samples, got), WaveOk);
    EXPECT_EQ(samples, Pattern(10));
}

// Sizes that claim more than the file holds are bounded by the file, so that nothing waits for
// bytes that never come.
TEST_F(WaveReaderTest, BoundsLyingSizesByTheFile) {
    struct SizeCase {
        const char* name;
        Bytes file;
        uint32_t riffSize;
        uint32_t dataSize;
    };
    const Bytes body = Concat(Fmt16Mono(), Data(100));
    // The true size: 4 + 24 + 108 = 136.
    const uint32_t realRiff = static_cast<uint32_t>(body.size() + 4);
    const SizeCase cases[] = {
        {"RIFF size 0xFFFFFFFF", Riff(body, 0xFFFFFFFF), realRiff, 100},
        {"RIFF size beyond the file", Riff(body, realRiff + 5000), realRiff, 100},
        {"data size beyond the file",
         Riff(Concat(Fmt16Mono(),
                     [] {
                         Bytes d = Data(100);
                         // Bytes 4 and 5 are the low half of the little-endian size, so 100
                         // becomes 65535 while the RIFF size stays true.
                         d[4] = 0xFF;
                         d[5] = 0xFF;
                         return d;
                     }())),
         realRiff, 100},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(reader.Open(Write(c.file)), WaveOk);
        EXPECT_EQ(reader.RiffSize(), c.riffSize);
        EXPECT_EQ(reader.DataSize(), c.dataSize);
        // Larger than the samples, so that the file's end limits the read and not the buffer.
        Bytes all(5000);
        uint32_t got = 0;
        EXPECT_EQ(reader.Read(all, got), WaveOk);
        EXPECT_EQ(got, c.dataSize);
    }
}

} // namespace
