#include "app/MainWindow.h"
#include "app/GameChooser.h"
#include "framework/AppearanceDialog.h"
#include "framework/GameBase.h"
#include "framework/HighScoresDialog.h"
#include "framework/WinLoseScreen.h"
#include "platform/kit/Kit.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/DisplayModes.h"
#include "platform/window/HeadlessPlatform.h"
#include "platform/window/InstanceLock.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/SystemMessageBox.h"
#include "settings/Preferences.h"
#include "settings/RegistryRoutines.h"
#include "tests/app/ProgramFixture.h"
#include "toolkit/Dialog.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/InputSteps.h"
#include "toolkit/MessageDialog.h"
#include "toolkit/PictureLoader.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

TEST(ColorDepthProbeTest, TheDeepestModeWinsUnlessA24BitModeCameFirst) {
    struct Case {
        const char* name;
        std::vector<DisplayModeInfo> modes;
        int desktopDepth;
        int expected;
    } cases[] = {
        {"deepest wins", {{800, 600, 16}, {800, 600, 32}, {800, 600, 8}}, 32, 32},
        {"24 once found stays", {{800, 600, 16}, {800, 600, 24}, {800, 600, 32}}, 32, 24},
        {"32 before 24", {{800, 600, 32}, {800, 600, 24}}, 32, 32},
        {"only other sizes count", {{1024, 768, 32}, {800, 600, 16}}, 32, 16},
        {"only 8 bits", {{800, 600, 8}}, 32, 8},
        {"deeper than 32 ignored", {{800, 600, 64}, {800, 600, 16}}, 32, 16},
        {"no 800x600 mode: the desktop's depth", {{1920, 1080, 32}}, 24, 24},
        {"nothing listed", {}, 32, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BestColorDepth(DisplayModeList{c.modes, {1920, 1080, c.desktopDepth}}),
                  c.expected);
    }
    // No display is told apart from one whose colours are too few.
    SetDisplayModesForTesting(std::nullopt);
    EXPECT_EQ(FindBestColorDepth(), std::nullopt);
    SetDisplayModesForTesting(DisplayModeList{{{800, 600, 8}}, {800, 600, 8}});
    EXPECT_EQ(FindBestColorDepth(), 8);
    ClearDisplayModesForTesting();
}

using MainWindowTest = ProgramFixture;

TEST_F(MainWindowTest, StartsWithTheLogoShowsTheTitleAndEndsWithEscape) {
    RememberPlayer("Ann");
    bool logoShown = false;
    bool titleShown = false;
    std::vector<Pixel> logo;
    bool activeOnTitle = false;
    ScriptedMessageSource& script = platform.Script();
    script
        .Call([&] {
            logoShown = ScreenShowsAPicture();
            logo = Sample();
        })
        .Click(400, 300) // dismisses the logo
        .Call([&] {
            titleShown = ScreenShowsAPicture() && Sample() != logo;
            activeOnTitle = AppActive != 0;
        })
        .Post(WM_ACTIVATEAPP, 0)
        .KeyDown(VK_ESCAPE, 0x01) // ignored while inactive
        .Call([&] { EXPECT_NE(MainWindowHandle, NoWindow); })
        .Post(WM_ACTIVATEAPP, 1)
        .KeyDown(VK_ESCAPE, 0x01); // on the title screen: the program ends
    EXPECT_EQ(WinMain(), 0);

    EXPECT_TRUE(logoShown);
    EXPECT_TRUE(titleShown);
    EXPECT_TRUE(activeOnTitle);
    EXPECT_EQ(script.StepsLeft(), 0u);
    EXPECT_EQ(MainWindowHandle, NoWindow);
    EXPECT_FALSE(Graphics);
    EXPECT_EQ(GetPresenter(), nullptr);
}

