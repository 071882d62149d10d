/*
 * Checks which piece the music thread plays, when it replaces or stops one, and when it holds the
 * sound output, with a fake engine and mostly fake flags. Where a test calls RunPass and
 * WaitForNotifications itself, every step happens on the test's own thread; the MusicThreadRun
 * tests start Run through std::async and steer it through the flags. The end of a piece travels
 * from EndPiece through the queue and the event into WaitForNotifications, and the next RunPass
 * starts what follows. The MusicRequestsTest cases go through the program's global flags and leave
 * them with sound off.
 */
#include "audio/MusicThread.h"

#include "app/MainWindow.h"
#include "audio/GlobalMusicFlags.h"
#include "audio/MusicEngine.h"
#include "platform/runtime/Runtime.h"
#include "platform/sound/AudioEvent.h"
#include "platform/sound/SoundMixer.h"
#include "settings/Preferences.h"
#include "tests/support/Eventually.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace {

constexpr std::chrono::milliseconds NoWait{0};

// Records what the music thread asks of the engine; the test ends pieces by hand.
class FakePerformance : public MusicPerformance {
public:
    // The attempt counts even when the folder is refused, so a test can tell one try per pass from
    // none.
    bool SetSearchDirectory(const std::string& folder) override {
        ++directoryAttempts;
        searched = folder;
        return folderUsable;
    }
    // Returns null for the one name held in missing. The name goes into the segment because
    // PlaySegment gets nothing else to tell the pieces apart.
    std::unique_ptr<MidiSegment> LoadSegment(const std::string& fileName) override {
        ++loadAttempts;
        if (missing == fileName) {
            return nullptr;
        }
        auto segment = std::make_unique<MidiSegment>();
        segment->name = fileName;
        return segment;
    }
    bool PlaySegment(const MidiSegment& segment) override {
        playing = segment.name;
        played.push_back(segment.name);
        // Goes up after the strings are written, so a test that sees the count on another thread
        // knows the piece is already recorded.
        ++playCount;
        return true;
    }
    void Stop() override {
        // An empty name is how the tests recognise silence. No SegmentEnd is queued here, so a
        // stop does not look like a piece that ran out.
        playing.clear();
        ++stops;
        ++stopCount;
    }
    AudioEvent& NotificationEvent() override { return event; }
    // Hands out one notification per call, oldest first, and None once the queue is empty, so a
    // caller can drain it in a loop.
    MusicNotification TakeNotification() override {
        if (pending.empty()) {
            return MusicNotification::None;
        }
        const MusicNotification next = pending.front();
        pending.erase(pending.begin());
        return next;
    }

    void EndPiece() {
        // Queued before the event is set, so whoever the event wakes finds it. The queue has no
        // lock: call this only where the test runs the passes itself.
        pending.push_back(MusicNotification::SegmentEnd);
        event.Set();
    }

    bool folderUsable = true;
    std::string missing;
    std::string searched;
    std::string playing;
    std::vector<std::string> played;
    std::vector<MusicNotification> pending;
    AudioEvent event;
    int directoryAttempts = 0;
    int loadAttempts = 0;
    int stops = 0;
    // The same counts, safe to read while the thread runs.
    std::atomic<int> playCount{0};
    std::atomic<int> stopCount{0};
};

// Flags the test sets directly. Only quit and wanted are atomic, because those are changed while
// Run is on another thread; set the others before Run starts or between passes made by the test.
class FakeFlags : public MusicFlags {
public:
    bool Quit() const override { return quit; }
    bool Wanted() const override { return wanted; }
    int32_t Kind() const override { return kind; }
    int32_t Mode() const override { return mode; }
    // No range check: song must be 0 to 5.
    bool SongEnabled(int song) const override { return songs[song]; }
    bool AppActive() const override { return active; }

    std::atomic<bool> quit{false};
    std::atomic<bool> wanted{true};
    int32_t kind = TitleMusic;
    int32_t mode = 1;
    std::array<bool, 6> songs{true, false, false, false, false, false};
    bool active = true;
};

