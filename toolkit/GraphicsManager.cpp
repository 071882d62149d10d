/*
 * Keeps a theme's pictures in off-screen buffers, builds each screen in a working buffer and
 * copies finished areas to the display. Init or InitPlain comes first, since it supplies the
 * working buffer and palette; after Init, LoadTheme fills the buffers with pictures. A game's
 * banner is drawn into the backdrop itself, and RestoreBackground carries backdrop pixels into the
 * working buffer. Callers report changed areas through AddDirtyRect, and PresentDirtyRects pastes
 * them to the screen. Drawing calls act on whichever buffer is active, so public methods select
 * their target first and mostly leave the working buffer active.
 */
#include "toolkit/GraphicsManager.h"

#include "audio/SoundEffects.h"
#include "platform/kit/Kit.h"
#include "platform/window/Display.h"
#include "platform/window/Mouse.h"
#include "settings/Preferences.h"
#include "toolkit/FontText.h"
#include "toolkit/PictureLoader.h"

#include <array>
#include <string>

std::unique_ptr<GraphicsManager> Graphics;
// The handle is global, with -1 meaning that no buffer is held; Init and InitPlain allocate it and
// DrawDialogFrame copies from it.
int DialogArt = -1;

namespace {

constexpr int kLastX = GraphicsManager::kScreenWidth - 1;
constexpr int kLastY = GraphicsManager::kScreenHeight - 1;
constexpr Pixel kColourKey = MapRgb(255, 0, 255);
// The rows of the backdrop that a game's banner is drawn into.
constexpr int kBannerTop = 39;
constexpr int kBannerBottom = 68;
// Both ends are inclusive, hence the + 1: 68 - 39 + 1 = 30 rows, the height of one banner in the
// strips.
constexpr int kBannerRows = kBannerBottom - kBannerTop + 1;
// The title strips' picture: 901 x 901, two columns of thirty banners.
constexpr int kTitleStripsSide = 901;

std::string Numbered(const char* prefix, int number, const char* suffix) {
    return prefix + std::to_string(number) + suffix;
}

// An index out of range, negative ones included, becomes theme 0, so a bad stored setting still
// names a picture.
int ValidTheme(int theme) {
    return theme >= 0 && theme < GraphicsManager::kThemeCount ? theme : 0;
}

// Themes count from 0 but the files from 1: theme 0 reads backdrop1.jpg.
std::string BackdropFile(int theme) {
    return Numbered("artwork\\backdrop", theme + 1, ".jpg");
}

const char* TitleStripFile(int theme) {
    // The digits in the names are one-based, so themes 0, 2 and 5 share the default file.
    switch (theme) {
    case 1:
        return "artwork\\ingame_title2.bmp";
    case 3:
        return "artwork\\ingame_title4.bmp";
    case 4:
        return "artwork\\ingame_title5.bmp";
    default:
        return "artwork\\ingame_title1_3_6.bmp";
    }
}

// The first row of the theme's check mark in "artwork\checks.bmp".
int CheckMarkRow(int theme) {
    // Each mark is 13 rows high: theme 3 uses rows 26 to 38. Themes 0, 2 and 5 share the one at
    // row 0.
    switch (theme) {
    case 1:
        return 13;
    case 3:
        return 26;
    case 4:
        return 39;
    default:
        return 0;
    }
}

struct ThemeColours {
    Pixel dialogTitle, buttonText, dialogText, menuText, highlightedMenuText;
};

ThemeColours ColoursOfTheme(int theme) {
    const Pixel gold = MapRgb(220, 180, 79), paleGold = MapRgb(255, 220, 128);
    const Pixel amber = MapRgb(235, 190, 66), white = MapRgb(255, 255, 255);
    const Pixel black = MapRgb(0, 0, 0), olive = MapRgb(98, 93, 74);
    // The values are matched to the ThemeColours fields by position and all have the same type, so
    // a swapped pair would still compile.
    switch (theme) {
    case 0:
    case 5:
        return {gold, paleGold, gold, gold, paleGold};
    case 2:
        return {amber, white, amber, amber, white};
    default:
        return {black, olive, black, black, olive};
    }
}

// Indexed by game id minus one. The widest, 433, stays below the 450 columns between the two strip
// columns, so a copy doesn't reach into the neighbouring banner.
constexpr std::array<int, 60> kBannerWidths = {
    279, 244, 222, 355, 269, 404, 290, 360, 274, 309, 262, 293, 300, 246, 422,
    433, 236, 259, 266, 363, 336, 289, 325, 204, 202, 351, 231, 352, 356, 306,
    265, 247, 219, 226, 309, 317, 240, 306, 282, 365, 339, 349, 279, 289, 283,
    339, 336, 263, 406, 367, 285, 285, 232, 298, 303, 416, 242, 385, 295, 374};

} // namespace

