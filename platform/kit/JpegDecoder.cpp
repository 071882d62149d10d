#include "platform/kit/JpegDecoder.h"

#include "platform/kit/ByteReader.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr std::uint32_t kStartOfImage = 0xD8;
constexpr std::uint32_t kEndOfImage = 0xD9;
constexpr std::uint32_t kStartOfScan = 0xDA;

bool IsStandaloneMarker(std::uint32_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// Huffman-coded frames the decoder handles: baseline, extended sequential, progressive.
bool IsAcceptedFrame(std::uint32_t marker) {
    return marker >= 0xC0 && marker <= 0xC2;
}

// Every other start-of-frame marker (lossless, hierarchical, arithmetic) is refused.
bool IsOtherFrame(std::uint32_t marker) {
    return marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The 8 x 8 blocks of the frame's components at their sampling, or nothing when a sampling
// factor is outside 1..4. Each component is described by three bytes from segment + 10: id, H/V,
// table.
std::optional<std::uint64_t> CountBlocks(const ByteReader& in, std::size_t segment,
                                         std::uint32_t components, std::uint64_t width,
                                         std::uint64_t height) {
    std::uint64_t most[2] = {1, 1};
    std::uint64_t sampling[3][2] = {};
    for (std::uint32_t c = 0; c < components; ++c) {
        const std::uint32_t factors = in.U8(segment + 11 + 3 * c).value_or(0);
        sampling[c][0] = factors >> 4;
        sampling[c][1] = factors & 0x0F;
        for (int axis = 0; axis < 2; ++axis) {
            if (sampling[c][axis] < 1 || sampling[c][axis] > 4) {
                return std::nullopt;
            }
            most[axis] = std::max(most[axis], sampling[c][axis]);
        }
    }
    std::uint64_t blocks = 0;
    for (std::uint32_t c = 0; c < components; ++c) {
        const std::uint64_t columns = (width * sampling[c][0] + most[0] - 1) / most[0];
        const std::uint64_t rows = (height * sampling[c][1] + most[1] - 1) / most[1];
        blocks += ((columns + 7) / 8) * ((rows + 7) / 8);
    }
    return blocks;
}

std::optional<JpegHeader> ReadFrameHeader(const ByteReader& in, std::size_t segment,
                                          std::uint32_t length) {
    auto precision = in.U8(segment + 4), height = in.U16BE(segment + 5),
         width = in.U16BE(segment + 7), components = in.U8(segment + 9);
    if (!precision || !height || !width || !components || *precision != 8) {
        return std::nullopt;
    }
    if ((*components != 1 && *components != 3) || length < 8 + 3 * *components) {
        return std::nullopt;
    }
    if (*width < 1 || *width > kMaxPictureSide || *height < 1 || *height > kMaxPictureSide) {
        return std::nullopt;
    }
    // Every block's first coefficient takes at least one bit of scan data: a file with fewer bits
    // than the frame has blocks is cut short or lies about its size, and would otherwise cost a
    // decode of the whole claimed picture.
    const auto blocks = CountBlocks(in, segment, *components, *width, *height);
    if (!blocks || std::uint64_t{in.Size()} * 8 < *blocks) {
        return std::nullopt;
    }
    return JpegHeader{static_cast<int>(*width), static_cast<int>(*height),
                      static_cast<int>(*components)};
}

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back to
// the decode. Warnings (data cut short, a missing end marker, corrupt entropy data) are only
// counted by libjpeg, which then goes on with made-up data; the decode refuses any.
struct DecoderErrors {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

[[noreturn]] void LeaveDecode(j_common_ptr info) {
    std::longjmp(reinterpret_cast<DecoderErrors*>(info->err)->escape, 1);
}

void KeepQuiet(j_common_ptr) {}

// Decodes into `image` (already sized for the header's picture), converting each RGB row through
// `row`. True only when the picture decoded whole, without a warning, at the header's size. No
// object with a destructor lives in this frame, so the jump out of libjpeg skips nothing.
bool RunDecoder(std::span<const std::uint8_t> data, DecodedImage& image, std::uint8_t* row) {
    jpeg_decompress_struct info;
    DecoderErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = LeaveDecode;
    errors.manager.output_message = KeepQuiet;
    if (setjmp(errors.escape) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    bool whole = static_cast<int>(info.output_width) == image.width &&
                 static_cast<int>(info.output_height) == image.height &&
                 info.output_components == 3;
    while (whole && info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row};
        const int y = static_cast<int>(info.output_scanline);
        if (jpeg_read_scanlines(&info, rows, 1) != 1) {
            whole = false;
            break;
        }
        Pixel* to = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
        for (int x = 0; x < image.width; ++x) {
            to[x] = MakePixel(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
        }
    }
    // Reading on to the end marker is what finds a file cut after its last scan line.
    if (whole) {
        jpeg_finish_decompress(&info);
    }
    whole = whole && info.err->num_warnings == 0;
    jpeg_destroy_decompress(&info);
    return whole;
}

} // namespace

std::optional<JpegHeader> InspectJpeg(std::span<const std::uint8_t> data) {
    const ByteReader in(data);
    if (data.size() > INT_MAX || !in.Has(0, 2) || data[0] != 0xFF || data[1] != kStartOfImage) {
        return std::nullopt;
    }
    std::size_t at = 2;
    // Each pass moves at least one byte forward, so the walk ends on any input.
    while (in.Has(at, 2)) {
        if (data[at] != 0xFF) {
            return std::nullopt;
        }
        const std::uint32_t marker = data[at + 1];
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        if (IsStandaloneMarker(marker)) {
            at += 2;
            continue;
        }
        if (marker == kStartOfImage || marker == kEndOfImage || marker == kStartOfScan ||
            IsOtherFrame(marker)) {
            return std::nullopt; // no usable frame header before the image data
        }
        const auto length = in.U16BE(at + 2);
        if (!length || *length < 2 || !in.Has(at + 2, *length)) {
            return std::nullopt;
        }
        if (IsAcceptedFrame(marker)) {
            return ReadFrameHeader(in, at, *length);
        }
        at += 2 + *length;
    }
    return std::nullopt;
}

std::optional<DecodedImage> DecodeJpeg(std::span<const std::uint8_t> data) {
    const std::optional<JpegHeader> header = InspectJpeg(data);
    if (!header) {
        return std::nullopt;
    }
    DecodedImage image;
    image.width = header->width;
    image.height = header->height;
    image.pixels.resize(static_cast<std::size_t>(image.width) *
                        static_cast<std::size_t>(image.height));
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.width) * 3);
    if (!RunDecoder(data, image, row.data())) {
        return std::nullopt;
    }
    return image;
}
