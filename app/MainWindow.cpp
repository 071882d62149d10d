#include "app/MainWindow.h"

#include "app/GameChooser.h"
#include "app/LaunchTable.h"
#include "app/LogoScreen.h"
#include "app/PlayerSelectDialog.h"
#include "audio/MusicEngine.h"
#include "framework/GameBase.h"
#include "platform/kit/Kit.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/window/CloseRequest.h"
#include "platform/window/Display.h"
#include "platform/window/DisplayWindow.h"
#include "platform/window/FrameClock.h"
#include "platform/window/InstanceLock.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Mouse.h"
#include "platform/window/SdlMessageSource.h"
#include "platform/window/SystemMessageBox.h"
#include "settings/Preferences.h"
#include "toolkit/FontText.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/ImageButton.h"
#include "toolkit/InputSteps.h"
#include "toolkit/MessageDialog.h"
#include "toolkit/PictureCheck.h"
#include "toolkit/PictureLoader.h"
#include "toolkit/ScreenPanel.h"
#include "toolkit/SpinBox.h"
#include "toolkit/Toolkit.h"

#include <cstdio>
#include <vector>

std::unique_ptr<GameBase> CurrentGame;
std::unique_ptr<ScreenPanel> TitlePanel;
std::unique_ptr<ImageButton> PlayerButton;
std::unique_ptr<ImageButton> ExitButton;

