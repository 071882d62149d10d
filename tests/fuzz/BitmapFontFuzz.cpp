// Bitmap font files: any bytes are refused or give a font whose every glyph can be drawn, at
// any position, without touching memory outside the font or the buffer.

#include "platform/kit/Kit.h"
#include "toolkit/BitmapFont.h"
#include "toolkit/FontText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto font = BitmapFont::Parse(std::span<const std::uint8_t>(data, size));
    if (!font) {
        return 0;
    }
    static const int buffer = AllocateBuffer(40, 30);
    SetActiveBuffer(buffer);
    SetColor(MapRgb(255, 255, 255));
    for (int c = 0; c < 256; ++c) {
        const auto ch = static_cast<unsigned char>(c);
        MoveCursor(c % 50 - 5, c % 40 - 5);
        DrawGlyphBitmap(font->Glyph(ch), font->BytesPerRow(ch), font->Height(ch));
    }
    return 0;
}
