#include "audio/MusicEngine.h"

#include "app/MainWindow.h"
#include "audio/MusicThread.h"
#include "platform/sound/SdlAudioDevice.h"
#include "settings/Preferences.h"
#include "tests/audio/MidiBytes.h"
#include "tests/audio/SoundScope.h"
#include "tests/audio/TestFiles.h"
#include "tests/support/Eventually.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

using namespace midibytes;

namespace {

constexpr int Rate = 22050;

// A tenth of a second of chord, then silence until half a second: each time the piece starts
// again, the output goes from silence to sound once.
Bytes ShortPieceWithRest() {
    return File(0, 480,
                {Track({Event(0, {0x90, 60, 110}), Event(0, {0x90, 67, 110}),
                        Event(96, {0x80, 60, 0}), Event(0, {0x80, 67, 0}), EndOfTrack(384)})});
}

// How often the output starts to sound after at least 50 ms of near silence.
int Onsets(const std::vector<int16_t>& stereo) {
    int onsets = 0;
    int quietFrames = Rate;
    for (size_t frame = 0; 2 * frame + 1 < stereo.size(); ++frame) {
        const bool loud = std::abs(static_cast<int>(stereo[2 * frame])) > 1500;
        if (loud && quietFrames >= Rate / 20) {
            ++onsets;
        }
        quietFrames = loud ? 0 : quietFrames + 1;
    }
    return onsets;
}

// Waits until the disk driver has written at least `seconds` of stereo sound, or ten times as
// long in wall time on a machine too loaded to keep up. The sound, not the wall clock, is what
// the checks count in.
void WaitForSound(const std::filesystem::path& output, double seconds) {
    const auto wanted = static_cast<std::uintmax_t>(seconds * Rate) * 4;
    Eventually(
        [&] {
            std::error_code error;
            const std::uintmax_t size = std::filesystem::file_size(output, error);
            return !error && size >= wanted;
        },
        std::chrono::milliseconds(static_cast<int64_t>(10'000 * seconds)));
}

// The real engine: SDL's disk driver, the music thread and FluidSynth with the soundfont.
TEST(MusicEngineTest, TitleMusicPlaysAndStartsAgainWhenItEnds) {
    // scripts/setup.sh installs it (timgm6mb-soundfont): a missing one is a set-up fault.
    ASSERT_TRUE(std::filesystem::exists(MusicSoundfont)) << MusicSoundfont;
    TempFolder folder;
    SoundScope scope(folder, "disk");
    WriteTestFile(folder, "music/MAIN.MID", ShortPieceWithRest());
    ASSERT_EQ(MusicStartup(), 0);
    AppActive = 1;
    MusicMode = 1;
    PlayTitleMusic();
    WaitForSound(folder / "out.raw", 2.0);
    MusicShutdown();
    AppActive = 0;
    const int onsets = Onsets(ReadRaw(folder / "out.raw"));
    EXPECT_GE(onsets, 2) << "the title piece did not start again";
    EXPECT_LE(onsets, 5);
}

TEST(MusicEngineTest, NoMusicFolderMeansSilenceAndAQuickShutdown) {
    TempFolder folder;
    SoundScope scope(folder, "disk");
    ASSERT_EQ(MusicStartup(), 0);
    AppActive = 1;
    MusicMode = 1;
    PlayTitleMusic();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    AppActive = 0;
    const auto start = std::chrono::steady_clock::now();
    MusicShutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(Onsets(ReadRaw(folder / "out.raw")), 0);
}

// Leaving the program stops its music at once, and coming back starts it again: the activation
// tells the music thread, which otherwise sleeps.
TEST(MusicEngineTest, TheActivationStopsAndRestartsTheMusicAtOnce) {
    TempFolder folder;
    SoundScope scope(folder, "disk");
    WriteTestFile(folder, "music/MAIN.MID", ShortPieceWithRest());
    ASSERT_EQ(MusicStartup(), 0);
    MainWindowProc(NoWindow, WM_ACTIVATEAPP, 1, 0);
    MusicMode = 1;
    PlayTitleMusic();
    ASSERT_NE(MusicDevice, nullptr);
    SoundMixer& mixer = MusicDevice->Mixer();
    ASSERT_TRUE(Eventually([&] { return mixer.OutputHeld(); })) << "the title music plays";
    for (const bool active : {false, true}) {
        SCOPED_TRACE(active);
        const auto told = std::chrono::steady_clock::now();
        MainWindowProc(NoWindow, WM_ACTIVATEAPP, active ? 1 : 0, 0);
        ASSERT_TRUE(Eventually([&] { return mixer.OutputHeld() == active; }));
        EXPECT_LT(std::chrono::steady_clock::now() - told, MusicThread::PassInterval / 2);
    }
    MusicShutdown();
    AppActive = 0;
}

// How often SDL's audio threads ran over `span`: their context switches, one a callback.
double SdlAudioWakeupsPerSecond(std::chrono::milliseconds span) {
    const auto count = [] {
        long switches = 0;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
            std::ifstream comm(task.path() / "comm");
            std::string name;
            std::getline(comm, name);
            std::ifstream status(task.path() / "status");
            for (std::string line; name.starts_with("SDLAudio") && std::getline(status, line);) {
                if (line.starts_with("voluntary_ctxt_switches") ||
                    line.starts_with("nonvoluntary_ctxt_switches")) {
                    switches += std::stol(line.substr(line.find(':') + 1));
                }
            }
        }
        return switches;
    };
    const long before = count();
    std::this_thread::sleep_for(span);
    return static_cast<double>(count() - before) * 1000.0 / static_cast<double>(span.count());
}

// Where the output takes two devices (the disk driver, as a sound server), the music plays on one
// of its own with long callbacks: while only music plays SDL's threads wake about 11 times a
// second, not the 86 that let an effect start soon, and an effect opens its own quick output.
// SDL's dummy driver opens one device at a time: there the music shares the effects' output.
TEST(MusicEngineTest, TheMusicHasAQuietOutputOfItsOwnWhereTheOutputTakesTwoDevices) {
    struct Case {
        const char* driver;
        bool ownOutput;
    };
    for (const Case& test : {Case{"disk", true}, Case{"dummy", false}}) {
        SCOPED_TRACE(test.driver);
        TempFolder folder;
        SoundScope scope(folder, test.driver);
        WriteTestFile(folder, "music/MAIN.MID", ShortPieceWithRest());
        ASSERT_EQ(MusicStartup(), 0);
        AppActive = 1;
        MusicMode = 1;
        PlayTitleMusic();
        ASSERT_EQ(MusicDevice != nullptr, test.ownOutput);
        SdlAudioDevice& musicOutput = test.ownOutput ? *MusicDevice : *SoundDevice;
        ASSERT_TRUE(Eventually([&] { return musicOutput.IsDeviceOpen(); })) << "the music plays";
        if (test.ownOutput) {
            EXPECT_FALSE(SoundDevice->IsDeviceOpen()) << "no effect plays";
            EXPECT_LT(SdlAudioWakeupsPerSecond(std::chrono::milliseconds(1000)), 25.0);
        }
        SoundDevice->Mixer().HoldOutput();
        EXPECT_TRUE(SoundDevice->IsDeviceOpen()) << "an effect finds its output open";
        SoundDevice->Mixer().ReleaseOutput();
        MusicShutdown();
        AppActive = 0;
    }
}

// The shut-down joins the music thread and closes the device: the output stops growing, and a
// second start-up can start a thread again (assigning to a thread never joined would abort).
TEST(MusicEngineTest, ShutdownJoinsTheThreadAndClosesTheDevice) {
    TempFolder folder;
    SoundScope scope(folder, "disk");
    const std::filesystem::path output = folder / "out.raw";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(MusicStartup(), 0);
        // A sound holds the output, so the device runs when the shut-down comes.
        SoundDevice->Mixer().HoldOutput();
        WaitForSound(output, 0.1);
        MusicShutdown();
        EXPECT_FALSE(SoundReady);
        EXPECT_EQ(SoundDevice, nullptr);
        EXPECT_EQ(EffectPlayer, nullptr);
        const auto written = std::filesystem::file_size(output);
        EXPECT_GT(written, 0u);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        EXPECT_EQ(std::filesystem::file_size(output), written);
    }
}

} // namespace
