// Feeds arbitrary bytes to the music rendering's reader, under the piece key the bytes name and
// with any sound font, and reads whatever it accepts past its end.

#include "platform/music/MusicRendering.h"
#include "tests/fuzz/FuzzSupport.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = WriteFuzzInput(data, size, "pcm");
    if (path.empty()) {
        return 0;
    }
    // The piece key of the header, so that the checks after the key are reached as well.
    uint64_t key = 0;
    for (size_t i = 0; i < 8 && 16 + i < size; ++i) {
        key |= uint64_t{data[16 + i]} << (8 * i);
    }
    std::unique_ptr<MusicRendering> rendering =
        MusicRendering::Open(path, key, std::nullopt, 22050);
    if (rendering != nullptr) {
        std::vector<int16_t> out(2 * 256);
        for (int i = 0; i < 64; ++i) {
            rendering->Read(out.data(), 256);
        }
    }
    return 0;
}
