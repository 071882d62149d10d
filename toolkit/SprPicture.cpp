/*
 * Reads run-length pictures and paints them into the active buffer, row by row upwards from the
 * graphics cursor. ShowSprFile draws whatever it could read; ShowWholeSprFile draws only if the
 * run lengths add up to the expected size, and CheckSprFile gives that verdict without drawing.
 * DrawSprPicture splits the runs at row ends, and FillRun cuts each piece to the buffer.
 */
#include "toolkit/SprPicture.h"

#include "platform/kit/FileBytes.h"
#include "platform/kit/Kit.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The program's pictures are a few bytes; anything this large is not a picture of it.
constexpr std::size_t kMaxSprFileBytes = 1024 * 1024;

// Fills one row stretch, cut to the buffer.
void FillRun(const BufferView& view, std::int64_t y, std::int64_t from, std::int64_t to,
             Pixel colour) {
    if (y < 0 || y >= view.height) {
        return;
    }
    // Both ends are inclusive: a stretch from -3 to 4 fills columns 0..4, and one wholly beside
    // the buffer leaves left greater than right and fills nothing.
    const std::int64_t left = std::max<std::int64_t>(from, 0);
    const std::int64_t right = std::min<std::int64_t>(to, view.width - 1);
    if (left <= right) {
        Pixel* row = view.pixels + y * view.width;
        std::fill(row + left, row + right + 1, colour);
    }
}

std::optional<std::vector<std::uint8_t>> ReadSprFile(std::string_view file) {
    return ReadFileBytes(file, kMaxSprFileBytes);
}

// The pixels the runs fill; a final odd byte fills none.
std::int64_t PixelCount(std::span<const std::uint8_t> data) {
    std::int64_t pixels = 0;
    for (std::size_t i = 1; i < data.size(); i += 2) {
        pixels += data[i];
    }
    return pixels;
}

int WholenessOf(const std::optional<std::vector<std::uint8_t>>& bytes, int width, int height) {
    if (!bytes) {
        return kPictureCannotOpen;
    }
    // A 9 x 4 picture needs runs totalling 36. Without the size test an empty file would pass as a
    // whole 0 x 0 picture.
    const bool whole =
        width > 0 && height > 0 && PixelCount(*bytes) == std::int64_t{width} * height;
    return whole ? kPictureShown : kPictureDamaged;
}

} // namespace

void DrawSprPicture(std::span<const std::uint8_t> data, int width) {
    const BufferView view = GetBufferView(GetActiveBuffer());
    if (view.pixels == nullptr || width < 1) {
        return;
    }
    const std::int64_t x0 = GetCursorX();
    const std::int64_t right = x0 + width - 1;
    std::int64_t x = x0;
    std::int64_t y = GetCursorY();
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        const Pixel colour = MapPaletteIndex(data[i]);
        std::int64_t left = data[i + 1];
        // Rows only go upwards: once above the buffer, nothing more can be seen.
        while (left > 0 && y >= 0) {
            // A run may span several rows. With width 9, x0 10 and x at 15, a run of 12 fills
            // columns 15..18, then 10..17 one row up, and the next run starts at 18.
            const std::int64_t end = std::min(x + left - 1, right);
            FillRun(view, y, x, end, colour);
            left -= end - x + 1;
            if (end == right) {
                x = x0;
                --y;
            } else {
                x = end + 1;
            }
        }
    }
}

int ShowSprFile(std::string_view file, int width) {
    const auto bytes = ReadSprFile(file);
    if (!bytes) {
        return kSprCannotOpen;
    }
    DrawSprPicture(*bytes, width);
    return kSprShown;
}

int CheckSprFile(std::string_view file, int width, int height) {
    return WholenessOf(ReadSprFile(file), width, height);
}

int ShowWholeSprFile(std::string_view file, int width, int height) {
    const auto bytes = ReadSprFile(file);
    const int result = WholenessOf(bytes, width, height);
    // This result implies that the file was read, so bytes holds a value here.
    if (result == kPictureShown) {
        DrawSprPicture(*bytes, width);
    }
    return result;
}