GraphicsManager::GraphicsManager() {
    DialogArt = -1;
}

// Adds 35 percent to the block size and drops the fraction: 1000 bytes become 1350.
std::size_t GraphicsManager::BlockBytesWithMargin(int width, int height) {
    return static_cast<std::size_t>(static_cast<double>(GetBlockSize(width, height)) * 1.35);
}

// The new buffer must be active before the palette is attached, because that call names no buffer.
// It stays active on return, and callers draw into it straight away.
void GraphicsManager::ReplaceBuffer(int& handle, int width, int height, int palette) {
    FreeBuffer(handle);
    handle = AllocateBuffer(width, height);
    SetActiveBuffer(handle);
    AttachPaletteToBuffer(palette);
}

// Resetting the handle to -1 makes a second call do nothing.
void GraphicsManager::ReleaseBuffer(int& handle) {
    if (handle >= 0) {
        FreeBuffer(handle);
        handle = -1;
    }
}

void GraphicsManager::LoadStrip(int& handle, int width, int height, int palette, const char* file) {
    ReplaceBuffer(handle, width, height, palette);
    PictureLoader::Current().ShowBmp(file, kPictureKeepPalette);
}

GraphicsManager::~GraphicsManager() {
    FreeCardArt();
    for (int* handle :
         {&backdrop, &menuArt, &menuPanel, &titleStrips, &titleButtonArt, &upDownArt}) {
        ReleaseBuffer(*handle);
    }
    // FreeFont ignores 0 but takes a negative handle as every font, unlike buffer handles, where
    // -1 means none.
    FreeFont(textFont);
}

// Allocates the theme's buffers but leaves their pictures to LoadTheme; the two strips loaded here
// have the same file for every theme.
int GraphicsManager::Init(int working, WindowHandle mainWindow, int kitPalette) {
    workingBuffer = working;
    window = mainWindow;
    palette = kitPalette;
    ReplaceBuffer(backdrop, kScreenWidth, kScreenHeight, palette);
    cardBackIndex = 0;
    ReplaceBuffer(DialogArt, 801, 741, palette);
    ReplaceBuffer(menuArt, 801, 901, palette);
    ReplaceBuffer(menuPanel, 220, 481, palette);
    LoadStrip(upDownArt, 85, 33, palette, "artwork\\updown.bmp");
    LoadStrip(titleButtonArt, 256, 111, palette, "artwork\\titlebtn.bmp");
    SetTransparentIndex(34, 1);
    SetTransparentIndex(253, 1);
    LoadCardArt();
    BuildDeckPreviews();
    SetActiveBuffer(workingBuffer);
    return 0;
}

// Only the dialog buffer is made, in one flat colour, so DrawDialogFrame has a source without any
// picture being read.
void GraphicsManager::InitPlain(int working, WindowHandle mainWindow, int kitPalette) {
    workingBuffer = working;
    window = mainWindow;
    palette = kitPalette;
    ReplaceBuffer(DialogArt, 801, 741, palette);
    FillActiveBuffer(PictureLoader::kFallbackColour);
    SetActiveBuffer(workingBuffer);
}

int GraphicsManager::LoadTheme(int theme) {
    // -1 asks for the theme in BackgroundIndex, which is range-checked like an explicit one.
    themeIndex = ValidTheme(theme == -1 ? BackgroundIndex : theme);
    if (ThemeArtHeld()) {
        // The pictures in the buffers are the theme's already: only the last banner goes.
        TakeBannerAway();
        SetActiveBuffer(workingBuffer);
        return 0;
    }
    const int number = themeIndex + 1;
    const CursorHandle previousCursor = SetCursor(LoadSystemCursor(SystemCursor::Wait));

    SetActiveBuffer(backdrop);
    PictureLoader::Current().ShowJpeg(BackdropFile(themeIndex), 0);

    SetActiveBuffer(menuArt);
    PictureLoader::Current().ShowBmp(Numbered("artwork\\menu", number, ".bmp"),
                                     kPictureKeepPalette);

    SetActiveBuffer(DialogArt);
    FillActiveBuffer(kColourKey);
    PictureLoader::Current().ShowJpeg(Numbered("artwork\\dialog", number, ".jpg"), 0, kScreenWidth,
                                      kScreenHeight);
    // kPictureAtCursor makes the position count, so the move has to come before the load.
    MoveCursor(0, 600);
    PictureLoader::Current().ShowBmp(Numbered("artwork\\dialog", number, ".bmp"),
                                     kPictureKeepPalette | kPictureAtCursor);

    LoadThemeMenuPanel();
    LoadPlaceholders();
    ApplyThemeColours();
    SetActiveBuffer(workingBuffer);
    SetCursor(previousCursor);
    loadedTheme = themeIndex;
    // The kept rows belong to the previous picture; left in place, they would later be pasted into
    // the new backdrop.
    underBanner.clear();
    return 0;
}