namespace {

constexpr uintptr_t ScoreTimerId = 2;
constexpr uint32_t ScoreTimerPeriod = 100;
constexpr int MinimumColorDepth = 16;
constexpr const char* ColorDepthMessage = "Varnel Solitaire requires 16-bit color or higher";
constexpr const char* NoDisplayMessage =
    "No graphical display was found. Varnel Solitaire needs one to show its window.";
constexpr const char* DataArtworkFolder = "artwork";
constexpr const char* SettingsNotKeptMessage =
    "Your settings cannot be saved. Players, options and high scores will last only until the "
    "program ends.";
constexpr const char* ToolkitFontFile = "windb_10.fgf";
constexpr int32_t ToolkitFlags = 4 | 16;

// The window's kit resources, released in order at shut-down.
int mainBuffer = -1;
int palette = 0;
// What WinMain answers when the start-up fails: 1 when it could not go on (no usable display, its
// data missing or damaged), 0 when the player cancelled.
int startUpFailureStatus = 0;

bool IsInputMessage(uint32_t message) {
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

int PointerX(LParam lParam) {
    return int(LowWord(lParam));
}
int PointerY(LParam lParam) {
    return int(HighWord(lParam));
}

void CopyWholeBufferToScreen() {
    SetActiveBuffer(mainBuffer);
    RealizeGraphicsPalette(palette);
    ShowMouseCursor(0);
    PasteToScreen(0, 799, 0, 599, 0, 599);
    ShowMouseCursor(1);
}

// Start-up step 2: the display, the palette and the black 800x600 working buffer.
bool SetUpGraphics(WindowHandle window, int depth) {
    if (SetVideoMode(800, 600, depth, 0) != 0) {
        return false;
    }
    SetGraphicsDC(window);
    palette = CreateDefaultPalette();
    RealizeGraphicsPalette(palette);
    StartGraphics();
    SetBufferDepth(depth);
    mainBuffer = AllocateBuffer(800, 600);
    if (mainBuffer < 0) {
        return false;
    }
    SetActiveBuffer(mainBuffer);
    AttachPaletteToBuffer(palette);
    FillActiveBuffer(MapRgb(0, 0, 0));
    PasteToScreen(0, 799, 0, 599, 0, 599);
    InitMouse();
    ShowMouseCursor(1);
    return true;
}

// The title picture hides the chooser's highlight; the chooser still counts that entry as
// highlighted, so it lights up again once the pointer has left it and come back.
void ShowTitleScreen() {
    Graphics->LoadTheme(-1);
    Graphics->ShowTitleScreen();
}

void SetUpToolkit(WindowHandle window) {
    InitToolkit(window, mainBuffer, ToolkitFlags);
    SaveToolkitPalettes();
    InitToolkitColours();
    LoadMainFont(ToolkitFontFile);
    LoadToolkitFont(ToolkitFontFile);
}

// The title screen's panel with its Player and Exit buttons, drawn from the title-button art.
void BuildTitlePanel() {
    TitlePanel = std::make_unique<ScreenPanel>(0, 0, 800, 600);
    TitlePanel->Show();
    int32_t art = Graphics->titleButtonArt;
    PlayerButton = std::make_unique<ImageButton>(
        TitlePanel.get(), 18, 20, 84, 54, ImageButtonLooks{art, 0, 54, 84, 54, 168, 54, 168, 54});
    ExitButton = std::make_unique<ImageButton>(TitlePanel.get(), 698, 20, 84, 54,
                                               ImageButtonLooks{art, 0, 0, 84, 0, 168, 0, 168, 0});
    PlayerButton->Show();
    ExitButton->Show();
    TitlePanel->DrawControls();
}

// The data folder, or the artwork folder inside it, when either is missing; empty when both are
// there (and the data folder is the working folder).
std::string MissingDataFolder() {
    if (!EnterDataFolder()) {
        return DataFolder().string();
    }
    std::error_code error;
    if (!std::filesystem::is_directory(DataArtworkFolder, error)) {
        return (DataFolder() / DataArtworkFolder).string();
    }
    return {};
}

// The fonts of the program's texts.
constexpr const char* FontFiles[] = {"systm12.fgf", "systm12b.fgf", ToolkitFontFile, "beng8pt.FGF"};

// The pictures the program shows, relative to the data folder, whatever their format.
std::vector<PictureFile> PictureFiles() {
    std::vector<PictureFile> files = {
        "artwork/logo.jpg",          "artwork/title.jpg",         "artwork/titlebtn.bmp",
        "artwork/hilight_title.bmp", "artwork/backs.bmp",         "artwork/jokers.bmp",
        "artwork/menus.jpg",         "artwork/checks.bmp",        "artwork/updown.bmp",
        "artwork/winscreen.jpg",     "artwork/losescreen.jpg",    "artwork/ingame_title1_3_6.bmp",
        "artwork/ingame_title2.bmp", "artwork/ingame_title4.bmp", "artwork/ingame_title5.bmp",
    };
    for (const char* deck : {"deck1", "deck1_lg", "deck2", "deck2_lg"}) {
        files.push_back(std::string("artwork/") + deck + ".bmp");
        files.push_back(std::string("artwork/") + deck + "_dark.bmp");
    }
    for (int theme = 1; theme <= 6; ++theme) {
        const std::string n = std::to_string(theme);
        for (const std::string& name :
             {"backdrop" + n + ".jpg", "dialog" + n + ".jpg", "dialog" + n + ".bmp",
              "menu" + n + ".bmp", "placeholder" + n + ".bmp"}) {
            files.push_back("artwork/" + name);
        }
    }
    files.insert(files.end(), SpinBox::kArrowPictures.begin(), SpinBox::kArrowPictures.end());
    return files;
}

// The pictures and fonts every screen is drawn from: without one of them a screen, a card face or
// a text would show black. Answers the first that is missing or empty, relative to the data
// folder; empty when all are there.
std::string MissingDataFile() {
    std::vector<std::string> files;
    for (const PictureFile& picture : PictureFiles()) {
        files.push_back(picture.file);
    }
    files.insert(files.end(), std::begin(FontFiles), std::end(FontFiles));
    for (const std::string& file : files) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error) ||
            std::filesystem::file_size(file, error) == 0 || error) {
            return file;
        }
    }
    return {};
}

// What the data folder lacks for the program to show its screens: a folder, or a picture or font
// that is missing or empty; empty when nothing is missing.
std::string MissingDataMessage() {
    if (const std::string missing = MissingDataFolder(); !missing.empty()) {
        // Without its pictures the program could show only a black screen.
        return "The folder " + missing +
               " is missing. Varnel Solitaire cannot start without its data files.";
    }
    if (const std::string missing = MissingDataFile(); !missing.empty()) {
        return "The data file " + (DataFolder() / missing).string() +
               " is missing or empty. Varnel Solitaire cannot start without it.";
    }
    return {};
}

// A font that is there but cannot be read would leave its texts in the kit's plain system
// letters without a word: it is named like a damaged picture. Empty when every font reads.
std::string DamagedFontMessage() {
    for (const char* file : FontFiles) {
        const int handle = LoadFont(file);
        if (handle == 0) {
            return "The data file " + (DataFolder() / file).string() +
                   " is damaged. Varnel Solitaire cannot start without it.";
        }
        FreeFont(handle);
    }
    return {};
}

