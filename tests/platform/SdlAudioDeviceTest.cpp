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

// The probe at start-up opens the device only to learn that there is one: until a sound holds
// the output, no thread of SDL's feeds it (it would wake 86 times a second for nothing).
TEST(SdlAudioDeviceSpell, TheProbeLeavesNoDeviceOpenAndNoAudioThread) {
    std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(5s);
    ASSERT_NE(device, nullptr);
    CountingSource source;
    device->Mixer().AddSource(&source);
    EXPECT_FALSE(device->IsDeviceOpen());
    EXPECT_EQ(SdlAudioThreads(), 0);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(SdlAudioThreads(), 0);
    EXPECT_EQ(source.renders, 0) << "nothing held the output, so nothing was mixed";
    device->Mixer().RemoveSource(&source);
}

// After the last sound the device closes within its spell, and its feeding thread goes with it.
TEST(SdlAudioDeviceSpell, ASilentDeviceClosesAndLeavesNoAudioThread) {
    std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(1s);
    ASSERT_NE(device, nullptr);
    device->Mixer().HoldOutput();
    EXPECT_TRUE(device->IsDeviceOpen());
    EXPECT_TRUE(Eventually([] { return SdlAudioThreads() >= 1; }, 800ms))
        << "an open device is fed by a thread of its own";
    device->Mixer().ReleaseOutput();
    ASSERT_TRUE(Eventually([&] { return !device->IsDeviceOpen(); }));
    EXPECT_TRUE(Eventually([] { return SdlAudioThreads() == 0; }));
}

// The program's own spell: the audio thread of the last effect is gone within a second.
TEST(SdlAudioDeviceSpell, TheProgramsSpellEndsWithinASecond) {
    EXPECT_LE(SdlAudioDevice::SilenceBeforeClose, 1s);
    std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    device->Mixer().HoldOutput();
    std::this_thread::sleep_for(50ms);
    device->Mixer().ReleaseOutput();
    const auto released = std::chrono::steady_clock::now();
    ASSERT_TRUE(Eventually([&] { return !device->IsDeviceOpen(); }, 2s));
    EXPECT_LT(std::chrono::steady_clock::now() - released, 1s);
}

TEST_F(SdlAudioDeviceTest, AHoldOpensTheClosedDeviceAndMixesUntilReleased) {
    EXPECT_FALSE(device->IsDeviceOpen());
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
