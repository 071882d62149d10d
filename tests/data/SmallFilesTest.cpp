// The spin-box arrows (".spr" in the default palette) and the two mouse cursors (".cur").

#include "platform/kit/FileBytes.h"
#include "platform/kit/Kit.h"
#include "tests/data/ArtPicture.h"
#include "toolkit/SprPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

namespace art_test {
namespace {

struct Arrow {
    std::string file;
    // The direction the arrow points, which decides whether its rows grow or shrink from top to
    // bottom.
    bool up;
    // Picks the expected ink: black when true, the mid grey 128, 128, 128 when false.
    bool enabled;
};

using SmallFilesTest = PictureTest;

TEST_F(SmallFilesTest, SpinArrowsAreNineByFourTriangles) {
    const std::vector<Arrow> arrows = {{"icon06w.spr", true, true},
                                       {"icon07w.spr", true, false},
                                       {"icon08w.spr", false, true},
                                       {"icon09w.spr", false, false}};
    for (const Arrow& arrow : arrows) {
        SCOPED_TRACE(arrow.file);
        const auto bytes = ReadFileBytes(DataFile(arrow.file), 4096);
        ASSERT_TRUE(bytes.has_value());
        int pixels = 0;
        // Adds up every second byte, starting with the second, as the length of a run. The runs
        // must cover exactly 9 * 4 = 36 pixels, so a short or overlong file fails here before it
        // is drawn.
        for (std::size_t i = 1; i < bytes->size(); i += 2) {
            pixels += (*bytes)[i];
        }
        EXPECT_EQ(pixels, 36); // 9 wide, 4 rows
        const int buffer = AllocateBuffer(9, 4);
        SetActiveBuffer(buffer);
        // A colour that is neither face nor ink, so a pixel the picture leaves undrawn shows up as
        // a mismatch.
        FillActiveBuffer(MakePixel(1, 2, 3));
        // The cursor sits on the last of the four rows, and the picture must still fill the buffer
        // up to row 0.
        MoveCursor(0, 3);
        ASSERT_EQ(ShowSprFile(DataFile(arrow.file), 9), kSprShown);
        const BufferView view = GetBufferView(buffer);
        // The corner is background in both directions: even the widest row inks only 2 * 3 + 1 = 7
        // of its 9 pixels.
        const Pixel face = view.pixels[0 * 9 + 0];
        EXPECT_EQ(face, MapPaletteIndex(17)); // the grey of the button face
        for (int row = 0; row < 4; ++row) {
            int ink = 0;
            for (int x = 0; x < 9; ++x) {
                const Pixel p = view.pixels[row * 9 + x];
                if (p != face) {
                    ++ink;
                    EXPECT_EQ(p, arrow.enabled ? MakePixel(0, 0, 0) : MakePixel(128, 128, 128));
                }
            }
            // An upward arrow widens towards its bottom row, a downward one towards its top.
            EXPECT_EQ(ink, 2 * (arrow.up ? row : 3 - row) + 1) << "row " << row;
        }
        FreeBuffer(buffer);
    }
}

TEST_F(SmallFilesTest, CursorsLoadWithTheirHotSpotsOnInk) {
    for (const char* name : {"playcard.cur", "nocard.cur"}) {
        SCOPED_TRACE(name);
        const auto bytes = ReadFileBytes(DataFile(name), 1u << 16);
        ASSERT_TRUE(bytes.has_value());
        // A 6-byte header and one 16-byte directory entry make 22 bytes, so the fixed offsets read
        // below exist.
        ASSERT_GT(bytes->size(), 22u);
        const auto& b = *bytes;
        EXPECT_EQ(b[2] | (b[3] << 8), 2); // a cursor resource, not an icon
        // In a cursor's first directory entry these two little-endian words are the hot spot.
        const int hotX = b[10] | (b[11] << 8), hotY = b[12] | (b[13] << 8);
        SDL_RWops* ops = SDL_RWFromConstMem(b.data(), static_cast<int>(b.size()));
        ASSERT_NE(ops, nullptr);
        ASSERT_TRUE(IMG_isCUR(ops));
        SDL_Surface* loaded = IMG_LoadCUR_RW(ops);
        SDL_RWclose(ops);
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // RGBA32 puts alpha in the fourth byte of a pixel on either byte order, which the lambda
        // below relies on.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->w, 32);
        EXPECT_EQ(surface->h, 32);
        auto alpha = [surface](int x, int y) {
            const auto* row =
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
            return row[4 * x + 3];
        };
        EXPECT_EQ(alpha(hotX, hotY), 255);
        EXPECT_EQ(alpha(31, 0), 0);
        EXPECT_EQ(alpha(0, 31), 0);
        SDL_FreeSurface(surface);
    }
}

} // namespace
} // namespace art_test
