#pragma once
// One bitmap font read from an ".fgf" file: per character a width, a height and a 1-bit glyph.
//
// File layout (bytes, no padding): byte 0 bit 7 set for 256 characters (else 96, characters
// 32..127), bits 0-6 the bytes per cell row A; byte 1 the cell rows B; then the character blocks,
// each of 64 or 96 widths, as many heights and as many glyph slots of A x B bytes. A glyph of
// width w and height h fills the first ceil(w/8) x h bytes of its slot, top row first, the most
// significant bit leftmost. In memory the rows are kept bottom row first, the order drawing
// walks them in.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class BitmapFont {
public:
    // The font, or nothing when the data is short, the cell is empty or a glyph claims more bytes
    // than its slot holds.
    static std::optional<BitmapFont> Parse(std::span<const std::uint8_t> file);

    bool HasAllCharacters() const { return characters_ == 256; }
    // Width and height of a character; 0 and 0 for bytes a 96-character font does not hold.
    int Width(unsigned char c) const;
    int Height(unsigned char c) const;
    int BytesPerRow(unsigned char c) const { return (Width(c) + 7) / 8; }
    // The glyph's rows, bottom row first; Height rows of BytesPerRow bytes.
    const std::uint8_t* Glyph(unsigned char c) const;
    // The blank rows below the ink of 'A': where the baseline lies above the glyph's bottom.
    int Descent() const { return descent_; }

private:
    // Index of a character in the tables, -1 when the font has no such character.
    int IndexOf(unsigned char c) const;
    bool ReadBlocks(std::span<const std::uint8_t> body);
    bool GlyphsFitTheirSlots() const;
    void ReverseGlyphRows();
    int MeasureDescent() const;

    int characters_ = 96;
    std::size_t slotBytes_ = 0;
    std::vector<std::uint8_t> widths_;
    std::vector<std::uint8_t> heights_;
    std::vector<std::uint8_t> slots_;
    int descent_ = 0;
};
