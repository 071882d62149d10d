#pragma once
// A picture shown over a surface without being drawn into what lies under it, as a held run of
// cards follows the pointer. The surface's pixels under the picture are kept aside, so a move
// writes only the picture at its new place and the strips it uncovers: nothing under it is drawn,
// copied or scaled again.
//
// The picture comes as a sprite: each pixel's colour already multiplied by its cover, and the
// cover in 256ths, so that a picture scaled to the window keeps the soft edges a scaled frame
// gives it.

#include "platform/kit/Pixel.h"
#include "platform/kit/PixelRect.h"
#include "platform/kit/Presenter.h"

#include <cstdint>
#include <span>
#include <vector>

// The pixels a picture floats over: `pixels` is the top-left one, rows lie `pitch` apart.
struct FloatSurface {
    Pixel* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;

    Pixel* Row(std::int64_t y) const { return pixels + y * pitch; }
    PixelRect Bounds() const { return PixelRect::OfSize(width, height); }
};

class FloatingPicture {
public:
    static constexpr std::uint32_t WholeCover = 256;

    struct Sprite {
        int width = 0;
        int height = 0;
        std::vector<Pixel> colour;        // each channel multiplied by the pixel's cover
        std::vector<std::uint16_t> cover; // 0 (the surface alone) to WholeCover (the picture alone)
        // Each row's longest run of whole cover [first, end): copied, where the rest is blended.
        std::vector<std::pair<int, int>> solid;

        // Works out `solid` from `cover`.
        void FindSolidRuns();
    };

    // The picture's pixels as they are, each of a colour key left out.
    static Sprite Keyed(const ScreenCopy& picture, std::span<const Pixel> keys);

    bool Shown() const { return shown; }
    // Where the picture lies on the surface (it may reach past the surface's edges).
    PixelRect Place() const {
        return PixelRect::OfSize(sprite.width, sprite.height).Offset(placeX, placeY);
    }

    // Shows `shownSprite` with its top-left at (left, top), in place of any picture shown
    // before; answers the rectangle that changed.
    PixelRect Show(Sprite shownSprite, int left, int top, const FloatSurface& surface);
    // Moves the picture's top-left to (left, top); answers the rectangle that changed.
    PixelRect MoveTo(int left, int top, const FloatSurface& surface);
    // The surface's `area` was just drawn again, under the picture: takes it as what lies under
    // the picture and shows the picture over it again.
    void Redrawn(const PixelRect& area, const FloatSurface& surface);
    // Takes the picture off the surface; answers the rectangle put back.
    PixelRect Hide(const FloatSurface& surface);

private:
    void SaveUnder(const PixelRect& area, const FloatSurface& surface);
    void RestoreUnder(const PixelRect& area, const FloatSurface& surface);
    // Draws the picture over what lies under it, within `area` (a part of its place).
    void Composite(const PixelRect& area, const FloatSurface& surface) const;
    // Where the sprite's pixel for the surface's (column, row) lies, the sprite at (left, top).
    std::size_t SpriteIndex(int left, int top, std::int64_t column, std::int64_t row) const;
    Pixel* UnderAt(std::int64_t column, std::int64_t row) {
        return under.data() + SpriteIndex(placeX, placeY, column, row);
    }
    const Pixel* UnderAt(std::int64_t column, std::int64_t row) const {
        return under.data() + SpriteIndex(placeX, placeY, column, row);
    }

    Sprite sprite;
    int placeX = 0; // the picture's top-left on the surface
    int placeY = 0;
    bool shown = false;
    // What lies under the picture, a pixel for each of the sprite's (those off the surface
    // unused), and the same for the place a move goes to, the two swapped after each move.
    std::vector<Pixel> under;
    std::vector<Pixel> nextUnder;
};
