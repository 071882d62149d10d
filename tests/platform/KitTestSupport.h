#pragma once
// Small helpers shared by the graphics kit's tests: a fresh kit per test, buffers filled with a
// pattern, and a private temporary folder.

#include "platform/kit/Kit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Every pixel differs from its neighbours and none is magenta, so misplaced copies show.
inline Pixel PatternPixel(int x, int y) {
    return MakePixel(x * 7 + 1, y * 13 + 2, (x + y) * 3);
}

inline int MakePatternBuffer(int width, int height) {
    const int handle = AllocateBuffer(width, height);
    BufferView view = GetBufferView(handle);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            view.pixels[y * width + x] = PatternPixel(x, y);
        }
    }
    return handle;
}

inline Pixel PixelOf(int handle, int x, int y) {
    const BufferView view = GetBufferView(handle);
    return view.pixels[y * view.width + x];
}

inline void FillBuffer(int handle, Pixel colour) {
    const int previous = GetActiveBuffer();
    SetActiveBuffer(handle);
    FillActiveBuffer(colour);
    SetActiveBuffer(previous);
}

// A folder of its own under $VS_TEST_TMP (or the system's temporary folder), removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const char* base = std::getenv("VS_TEST_TMP");
        std::string pattern = (base != nullptr ? std::string(base)
                                               : std::filesystem::temp_directory_path().string()) +
                              "/kit-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

class KitTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGraphicsKit(); }
    void TearDown() override { ResetGraphicsKit(); }
};
