// Small pictures: any bytes, width and cursor draw inside the buffer and end promptly.

#include "platform/kit/Kit.h"
#include "toolkit/SprPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    static const int buffer = AllocateBuffer(24, 16);
    SetActiveBuffer(buffer);
    // The first three bytes choose the width (negative ones too) and the cursor.
    const int width = static_cast<int>(static_cast<std::int8_t>(data[0]));
    MoveCursor(static_cast<int>(data[1] % 40) - 8, static_cast<int>(data[2] % 40) - 8);
    DrawSprPicture(std::span<const std::uint8_t>(data + 3, size - 3), width);
    return 0;
}
