#pragma once
// Runs a test of the real sound start-up inside its own folder with the SDL audio driver it
// names ("disk" writes the mixed output to out.raw there), and puts everything back after.

#include "audio/MusicEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

class SoundScope {
public:
    SoundScope(const TempFolder& folder, const char* driver) : previous_(getcwd(nullptr, 0)) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        setenv("SDL_DISKAUDIOFILE", (folder.Path() / "out.raw").c_str(), 1);
        EXPECT_EQ(chdir(folder.Path().c_str()), 0);
    }
    ~SoundScope() {
        MusicShutdown();
        EXPECT_EQ(chdir(previous_.get()), 0);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

private:
    struct Free {
        void operator()(char* p) const { free(p); }
    };
    std::unique_ptr<char, Free> previous_;
};

// The 16-bit stereo frames the disk driver wrote.
inline std::vector<int16_t> ReadRaw(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    if (!samples.empty()) { // a device that never played leaves no file to copy from
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    }
    return samples;
}