// Where the system cannot show its message box, the program's own window shows the toolkit's box
// over a plain screen and waits for OK. Without a display that someone sees, stderr alone keeps
// the message: nobody could read the box or press its button.
void ShowOnPlainScreen(WindowHandle window, const std::string& text) {
    if (mainBuffer < 0 && !SetUpGraphics(window, MinimumColorDepth)) {
        return;
    }
    if (!DisplayWindow::Current().CanBeSeen()) {
        return;
    }
    if (!Graphics) {
        Graphics = std::make_unique<GraphicsManager>();
        Graphics->InitPlain(mainBuffer, window, palette);
    }
    if (ToolkitReady == 0) {
        SetUpToolkit(window);
    }
    SetActiveBuffer(mainBuffer);
    FillActiveBuffer(MapRgb(0, 0, 0));
    CopyWholeBufferToScreen();
    MessageDialog(nullptr, MainWindowTitle, MessageOk, text.c_str()).RunModal();
}

// A start-up that cannot go on says why, in the system's message box or else in the program's
// own window, and fails the creation: the program ends with a failure.
bool FailStartUp(WindowHandle window, const std::string& text) {
    startUpFailureStatus = 1;
    if (!ShowSystemMessageBox(MainWindowTitle, text)) {
        ShowOnPlainScreen(window, text);
    }
    return false;
}

// A picture the start-up drew that could not be decoded whole would leave its screen grey: the
// program names the file and ends with a failure instead.
bool StartUpPictureFailed(WindowHandle window) {
    const std::optional<PictureFailure> failure = PictureLoader::Current().TakeFirstFailure();
    if (!failure) {
        return false;
    }
    FailStartUp(window, "The data file " + (DataFolder() / failure->file).string() + " " +
                            failure->Problem() + ". Varnel Solitaire cannot start without it.");
    return true;
}

// A store that could not be opened or locked runs in memory: the player is told before choosing
// a name that nothing of this session will be kept.
void TellWhenSettingsAreNotKept() {
    if (Registry::Current().IsTemporary()) {
        MessageDialog(nullptr, "", MessageOk, SettingsNotKeptMessage).RunModal();
    }
}

// The last player's name and options; false when the player dialog was cancelled.
bool ChoosePlayer() {
    PlayerNumber = -1;
    LoadPreferences();
    if (!PlayerName.empty()) {
        PlayerNumber = FindOrAddPlayer(PlayerName);
    }
    if (SkipPlayerSelect == 0 && !SelectPlayer()) {
        return false;
    }
    LoadPreferences();
    return true;
}

// The start-up, inside the creation message: false fails the creation and ends the program.
bool StartUp(WindowHandle window) {
    MainWindowHandle = window;
    const std::optional<int> depth = FindBestColorDepth();
    if (!depth) {
        return FailStartUp(window, NoDisplayMessage);
    }
    if (*depth < MinimumColorDepth) {
        return FailStartUp(window, ColorDepthMessage);
    }
    if (const std::string missing = MissingDataMessage(); !missing.empty()) {
        return FailStartUp(window, missing);
    }
    if (const std::string damaged = DamagedFontMessage(); !damaged.empty()) {
        return FailStartUp(window, damaged);
    }
    if (!SetUpGraphics(window, *depth)) {
        std::fprintf(stderr, "Varnel Solitaire: the display cannot be opened.\n");
        startUpFailureStatus = 1;
        return false;
    }
    // The logo goes up first; what the player cannot see yet is set up while it stands.
    PictureLoader::Current().Reset();
    LogoScreen logo;
    logo.Draw(mainBuffer);
    // Every picture is decoded once beside the start-up, so that a damaged one is named before a
    // grey area stands in its place.
    PictureCheck pictureCheck(PictureFiles());
    Graphics = std::make_unique<GraphicsManager>();
    Graphics->Init(mainBuffer, window, palette);
    SetUpToolkit(window);
    SetCursor(LoadSystemCursor(SystemCursor::Arrow));
    MusicStartup();
    TitleChooser.Load();
    Graphics->LoadTheme(-1);
    if (StartUpPictureFailed(window)) {
        return false;
    }
    logo.WaitForDismissal();
    if (MessageQueue::Current().DestroyPending(window)) {
        return false; // closed while the logo showed
    }
    Graphics->ShowTitleScreen();
    if (StartUpPictureFailed(window)) {
        return false;
    }
    BuildTitlePanel();
    // The player dialog opens over the whole title screen rather than over the logo.
    Graphics->Present(nullptr);
    PictureLoader::Current().TellPlayerOf(pictureCheck.TakeFailures());
    TellWhenSettingsAreNotKept();
    if (!ChoosePlayer() || MessageQueue::Current().DestroyPending(window)) {
        return false;
    }
    Graphics->cardBackIndex = CardBackIndex;
    PlayTitleMusic();
    SetTimer(window, ScoreTimerId, ScoreTimerPeriod);
    Graphics->PresentDirtyRects();
    return true;
}

