// Bitmap font files: any bytes are refused or load as a font whose every character, drawn with
// every justification at positions across the buffer's edges, stays inside the clip rectangle and
// the buffer, and advances the cursor by the width the font reports.

#include "platform/kit/Kit.h"
#include "tests/fuzz/FuzzSupport.h"
#include "toolkit/FontText.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <string>

namespace {

constexpr int kBufferWidth = 40;
constexpr int kBufferHeight = 30;
constexpr ClipRect kClip = {5, 30, 4, 22};

// Every byte value once, in chunks short of the 256-character cut, each wrapped in an underline
// and ending with a colour escape; the 0x7F inside the second chunk starts an escape itself.
std::array<std::string, 4> Chunks() {
    std::array<std::string, 4> chunks;
    for (int c = 0; c < 256; ++c) {
        chunks[static_cast<std::size_t>(c / 64)] += static_cast<char>(c);
    }
    for (std::string& chunk : chunks) {
        chunk = std::string{kTextEscape, kUnderlineToggle} + chunk +
                std::string{kTextEscape, kUnderlineToggle, kTextEscape, 12};
    }
    return chunks;
}

struct Placement {
    int horizontal;
    int vertical;
    int x;
    int y;
};

// Text across each edge and corner, in the middle, far outside the buffer and at the ends of the
// coordinate range.
constexpr std::array<Placement, 8> kPlacements = {{
    {-1, -1, -20, 2},
    {0, 0, kBufferWidth / 2, kBufferHeight / 2},
    {1, 1, kBufferWidth + 3, kBufferHeight - 2},
    {-1, 1, 3, -10},
    {1, -1, 2, kBufferHeight + 40},
    {0, 1, -100000, 100000},
    {1, 1, INT_MIN + 1, INT_MAX - 1},
    {-1, -1, INT_MAX - 1, INT_MIN + 1},
}};

void DrawEverywhere(void (*draw)(const char*, int)) {
    static const std::array<std::string, 4> chunks = Chunks();
    for (const Placement& at : kPlacements) {
        SetTextJustify(at.horizontal, at.vertical);
        for (const std::string& chunk : chunks) {
            MoveCursor(at.x, at.y);
            draw(chunk.data(), static_cast<int>(chunk.size()));
        }
    }
}

void RequireCursorAdvancesByTheWidth() {
    static const std::string text(300, 'A'); // longer than the 256 characters drawn
    SetTextJustify(-1, -1);
    MoveCursor(0, 10);
    DrawFontText(text.data(), static_cast<int>(text.size()));
    if (GetCursorX() != GetTextWidth(text.data(), 256) || GetCursorY() != 10) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = WriteFuzzInput(data, size, "fgf");
    const int font = path.empty() ? 0 : LoadFont(path);
    if (font == 0) {
        return 0;
    }
    static const int buffer = AllocateBuffer(kBufferWidth, kBufferHeight);
    SetActiveBuffer(buffer);
    FillActiveBuffer(kUntouched);
    SetColor(MapRgb(255, 255, 255));

    SetClipRect(kClip.x1, kClip.x2, kClip.y1, kClip.y2);
    DrawEverywhere(DrawFontTextClipped);
    RequireDrawnOnlyInside(buffer, kClip.x1, kClip.x2, kClip.y1, kClip.y2);
    SetClipRect(0, kBufferWidth - 1, 0, kBufferHeight - 1);

    DrawEverywhere(DrawFontText);
    RequireCursorAdvancesByTheWidth();
    FreeFont(font);
    return 0;
}
