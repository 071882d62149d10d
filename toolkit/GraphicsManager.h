#pragma once
// The program's one graphics object: the off-screen buffers of the theme artwork and the card
// artwork, the drawing of cards, backs, piles and stacks, and the dirty-rectangle list through
// which every change of the working buffer reaches the screen.
//
// Positions are top-left screen pixels. Buffer handles are the kit's; -1 means no buffer, and
// every kit call on -1 does nothing. Every picture goes through the PictureLoader, so one that
// cannot be drawn leaves a grey area and is named (see PictureLoader.h).

#include "platform/kit/Pixel.h"
#include "platform/window/Message.h"
#include "toolkit/Card.h"
#include "toolkit/ScreenRect.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class GraphicsManager {
public:
    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;
    static constexpr int kCardCellWidth = 53; // a card cell is 53 x 83 pixels
    static constexpr int kCardCellHeight = 83;
    static constexpr int kBackCount = 21;
    static constexpr int kThemeCount = 6;

    GraphicsManager();
    // Frees every buffer the manager holds.
    ~GraphicsManager();
    GraphicsManager(const GraphicsManager&) = delete;
    GraphicsManager& operator=(const GraphicsManager&) = delete;

    // ---- Set-up and artwork ----
    // Stores the three, allocates the manager's buffers, loads the fixed artwork, flags palette
    // entries 34 and 253 as the colour key, and loads the card artwork. Returns 0.
    int Init(int workingBuffer, WindowHandle window, int palette);
    // Stores the three and gives the dialog art a plain page of the grey that stands for a missing
    // picture, loading nothing: enough for a message box when the artwork cannot be loaded.
    void InitPlain(int workingBuffer, WindowHandle window, int palette);
    // Theme 0..5, or -1 for BackgroundIndex: backdrop, menu art, dialog art, title strips, menu
    // panel, placeholders and the theme's colours. Returns 0. The working buffer is active after.
    int LoadTheme(int theme);
    // Text font "beng8pt.FGF", face strips by CardFrontIndex, jokers and backs. Returns 0.
    int LoadCardArt();
    // The placeholder strip of BackgroundIndex. Returns 0.
    int LoadPlaceholders();
    // The top-left cell of each of the four decks side by side. Returns 0.
    int BuildDeckPreviews();
    // Frees the card strips, the deck previews and the dialog art.
    void FreeCardArt();

    // ---- Screen ----
    // "artwork\title.jpg" into the working buffer at (0, 0).
    void ShowTitleScreen();
    // Restores the working buffer from the backdrop, then draws the game's banner (id 1..60) into
    // the backdrop, where the next background restore brings it to the screen.
    void DrawGameTitle(int gameId);
    // Copies the inclusive rectangle of the backdrop to the same place of the working buffer; the
    // working buffer is active afterwards.
    void RestoreBackground(int x1, int x2, int y1, int y2);

    // ---- Dirty rectangles ----
    // Queues the rectangle; when it overlaps the newest queued one, that one grows to the union
    // of the two instead.
    void AddDirtyRect(const ScreenRect& rect);
    // Presents and drops every queued rectangle, newest first. Returns 0.
    int PresentDirtyRects();
    void ClearDirtyRects();
    // Copies the rectangle (cut to the screen, right and bottom included) of the working buffer to
    // the same place of the screen; null drops the queued rectangles and copies the whole screen.
    void Present(const ScreenRect* rect);
    // The queued rectangles, newest first.
    const std::deque<ScreenRect>& DirtyRects() const { return dirtyList; }

    // ---- Other services ----
    // A box of the dialog picture's frame (border 8) composed in the target buffer.
    static void DrawDialogFrame(int x, int y, int w, int h, int target);
    // Plays the sound effect unless the name is empty; the effect's result, or 0.
    int PlaySound(std::string_view effect);
    int DialogArtBuffer() const;
    // The colour of selection frames by the selection scheme.
    Pixel SelectionColour() const;

    // ---- Card drawing: x, y the top-left of the card's cell in the target buffer ----
    void DrawCard(int x, int y, Card card, int target, bool dark);
    // count cards (at most cards.size()), the i-th at (x + i dx, y + i dy).
    void DrawCardRow(int x, int y, std::span<const Card> cards, int target, int count, int dx,
                     int dy);
    void DrawCardBack(int x, int y, int back, int target);
    void DrawEmptyPile(int x, int y, int target);
    void DrawSpentStock(int x, int y, int target);
    void DrawRedealableStock(int x, int y, int target);
    // The stock by the number of cards left in the pack; returns the rectangle it covers.
    ScreenRect DrawStock(int x, int y, int back, int remaining, int target, bool canRedeal);
    // Where the top layer of a stock of that many cards lies.
    static Point GetStockTopPosition(int x, int y, int remaining);
    // The card's picture from a face strip (one LoadCardArt or LoadFaceStrip made); jokers and
    // the empty card draw nothing.
    void DrawCardFromStrip(int x, int y, Card card, int strip, int target);
    // A face-down pile: stacked (shown -1, one layer per five cards) or fanned over `shown`
    // positions (dx, dy) apart.
    void DrawBackPile(int x, int y, int back, int count, int target, int shown, int dx, int dy);
    // A face-up pile, cards[count - 1] on top (count is cut to cards.size()).
    void DrawCardPile(int x, int y, std::span<const Card> cards, int count, int target, int shown,
                      int dx, int dy);
    // A foundation drawn as a stack of its top card; count -1 derives the count from the top
    // card's rank and the foundation's base rank.
    void DrawFoundation(int x, int y, Card top, int target, int baseRank, int count);

    // ---- Looks not in use, for the appearance choosers' previews; the manager's art stays ----
    // A new buffer with the face strip of card front 0..3 (any other value: front 0), or -1; the
    // caller frees it.
    int LoadFaceStrip(int front) const;
    // A new 800x600 buffer with the backdrop of theme 0..5 (any other value: theme 0), or -1;
    // the caller frees it.
    int LoadBackdrop(int theme) const;

    // ---- Fields: buffer handles (-1 none), font handles (0 none), pixel colours ----
    int faceStrip = -1;        // 702x336: 13 columns of pitch 54, 4 rows of pitch 84
    int darkFaceStrip = -1;    // the same, darkened: selected cards
    int backsStrip = -1;       // 1135x85: back i at x 54i+1 .. 54i+53
    int placeholderStrip = -1; // 161x85: empty pile, spent stock, redealable stock
    int deckPreview = -1;      // 212x84: the top-left cell of each deck
    int cardWidth = 52;
    int cardHeight = 82;
    int jokersStrip = -1; // 217x85
    int textFont = 0;     // "beng8pt.FGF"
    int selectionScheme = 0;
    WindowHandle window = NoWindow;
    int palette = 0;
    int workingBuffer = -1;  // the 800x600 buffer that is presented
    int backdrop = -1;       // 800x600: the theme's backdrop with the game's banner
    int cardBackIndex = 0;   // 0..20
    int menuArt = -1;        // 801x901: "artwork\menu%d.bmp"
    int menuPanel = -1;      // 220x481: the theme's menu panel column and check mark
    int themeIndex = 0;      // 0..5
    int titleStrips = -1;    // 901x901: the in-game banners, held only while one is drawn
    int titleButtonArt = -1; // 256x111: "artwork\titlebtn.bmp"
    int buttonFont = 0;
    Pixel dialogTitleColour = 0;
    Pixel buttonTextColour = 0;
    Pixel dialogTextColour = 0;
    int upDownArt = -1; // 85x33: "artwork\updown.bmp"
    int menuFont = 0;
    Pixel menuTextColour = 0;
    Pixel highlightedMenuTextColour = 0;

