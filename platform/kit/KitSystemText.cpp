// The fallback system text: a fixed 8 x 12 font built into the kit.

#include "platform/kit/Kit.h"
#include "platform/kit/KitState.h"

#include <cstdint>

namespace {

// Glyphs for codes 32 to 126, one byte per pixel row, so 'A' (65) is entry 33.
constexpr std::uint8_t kGlyphs[95][kSystemCharHeight] = {
#include "platform/kit/SystemFontGlyphs.inc"
};

// A code outside 32..126 gets blank rows: it paints nothing, but still takes a cell's width in
// DrawSystemText.
const std::uint8_t* GlyphRows(unsigned char c) {
    static constexpr std::uint8_t kBlank[kSystemCharHeight] = {};
    return c >= 32 && c <= 126 ? kGlyphs[c - 32] : kBlank;
}

void DrawGlyph(PixelBuffer& buffer, const PixelRect& area, std::int64_t left, std::int64_t top,
               const std::uint8_t* rows, Pixel colour) {
    for (int row = 0; row < kSystemCharHeight; ++row) {
        const std::int64_t y = top + row;
        if (y < area.top || y >= area.bottom) {
            continue;
        }
        for (int column = 0; column < kSystemCharWidth; ++column) {
            const std::int64_t x = left + column;
            // The top bit is the leftmost pixel: column 0 tests 0x80, column 7 tests 0x01. Clear
            // bits leave the buffer as it was, so text has no background.
            if ((rows[row] & (0x80u >> column)) != 0 && x >= area.left && x < area.right) {
                buffer.Row(y)[x] = colour;
            }
        }
    }
}

} // namespace

void SetSystemTextJustify(int horizontal, int vertical) {
    TheKit().textHorizontal = horizontal;
    TheKit().textVertical = vertical;
}

void DrawSystemText(const char* text, int count) {
    KitState& kit = TheKit();
    if (text == nullptr || count <= 0) {
        return;
    }
    const std::int64_t width = std::int64_t{count} * kSystemCharWidth;
    // Only the sign of each setting counts.
    const int h = kit.textHorizontal < 0 ? -1 : (kit.textHorizontal > 0 ? 1 : 0);
    const int v = kit.textVertical < 0 ? -1 : (kit.textVertical > 0 ? 1 : 0);
    // Same justification rule as the bitmap fonts: centring leaves the odd pixel to the right.
    const std::int64_t left = kit.cursorX - (h + 1) * (width - 1) / 2;
    // With 12 rows, v = 1 puts the top on the cursor's row, v = 0 puts it 5 rows above and v = -1
    // puts it 11 above, so the last row meets the cursor.
    const std::int64_t top = kit.cursorY - (1 - v) * (kSystemCharHeight - 1) / 2;
    PixelBuffer* buffer = kit.ActiveBuffer();
    if (buffer != nullptr) {
        const PixelRect area = kit.DrawableArea();
        for (int i = 0; i < count; ++i) {
            DrawGlyph(*buffer, area, left + std::int64_t{i} * kSystemCharWidth, top,
                      GlyphRows(static_cast<unsigned char>(text[i])), kit.colour);
        }
    }
    // The cursor moves even when there is no buffer to draw in, and it counts from the justified
    // left edge.
    kit.cursorX = ClampCursorCoordinate(left + width);
}
