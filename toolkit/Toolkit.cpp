/*
 * Holds the toolkit's shared globals and the helpers around them: set-up, fonts, colours, theme
 * lookups, button sound and timers. InitToolkit does its full set-up once, until ShutdownToolkit
 * clears ToolkitReady. ToolkitColours is filled separately and stays all zero until
 * InitToolkitColours runs. Timers belong to ToolkitWindow, so InitToolkit has to store the window
 * before a control starts one.
 */
#include "toolkit/Toolkit.h"

#include "audio/SoundEffects.h"
#include "platform/kit/Kit.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/ProgramWindow.h"
#include "settings/Preferences.h"
#include "toolkit/FontText.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/InputSteps.h"

int32_t DrawPage = -1;
WindowHandle ToolkitWindow = NoWindow;
int32_t ToolkitReady = 0;
int32_t ToolkitFont = 0;
int32_t ToolkitBoldFont = 0;
int32_t MainFont = 0;
int32_t ChildWindowInput = 0;
int32_t SaveUnderWindows = 0;
int32_t ToolkitFlags = 0;
std::array<uint32_t, 26> ToolkitColours{};

namespace {

// Three copies of the kit palette, kept as the set-up always has; nothing reads them.
std::array<std::array<RgbColour, kPaletteSize>, 3> PaletteCopies{};

struct ColourEntry {
    int r, g, b;
};

// Controls pick a colour by its position, so the order must not change: entry 19, the focus frame
// of SpriteButton, is black.
constexpr std::array<ColourEntry, 26> ColourTable{{
    {84, 84, 84},    {0, 0, 168},  {84, 84, 84}, {255, 255, 255}, {255, 255, 255}, {168, 168, 168},
    {255, 255, 255}, {84, 84, 84}, {0, 0, 0},    {0, 0, 168},     {255, 255, 255}, {168, 168, 168},
    {255, 255, 255}, {84, 84, 84}, {0, 0, 0},    {0, 0, 0},       {168, 168, 168}, {255, 255, 255},
    {84, 84, 84},    {0, 0, 0},    {0, 0, 0},    {255, 255, 255}, {255, 255, 255}, {84, 84, 84},
    {0, 0, 0},       {0, 0, 0},
}};

} // namespace

void InitToolkit(WindowHandle window, int32_t drawPage, int32_t flags) {
    // Page and window are stored on every call, even when the toolkit is already set up; a
    // repeated call can change these two, but its flags are ignored.
    DrawPage = drawPage;
    ToolkitWindow = window;
    if (ToolkitReady) {
        return;
    }
    ToolkitFlags = flags;
    SaveUnderWindows = 0;
    ToolkitReady = 1;
    if (flags & ToolkitLoadFonts) {
        LoadToolkitFont("systm12.fgf");
        LoadToolkitBoldFont("systm12b.fgf");
    }
    if (flags & ToolkitSaveUnderWindows) {
        SaveUnderWindows = 1;
    }
    if (flags & ToolkitChildWindowInput) {
        ChildWindowInput = 1;
    }
    SaveToolkitPalettes();
}

void SaveToolkitPalettes() {
    for (auto& copy : PaletteCopies) {
        for (int i = 0; i < kPaletteSize; ++i) {
            copy[static_cast<size_t>(i)] = GetPaletteRgb(i);
        }
    }
}

void InitToolkitColours() {
    // The table's size drives the loop, so ToolkitColours must have at least as many entries.
    for (size_t i = 0; i < ColourTable.size(); ++i) {
        ToolkitColours[i] = MapRgb(ColourTable[i].r, ColourTable[i].g, ColourTable[i].b);
    }
}

void LoadToolkitFont(const char* file) {
    ToolkitFont = LoadFont(file);
}

void LoadToolkitBoldFont(const char* file) {
    ToolkitBoldFont = LoadFont(file);
}

// Selects the font as well as loading it, which the two toolkit loaders above do not do.
void LoadMainFont(const char* file) {
    MainFont = LoadFont(file);
    SelectFont(MainFont);
}

void ShutdownToolkit() {
    if (ToolkitFont != 0) {
        FreeFont(-1);
    }
    ToolkitFont = ToolkitBoldFont = MainFont = 0;
    // Lets the next InitToolkit go through its whole set-up again, flags and fonts included.
    ToolkitReady = 0;
}

uint32_t ThemeDialogTextColour() {
    return Graphics ? Graphics->dialogTextColour : 0;
}
uint32_t ThemeDialogTitleColour() {
    return Graphics ? Graphics->dialogTitleColour : 0;
}
uint32_t ThemeButtonTextColour() {
    return Graphics ? Graphics->buttonTextColour : 0;
}
uint32_t ThemeMenuTextColour() {
    return Graphics ? Graphics->menuTextColour : 0;
}
uint32_t ThemeHighlightedMenuTextColour() {
    return Graphics ? Graphics->highlightedMenuTextColour : 0;
}
int32_t DialogArtPage() {
    return DialogArt;
}
// Without Graphics the page lookups answer -1, the value DrawPage has before set-up, while the
// colour and font lookups answer 0.
int32_t MenuPanelPage() {
    return Graphics ? Graphics->menuPanel : -1;
}
int32_t UpDownArtPage() {
    return Graphics ? Graphics->upDownArt : -1;
}
int32_t MenuArtPage() {
    return Graphics ? Graphics->menuArt : -1;
}
int32_t TitleButtonArtPage() {
    return Graphics ? Graphics->titleButtonArt : -1;
}
int32_t RulesViewFont() {
    return Graphics ? Graphics->textFont : 0;
}

// Presenting is harmless while the application is inactive here: the presenter copies into a
// window the system is not showing. The main window's activation flag narrows this.
bool AppActiveNow() {
    return true;
}

void PresentDirtyList() {
    if (Graphics) {
        Graphics->PresentDirtyRects();
    }
}

// The effect holds the main thread until it has sounded: the pressed look goes to the screen
// first, so the press shows at once and only its command waits for the click.
void PlayButtonSound() {
    // With effects off nothing is presented here either; the pressed look waits for a later
    // PresentDirtyList.
    if (SoundEffectsOn) {
        PresentDirtyList();
        PlaySoundEffect("button.wav");
    }
}

void RunFiveInputSteps() {
    TranslateKeyboardInput();
    TranslateMouseInput();
    TakePendingEvent();
    TakeTimerEvent();
    TakeAltKeyEvent();
}

// SpinBox calls this a second time with the same id to go from 500 ms to 50 ms, with no kill in
// between, so it relies on the new period replacing the old one.
void SetToolkitTimer(int32_t id, int32_t periodMs) {
    MessageQueue::Current().SetTimer(ToolkitWindow, static_cast<uintptr_t>(id),
                                     static_cast<uint32_t>(periodMs));
}

// Window and id together name the timer, so ToolkitWindow must still be the window it was set
// with.
void KillToolkitTimer(int32_t id) {
    MessageQueue::Current().KillTimer(ToolkitWindow, static_cast<uintptr_t>(id));
}