// A click on a chooser entry launches its game; Esc first closes an open menu, and only a
// second Esc leaves the game; a run held when the program loses the activation goes back.
TEST_F(MainWindowTest, TitleLaunchesKlondikeAndEscClosesItsMenuBeforeLeaving) {
    RememberPlayer("Ann");
    {
        const RegistryKey quiet = RegistryKey::Create(SettingsPath("Preferences\\20"));
        RegSetDword(quiet, "SoundEnabled", 0);
    }
    GameBase::SetSlideFrameTime(0);
    constexpr int32_t klondikeEntry = 30;
    bool launched = false;
    bool menuOpened = false;
    bool stillInGameAfterFirstEsc = false;
    bool dragEndedByDeactivation = false;
    ScriptedMessageSource& script = platform.Script();
    const GameChooser::Point entry = TitleChooser.ScreenPoint(klondikeEntry);
    script.Click(400, 300).Click(entry.x + 20, entry.y + 10).Call([&] {
        launched = CurrentGame && CurrentGame->GetName() == "Klondike";
        ASSERT_TRUE(launched);
        const DragSource* top = CurrentGame->DragSourceByIndex(0);
        ASSERT_NE(top, nullptr);
        script.LeftDown(top->x + 10, top->y + 10)
            .MouseMove(top->x + 40, top->y + 60, 1)
            .Call([&] { ASSERT_TRUE(CurrentGame->IsDragging()); })
            .Post(WM_ACTIVATEAPP, 0)
            .Call([&] { dragEndedByDeactivation = !CurrentGame->IsDragging(); })
            .Post(WM_ACTIVATEAPP, 1)
            .Click(100, 15) // the Game title
            .Call([&] { menuOpened = CurrentGame->IsMenuOpen(); })
            .KeyDown(VK_ESCAPE, 0x01)
            .Call([&] { stillInGameAfterFirstEsc = CurrentGame && !CurrentGame->IsMenuOpen(); })
            .KeyDown(VK_ESCAPE, 0x01) // leaves the game
            .Call([&] { EXPECT_FALSE(CurrentGame); })
            .KeyDown(VK_ESCAPE, 0x01); // ends the program
    });
    EXPECT_EQ(WinMain(), 0);
    GameBase::SetSlideFrameTime(2);

    EXPECT_TRUE(launched);
    EXPECT_TRUE(dragEndedByDeactivation);
    EXPECT_TRUE(menuOpened);
    EXPECT_TRUE(stillInGameAfterFirstEsc);
    EXPECT_EQ(MainWindowHandle, NoWindow);
}

// Back on the title screen the title picture hides the highlight of the entry that launched the
// game, and the chooser still counts that entry as highlighted: it lights up again only once the
// pointer has left it and come back.
TEST_F(MainWindowTest, TheLaunchingEntryLightsUpAgainOnlyAfterThePointerLeftIt) {
    RememberPlayer("Ann");
    RegSetDword(RegistryKey::Create(SettingsPath("Preferences\\20")), "SoundEnabled", 0);
    constexpr int32_t klondikeEntry = 30;
    const GameChooser::Point entry = TitleChooser.ScreenPoint(klondikeEntry);
    const int x = entry.x + 20;
    const int y = entry.y + 10;
    std::vector<Pixel> plain, highlighted, backOnTheTitle, cameBack;
    bool launched = false;
    platform.Script()
        .Click(400, 300) // dismisses the logo; the pointer rests off every entry
        .Call([&] { plain = WholeScreen(); })
        .MouseMove(x, y)
        .Call([&] { highlighted = WholeScreen(); })
        .Click(x, y)
        .Call([&] { launched = CurrentGame != nullptr; })
        .KeyDown(VK_ESCAPE, 0x01)
        .MouseMove(x + 1, y) // still on the entry
        .Call([&] { backOnTheTitle = WholeScreen(); })
        .MouseMove(400, 300)
        .MouseMove(x, y)
        .Call([&] { cameBack = WholeScreen(); })
        .KeyDown(VK_ESCAPE, 0x01);
    EXPECT_EQ(WinMain(), 0);
    ASSERT_TRUE(launched);
    ASSERT_NE(ScreenDifference(highlighted, plain), "same");
    EXPECT_EQ(ScreenDifference(backOnTheTitle, plain), "same");
    EXPECT_EQ(ScreenDifference(cameBack, highlighted), "same");
}