class MusicThreadTest : public ::testing::Test {
protected:
    // One pass, then the wait, with no time spent waiting.
    void Pass() {
        thread.RunPass();
        thread.WaitForNotifications(NoWait);
    }
    // Ends the playing piece and lets the thread chain the next; returns what then plays.
    std::string EndAndChain() {
        performance.EndPiece();
        // Two passes are needed. The first runs before the end has been read and only its wait
        // takes the notification; the second then starts the next piece.
        Pass();
        Pass();
        return performance.playing;
    }

    FakePerformance performance;
    FakeFlags flags;
    // Declared last, so it is built after the performance and flags it uses and destroyed before
    // them.
    MusicThread thread{&performance, flags, 12345};
};

// The requests as the main thread makes them, through the globals the music thread reads.
TEST(MusicRequestsTest, ModeAndRequestChooseThePiece) {
    struct RequestCase {
        int32_t mode;
        void (*request)();
        const char* piece; // "" for silence
    };
    // PlayEndMusic takes an argument, so it is wrapped; a lambda without captures converts to the
    // plain function pointer the table holds.
    auto won = [] { PlayEndMusic(true); };
    auto lost = [] { PlayEndMusic(false); };
    // Mode 1 allows every piece, mode 2 only the two end pieces, and mode 0 none.
    const RequestCase cases[] = {
        {1, PlayTitleMusic, "MAIN.MID"},
        {1, PlayGameMusic, "SONG1.MID"},
        {1, won, "WIN.MID"},
        {1, lost, "LOSE.MID"},
        {2, PlayTitleMusic, ""},
        {2, PlayGameMusic, ""},
        {2, won, "WIN.MID"},
        {2, lost, "LOSE.MID"},
        {0, PlayTitleMusic, ""},
        {0, PlayGameMusic, ""},
        {0, won, ""},
        {0, lost, ""},
    };
    SongEnabled[0] = 1;
    SoundReady = true;
    AppActive = 1;
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", expecting " << c.piece);
        MusicMode = c.mode;
        c.request();
        // A new performance and thread for each row, so a row that expects silence cannot see the
        // piece of the row before.
        FakePerformance performance;
        GlobalMusicFlags flags;
        MusicThread thread(&performance, flags, 1);
        thread.RunPass();
        EXPECT_EQ(performance.playing, c.piece);
    }
    // The globals outlive the test, so they are switched off again for whatever runs next in this
    // process.
    SoundReady = false;
    MusicWanted = false;
    AppActive = 0;
}

TEST(MusicRequestsTest, TheProgramsActivityGatesTheMusic) {
    SoundReady = true;
    MusicMode = 1;
    PlayTitleMusic();
    FakePerformance performance;
    GlobalMusicFlags flags;
    MusicThread thread(&performance, flags, 1);
    AppActive = 0;
    thread.RunPass();
    EXPECT_EQ(performance.playing, "");
    // No new request is made: the one from before the inactive pass must still stand and start the
    // piece now.
    AppActive = 1;
    thread.RunPass();
    EXPECT_EQ(performance.playing, "MAIN.MID");
    AppActive = 0;
    thread.RunPass();
    EXPECT_EQ(performance.playing, "");
    SoundReady = false;
    MusicWanted = false;
}

TEST(MusicRequestsTest, RequestsDoNothingWithoutSound) {
    SoundReady = false;
    MusicMode = 1;
    // None of the three requests below asks for the winning piece, so any that took effect would
    // change this value.
    MusicKind = WonMusic;
    MusicWanted = false;
    PlayTitleMusic();
    PlayGameMusic();
    PlayEndMusic(false);
    EXPECT_EQ(MusicKind, WonMusic);
    EXPECT_FALSE(MusicWanted);
}

TEST_F(MusicThreadTest, LooksForPiecesInTheMusicFolder) {
    Pass();
    EXPECT_EQ(performance.searched, "music");
    EXPECT_EQ(performance.playing, "MAIN.MID");
}

