// BMP and JPEG pictures written by the test, drawn through the kit; damaged files are refused.

#include "platform/kit/BmpDecoder.h"
#include "platform/kit/JpegDecoder.h"
#include "tests/platform/KitTestSupport.h"
#include "tests/platform/PictureFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The colour the test pictures show at (x, y): four colours in a pattern, so every depth can hold
// them, with the top-left pixel magenta.
RgbColour TestColour(int x, int y) {
    static const RgbColour kColours[4] = {
        {255, 0, 255}, {10, 20, 30}, {200, 150, 100}, {0, 255, 0}};
    return kColours[(x + 2 * y) % 4];
}

int TestIndex(int x, int y, int bits) {
    return bits == 1 ? (x + y) % 2 : (x + 2 * y) % 4;
}

// The test pattern at a depth: its four colours (two at 1 bit) from the palette.
Bytes MakeBmp(int width, int height, int bits) {
    std::vector<RgbColour> palette;
    for (int i = 0; i < 4; ++i) {
        palette.push_back(TestColour(i, 0));
    }
    return MakeBmp(width, height, bits, TestColour, palette,
                   [bits](int x, int y) { return TestIndex(x, y, bits); });
}

RgbColour ExpectedBmpColour(int x, int y, int bits) {
    return bits == 1 ? TestColour((x + y) % 2, 0) : TestColour(x, y);
}

Pixel ToPixel(RgbColour c) {
    return MapRgb(c.r, c.g, c.b);
}

class PictureTest : public KitTest {
protected:
    TempFolder folder_;
};

TEST_F(PictureTest, BmpOfEveryAcceptedDepthDrawsItsPixelsAtTheTopLeft) {
    for (int bits : {1, 4, 8, 24}) {
        SCOPED_TRACE("bits " + std::to_string(bits));
        ResetGraphicsKit();
        const std::string path = folder_.File("p" + std::to_string(bits) + ".bmp");
        WriteBytes(path, MakeBmp(5, 3, bits));
        const int buffer = AllocateBuffer(7, 4);
        SetActiveBuffer(buffer);
        ASSERT_EQ(ShowBmpFile(path, kPictureKeepPalette), kPictureShown);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                ASSERT_EQ(PixelOf(buffer, x, y), ToPixel(ExpectedBmpColour(x, y, bits)))
                    << x << "," << y;
            }
        }
        EXPECT_EQ(PixelOf(buffer, 5, 0), 0u);
        EXPECT_EQ(PixelOf(buffer, 0, 3), 0u);
    }
}

TEST_F(PictureTest, BmpAtTheCursorIsCutAtTheBufferEdges) {
    const std::string path = folder_.File("at cursor.bmp");
    WriteBytes(path, MakeBmp(5, 3, 24));
    const int buffer = AllocateBuffer(6, 4);
    SetActiveBuffer(buffer);
    MoveCursor(3, 2);
    ASSERT_EQ(ShowBmpFile(path, kPictureKeepPalette | kPictureAtCursor), kPictureShown);
    EXPECT_EQ(PixelOf(buffer, 3, 2), ToPixel(TestColour(0, 0)));
    EXPECT_EQ(PixelOf(buffer, 5, 3), ToPixel(TestColour(2, 1)));
    EXPECT_EQ(PixelOf(buffer, 2, 2), 0u);
    // Negative cursor: the picture's top-left part lies outside.
    FillActiveBuffer(0);
    MoveCursor(-2, -1);
    ASSERT_EQ(ShowBmpFile(path, kPictureAtCursor), kPictureShown);
    EXPECT_EQ(PixelOf(buffer, 0, 0), ToPixel(TestColour(2, 1)));
}

TEST_F(PictureTest, BackslashesInPathsSeparateFolders) {
    std::filesystem::create_directory(folder_.File("art"));
    WriteBytes(folder_.File("art/one.bmp"), MakeBmp(1, 1, 24));
    SetActiveBuffer(AllocateBuffer(1, 1));
    EXPECT_EQ(ShowBmpFile(folder_.File("art\\one.bmp"), 1), kPictureShown);
}