void ShutDown() {
    FrameClock::Current().ReportPeakMemory();
    TitleChooser.Free();
    // The buttons leave the panel before the panel goes.
    PlayerButton.reset();
    ExitButton.reset();
    TitlePanel.reset();
    if (CurrentGame) {
        CurrentGame->ClearHitLists();
        CurrentGame.reset();
    }
    Graphics.reset();
    ShowMouseCursor(1);
    DeselectActiveBuffer();
    if (mainBuffer >= 0) {
        FreeBuffer(mainBuffer);
        mainBuffer = -1;
    }
    StopGraphics();
    if (palette != 0) {
        DeletePalette(palette);
        palette = 0;
    }
    ShutdownToolkit();
    MusicShutdown();
    MainWindowHandle = NoWindow;
    AppActive = 0;
    PostQuitMessage(0);
}

// Esc or F12 in a game: back to the title screen with its music.
void LeaveGame(WindowHandle window) {
    // A run still held goes back to its pile and the pointer is set free before the game goes.
    CurrentGame->CancelDrag();
    CurrentGame->ClearHitLists();
    CurrentGame.reset();
    TitleChooser.ReadPicture();
    ShowTitleScreen();
    TitlePanel->DrawControls();
    InvalidateWindow(window, false);
    PlayTitleMusic();
}

void OnKeyDown(WindowHandle window, WParam key) {
    if (key != VK_ESCAPE && key != VK_F12) {
        return;
    }
    if (CurrentGame) {
        LeaveGame(window);
    } else {
        DestroyWindow(window);
    }
}

// Losing the activation ends a drag and forgets the buttons held: their release reaches another
// program, so the held run goes back to its pile and the cursor clip is released.
void OnActivateApp(bool active) {
    AppActive = active ? 1 : 0;
    TellMusicThread();
    if (active) {
        return;
    }
    ForgetHeldButtons();
    if (CurrentGame) {
        CurrentGame->CancelDrag();
    }
}

void OnPaint(WindowHandle window) {
    if (AppActive != 0 && mainBuffer >= 0) {
        CopyWholeBufferToScreen();
    }
    ValidateWindow(window);
}

// Keyboard and mouse messages first go through the toolkit's input step; true when it consumed
// the message.
bool RouteInput(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
    RecordInputMessage(window, message, wParam, lParam);
    if (CurrentGame) {
        // The Esc that closes an open menu belongs to the menu: asked only after the input step,
        // the menu would already be closed and the key would leave the game as well.
        const bool menuWasOpen = CurrentGame->IsMenuOpen();
        return CurrentGame->HandleInput() || menuWasOpen || CurrentGame->IsMenuOpen();
    }
    return TitleScreenInput();
}