// The chooser's highlight picture serves the title screen only: a game does without it, and the
// way back reads it again.
TEST_F(MainWindowTest, AGameHoldsNoChooserPictureAndTheTitleGetsItBack) {
    RememberPlayer("Ann");
    RegSetDword(RegistryKey::Create(SettingsPath("Preferences\\20")), "SoundEnabled", 0);
    const GameChooser::Point entry = TitleChooser.ScreenPoint(30);
    bool onTitle = false, inGame = false, pictureInGame = true, backOnTitle = false;
    platform.Script()
        .Click(400, 300)
        .Call([&] { onTitle = TitleChooser.HasPicture(); })
        .Click(entry.x + 20, entry.y + 10)
        .Call([&] {
            inGame = CurrentGame != nullptr;
            pictureInGame = TitleChooser.HasPicture();
        })
        .KeyDown(VK_ESCAPE, 0x01)
        .Call([&] { backOnTitle = CurrentGame == nullptr && TitleChooser.HasPicture(); })
        .KeyDown(VK_ESCAPE, 0x01);
    EXPECT_EQ(WinMain(), 0);
    EXPECT_TRUE(onTitle);
    ASSERT_TRUE(inGame);
    EXPECT_FALSE(pictureInGame);
    EXPECT_TRUE(backOnTitle);
}

TEST_F(MainWindowTest, TheLogoEndsByItselfAfterFiveSeconds) {
    RememberPlayer("Ann");
    // Steps taken while a message is being handled run inside the start-up (the logo's loop);
    // once it is over they come from the main loop.
    bool logoAfterFourSeconds = false;
    bool startedAfterFiveSeconds = false;
    platform.Script()
        .Advance(4000)
        .Call([&] { logoAfterFourSeconds = MessageQueue::Current().DispatchDepth() > 0; })
        .Advance(1500)
        .Call([&] { startedAfterFiveSeconds = MessageQueue::Current().DispatchDepth() == 0; });
    EXPECT_EQ(WinMain(), 0);
    EXPECT_TRUE(logoAfterFourSeconds);
    EXPECT_TRUE(startedAfterFiveSeconds);
}

TEST_F(MainWindowTest, TheRememberedPlayerIsLookedUpAndItsOptionsLoaded) {
    RememberPlayer("Ann");
    int32_t number = 0;
    platform.Script().Click(400, 300).Call([&] { number = PlayerNumber; });
    EXPECT_EQ(WinMain(), 0);
    EXPECT_EQ(number, 20);
    RegistryKey options = RegistryKey::OpenForReading(SettingsPath("Preferences\\20"));
    ASSERT_TRUE(options.IsOpen());
    EXPECT_EQ(RegGetDword(options, "MusicEnabled", 7), 1u);
}

TEST_F(MainWindowTest, CancellingThePlayerDialogEndsTheProgram) {
    bool dialogRanInStartUp = false;
    // The dialog's loop takes the step; the script then runs out, which cancels the dialog.
    platform.Script().Click(400, 300).Call(
        [&] { dialogRanInStartUp = MessageQueue::Current().DispatchDepth() > 0; });
    EXPECT_EQ(WinMain(), 0);
    EXPECT_TRUE(dialogRanInStartUp);
    EXPECT_EQ(MainWindowHandle, NoWindow);
    EXPECT_FALSE(RegistryKey::OpenForReading(SettingsPath("Players\\20")).IsOpen());
    EXPECT_FALSE(Graphics);
}

// A close command dispatched by a dialog's loop is not carried out under the dialog: the dialog
// ends as its Cancel would, and the window goes once the loop has returned.
TEST_F(MainWindowTest, ACloseWhileADialogRunsEndsTheDialogAndThenTheProgram) {
    RememberPlayer("Ann");
    bool dialogOpen = false;
    ScriptedMessageSource& script = platform.Script();
    script
        .Click(400, 300) // dismisses the logo
        .Click(60, 47)   // the Player button: its dialog runs a loop of its own
        .MouseMove(300, 300)
        .Call([&] { dialogOpen = Dialog::Innermost() != nullptr; })
        .Post(WM_SYSCOMMAND, SC_CLOSE) // dispatched by the dialog's loop
        // Input that a dialog still waiting for its OK or Cancel would take in.
        .MouseMove(301, 301)
        .MouseMove(302, 302)
        .Click(500, 500);
    EXPECT_EQ(WinMain(), 0);
    EXPECT_TRUE(dialogOpen);
    EXPECT_GT(script.StepsLeft(), 0u) << "the program waited for more input after the close";
    EXPECT_EQ(MainWindowHandle, NoWindow);
    EXPECT_FALSE(Graphics);
}