TEST_F(MusicThreadTest, TitleMusicStartsAgainWhenItEnds) {
    Pass();
    Pass(); // nothing changed: the piece plays on
    EXPECT_EQ(performance.played.size(), 1u);
    EXPECT_EQ(EndAndChain(), "MAIN.MID");
    // The same name plays before and after, so only the count, going from 1 to 2, shows that the
    // piece was started again.
    EXPECT_EQ(performance.played.size(), 2u);
}

TEST_F(MusicThreadTest, GameSongsChainAmongTheEnabled) {
    struct ChainCase {
        std::array<bool, 6> songs;
        std::vector<std::string> expected;
    };
    const ChainCase cases[] = {
        {{true, false, false, false, false, false},
         {"SONG1.MID", "SONG1.MID", "SONG1.MID", "SONG1.MID"}},
        {{false, false, false, false, false, true}, {"SONG6.MID", "SONG6.MID", "SONG6.MID"}},
    };
    for (const ChainCase& c : cases) {
        FakePerformance local;
        FakeFlags localFlags;
        localFlags.kind = GameMusic;
        localFlags.songs = c.songs;
        MusicThread chain(&local, localFlags, 7);
        chain.RunPass();
        // The first pass gives expected[0] and each ended piece one more, so four expected names
        // take three endings.
        for (size_t i = 1; i < c.expected.size(); ++i) {
            local.EndPiece();
            chain.WaitForNotifications(NoWait);
            chain.RunPass();
        }
        EXPECT_EQ(local.played, c.expected);
    }
}

TEST_F(MusicThreadTest, TwoEnabledSongsAlternate) {
    flags.kind = GameMusic;
    flags.songs = {true, false, true, false, false, false};
    Pass();
    std::vector<std::string> songs{performance.playing};
    for (int i = 0; i < 6; ++i) {
        songs.push_back(EndAndChain());
    }
    // The first song may be either one, so no fixed list is compared. Neighbours that differ, out
    // of two permitted names, can only alternate.
    for (size_t i = 1; i < songs.size(); ++i) {
        EXPECT_NE(songs[i], songs[i - 1]);
        EXPECT_TRUE(songs[i] == "SONG1.MID" || songs[i] == "SONG3.MID") << songs[i];
    }
}

TEST_F(MusicThreadTest, NoEnabledSongMeansSilenceNotASpin) {
    flags.kind = GameMusic;
    // Sets all six to false, which leaves the choice without a candidate; ChooseSong answers that
    // with -1.
    flags.songs = {};
    const auto start = std::chrono::steady_clock::now();
    Pass();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(performance.played.empty());
}

TEST_F(MusicThreadTest, DisablingThePlayingSongReplacesIt) {
    flags.kind = GameMusic;
    flags.songs = {true, true, false, false, false, false};
    Pass();
    const int playing = thread.LastSong();
    flags.songs[playing] = false;
    Pass();
    // File numbers start at 1 and song indexes at 0. If index 0 was playing, the other song is
    // SONG2.MID (2 - 0); if index 1 was, it is SONG1.MID (2 - 1).
    EXPECT_EQ(performance.playing, "SONG" + std::to_string(2 - playing) + ".MID");
}

TEST_F(MusicThreadTest, ChangedRequestReplacesThePieceWithinOnePass) {
    Pass();
    // No piece is ended in this test: the pass itself has to notice that the request changed.
    flags.kind = GameMusic;
    Pass();
    EXPECT_EQ(performance.playing, "SONG1.MID");
    flags.kind = LostMusic;
    Pass();
    EXPECT_EQ(performance.playing, "LOSE.MID");
    flags.wanted = false;
    Pass();
    EXPECT_EQ(performance.playing, "");
    EXPECT_FALSE(thread.Playing());
}

TEST_F(MusicThreadTest, DeactivationStopsAndActivationStartsANewPiece) {
    flags.kind = GameMusic;
    flags.songs = {true, false, true, false, false, false};
    Pass();
    const std::string before = performance.playing;
    flags.active = false;
    Pass();
    EXPECT_EQ(performance.playing, "");
    Pass();
    EXPECT_EQ(performance.played.size(), 1u); // nothing starts while inactive
    flags.active = true;
    Pass();
    EXPECT_NE(performance.playing, "");
    // The last song is remembered across the silence, so with two enabled the other one must
    // follow: SONG3.MID after SONG1.MID, or the reverse.
    EXPECT_NE(performance.playing, before);
}

