#include "toolkit/FontText.h"

#include "platform/kit/FileBytes.h"
#include "platform/kit/Kit.h"
#include "platform/kit/PixelRect.h"
#include "toolkit/BitmapFont.h"

#include <algorithm>
#include <array>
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
    const Pixel colour = GetColor();
    for (int row = 0; row < rows; ++row) {
        const std::int64_t y = bottom - row;
        if (y < area.top || y >= area.bottom) {
            continue;
        }
        Pixel* line = view.pixels + y * view.width;
        const std::uint8_t* bits = bitmap + static_cast<std::ptrdiff_t>(row) * bytesPerRow;
        for (int byte = 0; byte < bytesPerRow; ++byte) {
            if (bits[byte] == 0) {
                continue; // eight blank pixels at once
            }
            for (int bit = 0; bit < 8; ++bit) {
                const std::int64_t x = left + byte * 8 + bit;
                if ((bits[byte] & (0x80u >> bit)) != 0 && x >= area.left && x < area.right) {
                    line[x] = colour;
                }
            }
        }
    }
}

void ResetFontText() {
    FreeFont(-1);
    SetTextJustify(-1, -1);
}