// A settings folder that cannot be made, or a lock file that cannot be written: the program runs
// on settings kept in memory and says so before anything else, instead of ending unseen.
class UnusableSettingsTest : public ProgramFixture {
protected:
    void ExpectItRunsInMemoryAndSaysSo() {
        bool toldFirst = false;
        bool temporary = false;
        platform.Script().Click(400, 300).Call([&] {
            toldFirst = dynamic_cast<MessageDialog*>(Dialog::Innermost()) != nullptr;
            temporary = Registry::Current().IsTemporary();
        });
        EXPECT_EQ(WinMain(), 0);
        EXPECT_TRUE(toldFirst);
        EXPECT_TRUE(temporary);
        EXPECT_FALSE(platform.Screen().History().empty()) << "the program never showed itself";
    }
};

TEST_F(UnusableSettingsTest, ASettingsFolderThatCannotBeMade) {
    std::ofstream(temp / "config-is-a-file") << "x";
    setenv("XDG_CONFIG_HOME", (temp / "config-is-a-file").c_str(), 1);
    ExpectItRunsInMemoryAndSaysSo();
}

TEST_F(UnusableSettingsTest, ALockFileThatCannotBeWritten) {
    std::filesystem::create_directories(InstanceLock::DefaultFile());
    ExpectItRunsInMemoryAndSaysSo();
}

// Without its data folder, or the artwork in it, the program would show a black screen: it names
// what is missing and ends with a failure instead.
TEST_F(MainWindowTest, AMissingDataFolderIsNamedAndEndsTheProgram) {
    const std::filesystem::path empty = temp / "empty-data";
    std::filesystem::create_directories(empty);
    const std::filesystem::path cases[] = {temp / "no-such-data", empty};
    const std::string named[] = {(temp / "no-such-data").string(), (empty / "artwork").string()};
    const std::filesystem::path before = std::filesystem::current_path();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(named[i]);
        SetDataFolder(cases[i]);
        testing::internal::CaptureStderr();
        const int code = WinMain();
        const std::string said = testing::internal::GetCapturedStderr();
        SetDataFolder({});
        std::filesystem::current_path(before);
        EXPECT_NE(code, 0);
        EXPECT_NE(said.find("The folder " + named[i] + " is missing."), std::string::npos) << said;
        EXPECT_EQ(MainWindowHandle, NoWindow);
    }
}

// What a copy of the data folder changes: each file named is left out (no contents given) or
// written with the contents given.
using DataChanges = std::map<std::filesystem::path, std::optional<std::string>>;

// A copy of the program's data folder made of links to its files, but for the files changed.
std::filesystem::path CopyDataFolderChanging(const std::filesystem::path& copy,
                                             const DataChanges& changes) {
    const std::filesystem::path real = DataFolder();
    std::filesystem::remove_all(copy);
    std::filesystem::create_directories(copy / "artwork");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(real)) {
        const std::filesystem::path relative = std::filesystem::relative(entry.path(), real);
        const auto change = changes.find(relative);
        if (entry.is_directory()) {
            std::filesystem::create_directories(copy / relative);
        } else if (change == changes.end()) {
            std::filesystem::create_symlink(entry.path(), copy / relative);
        } else if (change->second) {
            std::ofstream(copy / relative, std::ios::binary) << *change->second;
        }
    }
    return copy;
}

std::filesystem::path CopyDataFolderChanging(const std::filesystem::path& copy,
                                             const std::filesystem::path& changed,
                                             const std::optional<std::string>& contents) {
    return CopyDataFolderChanging(copy, DataChanges{{changed, contents}});
}

