// Small pictures: any bytes, width and cursor give a picture drawn only within its own columns,
// on and above the cursor row, inside the buffer, and promptly.

#include "platform/kit/Kit.h"
#include "tests/fuzz/FuzzSupport.h"
#include "toolkit/SprPicture.h"

#include <cstdlib>

namespace {

constexpr int kBufferWidth = 24;
constexpr int kBufferHeight = 16;
constexpr std::size_t kSettingBytes = 4;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kSettingBytes) {
        return 0;
    }
    // The first four bytes choose the width (a signed 16-bit number: zero, negative and far
    // wider than the buffer too) and the cursor, which may lie off every edge.
    const int width = static_cast<std::int16_t>(data[0] | (data[1] << 8));
    const int cursorX = static_cast<int>(data[2] % 48) - 16;
    const int cursorY = static_cast<int>(data[3] % 48) - 8;
    const std::string path = WriteFuzzInput(data + kSettingBytes, size - kSettingBytes, "spr");
    if (path.empty()) {
        return 0;
    }
    static const int buffer = AllocateBuffer(kBufferWidth, kBufferHeight);
    SetActiveBuffer(buffer);
    FillActiveBuffer(kUntouched);
    MoveCursor(cursorX, cursorY);
    if (ShowSprFile(path, width) != kSprShown || GetCursorX() != cursorX ||
        GetCursorY() != cursorY) {
        std::abort();
    }
    RequireDrawnOnlyInside(buffer, cursorX, std::int64_t{cursorX} + width - 1, INT32_MIN, cursorY);
    return 0;
}