LParam OnTitleMouseMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
    int x = PointerX(lParam);
    int y = PointerY(lParam);
    if (message == WM_MOUSEMOVE) {
        if (TitleChooser.Hover(x, y, mainBuffer)) {
            InvalidateWindow(window, false);
        }
        return 0;
    }
    if (message == WM_LBUTTONDOWN) {
        const int32_t entry = TitleChooser.HitTest(x, y);
        if (entry >= 0 && LaunchGame(entry + 1)) {
            InvalidateWindow(window, false);
        }
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

LParam OnMouseMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
    if (!CurrentGame) {
        return OnTitleMouseMessage(window, message, wParam, lParam);
    }
    int flags = int(wParam);
    int x = PointerX(lParam);
    int y = PointerY(lParam);
    switch (message) {
    case WM_MOUSEMOVE:
        CurrentGame->OnMouseMove(flags, x, y);
        return 0;
    case WM_LBUTTONDOWN:
        CurrentGame->OnLButtonDown(flags, x, y);
        return 0;
    case WM_LBUTTONUP:
        CurrentGame->OnLButtonUp(flags, x, y);
        return 0;
    case WM_LBUTTONDBLCLK:
        CurrentGame->OnLButtonDblClk(flags, x, y);
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace

int BestColorDepth(const DisplayModeList& modes) {
    int best = 0;
    bool anyOfTheSize = false;
    for (const DisplayModeInfo& mode : modes.modes) {
        if (mode.width != 800 || mode.height != 600) {
            continue;
        }
        anyOfTheSize = true;
        if (mode.bitsPerPixel <= 32 && mode.bitsPerPixel > best && best != 24) {
            best = mode.bitsPerPixel;
        }
    }
    // The screen is scaled, so a display without an 800x600 mode shows the program at the
    // desktop's depth.
    if (!anyOfTheSize) {
        best = modes.desktop.bitsPerPixel <= 32 ? modes.desktop.bitsPerPixel : 32;
    }
    return best;
}

std::optional<int> FindBestColorDepth() {
    const std::optional<DisplayModeList> modes = ListDisplayModes();
    if (!modes) {
        return std::nullopt;
    }
    return BestColorDepth(*modes);
}

bool TitleScreenInput() {
    RunFiveInputSteps();
    if (!TitlePanel) {
        return false;
    }
    TitlePanel->HandleInput();
    if (TitlePanel->NeedsPresent() != 0) {
        Graphics->Present(nullptr);
        TitlePanel->ClearDirty();
    }
    if (CurrentEvent != 1) {
        return false;
    }
    if (CommandId == ExitButton->GetId()) {
        DestroyWindow(MainWindowHandle);
    } else if (CommandId == PlayerButton->GetId()) {
        if (SelectPlayer()) {
            LoadPreferences();
        }
        Graphics->PresentDirtyRects();
    }
    return false;
}

LParam MainWindowProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
    if (IsInputMessage(message)) {
        if (AppActive == 0 || RouteInput(window, message, wParam, lParam)) {
            return 0;
        }
        // Input that ended the program (the title screen's Exit button) goes no further.
        if (MessageQueue::Current().DestroyPending(window)) {
            return 0;
        }
    }
    switch (message) {
    case WM_CREATE:
        return StartUp(window) ? 0 : -1;
    case WM_DESTROY:
        ShutDown();
        return 0;
    case WM_ACTIVATEAPP:
        OnActivateApp(wParam != 0);
        return 0;
    case WM_SETFOCUS:
        RealizeGraphicsPalette(palette);
        InvalidateWindow(window, true);
        return 0;
    case WM_PAINT:
        OnPaint(window);
        return 0;
    case WM_ERASEBKGND:
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(window, wParam);
        return 0;
    case WM_TIMER:
        if (wParam == ScoreTimerId && CurrentGame) {
            CurrentGame->OnScoreTick();
        }
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return OnMouseMessage(window, message, wParam, lParam);
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

bool CreateMainWindow() {
    WindowHandle window = CreateWindow(MainWindowProc, MainWindowTitle);
    if (window == NoWindow) {
        return false;
    }
    InvalidateWindow(window, true);
    return true;
}

int WinMain() {
    startUpFailureStatus = 0;
    // A signal to end the program closes its window like the close box, so the shut-down removes
    // the undo files and leaves the store complete.
    CloseRequest::Reset();
    CloseRequest::InstallSignalHandlers();
    const std::filesystem::path lockFile = InstanceLock::DefaultFile();
    std::unique_ptr<InstanceLock> lock = InstanceLock::Acquire(lockFile);
    if (!lock && InstanceLock::IsHeld(lockFile)) {
        InstanceLock::AskHolderToRaise(lockFile);
        return 0;
    }
    if (!lock) {
        // Without the lock nothing keeps a second copy from writing the same store, so this
        // session keeps its settings in memory; StartUp says so once the screen is up.
        Registry::UseTemporaryStore("the settings folder " + lockFile.parent_path().string() +
                                    " cannot be written");
    }
    MessageQueue& queue = MessageQueue::Current();
    if (queue.Source() == nullptr) {
        queue.SetSource(std::make_unique<SdlMessageSource>());
    }
    if (!CreateMainWindow()) {
        return startUpFailureStatus;
    }
    Message message;
    while (GetMessage(&message, NoWindow, 0, 0) != 0) {
        TranslateMessage(&message);
        DispatchMessage(&message);
        // A picture loaded since (a new theme, other card fronts, the win or lose picture) that
        // could not be drawn is named once the message is handled, never in the middle of a load.
        if (MainWindowHandle != NoWindow) {
            PictureLoader::Current().TellPlayerOfFailure();
        }
    }
    return int(message.wParam);
}
