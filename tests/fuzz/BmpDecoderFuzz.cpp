// BMP pictures: any bytes are refused or decoded to a picture of the size the header states, and
// ShowBmpFile draws that picture exactly where it is placed, cut at the buffer's edges. A band of
// its rows decodes to those rows of the whole picture.

#include "platform/kit/BmpDecoder.h"
#include "tests/fuzz/PictureFuzzing.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto info = InspectBmp(bytes);
    const auto image = DecodeBmp(bytes);
    if (image && (!info || image->width != info->width || image->height != info->height ||
                  image->pixels.size() != static_cast<std::size_t>(image->width) *
                                              static_cast<std::size_t>(image->height))) {
        std::abort();
    }
    if (image) {
        // The middle third of the rows, cut at the last one.
        const int first = image->height / 3;
        const int count = image->height / 3 + 1;
        const auto band = DecodeBmpRows(bytes, first, count);
        const int rows = std::min(count, image->height - first);
        const auto from = image->pixels.begin() + std::ptrdiff_t(first) * image->width;
        if (!band || band->width != image->width || band->height != rows ||
            !std::equal(band->pixels.begin(), band->pixels.end(), from)) {
            std::abort();
        }
    }
    const std::string path = WriteFuzzInput(data, size, "bmp");
    if (!path.empty()) {
        RequirePictureShownInPlace(path, ShowBmpFile, image);
    }
    return 0;
}