TEST_F(MusicThreadTest, MissingFolderOrFileIsTriedAgainEachPass) {
    performance.folderUsable = false;
    Pass();
    Pass();
    EXPECT_EQ(performance.directoryAttempts, 2);
    EXPECT_TRUE(performance.played.empty());
    performance.folderUsable = true;
    performance.missing = "MAIN.MID";
    Pass();
    Pass();
    // Two and not four: the two passes with the unusable folder never got as far as loading a
    // file.
    EXPECT_EQ(performance.loadAttempts, 2);
    EXPECT_TRUE(performance.played.empty());
    performance.missing.clear();
    Pass();
    EXPECT_EQ(performance.playing, "MAIN.MID");
}

// The deals draw from the thread's own generator: choosing songs, even on the dealing thread,
// must not move it.
TEST_F(MusicThreadTest, ChoosingSongsLeavesTheDealsGeneratorAlone) {
    constexpr uint32_t Seed = 4242;
    SeedRandom(Seed);
    std::vector<int> expected(8);
    for (int& value : expected) {
        value = Random();
    }
    // Puts the generator back to the same start. A single draw from it while songs are chosen
    // would shift the numbers compared at the end.
    SeedRandom(Seed);
    flags.kind = GameMusic;
    flags.songs = {true, true, true, true, true, true};
    Pass();
    for (int song = 0; song < 20; ++song) {
        EndAndChain();
    }
    // One first piece and twenty chained ones. Without this check the comparison below could pass
    // although no song had been chosen.
    ASSERT_EQ(performance.played.size(), 21u);
    std::vector<int> drawn(8);
    for (int& value : drawn) {
        value = Random();
    }
    EXPECT_EQ(drawn, expected);
}

TEST(MusicThreadRun, WithoutAnEngineTheThreadOnlyWaitsForQuit) {
    FakeFlags flags;
    MusicThread thread(nullptr, flags, 1);
    thread.RunPass(); // does nothing
    auto running = std::async(std::launch::async, [&] { thread.Run(); });
    EXPECT_EQ(running.wait_for(std::chrono::milliseconds(150)), std::future_status::timeout);
    // Set without a signal, so the thread has to find it by itself. The future of std::async waits
    // for its task when destroyed, so the test can only end once Run has returned.
    flags.quit = true;
    EXPECT_EQ(running.wait_for(std::chrono::seconds(2)), std::future_status::ready);
}

// The thread sleeps between changes instead of looking at the flags every pass, and a signalled
// change (the request, the quit flag) is acted on at once.
TEST(MusicThreadRun, ASignalledChangeWakesTheThreadThatOtherwiseSleeps) {
    FakePerformance performance;
    FakeFlags flags;
    MusicThread thread(&performance, flags, 1);
    auto running = std::async(std::launch::async, [&] { thread.Run(); });
    ASSERT_TRUE(Eventually([&] { return performance.playCount == 1; }));

    flags.wanted = false;
    // Shorter than one interval, so a thread that really sleeps has not yet looked at the flag
    // changed above.
    std::this_thread::sleep_for(MusicThread::PassInterval / 3);
    EXPECT_EQ(performance.stopCount, 0) << "the thread looked without being told";

    const auto told = std::chrono::steady_clock::now();
    flags.ChangeEvent().Set();
    ASSERT_TRUE(Eventually([&] { return performance.stopCount == 1; }));
    // A third of an interval has passed already and at most half is added, about 5/6 in all, so
    // the interval running out cannot be what stopped the music.
    EXPECT_LT(std::chrono::steady_clock::now() - told, MusicThread::PassInterval / 2);

    flags.quit = true;
    // The flag is set before the event, so the woken thread already sees it.
    flags.ChangeEvent().Set();
    EXPECT_EQ(running.wait_for(MusicThread::PassInterval / 2), std::future_status::ready);
}

