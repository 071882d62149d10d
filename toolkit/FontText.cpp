#include "toolkit/FontText.h"

#include "platform/kit/FileBytes.h"
#include "platform/kit/Kit.h"
#include "platform/kit/PixelRect.h"
#include "toolkit/BitmapFont.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {

// The largest well-formed font: 256 characters of 127 x 255 byte slots with their two tables.
constexpr std::size_t kMaxFontFileBytes = 2 + 256 * (127 * 255 + 2);
constexpr int kMaxDrawnCharacters = 256;

struct FontTable {
    std::array<std::unique_ptr<BitmapFont>, kMaxFonts> fonts;
    int current = 0;
    int horizontal = -1;
    int vertical = -1;

    const BitmapFont* Current() const {
        return current == 0 ? nullptr : fonts[static_cast<std::size_t>(current - 1)].get();
    }
};

FontTable& Fonts() {
    static FontTable table;
    return table;
}

// Visits the characters of the text that are drawn, skipping escape pairs; an escape byte at the
// very end has no partner and is dropped.
template <typename OnCharacter, typename OnEscape>
void WalkText(std::string_view text, OnCharacter onCharacter, OnEscape onEscape) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kTextEscape) {
            if (i + 1 < text.size()) {
                onEscape(static_cast<unsigned char>(text[i + 1]));
            }
            ++i;
            continue;
        }
        onCharacter(static_cast<unsigned char>(text[i]));
    }
}

std::string_view TextOf(const char* text, int count) {
    if (text == nullptr || count <= 0) {
        return {};
    }
    return {text, static_cast<std::size_t>(count)};
}

int MeasureWidth(const BitmapFont& font, std::string_view text) {
    int width = 0;
    WalkText(
        text, [&](unsigned char c) { width += font.Width(c); }, [](unsigned char) {});
    return width;
}

int MeasureHeight(const BitmapFont& font, std::string_view text) {
    int height = 0;
    WalkText(
        text, [&](unsigned char c) { height = std::max(height, font.Height(c)); },
        [](unsigned char) {});
    return height;
}

std::int64_t FloorHalf(std::int64_t value) {
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

// Text placed near the ends of the coordinate range runs past them; positions are worked out wide
// and pinned to the range where they become the cursor, far outside any buffer either way.
int ToCoordinate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// How far the horizontal justification moves the text left of the cursor.
std::int64_t LeftShift(const FontTable& table, const BitmapFont& font, std::string_view text) {
    if (table.horizontal < 0) {
        return 0;
    }
    const std::int64_t width = MeasureWidth(font, text);
    if (width < 1) {
        return 0;
    }
    return ((std::int64_t{table.horizontal} + 1) * (width - 1)) / 2;
}

// How far the vertical justification moves the baseline below the cursor.
std::int64_t DownShift(const FontTable& table, const BitmapFont& font, std::string_view text) {
    if (table.vertical < 0) {
        return 0;
    }
    return FloorHalf((std::int64_t{table.vertical} + 1) *
                     (MeasureHeight(font, text) - 1 - font.Descent()));
}

// The area glyphs and underlines may touch: the clip rectangle within the active buffer.
PixelRect GlyphArea(const BufferView& view) {
    const ClipRect clip = GetClipRect();
    return PixelRect::FromInclusive(clip.x1, clip.x2, clip.y1, clip.y2)
        .Intersect(PixelRect::OfSize(view.width, view.height));
}

// The bits of byte `byte` of a glyph row whose pixels fall inside the area's columns, for a glyph
// whose first column is `left`: all eight except where the area cuts the byte.
std::uint8_t ColumnMask(std::int64_t left, std::int64_t byte, const PixelRect& area) {
    const std::int64_t first = left + byte * 8;
    const std::int64_t cutLeft = std::clamp<std::int64_t>(area.left - first, 0, 8);
    const std::int64_t cutRight = std::clamp<std::int64_t>(first + 8 - area.right, 0, 8);
    return static_cast<std::uint8_t>((0xFFu >> cutLeft) & (0xFFu << cutRight));
}

// Writes the colour at the set bits of one glyph byte, its most significant bit at column
// `first` of the row. Set bits lie inside the buffer; the others may not.
void DrawInkBits(std::uint8_t bits, Pixel* row, std::int64_t first, Pixel colour) {
    while (bits != 0) {
        const int bit = std::countl_zero(bits);
        row[first + bit] = colour;
        bits = static_cast<std::uint8_t>(bits & ~(0x80u >> bit));
    }
}

// The same for a byte whose eight pixels all lie inside the buffer: each pixel is written, clear
// bits with the value it had, which compiles to code without a branch a pixel.
void DrawInkByte(std::uint8_t bits, Pixel* pixels, Pixel colour) {
    for (int bit = 0; bit < 8; ++bit) {
        pixels[bit] = (bits & (0x80u >> bit)) != 0 ? colour : pixels[bit];
    }
}

void DrawText(const char* rawText, int count, bool keepClipRect) {
    const FontTable& table = Fonts();
    const BitmapFont* font = table.Current();
    std::string_view text = TextOf(rawText, count);
    if (font == nullptr || text.empty()) {
        return;
    }
    text = text.substr(0, kMaxDrawnCharacters);
    const ClipRect savedClip = GetClipRect();
    const int savedY = GetCursorY();
    if (!keepClipRect) {
        SetClipRect(0, GetMaxX(), 0, GetMaxY());
    }
    const int descent = font->Descent();
    std::int64_t x = std::int64_t{GetCursorX()} - LeftShift(table, *font, text);
    const std::int64_t y = std::int64_t{savedY} + descent + DownShift(table, *font, text);
    const int underlineRow = ToCoordinate(y - descent + 2);
    bool underlining = false;
    std::int64_t underlineStart = 0;
    WalkText(
        text,
        [&](unsigned char c) {
            MoveCursor(ToCoordinate(x), ToCoordinate(y));
            DrawGlyphBitmap(font->Glyph(c), font->BytesPerRow(c), font->Height(c));
            x += font->Width(c);
        },
        [&](unsigned char k) {
            if (k != static_cast<unsigned char>(kUnderlineToggle)) {
                SetColor(MapPaletteIndex(k));
            } else if (!underlining) {
                underlining = true;
                underlineStart = x;
            } else {
                underlining = false;
                FillRectangle(ToCoordinate(underlineStart), ToCoordinate(x - 1), underlineRow,
                              underlineRow);
            }
        });
    MoveCursor(ToCoordinate(x), savedY);
    SetClipRect(savedClip.x1, savedClip.x2, savedClip.y1, savedClip.y2);
}

} // namespace

