// JPEG pictures: any bytes are refused or decoded to a picture of the size the frame header
// states.

#include "platform/kit/JpegDecoder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto header = InspectJpeg(bytes);
    const auto image = DecodeJpeg(bytes);
    if (image && (!header || image->width != header->width || image->height != header->height)) {
        std::abort();
    }
    return 0;
}