TEST_F(PictureTest, MissingFilesAndNoBufferAreReported) {
    EXPECT_EQ(ShowBmpFile(folder_.File("none.bmp"), 1), kPictureNoBuffer);
    SetActiveBuffer(AllocateBuffer(2, 2));
    EXPECT_EQ(ShowBmpFile(folder_.File("none.bmp"), 1), kPictureCannotOpen);
    EXPECT_EQ(ShowJpegFile(folder_.File("none.jpg"), 0), kPictureCannotOpen);
    JpegHeader header;
    EXPECT_EQ(ReadJpegHeader(folder_.File("none.jpg"), header), kPictureCannotOpen);
}

struct DamageCase {
    const char* name;
    std::size_t offset; // where to write
    int size;           // 1, 2 or 4 bytes
    std::uint32_t value;
};

// Each lie in a header is refused before anything is decoded.
TEST(BmpDecoderTest, RefusesLyingHeaders) {
    const Bytes good = MakeBmp(5, 3, 8);
    ASSERT_TRUE(DecodeBmp(good));
    const DamageCase cases[] = {
        {"Signature", 0, 1, 'X'},
        {"PixelsBeyondEnd", 10, 4, 5000},
        {"PixelsInsideHeader", 10, 4, 20},
        {"UnknownHeaderSize", 14, 4, 41},
        {"ZeroWidth", 18, 4, 0},
        {"HugeWidth", 18, 4, 100000},
        {"NegativeWidth", 18, 4, 0xFFFFFFFB},
        {"ZeroHeight", 22, 4, 0},
        {"HugeHeight", 22, 4, 0x80000000},
        {"TallerThanData", 22, 4, 40},
        {"TwoPlanes", 26, 2, 2},
        {"SixteenBits", 28, 2, 16},
        {"ThirtyTwoBits", 28, 2, 32},
        {"RunLengthEncoded", 30, 4, 1},
        {"TooManyColours", 46, 4, 257},
    };
    for (const DamageCase& c : cases) {
        Bytes bad = good;
        if (c.size == 1) {
            bad[c.offset] = static_cast<std::uint8_t>(c.value);
        } else if (c.size == 2) {
            Put16(bad, c.offset, c.value);
        } else {
            Put32(bad, c.offset, c.value);
        }
        EXPECT_FALSE(DecodeBmp(bad)) << c.name;
    }
}

TEST(BmpDecoderTest, RefusesEveryTruncation) {
    const Bytes good = MakeBmp(4, 4, 24);
    for (std::size_t size = 0; size < good.size(); ++size) {
        ASSERT_FALSE(DecodeBmp(std::span(good.data(), size))) << size;
    }
}

TEST(BmpDecoderTest, AcceptsTopDownRows) {
    Bytes bmp = MakeBmp(2, 2, 24);
    Put32(bmp, 22, static_cast<std::uint32_t>(-2));
    const auto image = DecodeBmp(bmp);
    ASSERT_TRUE(image);
    // Stored bottom-up rows read top-down swap the two rows.
    EXPECT_EQ(image->pixels[0], ToPixel(TestColour(0, 1)));
}

// A band of rows decodes to exactly those rows of the whole picture, at every depth and either
// way the rows are stored; a band past the last row is cut there, and one of no row is refused.
TEST(BmpDecoderTest, ABandOfRowsIsThoseRowsOfTheWholePicture) {
    for (const int bits : {1, 4, 8, 24}) {
        for (const bool topDown : {false, true}) {
            Bytes bmp = MakeBmp(7, 9, bits);
            if (topDown) {
                Put32(bmp, 22, static_cast<std::uint32_t>(-9));
            }
            const auto whole = DecodeBmp(bmp);
            ASSERT_TRUE(whole);
            const struct {
                int first, count, rows;
            } cases[] = {{0, 3, 3}, {4, 2, 2}, {6, 5, 3}, {8, 1, 1}};
            for (const auto& c : cases) {
                const auto band = DecodeBmpRows(bmp, c.first, c.count);
                ASSERT_TRUE(band) << bits << " bits, first " << c.first;
                ASSERT_EQ(band->width, 7);
                ASSERT_EQ(band->height, c.rows) << bits << " bits, first " << c.first;
                const auto from = whole->pixels.begin() + 7 * c.first;
                EXPECT_TRUE(std::equal(band->pixels.begin(), band->pixels.end(), from))
                    << bits << " bits, top-down " << topDown << ", first " << c.first;
            }
            for (const auto& [first, count] : {std::pair{9, 1}, {-1, 2}, {0, 0}}) {
                EXPECT_FALSE(DecodeBmpRows(bmp, first, count)) << first << ", " << count;
            }
        }
    }
    EXPECT_FALSE(DecodeBmpRows(Bytes{'B', 'M', 0, 0}, 0, 1));
}

