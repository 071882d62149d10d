// The card artwork of the graphics manager and the drawing of cards, backs, piles and stacks.
// Every card is one transparent copy of a 53 x 83 cell; deep piles are drawn as stacks that grow
// up and to the left by one layer per five cards.

#include "platform/kit/Kit.h"
#include "settings/Preferences.h"
#include "toolkit/FontText.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/PictureLoader.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// A cell of 53 columns and a one-pixel gap; 13 such columns make the strip's 702 pixels, and four
// rows of 83 + 1 make its 336.
constexpr int kCellPitchX = 54;
constexpr int kFaceRowPitch = 84;
constexpr int kJokerPitch = 52;
constexpr int kDeckCount = 4;

constexpr std::array<const char*, kDeckCount> kFaceFiles = {
    "artwork\\deck1.bmp", "artwork\\deck1_lg.bmp", "artwork\\deck2.bmp", "artwork\\deck2_lg.bmp"};
// Must keep the order of kFaceFiles: FrontIndex picks from both, so a card and its dark look come
// from the same deck.
constexpr std::array<const char*, kDeckCount> kDarkFaceFiles = {
    "artwork\\deck1_dark.bmp", "artwork\\deck1_lg_dark.bmp", "artwork\\deck2_dark.bmp",
    "artwork\\deck2_lg_dark.bmp"};

// The first column of each placeholder cell: empty pile, spent stock, redealable stock.
constexpr std::array<int, 3> kPlaceholderColumns = {0, 54, 107};

int ValidFront(int front) {
    return front >= 0 && front < kDeckCount ? front : 0;
}

int FrontIndex() {
    return ValidFront(CardFrontIndex);
}

int Theme() {
    return BackgroundIndex >= 0 && BackgroundIndex < 6 ? BackgroundIndex : 0;
}

// The face strip's row of a suit; suits 1 and 4 share the last row.
int SuitRowTop(int suit) {
    switch (suit) {
    case 2:
        return 0;
    case 3:
        return kFaceRowPitch;
    case 0:
        return 2 * kFaceRowPitch;
    default:
        return 3 * kFaceRowPitch;
    }
}

// The face strip's column of a rank: the Ace first, then Two to King.
int RankColumnLeft(int rank) {
    // Rank 0, the Two, starts at 54 * 1 + 1 = 55; rank 11, the King, starts at 649 and its cell
    // ends at 701, the strip's last column.
    return rank == Card::kAce ? 1 : kCellPitchX * (rank + 1) + 1;
}

// Guards the strip arithmetic: a suit or rank outside the pictures would make CopyCell read from
// the wrong place. A joker passes by rank alone, because its cell does not depend on the suit.
bool IsDrawableCard(Card card) {
    if (card.GetRank() == Card::kJokerRank) {
        return true;
    }
    return card.GetSuit() >= 0 && card.GetSuit() <= Card::kJokerSuit && card.GetRank() >= 0 &&
           card.GetRank() <= Card::kAce;
}

void ShowInto(int handle, int palette, const char* file) {
    SetActiveBuffer(handle);
    AttachPaletteToBuffer(palette);
    PictureLoader::Current().ShowBmp(file, kPictureKeepPalette);
}

} // namespace

// Copies one cell, both ends included: cardWidth 52 and cardHeight 82 are the distances to the
// last column and row, hence 53 x 83 pixels. The kit takes the target's bottom-left corner, so the
// caller's top y becomes y + cardHeight.
void GraphicsManager::CopyCell(int x1, int y1, int x, int y, int source, int target) {
    CopyBufferRectTransparent(x1, x1 + cardWidth, y1, y1 + cardHeight, x, y + cardHeight, source,
                              target);
}

void GraphicsManager::DrawCard(int x, int y, Card card, int target, bool dark) {
    if (!IsDrawableCard(card)) {
        return; // the empty card has no picture; callers draw a placeholder instead
    }
    if (card.GetRank() == Card::kJokerRank) {
        // Fronts 1 and 3 are the _lg files and take the joker one pitch further right; the dark
        // look adds another.
        const int large = FrontIndex() == 1 || FrontIndex() == 3 ? 1 : 0;
        const int left = kJokerPitch * (large + 1 + (dark ? 1 : 0));
        CopyCell(left, 0, x, y, jokersStrip, target);
        return;
    }
    DrawCardFromStrip(x, y, card, dark ? darkFaceStrip : faceStrip, target);
}