TEST(MusicThreadRun, QuitEndsTheLoopAndStopsTheMusic) {
    FakePerformance performance;
    FakeFlags flags;
    MusicThread thread(&performance, flags, 1);
    auto running = std::async(std::launch::async, [&] { thread.Run(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    flags.quit = true;
    ASSERT_EQ(running.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    // This list is not protected against the running thread; it may be read here because the
    // future has shown that Run is over.
    EXPECT_EQ(performance.played, std::vector<std::string>{"MAIN.MID"});
    EXPECT_EQ(performance.playing, "");
}

TEST(ChooseSongTest, NeverRepeatsUnlessOnlyOneIsEnabled) {
    struct ChoiceCase {
        std::array<bool, 6> enabled;
        int last;
        std::vector<int> allowed;
    };
    // A last song of -1 means none has played yet, and a result of -1 means none is enabled. With
    // songs 0 and 2 enabled, last 0 leaves only 2, while last -1 allows both.
    const ChoiceCase cases[] = {
        {{false, false, false, false, false, false}, 2, {-1}},
        {{true, false, false, false, false, false}, 0, {0}},
        {{true, false, false, false, false, false}, -1, {0}},
        {{true, false, true, false, false, false}, 0, {2}},
        {{true, false, true, false, false, false}, -1, {0, 2}},
        {{true, true, true, true, true, true}, 3, {0, 1, 2, 4, 5}},
        {{false, false, false, false, true, false}, 1, {4}},
    };
    std::mt19937 random(99);
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.last);
        // One draw could miss a repeat by luck. With six songs enabled, an even choice that
        // ignored the last one would avoid it in all 40 draws less than once in a thousand runs.
        for (int draw = 0; draw < 40; ++draw) {
            const int song = MusicThread::ChooseSong(c.enabled, c.last, random);
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), song), c.allowed.end()) << song;
        }
    }
}

} // namespace

namespace {

// The output is held exactly while a piece is loaded: with the music off the device sleeps.
TEST(MusicOutputTest, TheOutputIsHeldOnlyWhileAPieceIsLoaded) {
    SoundMixer mixer;
    std::vector<bool> switched;
    mixer.SetOutputSwitch([&switched](bool running) { switched.push_back(running); });
    FakePerformance performance;
    FakeFlags flags;
    MusicThread thread(&performance, flags, 1, &mixer);
    thread.RunPass();
    EXPECT_TRUE(mixer.OutputHeld()) << "title music plays";
    performance.EndPiece();
    thread.WaitForNotifications(NoWait);
    thread.RunPass(); // the title music starts again
    EXPECT_TRUE(mixer.OutputHeld());
    flags.wanted = false;
    thread.RunPass();
    EXPECT_FALSE(mixer.OutputHeld()) << "music switched off";
    // The switch is told the current state when it is set (false), then true for the title music
    // and false at the end. Restarting the piece may add switches in between, so only a minimum is
    // required.
    ASSERT_GE(switched.size(), 3u);
    EXPECT_FALSE(switched.front()) << "the device starts paused";
    EXPECT_TRUE(switched[1]);
    EXPECT_FALSE(switched.back());
}

// Holds nest; a release without a hold changes nothing.
TEST(MusicOutputTest, HoldsNestAndAStrayReleaseIsIgnored) {
    SoundMixer mixer;
    std::vector<bool> switched;
    // If this took the count below zero, the first hold would merely bring it back to zero and the
    // output would stay off.
    mixer.ReleaseOutput();
    mixer.SetOutputSwitch([&switched](bool running) { switched.push_back(running); });
    mixer.HoldOutput();
    mixer.HoldOutput();
    mixer.ReleaseOutput();
    EXPECT_TRUE(mixer.OutputHeld());
    mixer.ReleaseOutput();
    mixer.ReleaseOutput();
    // False on setting the switch, true at the first hold, false at the release that matches it.
    // The inner hold and release and the extra release at the end report nothing.
    EXPECT_EQ(switched, (std::vector<bool>{false, true, false}));
}

} // namespace
