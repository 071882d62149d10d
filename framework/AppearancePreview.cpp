/*
 * Paints a sample of one look into a box of fixed size. Draw picks the painter by kind: card backs
 * come straight from the graphics manager, while card fronts and backgrounds need a buffer of
 * their own, which they get from ArtFor. ArtFor keeps the buffer of the last index only, and
 * ReleaseArt frees it when the index changes or the preview is destroyed.
 */
#include "framework/AppearancePreview.h"

#include <array>

#include "framework/AppearanceDialog.h"
#include "platform/kit/Kit.h"
#include "toolkit/GraphicsManager.h"
#include "toolkit/Paint.h"
#include "toolkit/Toolkit.h"

namespace {

constexpr int32_t CardWidth = GraphicsManager::kCardCellWidth;
// The three sample cards span the box, and the two gaps between them share the width they leave.
constexpr int32_t CardGap = (AppearancePreview::Width - 3 * CardWidth) / 2;
constexpr int32_t CardTop = (AppearancePreview::Height - GraphicsManager::kCardCellHeight) / 2;

// An ace, a court card and a ten, in both colours.
constexpr std::array<Card, 3> SampleCards = {Card(2, Card::kAce), Card(1, Card::kKing), Card(0, 8)};

constexpr int32_t ReducedWidth = GraphicsManager::kScreenWidth / AppearancePreview::BackdropScale;
constexpr int32_t ReducedHeight = GraphicsManager::kScreenHeight / AppearancePreview::BackdropScale;
// The extra 2 is the frame DrawBackdrop puts around the picture, one pixel on each side.
static_assert(ReducedWidth + 2 <= AppearancePreview::Width &&
              ReducedHeight + 2 <= AppearancePreview::Height);

// Each pixel of the reduced picture is the mean of the scale x scale block it stands for, so
// fine texture turns into its average colour instead of flickering from index to index.
int32_t ReduceBackdrop(int32_t backdrop) {
    const BufferView from = GetBufferView(backdrop);
    if (from.pixels == nullptr) {
        return -1;
    }
    const int32_t reduced = AllocateBuffer(ReducedWidth, ReducedHeight);
    const BufferView to = GetBufferView(reduced);
    if (to.pixels == nullptr) {
        return -1;
    }
    constexpr int32_t s = AppearancePreview::BackdropScale;
    for (int32_t ry = 0; ry < ReducedHeight; ++ry) {
        for (int32_t rx = 0; rx < ReducedWidth; ++rx) {
            int32_t red = 0, green = 0, blue = 0;
            for (int32_t y = ry * s; y < ry * s + s; ++y) {
                for (int32_t x = rx * s; x < rx * s + s; ++x) {
                    // Rows of the source are from.width apart, those of the result ReducedWidth.
                    // The backdrop must cover ReducedWidth * s by ReducedHeight * s pixels. If s
                    // were 2, the result's pixel (3, 1) would average columns 6 and 7 of rows 2
                    // and 3.
                    const Pixel p = from.pixels[y * from.width + x];
                    red += PixelRed(p);
                    green += PixelGreen(p);
                    blue += PixelBlue(p);
                }
            }
            to.pixels[ry * ReducedWidth + rx] =
                MakePixel(red / (s * s), green / (s * s), blue / (s * s));
        }
    }
    return reduced;
}

} // namespace

AppearancePreview::AppearancePreview(Appearance kind) : kind_(kind) {}

AppearancePreview::~AppearancePreview() {
    ReleaseArt();
}

void AppearancePreview::ReleaseArt() {
    if (art_ >= 0) {
        FreeBuffer(art_);
    }
    // Resetting both fields makes a second call harmless and forces the next ArtFor to load again.
    art_ = -1;
    artIndex_ = -1;
}

int32_t AppearancePreview::ArtFor(int32_t index) {
    // An index whose art came out as -1 is remembered too, so it is not loaded again until another
    // index has been asked for.
    if (index == artIndex_) {
        return art_;
    }
    ReleaseArt();
    if (kind_ == Appearance::CardFront) {
        art_ = Graphics->LoadFaceStrip(index);
    } else {
        // Only Background gets here, as DrawBack does not use ArtFor. The full-size backdrop is
        // needed just for the reduction and is freed at once, so that only the small picture stays
        // in memory.
        const int32_t backdrop = Graphics->LoadBackdrop(index);
        art_ = ReduceBackdrop(backdrop);
        FreeBuffer(backdrop);
    }
    artIndex_ = index;
    return art_;
}

void AppearancePreview::Draw(int32_t x, int32_t y, int32_t index) {
    // The one check for the painters and ArtFor, which use Graphics without asking again; they
    // must be reached through here.
    if (Graphics == nullptr) {
        return;
    }
    switch (kind_) {
    case Appearance::CardBack:
        DrawBack(x, y, index);
        break;
    case Appearance::CardFront:
        DrawFront(x, y, index);
        break;
    case Appearance::Background:
        DrawBackdrop(x, y, index);
        break;
    }
    // The corners are inclusive, hence the -1. The whole box is marked, even where the sample is
    // smaller.
    paint::Dirty(x, y, x + Width - 1, y + Height - 1);
}

void AppearancePreview::DrawBack(int32_t x, int32_t y, int32_t index) {
    Graphics->DrawCardBack(x + (Width - CardWidth) / 2, y + CardTop, index, DrawPage);
}

void AppearancePreview::DrawFront(int32_t x, int32_t y, int32_t index) {
    const int32_t strip = ArtFor(index);
    for (size_t i = 0; i < SampleCards.size(); ++i) {
        const int32_t left = x + static_cast<int32_t>(i) * (CardWidth + CardGap);
        Graphics->DrawCardFromStrip(left, y + CardTop, SampleCards[i], strip, DrawPage);
    }
}

void AppearancePreview::DrawBackdrop(int32_t x, int32_t y, int32_t index) {
    const int32_t left = x + (Width - ReducedWidth - 2) / 2;
    const int32_t top = y + (Height - ReducedHeight - 2) / 2;
    // The frame runs from left to left + ReducedWidth + 1 inclusive, ReducedWidth + 2 pixels, so
    // the picture copied to left + 1 fits exactly inside it.
    paint::Box(left, top, left + ReducedWidth + 1, top + ReducedHeight + 1,
               ThemeDialogTextColour());
    paint::Copy(ArtFor(index), 0, 0, ReducedWidth - 1, ReducedHeight - 1, left + 1, top + 1, false);
}
