/*
 * Runs the music options dialog against scripted mouse and keyboard input and checks the result,
 * the option and the songs it hands back. The dialog takes its starting state from the globals
 * MusicMode and SongEnabled, so a test sets these before it constructs the dialog. Input is queued
 * on the script before RunModal, which then takes it from the message queue until a button ends
 * the dialog. The options are 0 for disabled, 1 for enabled and 2 for event music only.
 */
#include "framework/MusicOptionsDialog.h"

#include "settings/Preferences.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/ScriptedMessageSource.h"
#include "tests/toolkit/ToolkitFixture.h"
#include "toolkit/CheckBox.h"
#include "toolkit/RadioButton.h"

#include <array>

namespace {

// Screen points inside the controls (whose edges do not count): the dialog stands at (230, 160).
constexpr Point MusicEnabled{255, 225};
constexpr Point EventMusicOnly{255, 345};
constexpr Point MusicDisabled{255, 365};
constexpr Point Fast1Box{285, 265};
constexpr Point Rock1Box{415, 265};
constexpr Point OkButton{326, 405};
constexpr Point CancelButton{473, 405};

using Songs = std::array<int32_t, 6>;

class MusicOptionsDialogTest : public ToolkitFixture {
protected:
    // The queue is reset before the new source goes in, so nothing left from an earlier test
    // reaches the dialog. Ownership of the source moves to the queue; script is only a plain
    // pointer for adding input, not to be used once TearDown has replaced the source.
    void SetUp() override {
        ToolkitFixture::SetUp();
        MessageQueue::Current().Reset();
        auto owned = std::make_unique<ScriptedMessageSource>();
        script = owned.get();
        MessageQueue::Current().SetSource(std::move(owned));
        SetSongs({1, 0, 0, 0, 0, 0}); // as every start leaves them
    }
    void TearDown() override {
        MessageQueue::Current().SetSource(nullptr);
        MessageQueue::Current().Reset();
        ToolkitFixture::TearDown();
    }

    static void SetSongs(const Songs& songs) {
        for (int i = 0; i < 6; ++i) {
            SongEnabled[i] = songs[i];
        }
    }

    ScriptedMessageSource* script = nullptr;
};

TEST_F(MusicOptionsDialogTest, ShowsTheModeAndTheSongsThatCannotBeChanged) {
    MusicMode = 2;
    MusicOptionsDialog dialog;
    dialog.Show();
    EXPECT_TRUE(dialog.EventOnlyButton()->IsChecked());
    EXPECT_FALSE(dialog.EnabledButton()->IsChecked());
    EXPECT_FALSE(dialog.DisabledButton()->IsChecked());
    for (int song = 0; song < 6; ++song) {
        SCOPED_TRACE(song);
        EXPECT_EQ(dialog.SongBox(song)->IsChecked() != 0, song == 0);
        EXPECT_TRUE(dialog.SongBox(song)->IsDisabled());
    }
    dialog.Hide();
}

TEST_F(MusicOptionsDialogTest, OkReturnsTheChosenOption) {
    struct ChoiceCase {
        const char* name;
        int32_t mode;
        Songs songs;
        // Empty means that OK is clicked with the starting mode untouched.
        std::optional<Point> click; // the radio button clicked before OK
        int32_t option;
    };
    // The last two cases differ only in the songs: with none enabled, choosing enabled comes back
    // as 2, while a single song at index 3 is enough to keep it at 1.
    const ChoiceCase cases[] = {
        {"disabled chosen", 1, {1, 0, 0, 0, 0, 0}, MusicDisabled, 0},
        {"enabled chosen", 0, {1, 0, 0, 0, 0, 0}, MusicEnabled, 1},
        {"event music chosen", 1, {1, 0, 0, 0, 0, 0}, EventMusicOnly, 2},
        {"nothing changed", 2, {1, 0, 0, 0, 0, 0}, std::nullopt, 2},
        {"enabled without a song becomes event music", 0, {0, 0, 0, 0, 0, 0}, MusicEnabled, 2},
        {"enabled with song 4 only", 0, {0, 0, 0, 1, 0, 0}, MusicEnabled, 1},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        MusicMode = c.mode;
        SetSongs(c.songs);
        if (c.click) {
            script->Click(c.click->x, c.click->y);
        }
        // One script serves all the cases, so each must end with the OK click that closes its own
        // dialog.
        script->Click(OkButton.x, OkButton.y);
        MusicOptionsDialog dialog;
        EXPECT_EQ(dialog.RunModal(), DialogOk);
        EXPECT_EQ(dialog.Option(), c.option);
        EXPECT_EQ(dialog.Songs(), c.songs);
        EXPECT_EQ(MusicMode, c.mode) << "the caller stores the choice, not the dialog";
    }
}

TEST_F(MusicOptionsDialogTest, CancelReturnsItsResult) {
    MusicMode = 1;
    script->Click(MusicDisabled.x, MusicDisabled.y).Click(CancelButton.x, CancelButton.y);
    MusicOptionsDialog dialog;
    EXPECT_EQ(dialog.RunModal(), DialogCancel);
}

TEST_F(MusicOptionsDialogTest, EscapeDoesNotEndTheDialog) {
    MusicMode = 1;
    // Had Escape closed the dialog, the OK click would still be waiting in the script; Exhausted
    // shows that the dialog stayed open to take it.
    script->KeyDown(VK_ESCAPE, 0x01).KeyUp(VK_ESCAPE, 0x01).Click(OkButton.x, OkButton.y);
    MusicOptionsDialog dialog;
    EXPECT_EQ(dialog.RunModal(), DialogOk);
    EXPECT_TRUE(script->Exhausted());
}

TEST_F(MusicOptionsDialogTest, SongBoxesIgnoreClicksAndKeys) {
    MusicMode = 1;
    // Tries the boxes by mouse first and then by Tab and Space; the songs and the option must both
    // come back as they were.
    script->Click(Fast1Box.x, Fast1Box.y)
        .Click(Rock1Box.x, Rock1Box.y)
        .KeyDown(VK_TAB, 0x0F)
        .KeyDown(VK_SPACE, 0x39)
        .Click(OkButton.x, OkButton.y);
    MusicOptionsDialog dialog;
    EXPECT_EQ(dialog.RunModal(), DialogOk);
    EXPECT_EQ(dialog.Songs(), (Songs{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(dialog.Option(), 1);
}

// The button a key lands on takes the check at the next input step, here the move to OK.
TEST_F(MusicOptionsDialogTest, DownMovesTheChoiceToTheNextButtonWrapping) {
    struct WalkCase {
        int downs;
        int32_t option;
    };
    // From enabled (1), one Down gives event music (2), two give disabled (0), and the third wraps
    // round to enabled again.
    for (const WalkCase c : {WalkCase{1, 2}, WalkCase{2, 0}, WalkCase{3, 1}}) {
        SCOPED_TRACE(c.downs);
        MusicMode = 1;
        // Mode 1 already has this button checked, so the click changes no choice; it makes the
        // button the starting point for the Down keys.
        script->Click(MusicEnabled.x, MusicEnabled.y);
        for (int i = 0; i < c.downs; ++i) {
            script->KeyDown(VK_DOWN, 0x50, true);
        }
        script->MouseMove(OkButton.x, OkButton.y).Click(OkButton.x, OkButton.y);
        MusicOptionsDialog dialog;
        EXPECT_EQ(dialog.RunModal(), DialogOk);
        EXPECT_EQ(dialog.Option(), c.option);
    }
}

} // namespace