// A picture whose stored rows begin inside its palette: the first stored row's bytes are also the
// last palette entries, and every band takes the colours of the whole picture from them.
TEST(BmpDecoderTest, ABandOfAPictureWhoseRowsBeginInsideItsPaletteHasItsColours) {
    for (const bool topDown : {false, true}) {
        // Eight bits, four palette entries; the rows start at the third entry.
        const Bytes made = MakeBmp(7, 9, 8);
        constexpr std::size_t kPalette = 54;
        constexpr std::size_t kRowsFrom = kPalette + 2 * 4;
        Bytes bmp(made.begin(), made.begin() + kRowsFrom);
        bmp.insert(bmp.end(), made.end() - 8 * 9, made.end());
        Put32(bmp, 2, static_cast<std::uint32_t>(bmp.size()));
        Put32(bmp, 10, kRowsFrom);
        Put32(bmp, 22, static_cast<std::uint32_t>(topDown ? -9 : 9));
        Put32(bmp, 46, 4);
        const auto whole = DecodeBmp(bmp);
        ASSERT_TRUE(whole) << "top-down " << topDown;
        for (const auto& [first, count] : {std::pair{0, 3}, {3, 3}, {6, 3}, {8, 1}}) {
            const auto band = DecodeBmpRows(bmp, first, count);
            ASSERT_TRUE(band) << "top-down " << topDown << ", first " << first;
            ASSERT_EQ(band->height, count);
            EXPECT_TRUE(std::equal(band->pixels.begin(), band->pixels.end(),
                                   whole->pixels.begin() + 7 * first))
                << "top-down " << topDown << ", first " << first;
        }
    }
}

TEST_F(PictureTest, JpegProtocolReadsTheHeaderAndDrawsThePicture) {
    const RgbColour colour{40, 120, 200};
    const std::string path = folder_.File("flat.jpg");
    WriteBytes(path, MakeJpeg(24, 16, Flat(colour)));
    JpegHeader header;
    ASSERT_EQ(ReadJpegHeader(path, header), kPictureShown);
    EXPECT_EQ(header.width, 24);
    EXPECT_EQ(header.height, 16);
    EXPECT_EQ(header.components, 3);
    const std::size_t workSize = GetJpegWorkSize(header);
    EXPECT_GE(workSize, GetBlockSize(24, 16));
    std::vector<std::uint8_t> work(workSize);
    SetJpegWorkBuffer(work.data(), work.size());

    const int buffer = AllocateBuffer(20, 20);
    SetActiveBuffer(buffer);
    ASSERT_EQ(ShowJpegFile(path, 0), kPictureShown);
    SetJpegWorkBuffer(nullptr, 0);
    EXPECT_TRUE(NearColour(PixelOf(buffer, 0, 0), colour));
    EXPECT_TRUE(NearColour(PixelOf(buffer, 19, 15), colour));
    EXPECT_EQ(PixelOf(buffer, 0, 16), 0u); // below the picture
}