int LoadFont(std::string_view file) {
    FontTable& table = Fonts();
    auto freeSlot = std::find(table.fonts.begin(), table.fonts.end(), nullptr);
    if (freeSlot == table.fonts.end()) {
        return 0;
    }
    const auto bytes = ReadFileBytes(file, kMaxFontFileBytes);
    if (!bytes) {
        return 0;
    }
    std::optional<BitmapFont> font = BitmapFont::Parse(*bytes);
    if (!font) {
        return 0;
    }
    *freeSlot = std::make_unique<BitmapFont>(std::move(*font));
    table.current = static_cast<int>(freeSlot - table.fonts.begin()) + 1;
    return table.current;
}

void SelectFont(int handle) {
    FontTable& table = Fonts();
    if (handle >= 1 && handle <= kMaxFonts && table.fonts[static_cast<std::size_t>(handle - 1)]) {
        table.current = handle;
    }
}

void FreeFont(int handle) {
    FontTable& table = Fonts();
    if (handle < 0) {
        for (auto& font : table.fonts) {
            font.reset();
        }
        table.current = 0;
    } else if (handle >= 1 && handle <= kMaxFonts) {
        table.fonts[static_cast<std::size_t>(handle - 1)].reset();
        if (table.current == handle) {
            table.current = 0;
        }
    }
}

int GetCurrentFont() {
    return Fonts().current;
}

void SetTextJustify(int horizontal, int vertical) {
    Fonts().horizontal = horizontal;
    Fonts().vertical = vertical;
}

void DrawFontText(const char* text, int count) {
    DrawText(text, count, false);
}

void DrawFontTextClipped(const char* text, int count) {
    DrawText(text, count, true);
}

int GetTextWidth(const char* text, int count) {
    const BitmapFont* font = Fonts().Current();
    return font == nullptr ? 0 : MeasureWidth(*font, TextOf(text, count));
}

int GetTextHeight(const char* text, int count) {
    const BitmapFont* font = Fonts().Current();
    return font == nullptr ? 0 : MeasureHeight(*font, TextOf(text, count));
}

void DrawGlyphBitmap(const std::uint8_t* bitmap, int bytesPerRow, int rows) {
    const BufferView view = GetBufferView(GetActiveBuffer());
    if (view.pixels == nullptr || bitmap == nullptr || bytesPerRow <= 0 || rows <= 0) {
        return;
    }
    const PixelRect area = GlyphArea(view);
    const std::int64_t left = GetCursorX();
    const std::int64_t bottom = GetCursorY();
    // Glyph row r lies on buffer row bottom - r; byte b covers columns left + 8b .. left + 8b + 7.
    const std::int64_t firstRow = std::max<std::int64_t>(0, bottom - (area.bottom - 1));
    const std::int64_t endRow = std::min<std::int64_t>(rows, bottom - area.top + 1);
    const std::int64_t firstByte = std::max<std::int64_t>(0, (area.left - left) / 8);
    const std::int64_t endByte =
        area.right > left ? std::min<std::int64_t>(bytesPerRow, (area.right - left + 7) / 8) : 0;
    if (area.IsEmpty() || firstRow >= endRow || firstByte >= endByte) {
        return;
    }
    const std::uint8_t firstMask = ColumnMask(left, firstByte, area);
    const std::uint8_t lastMask = ColumnMask(left, endByte - 1, area);
    const Pixel colour = GetColor();
    for (std::int64_t row = firstRow; row < endRow; ++row) {
        Pixel* line = view.pixels + (bottom - row) * view.width;
        const std::uint8_t* bits = bitmap + row * bytesPerRow;
        for (std::int64_t byte = firstByte; byte < endByte; ++byte) {
            const std::uint8_t mask =
                (byte == firstByte ? firstMask : 0xFF) & (byte == endByte - 1 ? lastMask : 0xFF);
            const auto ink = static_cast<std::uint8_t>(bits[byte] & mask);
            if (ink == 0) {
                continue; // eight blank pixels at once
            }
            const std::int64_t first = left + byte * 8;
            if (mask == 0xFF) {
                DrawInkByte(ink, line + first, colour);
            } else {
                DrawInkBits(ink, line, first, colour);
            }
        }
    }
}

void ResetFontText() {
    FreeFont(-1);
    SetTextJustify(-1, -1);
}
