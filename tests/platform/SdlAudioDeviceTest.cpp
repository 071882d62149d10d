#include "platform/sound/SdlAudioDevice.h"
#include "tests/support/Eventually.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr auto ShortSilence = 100ms;

class CountingSource : public AudioSource {
public:
    void Render(int16_t* stereo, int frames) override {
        std::fill(stereo, stereo + 2 * frames, int16_t{0});
        ++renders;
    }
    std::atomic<int> renders{0};
};

// SDL names the thread that feeds a playback device "SDLAudioP<n>".
int SdlAudioThreads() {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        count += name.starts_with("SDLAudio") ? 1 : 0;
    }
    return count;
}

// The tests run with SDL's dummy driver, which has a feeding thread like a real one.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = SdlAudioDevice::Open(ShortSilence);
        ASSERT_NE(device, nullptr);
        device->Mixer().AddSource(&source);
    }
    void TearDown() override {
        if (device != nullptr) {
            device->Mixer().RemoveSource(&source);
        }
    }
    // Whether the mix runs: its source is rendered again within the wait.
    bool Mixing() {
        const int before = source.renders;
        return Eventually([&] { return source.renders > before + 1; });
    }

    CountingSource source;
    std::unique_ptr<SdlAudioDevice> device;
};

// The spell is long enough here to see the feeding thread first: SDL names it from inside the
// thread, a moment after the device opens.
TEST(SdlAudioDeviceSpell, ASilentDeviceClosesAndLeavesNoAudioThread) {
    std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(1s);
    ASSERT_NE(device, nullptr);
    CountingSource source;
    device->Mixer().AddSource(&source);
    EXPECT_TRUE(device->IsDeviceOpen()) << "the first open tells whether there is any output";
    EXPECT_TRUE(Eventually([] { return SdlAudioThreads() >= 1; }, 800ms))
        << "an open device is fed by a thread of its own";
    ASSERT_TRUE(Eventually([&] { return !device->IsDeviceOpen(); }));
    EXPECT_TRUE(Eventually([] { return SdlAudioThreads() == 0; }));
    EXPECT_EQ(source.renders, 0) << "nothing held the output, so nothing was mixed";
    device->Mixer().RemoveSource(&source);
}

TEST_F(SdlAudioDeviceTest, AHoldOpensTheClosedDeviceAndMixesUntilReleased) {
    ASSERT_TRUE(Eventually([&] { return !device->IsDeviceOpen(); }));
    device->Mixer().HoldOutput();
    EXPECT_TRUE(device->IsDeviceOpen());
    EXPECT_TRUE(Mixing());
    device->Mixer().ReleaseOutput();
    EXPECT_TRUE(Eventually([&] { return !device->IsDeviceOpen(); }));
    const int afterClose = source.renders;
    std::this_thread::sleep_for(2 * ShortSilence);
    EXPECT_EQ(source.renders, afterClose);
}

TEST_F(SdlAudioDeviceTest, AHeldOutputStaysOpenPastTheSilenceSpell) {
    device->Mixer().HoldOutput();
    std::this_thread::sleep_for(3 * ShortSilence);
    EXPECT_TRUE(device->IsDeviceOpen());
    EXPECT_TRUE(Mixing());
    device->Mixer().ReleaseOutput();
}

// A sound that starts again within the spell finds the device still open: quick effects one after
// another never wait for a device to open.
TEST(SdlAudioDeviceSpell, ShortPausesKeepTheDeviceOpen) {
    std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(2s);
    ASSERT_NE(device, nullptr);
    for (int effect = 0; effect < 5; ++effect) {
        device->Mixer().HoldOutput();
        std::this_thread::sleep_for(10ms);
        device->Mixer().ReleaseOutput();
        std::this_thread::sleep_for(50ms);
        EXPECT_TRUE(device->IsDeviceOpen()) << effect;
    }
}

TEST(SdlAudioDeviceSpell, DestroyingWhileOpenOrClosedEndsCleanly) {
    for (bool held : {false, true}) {
        std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(ShortSilence);
        ASSERT_NE(device, nullptr);
        if (held) {
            device->Mixer().HoldOutput();
        } else {
            ASSERT_TRUE(Eventually([&] { return !device->IsDeviceOpen(); }));
        }
        device.reset();
        EXPECT_TRUE(Eventually([] { return SdlAudioThreads() == 0; })) << held;
    }
}

} // namespace