void GraphicsManager::DrawCardFromStrip(int x, int y, Card card, int strip, int target) {
    if (!IsDrawableCard(card) || card.GetRank() == Card::kJokerRank) {
        return;
    }
    CopyCell(RankColumnLeft(card.GetRank()), SuitRowTop(card.GetSuit()), x, y, strip, target);
}

void GraphicsManager::DrawCardRow(int x, int y, std::span<const Card> cards, int target, int count,
                                  int dx, int dy) {
    const int shown = std::min(count, static_cast<int>(cards.size()));
    for (int i = 0; i < shown; ++i) {
        DrawCard(x + i * dx, y + i * dy, cards[static_cast<std::size_t>(i)], target, false);
    }
}

void GraphicsManager::DrawCardBack(int x, int y, int back, int target) {
    // Back 20, the last, starts at 54 * 20 + 1 = 1081 and ends at 1133 in the 1135-pixel strip.
    // The index is not checked here, so callers must keep it in 0..20.
    CopyCell(kCellPitchX * back + 1, 0, x, y, backsStrip, target);
}

void GraphicsManager::DrawPlaceholder(int cell, int x, int y, int target) {
    CopyCell(kPlaceholderColumns[static_cast<std::size_t>(cell)], 0, x, y, placeholderStrip,
             target);
}

void GraphicsManager::DrawEmptyPile(int x, int y, int target) {
    DrawPlaceholder(0, x, y, target);
}

void GraphicsManager::DrawSpentStock(int x, int y, int target) {
    DrawPlaceholder(1, x, y, target);
}

void GraphicsManager::DrawRedealableStock(int x, int y, int target) {
    DrawPlaceholder(2, x, y, target);
}

ScreenRect GraphicsManager::DrawStock(int x, int y, int back, int remaining, int target,
                                      bool canRedeal) {
    if (remaining <= 0) {
        if (canRedeal) {
            DrawRedealableStock(x, y, target);
        } else {
            DrawSpentStock(x, y, target);
        }
        return {x, y, x + cardWidth, y + cardHeight};
    }
    // The stock sits one pixel higher than the other stacks.
    const int layers = remaining / 5;
    // With 24 cards layers is 4, so five backs are drawn, from (x, y - 1) up to (x - 8, y - 5);
    // one to four cards draw a single back.
    for (int j = 0; j <= layers; ++j) {
        DrawCardBack(x - 2 * j, y - 1 - j, back, target);
    }
    return {x - 2 * layers, y - layers, x + cardWidth, y + cardHeight};
}

Point GraphicsManager::GetStockTopPosition(int x, int y, int remaining) {
    if (remaining <= 0) {
        return {x, y};
    }
    return {x - 2 * (remaining / 5), y - remaining / 5};
}

void GraphicsManager::DrawBackPile(int x, int y, int back, int count, int target, int shown, int dx,
                                   int dy) {
    if (count <= 0) {
        return;
    }
    if (shown < 0) {
        for (int i = 0; i <= count / 5; ++i) {
            DrawCardBack(x - 2 * i, y - i, back, target);
        }
        return;
    }
    if (count > shown) {
        DrawCardBack(x, y, back, target); // the cards below the fan
    }
    // A pile with fewer cards than fan positions fills the last ones.
    for (int i = std::max(0, shown - count); i < shown; ++i) {
        DrawCardBack(x + i * dx, y + i * dy, back, target);
    }
}

void GraphicsManager::DrawCardPile(int x, int y, std::span<const Card> cards, int count, int target,
                                   int shown, int dx, int dy) {
    count = std::min(count, static_cast<int>(cards.size()));
    if (count <= 0) {
        return;
    }
    auto card = [&](int index) { return cards[static_cast<std::size_t>(index)]; };
    if (shown < 0) {
        const int layers = count / 5 + 1;
        // The layers show the topmost cards, the top one last: 12 cards give 3 layers with indexes
        // 9, 10 and 11. As count is at least 1 here, count / 5 + 1 never exceeds it and the index
        // stays at 0 or above.
        for (int i = 0; i < layers; ++i) {
            DrawCard(x - 2 * i, y - i, card(count - layers + i), target, false);
        }
        return;
    }
    if (count > shown) {
        // The card just under the fan. With shown 0 this is index count - 1, the top card, and the
        // loop below draws nothing.
        DrawCard(x, y, card(count - shown - 1), target, false);
    }
    // 7 cards over 3 positions put indexes 4, 5 and 6 at positions 0, 1 and 2; 2 cards leave
    // position 0 empty and put indexes 0 and 1 at 1 and 2.
    for (int i = std::max(0, shown - count); i < shown; ++i) {
        DrawCard(x + i * dx, y + i * dy, card(count - shown + i), target, false);
    }
}

