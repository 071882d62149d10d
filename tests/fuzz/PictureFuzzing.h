#pragma once
// The check the BMP and JPEG targets share: a file the decoder accepts is shown exactly where it
// was placed, cut at the buffer's edges; one it refuses is reported damaged and draws nothing.

#include "platform/kit/DecodedImage.h"
#include "platform/kit/Kit.h"
#include "tests/fuzz/FuzzSupport.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

using ShowPicture = int (*)(std::string_view file, int flags);

inline void RequirePictureShownInPlace(const std::string& file, ShowPicture show,
                                       const std::optional<DecodedImage>& image) {
    constexpr int kBufferWidth = 48;
    constexpr int kBufferHeight = 32;
    static const int buffer = AllocateBuffer(kBufferWidth, kBufferHeight);
    SetActiveBuffer(buffer);
    const int width = image ? image->width : 0;
    const int height = image ? image->height : 0;
    // Across the top-left corner, across the bottom-right one, and at the buffer's top-left.
    const std::array<std::array<int, 3>, 3> placements = {{
        {kPictureAtCursor, -width / 2, -height / 2},
        {kPictureAtCursor, kBufferWidth - width / 2, kBufferHeight - height / 2},
        {0, 0, 0},
    }};
    for (const auto& [flags, left, top] : placements) {
        FillActiveBuffer(kUntouched);
        MoveCursor(left, top);
        const int result = show(file, flags);
        if (result != (image ? kPictureShown : kPictureDamaged)) {
            std::abort();
        }
        RequireDrawnOnlyInside(buffer, left, left + width - 1, top, top + height - 1);
        const BufferView view = GetBufferView(buffer);
        for (int y = std::max(top, 0); y < std::min(top + height, kBufferHeight); ++y) {
            for (int x = std::max(left, 0); x < std::min(left + width, kBufferWidth); ++x) {
                const std::size_t at = static_cast<std::size_t>(y - top) * width + (x - left);
                if (view.pixels[y * kBufferWidth + x] != image->pixels[at]) {
                    std::abort();
                }
            }
        }
    }
}
