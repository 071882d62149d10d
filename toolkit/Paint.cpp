/*
 * Sets up the kit's drawing state for each widget primitive: DrawPage is made the active buffer
 * and the colour is set before anything is drawn, so callers need not know what was active before.
 * Texts go through DrawText, which uses the font chosen by UseFont or falls back to system text;
 * the measuring functions make the same choice. The page and colour stay set afterwards, while the
 * clip rectangle and the font override are put back.
 */
#include "toolkit/Paint.h"

#include <algorithm>

#include "platform/kit/Kit.h"
#include "toolkit/FontText.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/Toolkit.h"

namespace paint {

namespace {

void LineFrom(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    MoveCursor(x1, y1);
    DrawLineTo(x2, y2);
}

// Zero means no override. It is state shared by every text call here, so whoever sets it has to
// clear it again, as TextInFont does.
int32_t FontOverride = 0; // a font other than the toolkit font, for one text

// Selects the font anew at every call, since other code may have selected another meanwhile. False
// means no font is loaded, and the caller must measure or draw with system text.
bool UseFont() {
    const int32_t font = FontOverride != 0 ? FontOverride : ToolkitFont;
    if (font == 0) {
        return false;
    }
    SelectFont(font);
    return true;
}

// The kit's system text justifies vertically by its cell; centre and baseline are what the
// widgets ask for, so baseline maps to the cell's bottom row.
void DrawSystem(int32_t x, int32_t y, int32_t h, int32_t v, std::string_view text) {
    SetSystemTextJustify(h, v);
    MoveCursor(x, y);
    DrawSystemText(text.data(), static_cast<int>(text.size()));
}

void DrawText(int32_t x, int32_t y, int32_t h, int32_t v, uint32_t colour, std::string_view text,
              bool clipped) {
    // An empty text leaves the page, colour and cursor as they were.
    if (text.empty()) {
        return;
    }
    SelectDrawPage();
    SetColor(colour);
    if (!UseFont()) {
        DrawSystem(x, y, h, v, text);
        return;
    }
    SetTextJustify(h, v);
    MoveCursor(x, y);
    if (clipped) {
        DrawFontTextClipped(text.data(), static_cast<int>(text.size()));
    } else {
        DrawFontText(text.data(), static_cast<int>(text.size()));
    }
}

} // namespace

void SelectDrawPage() {
    SetActiveBuffer(DrawPage);
}

void Fill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
    SelectDrawPage();
    SetColor(colour);
    // The kit takes both x values and then both y values, unlike the corner pairs used here; the
    // same holds for its box, clip, copy and block calls.
    FillRectangle(x1, x2, y1, y2);
}

void Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
    SelectDrawPage();
    SetColor(colour);
    SetBoxBorder(1, 1);
    DrawBox(x1, x2, y1, y2);
}

void DottedBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
    SelectDrawPage();
    SetColor(colour);
    MoveCursor(x1, y1);
    DrawDashedLineTo(x2, y1, 0x5555);
    DrawDashedLineTo(x2, y2, 0x5555);
    DrawDashedLineTo(x1, y2, 0x5555);
    DrawDashedLineTo(x1, y1, 0x5555);
}

void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
    SelectDrawPage();
    SetColor(colour);
    LineFrom(x1, y1, x2, y2);
}

void Pixel(int32_t x, int32_t y, uint32_t colour) {
    SelectDrawPage();
    SetColor(colour);
    DrawPoint(x, y);
}

void Ring(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t topLeft, uint32_t bottomRight) {
    Line(x1, y2, x1, y1, topLeft);
    Line(x1, y1, x2, y1, topLeft);
    Line(x2, y1 + 1, x2, y2, bottomRight);
    Line(x2, y2, x1 + 1, y2, bottomRight);
}