TEST(JpegDecoderTest, RefusesDamagedAndTruncatedHeaders) {
    const Bytes good = MakeJpeg(8, 8, Flat({1, 2, 3}));
    ASSERT_TRUE(DecodeJpeg(good));
    // Everything before the frame header's end: no frame header can be read.
    const auto frame = InspectJpeg(good);
    ASSERT_TRUE(frame);
    for (std::size_t size = 0; size < 24; ++size) {
        EXPECT_FALSE(InspectJpeg(std::span(good.data(), size))) << size;
    }
    Bytes notJpeg = good;
    notJpeg[1] = 0xD9;
    EXPECT_FALSE(DecodeJpeg(notJpeg));
    // A frame header that claims a huge picture is refused before decoding.
    for (std::size_t at = 2; at + 9 < good.size(); ++at) {
        if (good[at] == 0xFF && good[at + 1] == 0xC0) {
            Bytes huge = good;
            huge[at + 5] = 0xFF; // height 65535 and more
            huge[at + 6] = 0xFF;
            EXPECT_FALSE(DecodeJpeg(huge));
            Bytes zeroWidth = good;
            zeroWidth[at + 7] = 0;
            zeroWidth[at + 8] = 0;
            EXPECT_FALSE(DecodeJpeg(zeroWidth));
            // The largest size accepted, claimed by a file far too short to hold its blocks.
            Bytes lying = good;
            lying[at + 5] = lying[at + 7] = 0x10;
            lying[at + 6] = lying[at + 8] = 0x00;
            EXPECT_FALSE(InspectJpeg(lying));
            EXPECT_FALSE(DecodeJpeg(lying));
            Bytes noSampling = good;
            noSampling[at + 11] = 0x00; // the first component's sampling factors
            EXPECT_FALSE(InspectJpeg(noSampling));
            break;
        }
    }
}

// A picture that is there but does not decode whole would be drawn with made-up rows (grey below
// a JPEG's cut): the kit reports it damaged, as the program then names it.
TEST_F(PictureTest, APictureThatDoesNotDecodeWholeIsDamaged) {
    // Busy pixels, so that the picture's data is mostly scan data and every cut lands in it.
    const ColourAt busy = [](int x, int y) {
        return RgbColour{(x * 37 + y * 11) % 256, (x * y * 7) % 256, (x * 5 + y * 53) % 256};
    };
    const Bytes jpeg = MakeJpeg(96, 64, busy);
    const Bytes bmp = MakeBmp24(96, 64, busy);
    ASSERT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    ASSERT_EQ(jpeg[jpeg.size() - 1], 0xD9);
    const auto cut = [](const Bytes& whole, std::size_t size, bool endMarker = false) {
        Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        if (endMarker) {
            part.insert(part.end(), {0xFF, 0xD9});
        }
        return part;
    };
    const struct {
        const char* name;
        const char* file;
        Bytes bytes;
    } cases[] = {
        {"JPEG cut at 50 %", "half.jpg", cut(jpeg, jpeg.size() / 2)},
        {"JPEG cut at 90 %", "most.jpg", cut(jpeg, jpeg.size() * 9 / 10)},
        {"JPEG without its end marker", "noend.jpg", cut(jpeg, jpeg.size() - 2)},
        {"JPEG cut at 50 %, end marker put back", "patched.jpg", cut(jpeg, jpeg.size() / 2, true)},
        {"BMP cut at 50 %", "half.bmp", cut(bmp, bmp.size() / 2)},
        {"BMP cut at 90 %", "most.bmp", cut(bmp, bmp.size() * 9 / 10)},
        {"BMP a byte short", "short.bmp", cut(bmp, bmp.size() - 1)},
    };
    const int buffer = AllocateBuffer(96, 64);
    SetActiveBuffer(buffer);
    WriteBytes(folder_.File("whole.jpg"), jpeg);
    WriteBytes(folder_.File("whole.bmp"), bmp);
    ASSERT_EQ(ShowJpegFile(folder_.File("whole.jpg"), 0), kPictureShown);
    ASSERT_EQ(ShowBmpFile(folder_.File("whole.bmp"), 0), kPictureShown);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder_.File(c.file);
        WriteBytes(path, c.bytes);
        FillActiveBuffer(MapRgb(1, 2, 3));
        const bool isJpeg = std::string(c.file).ends_with(".jpg");
        EXPECT_EQ(isJpeg ? ShowJpegFile(path, 0) : ShowBmpFile(path, 0), kPictureDamaged);
        EXPECT_EQ(PixelOf(buffer, 95, 63), MapRgb(1, 2, 3)) << "nothing of it is drawn";
    }
}

} // namespace