private:
    // Room for a block of width x height pixels, sized with the margin every block of the
    // program gets.
    static std::size_t BlockBytesWithMargin(int width, int height);
    // Frees the buffer when one is held and allocates it anew, active and given the palette.
    static void ReplaceBuffer(int& handle, int width, int height, int palette);
    // Frees the buffer when one is held; the handle becomes -1.
    static void ReleaseBuffer(int& handle);
    // ReplaceBuffer, then the BMP file drawn at the buffer's top-left.
    static void LoadStrip(int& handle, int width, int height, int palette, const char* file);

    void CopyCell(int x1, int y1, int x, int y, int source, int target);
    void DrawPlaceholder(int cell, int x, int y, int target);
    void LoadThemeMenuPanel();
    void ApplyThemeColours();
    // Whether the buffers hold the pictures of the theme chosen, loaded before.
    bool ThemeArtHeld() const;
    // Puts back the backdrop's rows under the banner as the picture had them.
    void TakeBannerAway();
    void KeepUnderBanner();

    int loadedTheme = -1; // the theme whose pictures the buffers hold; -1 none
    // The backdrop's banner rows from before the first banner drawn since the theme's load;
    // empty while no banner has been drawn.
    std::vector<std::uint8_t> underBanner;

    std::deque<ScreenRect> dirtyList; // newest first
};

// The one graphics manager, created at start-up and deleted at shut-down.
extern std::unique_ptr<GraphicsManager> Graphics;
// The dialog-art buffer (801x741): the theme's dialog picture above row 600, the title bar and
// skin-button pictures below; magenta where no picture covers it. -1 until allocated.
extern int DialogArt;