// The first `size` bytes of one of the program's data files.
std::string CutDataFile(const std::filesystem::path& file, std::size_t size) {
    std::ifstream in(DataFolder() / file, std::ios::binary);
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::size_t DataFileSize(const std::filesystem::path& file) {
    return static_cast<std::size_t>(std::filesystem::file_size(DataFolder() / file));
}

struct EndedRun {
    int code;
    std::string said; // on standard error
};

// The whole program on another data folder, which is given up again afterwards.
EndedRun RunOnDataFolder(const std::filesystem::path& folder) {
    const std::filesystem::path before = std::filesystem::current_path();
    SetDataFolder(folder);
    testing::internal::CaptureStderr();
    const int code = WinMain();
    EndedRun run{code, testing::internal::GetCapturedStderr()};
    SetDataFolder({});
    std::filesystem::current_path(before);
    return run;
}

// One picture missing or empty among the others is named too: its screen would show black.
TEST_F(MainWindowTest, AMissingOrEmptyPictureIsNamedAndEndsTheProgram) {
    struct PictureCase {
        const char* file;
        bool leftEmpty; // else missing
    };
    for (const PictureCase& c :
         {PictureCase{"artwork/deck2_lg.bmp", true}, PictureCase{"artwork/backdrop4.jpg", false},
          PictureCase{"artwork/ingame_title4.bmp", false}, PictureCase{"icon08w.spr", false}}) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path copy =
            CopyDataFolderChanging(temp / "data-copy", c.file,
                                   c.leftEmpty ? std::optional<std::string>("") : std::nullopt);
        const EndedRun run = RunOnDataFolder(copy);
        EXPECT_NE(run.code, 0);
        EXPECT_NE(run.said.find(c.file), std::string::npos) << run.said;
        EXPECT_EQ(MainWindowHandle, NoWindow);
    }
}

