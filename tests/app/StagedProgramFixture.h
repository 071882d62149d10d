#pragma once
// The real program driven in stages: each stage runs inside the message loop once the script has
// played what the stage before it queued, looks at the program's state and queues the next input.
// A stage that fails fatally ends the run, so that later stages do not act on a broken state.

#include <deque>
#include <functional>
#include <string>

#include "app/GameChooser.h"
#include "app/MainWindow.h"
#include "platform/window/MessageQueue.h"
#include "tests/app/ProgramFixture.h"

class StagedProgramFixture : public ProgramFixture {
protected:
    using Stage = std::function<void()>;

    ScriptedMessageSource& Script() { return platform.Script(); }

    // Queues the stages; the first runs at the current end of the script.
    void Play(std::deque<Stage> list) {
        stages.insert(stages.end(), list.begin(), list.end());
        Script().Call([this] { RunNextStage(); });
    }
    void RunNextStage() {
        Stage stage = std::move(stages.front());
        stages.pop_front();
        stage();
        if (!HasFatalFailure() && !stages.empty()) {
            Script().Call([this] { RunNextStage(); });
        }
    }

    // A returning player with the sound off, so that no device is opened.
    static void RememberSilentPlayer(const char* name) {
        RememberPlayer(name);
        RegSetDword(RegistryKey::Create(SettingsPath("Preferences\\20")), "SoundEnabled", 0);
    }

    // The logo is dismissed and the clock moves on to the second the deals are seeded from.
    Stage DismissTheLogo(uint32_t dealSecond) {
        return [this, dealSecond] { Script().Click(400, 300).Advance(dealSecond * 1000); };
    }
    void ClickTitleEntry(int32_t id) {
        const GameChooser::Point entry = TitleChooser.ScreenPoint(id - 1);
        Script().Click(entry.x + GameChooser::EntryWidth / 2,
                       entry.y + GameChooser::EntryHeight / 2);
    }
    // On the title screen with no game running, the game's entry is clicked.
    Stage ChooseOnTitle(int32_t id, std::string trace) {
        return [this, id, trace] {
            SCOPED_TRACE(trace);
            ASSERT_FALSE(CurrentGame);
            ASSERT_TRUE(TitleChooser.IsLoaded());
            ClickTitleEntry(id);
        };
    }
    // The dialog's own loop runs now: no game is current until "&Start" is clicked.
    Stage StartFromTheDialog(Point startButton, std::string trace) {
        return [this, startButton, trace] {
            SCOPED_TRACE(trace);
            EXPECT_FALSE(CurrentGame);
            Script().Click(startButton.x, startButton.y);
        };
    }
    // Runs the program through the stages, which end on the title screen, to its normal end.
    void RunBackToTheTitle(std::deque<Stage> list) {
        list.push_back([] { EXPECT_FALSE(CurrentGame); });
        Play(std::move(list));
        EXPECT_EQ(WinMain(), 0);
    }

    std::deque<Stage> stages;
};