void GraphicsManager::DrawFoundation(int x, int y, Card top, int target, int baseRank, int count) {
    if (count == -1) {
        const int rank = top.GetRank();
        count = rank == baseRank ? 0 : baseRank < rank ? rank - baseRank + 1 : rank + 13 - baseRank;
    }
    // The count only sets the depth: 0 to 4 draw one card, 5 to 9 two. Base rank 3 under a top
    // card of rank 7 gives 7 - 3 + 1 = 5, so two layers.
    for (int i = 0; i < count / 5 + 1; ++i) {
        DrawCard(x - 2 * i, y - i, top, target, false);
    }
}

int GraphicsManager::LoadCardArt() {
    const int previous = GetActiveBuffer();
    FreeFont(textFont);
    textFont = LoadFont("beng8pt.FGF");
    // Allocated only when not held, then redrawn in place; the other strips are freed and made
    // anew by LoadStrip.
    if (jokersStrip < 0) {
        jokersStrip = AllocateBuffer(217, 85);
    }
    LoadStrip(faceStrip, 702, 336, palette, kFaceFiles[static_cast<std::size_t>(FrontIndex())]);
    LoadStrip(darkFaceStrip, 702, 336, palette,
              kDarkFaceFiles[static_cast<std::size_t>(FrontIndex())]);
    ShowInto(jokersStrip, palette, "artwork\\jokers.bmp");
    cardWidth = 52;
    cardHeight = 82;
    LoadStrip(backsStrip, 1135, 85, palette, "artwork\\backs.bmp");
    SetActiveBuffer(previous);
    return 0;
}

int GraphicsManager::LoadFaceStrip(int front) const {
    const int previous = GetActiveBuffer();
    int strip = -1;
    // strip starts at -1, so LoadStrip finds nothing to free and the manager's own strips stay as
    // they are.
    LoadStrip(strip, 702, 336, palette, kFaceFiles[static_cast<std::size_t>(ValidFront(front))]);
    SetActiveBuffer(previous);
    return strip;
}

int GraphicsManager::LoadPlaceholders() {
    const int previous = GetActiveBuffer();
    const std::string file = "artwork\\placeholder" + std::to_string(Theme() + 1) + ".bmp";
    LoadStrip(placeholderStrip, 161, 85, palette, file.c_str());
    SetActiveBuffer(previous);
    return 0;
}

int GraphicsManager::BuildDeckPreviews() {
    const int previous = GetActiveBuffer();
    if (faceStrip < 0) {
        faceStrip = AllocateBuffer(702, 336);
    }
    FreeBuffer(deckPreview);
    deckPreview = AllocateBuffer(212, 84);
    std::vector<std::uint8_t> block(BlockBytesWithMargin(54, 84));
    for (int k = 0; k < kDeckCount; ++k) {
        // The face strip serves as the scratch page, so it ends up holding the last deck's faces
        // until LoadCardArt loads the chosen front again.
        ShowInto(faceStrip, palette, kFaceFiles[static_cast<std::size_t>(k)]);
        GetBlock(block, 0, 52, 0, 82);
        SetActiveBuffer(deckPreview);
        // Previews sit 52 pixels apart but are 53 wide, so each after the first covers its
        // neighbour's last column; the last one ends at 156 + 52 = 208, inside the 212-pixel
        // buffer.
        PutBlock(block, 52 * k, 52 * k + 52, 0, 82);
    }
    SetActiveBuffer(previous);
    return 0;
}

void GraphicsManager::FreeCardArt() {
    // Addresses, so that ReleaseBuffer sets the real handles to -1; the jokersStrip test in
    // LoadCardArt relies on that to allocate again.
    for (int* handle : {&faceStrip, &deckPreview, &darkFaceStrip, &backsStrip, &placeholderStrip,
                        &DialogArt, &jokersStrip}) {
        ReleaseBuffer(*handle);
    }
}
