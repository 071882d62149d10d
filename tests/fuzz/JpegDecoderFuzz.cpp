// JPEG pictures: any bytes are refused or decoded to a picture of the size the frame header
// states, the file's header reads the same, and ShowJpegFile draws the picture exactly where it
// is placed, cut at the buffer's edges.

#include "platform/kit/JpegDecoder.h"
#include "tests/fuzz/PictureFuzzing.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto header = InspectJpeg(bytes);
    const auto image = DecodeJpeg(bytes);
    if (image && (!header || image->width != header->width || image->height != header->height ||
                  image->pixels.size() != static_cast<std::size_t>(image->width) *
                                              static_cast<std::size_t>(image->height))) {
        std::abort();
    }
    const std::string path = WriteFuzzInput(data, size, "jpg");
    if (path.empty()) {
        return 0;
    }
    JpegHeader fromFile;
    if ((ReadJpegHeader(path, fromFile) == kPictureShown) != header.has_value() ||
        (header && (fromFile.width != header->width || fromFile.height != header->height))) {
        std::abort();
    }
    RequirePictureShownInPlace(path, ShowJpegFile, image);
    return 0;
}
