/*
 * Checks BMP headers by hand and leaves the decoding of pixels to SDL. Both decode functions start
 * with InspectBmp and stop if it refuses the data, so SDL sees only pictures whose palette and
 * rows fit in the bytes given. DecodeBmp passes the data on as it is; DecodeBmpRows first builds a
 * smaller BMP in memory from the wanted rows and passes that on.
 */
#include "platform/kit/BmpDecoder.h"

#include "platform/kit/ByteReader.h"
#include "platform/kit/SurfaceImage.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;

// These headers share the layout of their first 40 bytes, so ReadInfoHeader can read any of them.
bool IsKnownInfoHeaderSize(std::uint32_t size) {
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool IsAcceptedDepth(std::uint32_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 24;
}

// Header fields of both layouts, widened so that later sums need no casts. The sides are signed
// 64-bit because a height of -2147483648 could not be negated in 32 bits.
struct RawHeader {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    std::uint32_t paletteEntryBytes = 4;
};

// The offsets count from the start of the file, so 18 is 4 bytes into the header that follows the
// 14-byte file header. This layout has no compression or colour count; the zeros stand for
// uncompressed and a full palette, whose entries take 3 bytes.
std::optional<RawHeader> ReadCoreHeader(const ByteReader& in) {
    auto width = in.U16LE(18), height = in.U16LE(20), planes = in.U16LE(22), bits = in.U16LE(24);
    if (!width || !height || !planes || !bits) {
        return std::nullopt;
    }
    return RawHeader{*width, *height, *planes, *bits, 0, 0, 3};
}

std::optional<RawHeader> ReadInfoHeader(const ByteReader& in) {
    auto width = in.U32LE(18), height = in.U32LE(22), planes = in.U16LE(26), bits = in.U16LE(28),
         compression = in.U32LE(30), used = in.U32LE(46);
    if (!width || !height || !planes || !bits || !compression || !used) {
        return std::nullopt;
    }
    // Both sides are signed here: a stored height of 0xFFFFFFF6 becomes -10, ten rows with the top
    // one first.
    return RawHeader{static_cast<std::int32_t>(*width),
                     static_cast<std::int32_t>(*height),
                     *planes,
                     *bits,
                     *compression,
                     *used,
                     4};
}

} // namespace

std::optional<BmpInfo> InspectBmp(std::span<const std::uint8_t> data) {
    const ByteReader in(data);
    // The length test has to come before the two signature bytes are read.
    if (data.size() > INT_MAX || !in.Has(0, 2) || data[0] != 'B' || data[1] != 'M') {
        return std::nullopt;
    }
    const auto pixelOffset = in.U32LE(10);
    const auto headerSize = in.U32LE(14);
    if (!pixelOffset || !headerSize) {
        return std::nullopt;
    }
    std::optional<RawHeader> header;
    if (*headerSize == kCoreHeaderSize) {
        header = ReadCoreHeader(in);
    } else if (IsKnownInfoHeaderSize(*headerSize)) {
        header = ReadInfoHeader(in);
    }
    if (!header || header->planes != 1 || !IsAcceptedDepth(header->bits) ||
        header->compression != 0) {
        return std::nullopt;
    }
    const std::int64_t rows = header->height < 0 ? -header->height : header->height;
    if (header->width < 1 || header->width > kMaxPictureSide || rows < 1 ||
        rows > kMaxPictureSide) {
        return std::nullopt;
    }
    // The palette lies between the header and the pixels.
    const std::int64_t headerEnd = kFileHeaderSize + std::int64_t{*headerSize};
    std::int64_t paletteEntries = 0;
    // Zero colours used means the full palette, 16 entries at 4 bits; a larger count than the
    // depth allows is refused. At 24 bits no palette is counted, whatever the field says.
    if (header->bits <= 8) {
        const std::int64_t most = std::int64_t{1} << header->bits;
        if (header->coloursUsed > most) {
            return std::nullopt;
        }
        paletteEntries = header->coloursUsed == 0 ? most : header->coloursUsed;
    }
    const std::int64_t paletteEnd = headerEnd + paletteEntries * header->paletteEntryBytes;
    // Stored rows are padded to whole 4-byte units: 10 pixels of 24 bits are 240 bits, (240 + 31)
    // / 32 is 8 units, so 32 bytes.
    const std::int64_t stride = (header->width * header->bits + 31) / 32 * 4;
    const std::int64_t size = static_cast<std::int64_t>(data.size());
    if (paletteEnd > size || std::int64_t{*pixelOffset} < headerEnd ||
        std::int64_t{*pixelOffset} + stride * rows > size) {
        return std::nullopt;
    }
    BmpInfo info;
    info.width = static_cast<int>(header->width);
    info.height = static_cast<int>(rows);
    info.bitsPerPixel = static_cast<int>(header->bits);
    info.topDown = header->height < 0;
    info.coreHeader = *headerSize == kCoreHeaderSize;
    info.paletteEnd = static_cast<std::size_t>(paletteEnd);
    info.pixelOffset = static_cast<std::size_t>(*pixelOffset);
    info.stride = static_cast<std::size_t>(stride);
    return info;
}

