/*
 * Loads a bitmap font from bytes in memory and answers per-character queries on it. Parse reads
 * the header, copies the blocks into three parallel tables, checks every glyph against its slot,
 * and only then reverses the rows and measures the descent. The lookups all go through IndexOf, so
 * a character the font lacks gives 0 or null instead of a read outside the tables.
 */
#include "toolkit/BitmapFont.h"

#include <algorithm>

namespace {

constexpr int kBlockCharacters = 64;
constexpr unsigned char kDescentReference = 'A';

} // namespace

std::optional<BitmapFont> BitmapFont::Parse(std::span<const std::uint8_t> file) {
    if (file.size() < 2) {
        return std::nullopt;
    }
    BitmapFont font;
    font.characters_ = (file[0] & 0x80) != 0 ? 256 : 96;
    // Header bytes 0x82 and 16 mean 256 characters in slots of 2 x 16 = 32 bytes.
    font.slotBytes_ = static_cast<std::size_t>(file[0] & 0x7F) * file[1];
    // The order counts: GlyphsFitTheirSlots reads the tables that ReadBlocks fills, and
    // ReverseGlyphRows relies on its result to stay inside each slot.
    if (font.slotBytes_ == 0 || !font.ReadBlocks(file.subspan(2)) || !font.GlyphsFitTheirSlots()) {
        return std::nullopt;
    }
    font.ReverseGlyphRows();
    // This must follow the reversal, because MeasureDescent takes the first bytes of a glyph for
    // its bottom row.
    font.descent_ = font.MeasureDescent();
    return font;
}

bool BitmapFont::ReadBlocks(std::span<const std::uint8_t> body) {
    const std::size_t count = static_cast<std::size_t>(characters_);
    // A 96-character font is one block; a 256-character font four blocks of 64 characters.
    const std::size_t perBlock = characters_ == 256 ? kBlockCharacters : count;
    const std::size_t blockBytes = perBlock * (slotBytes_ + 2);
    // The division counts whole blocks, so a partial last block fails and surplus bytes at the end
    // are ignored. With 32-byte slots a block of 64 takes 64 x 34 = 2176 bytes, and four are
    // needed.
    if (body.size() / blockBytes < count / perBlock) {
        return false;
    }
    widths_.resize(count);
    heights_.resize(count);
    slots_.resize(count * slotBytes_);
    for (std::size_t block = 0; block < count / perBlock; ++block) {
        const std::uint8_t* from = body.data() + block * blockBytes;
        const std::size_t first = block * perBlock;
        std::copy_n(from, perBlock, widths_.begin() + static_cast<std::ptrdiff_t>(first));
        std::copy_n(from + perBlock, perBlock,
                    heights_.begin() + static_cast<std::ptrdiff_t>(first));
        std::copy_n(from + 2 * perBlock, perBlock * slotBytes_,
                    slots_.begin() + static_cast<std::ptrdiff_t>(first * slotBytes_));
    }
    return true;
}

bool BitmapFont::GlyphsFitTheirSlots() const {
    for (std::size_t i = 0; i < widths_.size(); ++i) {
        // Rows are padded to whole bytes: a 9 x 16 glyph needs 2 x 16 = 32 bytes, a 17 x 16 one
        // 48.
        const std::size_t bytes = static_cast<std::size_t>((widths_[i] + 7) / 8) * heights_[i];
        if (bytes > slotBytes_) {
            return false;
        }
    }
    return true;
}

void BitmapFont::ReverseGlyphRows() {
    for (std::size_t i = 0; i < widths_.size(); ++i) {
        const std::size_t rowBytes = static_cast<std::size_t>((widths_[i] + 7) / 8);
        const std::size_t rows = heights_[i];
        std::uint8_t* glyph = slots_.data() + i * slotBytes_;
        // The two ends close in on each other: of five rows, 0 swaps with 4 and 1 with 3, and the
        // middle one stays. Zero or one row swaps nothing.
        for (std::size_t top = 0, bottom = rows; rowBytes != 0 && top + 1 < bottom; ++top) {
            --bottom;
            std::swap_ranges(glyph + top * rowBytes, glyph + (top + 1) * rowBytes,
                             glyph + bottom * rowBytes);
        }
    }
}

int BitmapFont::MeasureDescent() const {
    const int rowBytes = BytesPerRow(kDescentReference);
    if (rowBytes == 0) {
        return 0;
    }
    const std::uint8_t* glyph = Glyph(kDescentReference);
    const int glyphBytes = rowBytes * Height(kDescentReference);
    int blank = 0;
    while (blank < glyphBytes && glyph[blank] == 0) {
        ++blank;
    }
    // Rounding down drops the row where ink begins: 7 blank bytes at 2 per row are 3 blank rows. A
    // glyph without ink yields its full height.
    return blank / rowBytes;
}

int BitmapFont::IndexOf(unsigned char c) const {
    if (characters_ == 256) {
        return c;
    }
    return c >= 32 && c <= 127 ? c - 32 : -1;
}

int BitmapFont::Width(unsigned char c) const {
    const int index = IndexOf(c);
    return index < 0 ? 0 : widths_[static_cast<std::size_t>(index)];
}

int BitmapFont::Height(unsigned char c) const {
    const int index = IndexOf(c);
    return index < 0 ? 0 : heights_[static_cast<std::size_t>(index)];
}

const std::uint8_t* BitmapFont::Glyph(unsigned char c) const {
    const int index = IndexOf(c);
    return index < 0 ? nullptr : slots_.data() + static_cast<std::size_t>(index) * slotBytes_;
}
