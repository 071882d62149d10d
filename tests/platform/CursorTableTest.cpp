/*
 * Builds small cursor files byte by byte and checks how the cursor table reads, loads and switches
 * cursors. The first test hands byte vectors straight to the header reader; the second writes them
 * to a temporary folder and loads them by path. Handles then pass through SetCursor, whose result
 * is the cursor it replaced, so the order of those calls matters.
 */
#include "platform/window/CursorTable.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// A cursor file with one 2x2 32-bit image and its hot spot at (hotX, hotY).
std::vector<uint8_t> MakeCursorFile(int hotX, int hotY, uint16_t type = 2) {
    std::vector<uint8_t> bytes;
    auto put16 = [&](int value) {
        bytes.push_back(uint8_t(value));
        bytes.push_back(uint8_t(value >> 8));
    };
    // Low half first, so 0xFFFF0000 is stored as 00 00 FF FF: an opaque red pixel in blue, green,
    // red, alpha order.
    auto put32 = [&](uint32_t value) {
        put16(int(value & 0xFFFF));
        put16(int(value >> 16));
    };
    // 40 + 16 + 8 = 64 bytes; each mask row is padded to four bytes.
    const uint32_t imageSize = 40 + 2 * 2 * 4 + 2 * 4; // header, pixels, mask rows
    put16(0);
    put16(type);
    put16(1);
    bytes.push_back(2); // width
    bytes.push_back(2); // height
    bytes.push_back(0);
    bytes.push_back(0);
    put16(hotX);
    put16(hotY);
    put32(imageSize);
    // The image starts after the 6-byte file header and one 16-byte entry.
    put32(22);
    put32(40); // bitmap header: size, width, doubled height, planes, depth
    put32(2);
    // Two colour rows plus two mask rows.
    put32(4);
    put16(1);
    put16(32);
    for (int i = 0; i < 6; ++i) {
        put32(0);
    }
    for (int i = 0; i < 4; ++i) {
        put32(0xFFFF0000u);
    }
    for (int i = 0; i < 2; ++i) {
        put32(0);
    }
    return bytes;
}

TEST(CursorTableTest, HeadersAreCheckedBeforeThePictureIsRead) {
    std::vector<uint8_t> whole = MakeCursorFile(0, 0);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool accepted;
    } cases[] = {
        {"cursor", MakeCursorFile(1, 0), true},
        {"icon, not a cursor", MakeCursorFile(1, 0, 1), false},
        {"hot spot outside", MakeCursorFile(2, 0), false},
        {"truncated", std::vector<uint8_t>(whole.begin(), whole.begin() + 10), false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CursorTable::CursorHeader header;
        EXPECT_EQ(CursorTable::ReadHeader(c.bytes, header), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(header.width, 2);
            EXPECT_EQ(header.hotX, 1);
        }
    }
}

TEST(CursorTableTest, CursorFilesLoadAndBadOnesAreRefused) {
    TempFolder temp;
    auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(temp / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return (temp / name).string();
    };
    std::string good = write("playcard.cur", MakeCursorFile(1, 1));
    // Longer than the 22 bytes before an image, so it isn't refused merely for a short directory.
    std::string bad = write("nocard.cur", std::vector<uint8_t>(30, 0xAB));

    CursorHandle loaded = LoadCursorFile(good);
    EXPECT_NE(loaded, 0u);
    EXPECT_EQ(LoadCursorFile(bad), 0u);
    EXPECT_EQ(LoadCursorFile((temp / "missing.cur").string()), 0u);

    CursorHandle arrow = LoadSystemCursor(SystemCursor::Arrow);
    EXPECT_EQ(LoadSystemCursor(SystemCursor::Arrow), arrow);
    // Sets a known current cursor, as the next call's result depends on it.
    SetCursor(arrow);
    EXPECT_EQ(SetCursor(loaded), arrow);
    EXPECT_EQ(GetCursor(), loaded);
    EXPECT_EQ(SetCursor(0), loaded); // no such cursor: nothing changes
    EXPECT_EQ(GetCursor(), loaded);
}

} // namespace