// The two rings take up two pixels on each side, so the content of a frame from (0, 0) to (99, 19)
// has (2, 2) to (97, 17) left.
void SunkenFrame(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Ring(x1, y1, x2, y2, ToolkitColours[23], ToolkitColours[22]);
    Ring(x1 + 1, y1 + 1, x2 - 1, y2 - 1, ToolkitColours[24], ToolkitColours[16]);
}

void Copy(int32_t page, int32_t sx1, int32_t sy1, int32_t sx2, int32_t sy2, int32_t dx, int32_t dy,
          bool transparent) {
    if (page < 0 || sx2 < sx1 || sy2 < sy1) {
        return;
    }
    // The kit places a copy by its lower-left corner. Source rows 10 to 29 drawn at dy 100 cover
    // rows 100 to 119, so 119 is passed.
    const int32_t lowerLeftY = dy + (sy2 - sy1);
    if (transparent) {
        CopyBufferRectTransparent(sx1, sx2, sy1, sy2, dx, lowerLeftY, page, DrawPage);
    } else {
        CopyBufferRect(sx1, sx2, sy1, sy2, dx, lowerLeftY, page, DrawPage);
    }
    SelectDrawPage();
}

int32_t TextWidth(std::string_view text) {
    if (!UseFont()) {
        // System text has cells of one width, so the number of characters is enough.
        return static_cast<int32_t>(text.size()) * kSystemCharWidth;
    }
    return GetTextWidth(text.data(), static_cast<int>(text.size()));
}

int32_t TextHeight(std::string_view text) {
    if (!UseFont()) {
        return text.empty() ? 0 : kSystemCharHeight;
    }
    return GetTextHeight(text.data(), static_cast<int>(text.size()));
}

void Text(int32_t x, int32_t y, int32_t hJustify, int32_t vJustify, uint32_t colour,
          std::string_view text) {
    DrawText(x, y, hJustify, vJustify, colour, text, false);
}

void TextClipped(int32_t x, int32_t y, int32_t hJustify, int32_t vJustify, uint32_t colour,
                 std::string_view text, int32_t cx1, int32_t cy1, int32_t cx2, int32_t cy2) {
    SelectDrawPage();
    // The caller's clip rectangle is put back after the text, so that a widget's clipping does not
    // cut off what is drawn next.
    const ClipRect saved = GetClipRect();
    SetClipRect(cx1, cx2, cy1, cy2);
    DrawText(x, y, hJustify, vJustify, colour, text, true);
    SetClipRect(saved.x1, saved.x2, saved.y1, saved.y2);
}

void TextInFont(int32_t font, int32_t x, int32_t y, int32_t hJustify, int32_t vJustify,
                uint32_t colour, std::string_view text, int32_t cx1, int32_t cy1, int32_t cx2,
                int32_t cy2) {
    // Set only around this one text. A font of 0 leaves the override off, which is how the toolkit
    // font takes over.
    FontOverride = font;
    TextClipped(x, y, hJustify, vJustify, colour, text, cx1, cy1, cx2, cy2);
    FontOverride = 0;
}

std::vector<uint8_t> SaveBlock(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (x2 < x1 || y2 < y1) {
        return {};
    }
    SelectDrawPage();
    // The edges are inclusive, hence the + 1: columns 10 to 19 are 10 pixels wide. A reversed
    // rectangle gives an empty block, which RestoreBlock ignores.
    std::vector<uint8_t> block(GetBlockSize(x2 - x1 + 1, y2 - y1 + 1));
    GetBlock(block, x1, x2, y1, y2);
    return block;
}

void RestoreBlock(const std::vector<uint8_t>& block, int32_t x1, int32_t y1, int32_t x2,
                  int32_t y2) {
    if (block.empty() || x2 < x1 || y2 < y1) {
        return;
    }
    SelectDrawPage();
    PutBlock(block, x1, x2, y1, y2);
}

void Dirty(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (Graphics != nullptr) {
        Graphics->AddDirtyRect(ScreenRect{x1, y1, x2, y2});
    }
}

} // namespace paint