namespace {

// Decodes data whose header has been checked and found to describe a width x height picture.
std::optional<DecodedImage> DecodeChecked(std::span<const std::uint8_t> data, int width,
                                          int height) {
    // The 0 tells SDL not to close the stream when it has loaded the picture.
    return DecodeWithSdl(
        data, [](SDL_RWops* stream) { return SDL_LoadBMP_RW(stream, 0); }, width, height);
}

// Overwrites size bytes already present at the offset, lowest byte first: 300 in 2 bytes becomes
// 0x2C, 0x01.
void PutLE(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

} // namespace

std::optional<DecodedImage> DecodeBmp(std::span<const std::uint8_t> data) {
    const std::optional<BmpInfo> info = InspectBmp(data);
    if (!info) {
        return std::nullopt;
    }
    return DecodeChecked(data, info->width, info->height);
}

// With a bottom-up picture of 10 rows, first 2 and count 3 select stored rows 5 to 7, since 10 - 2
// - 3 is 5; stored row 7 is picture row 2. A top-down picture starts at stored row 2.
std::optional<DecodedImage> DecodeBmpRows(std::span<const std::uint8_t> data, int first,
                                          int count) {
    const std::optional<BmpInfo> info = InspectBmp(data);
    if (!info || first < 0 || count < 1 || first >= info->height) {
        return std::nullopt;
    }
    // Subtracting first from the height, not adding it to count, keeps a huge count from
    // overflowing.
    const int rows = std::min(count, info->height - first);
    // The rows lie side by side in the file whichever way it stores them. A picture of them alone
    // is the headers and the whole palette as they stand, with the row count changed, and those
    // rows after the palette: where the file's rows begin inside its palette, the part of the
    // palette they overlap still gives the colours the whole picture shows.
    const int firstStored = info->topDown ? first : info->height - first - rows;
    const std::size_t bandBytes = info->stride * static_cast<std::size_t>(rows);
    std::vector<std::uint8_t> band(data.begin(), data.begin() + std::ptrdiff_t(info->paletteEnd));
    const auto from =
        data.begin() + std::ptrdiff_t(info->pixelOffset + info->stride * std::size_t(firstStored));
    band.insert(band.end(), from, from + std::ptrdiff_t(bandBytes));
    // The copied header still describes the whole file, so its file size and pixel offset are
    // rewritten; the rows now follow the palette directly, without any gap the file had.
    PutLE(band, 2, static_cast<std::uint32_t>(band.size()), 4);
    PutLE(band, 10, static_cast<std::uint32_t>(info->paletteEnd), 4);
    // The sign keeps the storage order: three top-down rows are written as -3, or 0xFFFFFFFD. The
    // 16-bit height of a core header is read as unsigned, so that layout is never top-down.
    const std::uint32_t storedRows =
        info->topDown ? static_cast<std::uint32_t>(-rows) : static_cast<std::uint32_t>(rows);
    if (info->coreHeader) {
        PutLE(band, 20, storedRows, 2);
    } else {
        PutLE(band, 22, storedRows, 4);
        // The info header also records the byte size of the pixels, which must match the shorter
        // band.
        PutLE(band, 34, static_cast<std::uint32_t>(bandBytes), 4);
    }
    return DecodeChecked(band, info->width, rows);
}
