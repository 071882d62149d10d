#pragma once
// A picture shown over a surface without being drawn into it, as a held run of cards follows the
// pointer. The surface keeps only what lies under the picture; the picture over it is composed
// into a picture of its own size, which is what shows at the picture's place. So a move writes
// nothing into the surface: what the picture uncovers is the surface as it stands, and of the
// composed picture only the pixels that let the surface show through are worked out again.
//
// The picture comes as a sprite: each pixel's colour already multiplied by its cover, and the
// cover in 256ths, so that a picture scaled to the window keeps the soft edges a scaled frame
// gives it.

#include "platform/kit/Pixel.h"
#include "platform/kit/PixelRect.h"
#include "platform/kit/Presenter.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

// Pixels of a surface: `pixels` is the top-left one, rows lie `pitch` apart.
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

    // A pixel outside its row's solid run: what a move composes again.
    struct Edge {
        Pixel colour;
        std::uint32_t cover;
    };

    struct Sprite {
        int width = 0;
        int height = 0;
        std::vector<Pixel> colour;        // each channel multiplied by the pixel's cover
        std::vector<std::uint16_t> cover; // 0 (the surface alone) to WholeCover (the picture alone)
        // Each row's longest run of whole cover [first, end): the same whatever lies under it.
        std::vector<std::pair<int, int>> solid;
        // The pixels left and right of each row's solid run, row after row, and where each row's
        // edges begin: a move reads them in one sweep rather than a few from each row's places
        // in `colour` and `cover`.
        std::vector<Edge> edges;
        std::vector<std::size_t> edgeStart;

        // Works out `solid` and `edges` from `colour` and `cover`.
        void SplitRows();
    };

    // The picture's pixels as they are, each of a colour key left out.
    static Sprite Keyed(const ScreenCopy& picture, std::span<const Pixel> keys);

    bool Shown() const { return shown; }
    int Width() const { return sprite.width; }
    int Height() const { return sprite.height; }
    // Where the picture lies on the surface (it may reach past the surface's edges).
    PixelRect Place() const { return PixelRect::OfSize(sprite.width, sprite.height).Offset(x, y); }

    // Shows `shownSprite` with its top-left at (left, top) of `surface`, composed into `composed`
    // (the sprite's size), in place of any picture shown before: the caller shows the surface
    // again where that one lay.
    void Show(Sprite shownSprite, int left, int top, const FloatSurface& surface,
              const FloatSurface& composed);
    // Moves the picture's top-left to (left, top) and composes it over what lies there; answers
    // where it was.
    PixelRect MoveTo(int left, int top, const FloatSurface& surface, const FloatSurface& composed);
    // The surface's `area` was drawn again: composes the picture over it there.
    void Redrawn(const PixelRect& area, const FloatSurface& surface,
                 const FloatSurface& composed) const;
    // Takes the picture off the surface (which already shows what lies under it); answers where
    // it was.
    PixelRect Hide();

private:
    // Composes the pixels of the surface's `area` that let the surface show through.
    void Compose(const PixelRect& area, const FloatSurface& surface,
                 const FloatSurface& composed) const;
    // Writes the pixels that hide the surface wholly, the same wherever the picture lies.
    void WriteSolid(const FloatSurface& composed) const;

    Sprite sprite;
    int x = 0;
    int y = 0;
    bool shown = false;
};