// A picture that is there but cannot be decoded, drawn while the logo stands or just after it,
// is named and ends the program cleanly instead of leaving its screen or card faces blank; so is
// a font that cannot be read, instead of texts in the plain system letters.
TEST_F(MainWindowTest, ADamagedPictureOrFontOfTheStartUpIsNamedAndEndsTheProgram) {
    const struct {
        const char* file;
        std::string contents;
    } cases[] = {
        {"artwork/logo.jpg", "JFIF? no, only text where the logo should be"},
        {"artwork/deck1_dark.bmp", CutDataFile("artwork/deck1_dark.bmp", 5000)},
        {"artwork/backdrop1.jpg", CutDataFile("artwork/backdrop1.jpg", 40)},
        {"artwork/title.jpg", "\xFF\xD8\xFF\xD9"},
        // Cut pictures pass the header's checks and would draw grey below the cut.
        {"artwork/title.jpg",
         CutDataFile("artwork/title.jpg", DataFileSize("artwork/title.jpg") / 2)},
        {"artwork/logo.jpg",
         CutDataFile("artwork/logo.jpg", DataFileSize("artwork/logo.jpg") * 9 / 10)},
        {"artwork/dialog1.jpg",
         CutDataFile("artwork/dialog1.jpg", DataFileSize("artwork/dialog1.jpg") - 2)},
        {"windb_10.fgf", "not a font, only text where the glyphs should be"},
        {"beng8pt.FGF", CutDataFile("beng8pt.FGF", DataFileSize("beng8pt.FGF") / 2)},
        {"systm12b.fgf", CutDataFile("systm12b.fgf", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path copy =
            CopyDataFolderChanging(temp / "data-copy", c.file, c.contents);
        const EndedRun run = RunOnDataFolder(copy);
        EXPECT_EQ(run.code, 1);
        const std::string named = "The data file " + (copy / c.file).string() + " is damaged.";
        EXPECT_NE(run.said.find(named), std::string::npos) << run.said;
        EXPECT_EQ(MainWindowHandle, NoWindow);
        EXPECT_FALSE(Graphics);
        EXPECT_FALSE(TitlePanel);
    }
}

// Records the message box open at this step, if any, with the moment it was seen.
class ToldMessages {
public:
    std::function<void()> At(std::string moment) {
        return [this, moment] {
            if (const auto* box = dynamic_cast<MessageDialog*>(Dialog::Innermost())) {
                told.push_back(moment + ": " + box->Message());
            }
        };
    }
    std::vector<std::string> told;
};

// A returning player with the sound off dismisses the logo and the box that names the damaged
// pictures at start-up, and launches Klondike.
class StartedWithDamagedPicturesTest : public MainWindowTest {
protected:
    void QueueTheStartAndKlondike() {
        RememberPlayer("Ann");
        RegSetDword(RegistryKey::Create(SettingsPath("Preferences\\20")), "SoundEnabled", 0);
        const GameChooser::Point entry = TitleChooser.ScreenPoint(30); // Klondike
        platform.Script()
            .Click(400, 300)
            .Call(messages.At("start-up"))
            .KeyDown(VK_RETURN, 0x1C)
            .Click(entry.x + 20, entry.y + 10);
    }

    ToldMessages messages;
};

// Every picture the program shows later, whatever its format, is decoded whole while it starts:
// a damaged one is named once the title screen stands, before any screen could show grey in its
// place; the player dismisses the box and plays on.
TEST_F(MainWindowTest, DamagedPicturesShownLaterAreNamedWhenTheProgramStarts) {
    RememberPlayer("Ann");
    const struct {
        const char* name;
        DataChanges changes;
        std::string message;
    } cases[] = {
        {"the win picture cut in half",
         {{"artwork/winscreen.jpg",
           CutDataFile("artwork/winscreen.jpg", DataFileSize("artwork/winscreen.jpg") / 2)}},
         "The picture artwork/winscreen.jpg is damaged. A grey area is shown in its place."},
        {"text in the lose picture's place",
         {{"artwork/losescreen.jpg", "not a picture"}},
         "The picture artwork/losescreen.jpg is damaged. A grey area is shown in its place."},
        {"another theme's backdrop without its end",
         {{"artwork/backdrop2.jpg",
           CutDataFile("artwork/backdrop2.jpg", DataFileSize("artwork/backdrop2.jpg") - 2)}},
         "The picture artwork/backdrop2.jpg is damaged. A grey area is shown in its place."},
        {"a strip of game titles cut short",
         {{"artwork/ingame_title5.bmp", CutDataFile("artwork/ingame_title5.bmp", 5000)}},
         "The picture artwork/ingame_title5.bmp is damaged. A grey area is shown in its place."},
        {"a spin box's arrow cut in half",
         {{"icon06w.spr", CutDataFile("icon06w.spr", DataFileSize("icon06w.spr") / 2)}},
         "The picture icon06w.spr is damaged. A grey area is shown in its place."},
        {"both end pictures",
         {{"artwork/winscreen.jpg", "garbage"}, {"artwork/losescreen.jpg", "garbage"}},
         "The pictures artwork/winscreen.jpg and artwork/losescreen.jpg are damaged. Grey areas "
         "are shown in their place."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path copy = CopyDataFolderChanging(temp / "data-copy", c.changes);
        ToldMessages messages;
        bool titleBehindTheBox = false;
        MessageQueue::Current().Reset();
        platform.Script()
            .Click(400, 300) // dismisses the logo
            .Call(messages.At("start-up"))
            .Call([&] { titleBehindTheBox = ScreenShowsAPicture(); })
            .KeyDown(VK_RETURN, 0x1C)
            .MouseMove(400, 580)
            .Call(messages.At("title screen"))
            .KeyDown(VK_ESCAPE, 0x01); // ends the program
        const EndedRun run = RunOnDataFolder(copy);
        EXPECT_EQ(run.code, 0) << run.said;
        EXPECT_EQ(messages.told, std::vector<std::string>{"start-up: " + c.message});
        EXPECT_TRUE(titleBehindTheBox);
        EXPECT_EQ(platform.Script().StepsLeft(), 0u);
        platform.Script().DropStepsLeft();
    }
}

// A damaged lose picture was named at start-up: at the end of the deal its grey area stands for
// the picture's time, and nothing names it again, before or after the High Scores dialog.
TEST_F(StartedWithDamagedPicturesTest,
       ADamagedEndPictureNamedAtStartUpShowsGreyWithoutAnotherMessage) {
    const std::filesystem::path copy = CopyDataFolderChanging(
        temp / "data-copy", "artwork/losescreen.jpg",
        CutDataFile("artwork/losescreen.jpg", DataFileSize("artwork/losescreen.jpg") / 3));
    Pixel pictureCentre = 0;
    bool dialogOverThePicture = true;
    bool highScoresShown = false;
    QueueTheStartAndKlondike();
    platform.Script()
        .Call([&] {
            ASSERT_TRUE(CurrentGame);
            CommandId = kCommandEndGame;
            CurrentGame->HandleCommand(); // the end of the deal runs in here
        })
        .Call([&] {
            // The lose picture's time.
            pictureCentre = platform.Screen().PixelAt(400, 300);
            dialogOverThePicture = Dialog::Innermost() != nullptr;
        })
        .Call(messages.At("lose picture"))
        .Advance(WinLoseScreen::kShowMilliseconds)
        .Call([&] {
            highScoresShown = dynamic_cast<HighScoresDialog*>(Dialog::Innermost()) != nullptr;
        })
        .KeyDown(VK_ESCAPE, 0x01) // closes the High Scores dialog
        .MouseMove(400, 580)
        .Call(messages.At("after the High Scores"))
        .KeyDown(VK_ESCAPE, 0x01)  // leaves the game
        .KeyDown(VK_ESCAPE, 0x01); // ends the program
    const EndedRun run = RunOnDataFolder(copy);
    EXPECT_EQ(run.code, 0) << run.said;
    EXPECT_EQ(messages.told,
              std::vector<std::string>{"start-up: The picture artwork/losescreen.jpg is damaged. "
                                       "A grey area is shown in its place."});
    EXPECT_EQ(pictureCentre, PictureLoader::kFallbackColour);
    EXPECT_FALSE(dialogOverThePicture);
    EXPECT_TRUE(highScoresShown);
    EXPECT_EQ(platform.Script().StepsLeft(), 0u);
}

// A theme chosen later whose backdrop is damaged: it was named at start-up, and loading it shows
// grey where the backdrop would be without naming it again.
TEST_F(StartedWithDamagedPicturesTest, ADamagedPictureLoadedLaterFallsBackToGreyAndIsNamedOnce) {
    const std::filesystem::path copy =
        CopyDataFolderChanging(temp / "data-copy", "artwork/backdrop4.jpg", "garbage");
    Pixel backdrop = 0;
    Pixel tableCorner = 0;
    bool launched = false;
    QueueTheStartAndKlondike();
    platform.Script()
        .Call([&] {
            launched = CurrentGame != nullptr;
            ApplyAppearance(Appearance::Background, 3);
            CurrentGame->Redraw(true);
            backdrop = GetBufferView(Graphics->backdrop).pixels[0];
            tableCorner = GetBufferView(Graphics->workingBuffer).pixels[599 * 800 + 2];
        })
        .MouseMove(400, 400) // handled, then a picture that failed since would be named
        .Call(messages.At("theme chosen"))
        .Call([&] { ApplyAppearance(Appearance::Background, 3); })
        .MouseMove(401, 400)
        .Call(messages.At("theme chosen again"))
        .KeyDown(VK_ESCAPE, 0x01) // leaves the game: the title loads the theme again
        .MouseMove(402, 400)
        .Call(messages.At("title screen"))
        .KeyDown(VK_ESCAPE, 0x01); // ends the program
    const EndedRun run = RunOnDataFolder(copy);
    EXPECT_EQ(run.code, 0) << run.said;
    ASSERT_TRUE(launched);
    EXPECT_EQ(backdrop, PictureLoader::kFallbackColour);
    EXPECT_EQ(tableCorner, PictureLoader::kFallbackColour);
    EXPECT_EQ(messages.told,
              std::vector<std::string>{"start-up: The picture artwork/backdrop4.jpg is damaged. A "
                                       "grey area is shown in its place."});
    EXPECT_EQ(platform.Script().StepsLeft(), 0u);
}

// The system's message box as a test stands it in: whether it shows, and what it was asked to.
class SystemBoxStandIn {
public:
    explicit SystemBoxStandIn(bool shows) {
        SetSystemMessageBoxForTesting([this, shows](const std::string&, const std::string& text) {
            asked.push_back(text);
            return shows;
        });
    }
    ~SystemBoxStandIn() { SetSystemMessageBoxForTesting({}); }
    SystemBoxStandIn(const SystemBoxStandIn&) = delete;
    SystemBoxStandIn& operator=(const SystemBoxStandIn&) = delete;

    std::vector<std::string> asked;
};

// Every start-up failure is told where the user sees it: in the system's message box, or where
// that cannot be shown (a desktop without its helper program), in the program's own window, which
// waits for OK. Standard error has the line either way, and the program ends with a failure.
TEST_F(MainWindowTest, AStartUpFailureIsToldInTheSystemBoxOrElseInTheProgramsOwnWindow) {
    const std::filesystem::path cutLogo = CopyDataFolderChanging(
        temp / "cut-logo", "artwork/logo.jpg",
        CutDataFile("artwork/logo.jpg", DataFileSize("artwork/logo.jpg") / 2));
    const std::string depthMessage = "Varnel Solitaire requires 16-bit color or higher";
    const struct {
        const char* name;
        std::optional<DisplayModeList> modes;
        std::filesystem::path dataFolder; // empty: the program's own
        std::string message;
    } failures[] = {
        {"too few colours", DisplayModeList{{{800, 600, 8}}, {800, 600, 8}}, {}, depthMessage},
        {"no display",
         std::nullopt,
         {},
         "No graphical display was found. Varnel Solitaire needs one to show its window."},
        {"no data folder", DisplayModeList{{{800, 600, 32}}, {800, 600, 32}}, temp / "no-such-data",
         "The folder " + (temp / "no-such-data").string() +
             " is missing. Varnel Solitaire cannot start without its data files."},
        {"a damaged picture", DisplayModeList{{{800, 600, 32}}, {800, 600, 32}}, cutLogo,
         "The data file " + (cutLogo / "artwork/logo.jpg").string() +
             " is damaged. Varnel Solitaire cannot start without it."},
    };
    for (const auto& failure : failures) {
        for (const bool systemBoxShows : {true, false}) {
            SCOPED_TRACE(std::string(failure.name) +
                         (systemBoxShows ? ", system box shown" : ", system box failed"));
            SystemBoxStandIn systemBox(systemBoxShows);
            SetDisplayModesForTesting(failure.modes);
            // The quit message the last run left behind would end this run's box at once.
            MessageQueue::Current().Reset();
            platform.Screen().ClearHistory();
            std::vector<std::string> told;
            bool boxOnScreen = false;
            bool plainAround = false;
            platform.Script()
                .Call([&] {
                    if (const auto* box = dynamic_cast<MessageDialog*>(Dialog::Innermost())) {
                        told.push_back(box->Message());
                        // The top of the box's frame, above its title.
                        boxOnScreen = platform.Screen().PixelAt(400, 253) != MakePixel(0, 0, 0);
                        plainAround = platform.Screen().PixelAt(5, 5) == MakePixel(0, 0, 0) &&
                                      platform.Screen().PixelAt(794, 594) == MakePixel(0, 0, 0);
                    }
                })
                .KeyDown(VK_RETURN, 0x1C);
            const EndedRun run = RunOnDataFolder(failure.dataFolder);
            EXPECT_EQ(run.code, 1);
            EXPECT_NE(run.said.find("Varnel Solitaire: " + failure.message), std::string::npos)
                << run.said;
            EXPECT_EQ(systemBox.asked, std::vector<std::string>{failure.message});
            if (systemBoxShows) {
                EXPECT_TRUE(told.empty()) << "told twice";
                EXPECT_EQ(platform.Script().StepsLeft(), 2u) << "nothing waits in its own window";
            } else {
                EXPECT_EQ(told, std::vector<std::string>{failure.message});
                EXPECT_TRUE(boxOnScreen);
                EXPECT_TRUE(plainAround);
                EXPECT_EQ(platform.Script().StepsLeft(), 0u) << "it waited for OK";
            }
            EXPECT_EQ(MainWindowHandle, NoWindow);
            EXPECT_FALSE(Graphics);
            EXPECT_EQ(DialogArt, -1);
            platform.Script().DropStepsLeft();
        }
    }
}

TEST_F(MainWindowTest, ASecondCopyDoesNotStart) {
    std::unique_ptr<InstanceLock> first = InstanceLock::Acquire(InstanceLock::DefaultFile());
    ASSERT_TRUE(first);
    EXPECT_EQ(WinMain(), 0);
    EXPECT_TRUE(platform.Screen().History().empty());
}

} // namespace

TEST_F(MainWindowTest, ACloseRequestEndsTheLogoAtOnce) {
    RememberPlayer("Ann");
    // A step after the close request would still run inside the logo's loop if the logo went on
    // waiting out its five seconds.
    bool stepRanInTheLogo = false;
    platform.Script().Advance(500).Post(WM_CLOSE, 0).Call([&] {
        stepRanInTheLogo = MessageQueue::Current().DispatchDepth() > 0;
    });
    EXPECT_EQ(WinMain(), 0);
    EXPECT_FALSE(stepRanInTheLogo);
    EXPECT_FALSE(TitlePanel);
}