// Drawing never touches these buffers after a load, so what they hold is still the pictures.
bool GraphicsManager::ThemeArtHeld() const {
    // A single missing buffer forces a full load, even when the theme is unchanged.
    return loadedTheme == themeIndex && backdrop >= 0 && menuArt >= 0 && DialogArt >= 0 &&
           menuPanel >= 0 && placeholderStrip >= 0;
}

// Emptying underBanner records that the backdrop is bare again, so the next banner saves its rows
// afresh. The backdrop is left active.
void GraphicsManager::TakeBannerAway() {
    if (underBanner.empty()) {
        return;
    }
    SetActiveBuffer(backdrop);
    PutBlock(underBanner, 0, kLastX, kBannerTop, kBannerBottom);
    underBanner.clear();
}

// The rows a banner covers, as the picture left them, before the first banner since the load.
void GraphicsManager::KeepUnderBanner() {
    // Saving again would capture the banner already drawn instead of the picture.
    if (!underBanner.empty()) {
        return;
    }
    underBanner.resize(BlockBytesWithMargin(kScreenWidth, kBannerRows));
    SetActiveBuffer(backdrop);
    GetBlock(underBanner, 0, kLastX, kBannerTop, kBannerBottom);
}

// The caller owns the returned buffer and must free it. The active buffer is put back, and -1 here
// means theme 0, not the preference.
int GraphicsManager::LoadBackdrop(int theme) const {
    const int previous = GetActiveBuffer();
    int buffer = -1;
    ReplaceBuffer(buffer, kScreenWidth, kScreenHeight, palette);
    PictureLoader::Current().ShowJpeg(BackdropFile(ValidTheme(theme)), 0);
    SetActiveBuffer(previous);
    return buffer;
}

void GraphicsManager::LoadThemeMenuPanel() {
    int sheet = AllocateBuffer(1216, 482);
    SetActiveBuffer(sheet);
    PictureLoader::Current().ShowJpeg("artwork\\menus.jpg", 0);
    // Each theme has a strip 200 columns wide: theme 2 takes columns 400 to 599.
    const int column = 200 * themeIndex;
    CopyBufferRect(column, column + 199, 0, 480, 0, 480, sheet, menuPanel);
    // The sheet is reused for the check marks, so the panel must have been copied out by now. The
    // mark lands at columns 201 to 215, just right of the panel's 200.
    PictureLoader::Current().ShowBmp("artwork\\checks.bmp", kPictureKeepPalette);
    const int row = CheckMarkRow(themeIndex);
    CopyBufferRect(0, 14, row, row + 12, 201, 12, sheet, menuPanel);
    SetActiveBuffer(workingBuffer);
    ReleaseBuffer(sheet);
}

void GraphicsManager::ApplyThemeColours() {
    const ThemeColours colours = ColoursOfTheme(themeIndex);
    dialogTitleColour = colours.dialogTitle;
    buttonTextColour = colours.buttonText;
    dialogTextColour = colours.dialogText;
    menuTextColour = colours.menuText;
    highlightedMenuTextColour = colours.highlightedMenuText;
}

void GraphicsManager::ShowTitleScreen() {
    SetActiveBuffer(workingBuffer);
    PictureLoader::Current().ShowJpeg("artwork\\title.jpg", 0);
}

