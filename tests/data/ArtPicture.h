// The generated pictures read back through the graphics kit, the way the program reads them.
#pragma once

#include "platform/kit/BmpDecoder.h"
#include "platform/kit/FileBytes.h"
#include "platform/kit/Kit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace art_test {

constexpr Pixel kKey = MakePixel(255, 0, 255);

inline std::string DataFile(const std::string& relative) {
    return std::string(VS_DATA_DIR) + "/" + relative;
}

inline bool IsJpeg(const std::string& name) {
    return name.size() > 4 && name.substr(name.size() - 4) == ".jpg";
}

// One picture file drawn into a kit buffer of its own size. `valid` is false when the file is
// missing or the kit refuses it; `bitsPerPixel` is the BMP header's depth (0 for JPEG).
class Picture {
public:
    explicit Picture(const std::string& name) {
        const std::string path = DataFile("artwork/" + name);
        if (IsJpeg(name)) {
            JpegHeader header;
            if (ReadJpegHeader(path, header) != kPictureShown) {
                return;
            }
            width = header.width, height = header.height;
        } else {
            const auto bytes = ReadFileBytes(path, 64u << 20);
            const auto info = bytes ? InspectBmp(*bytes) : std::nullopt;
            if (!info) {
                return;
            }
            width = info->width, height = info->height, bitsPerPixel = info->bitsPerPixel;
        }
        handle_ = AllocateBuffer(width, height);
        SetActiveBuffer(handle_);
        const int shown = IsJpeg(name) ? ShowJpegFile(path, 0) : ShowBmpFile(path, 1);
        valid = handle_ >= 0 && shown == kPictureShown;
    }
    ~Picture() { FreeBuffer(handle_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    Pixel At(int x, int y) const {
        const BufferView view = GetBufferView(handle_);
        return view.pixels[y * view.width + x];
    }
    bool IsKey(int x, int y) const { return At(x, y) == kKey; }

    // Pixels of the inclusive rectangle that are (or are not) the colour key.
    int CountKey(int x1, int x2, int y1, int y2) const {
        int count = 0;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) {
                count += IsKey(x, y) ? 1 : 0;
            }
        }
        return count;
    }
    int CountOpaque(int x1, int x2, int y1, int y2) const {
        return (x2 - x1 + 1) * (y2 - y1 + 1) - CountKey(x1, x2, y1, y2);
    }

    // A cheap fingerprint of a rectangle, to tell pictures apart.
    std::uint64_t Hash(int x1, int x2, int y1, int y2) const {
        std::uint64_t hash = 1469598103934665603ull;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) {
                hash = (hash ^ At(x, y)) * 1099511628211ull;
            }
        }
        return hash;
    }

    bool valid = false;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;

private:
    int handle_ = -1;
};

inline double Luminance(Pixel p) {
    return 0.2126 * PixelRed(p) + 0.7152 * PixelGreen(p) + 0.0722 * PixelBlue(p);
}

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGraphicsKit(); }
    void TearDown() override { ResetGraphicsKit(); }
};

} // namespace art_test