void GraphicsManager::DrawGameTitle(int gameId) {
    // This runs before the banner enters the backdrop, so the banner reaches the working buffer
    // with a later RestoreBackground.
    RestoreBackground(0, kLastX, 0, kLastY);
    // Other ids get the plain background and no banner.
    if (gameId < 1 || gameId > static_cast<int>(kBannerWidths.size())) {
        return;
    }
    const int width = kBannerWidths[static_cast<std::size_t>(gameId - 1)];
    // Ids 1..30 lie in the strips' first column, 31..60 in the second, 30 rows each.
    const bool secondColumn = gameId > 30;
    const int left = secondColumn ? 450 : 0;
    // Id 33 gives left 450 and top 60; its width of 219 puts the banner's left edge at 400 - 109 =
    // 291.
    const int top = 30 * (secondColumn ? gameId - 31 : gameId - 1);
    KeepUnderBanner();
    if (titleStrips >= 0) {
        // Strips already held are used as they are.
        CopyBufferRectTransparent(left, left + width, top, top + 29, 400 - width / 2, kBannerBottom,
                                  titleStrips, backdrop);
    } else {
        // The strips (3 MB) serve only this copy: only the banner's 30 rows of them are decoded
        // and held; the file itself is read whole.
        int band = -1;
        ReplaceBuffer(band, kTitleStripsSide, kBannerRows, palette);
        PictureLoader::Current().ShowBmpRows(TitleStripFile(themeIndex), kPictureKeepPalette, top,
                                             kBannerRows);
        // Source rows start at 0 here, not at top, because the band holds nothing but this banner.
        CopyBufferRectTransparent(left, left + width, 0, kBannerRows - 1, 400 - width / 2,
                                  kBannerBottom, band, backdrop);
        ReleaseBuffer(band);
    }
    SetActiveBuffer(workingBuffer);
}

// One copy from the backdrop: the same pixels as taking the rectangle out as a block and putting
// it back, without holding a screen-sized block for it.
void GraphicsManager::RestoreBackground(int x1, int x2, int y1, int y2) {
    // The destination is given by its left column and bottom row, hence x1 and y2.
    CopyBufferRect(x1, x2, y1, y2, x1, y2, backdrop, workingBuffer);
    SetActiveBuffer(workingBuffer);
}

void GraphicsManager::AddDirtyRect(const ScreenRect& rect) {
    // Only the newest entry is tried for merging. A rectangle that overlaps an older one is queued
    // separately, and the shared pixels are simply pasted twice.
    if (!dirtyList.empty() && ScreenRect::Overlap(dirtyList.front(), rect)) {
        dirtyList.front() = ScreenRect::Union(dirtyList.front(), rect);
        return;
    }
    dirtyList.push_front(rect);
}

int GraphicsManager::PresentDirtyRects() {
    SetActiveBuffer(workingBuffer);
    while (!dirtyList.empty()) {
        // Copied out because pop_front destroys the element that Present still needs to read.
        const ScreenRect newest = dirtyList.front();
        dirtyList.pop_front();
        Present(&newest);
    }
    return 0;
}

void GraphicsManager::ClearDirtyRects() {
    dirtyList.clear();
}

// Null presents the whole screen and drops the queued rectangles, which that copy covers.
// Otherwise the rectangle is cut to the screen and the queue is left alone.
void GraphicsManager::Present(const ScreenRect* rect) {
    const ScreenRect screen{0, 0, kLastX, kLastY};
    ScreenRect area = screen;
    if (rect == nullptr) {
        ClearDirtyRects();
    } else {
        area = ScreenRect::Intersection(*rect, screen);
    }
    SetActiveBuffer(workingBuffer);
    // The pointer is kept out of the picture only while the copy runs.
    ShowMouseCursor(0);
    PasteToScreen(area.left, area.right, area.top, area.bottom, area.left, area.bottom);
    ShowMouseCursor(1);
}

// The order matters, as later copies cover the body's edges. With x 100, y 50, w 300 and h 200,
// the body fills columns 100 to 399 and rows 50 to 249; the right edge then covers columns 392 to
// 399, the bottom edge rows 242 to 249 and the corner columns 391 to 399.
void GraphicsManager::DrawDialogFrame(int x, int y, int w, int h, int target) {
    // Body from the picture's top-left, then the right edge, the bottom edge and the corner from
    // the picture's right columns and bottom rows.
    CopyBufferRect(0, w - 1, 0, h - 1, x, y + h - 1, DialogArt, target);
    CopyBufferRect(792, 799, 0, h - 7, x + w - 8, y + h - 7, DialogArt, target);
    CopyBufferRect(0, w - 9, 592, 599, x, y + h - 1, DialogArt, target);
    CopyBufferRect(791, 799, 592, 599, x + w - 9, y + h - 1, DialogArt, target);
}

int GraphicsManager::PlaySound(std::string_view effect) {
    // An empty name returns 0 without reaching the sound code.
    return effect.empty() ? 0 : PlaySoundEffect(effect);
}

int GraphicsManager::DialogArtBuffer() const {
    return DialogArt;
}

Pixel GraphicsManager::SelectionColour() const {
    // Any value other than 1 or 2 gives the green.
    switch (selectionScheme) {
    case 1:
        return MapRgb(255, 160, 160);
    case 2:
        return MapRgb(160, 160, 255);
    default:
        return MapRgb(160, 255, 160);
    }
}
