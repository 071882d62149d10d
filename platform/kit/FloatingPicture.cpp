/*
 * Blends a premultiplied sprite with the surface under it and writes the result into a separate
 * picture, leaving the surface itself alone. SplitRows must have divided the sprite's rows into
 * solid runs and edges before Show takes it. Show copies the runs once, and Compose then works out
 * only the edges, for Show, MoveTo and Redrawn alike. The caller must therefore keep the composed
 * picture's contents between these calls.
 */
#include "platform/kit/FloatingPicture.h"

#include <algorithm>
#include <cstring>

namespace {

// The picture's premultiplied colour over the surface's pixel, which keeps 256 - cover parts.
Pixel Over(Pixel colour, std::uint32_t cover, Pixel below) {
    const std::uint32_t keep = FloatingPicture::WholeCover - cover;
    // Red and blue lie a byte apart, so one multiplication scales both; even at the largest keep,
    // 256, the product 0xFF00FF00 fits 32 bits. The mask drops the fractions that slid into the
    // gap.
    const std::uint32_t redBlue = (((below & 0xFF00FF) * keep) >> 8) & 0xFF00FF;
    const std::uint32_t green = (((below & 0x00FF00) * keep) >> 8) & 0x00FF00;
    // Adding without a clamp relies on the colour being premultiplied. At cover 64 a channel of
    // 200 below keeps 200 * 192 / 256 = 150, and the sprite's channel adds at most 63; a larger
    // one could carry into the next channel.
    return colour + redBlue + green;
}

} // namespace

void FloatingPicture::Sprite::SplitRows() {
    solid.assign(std::size_t(height), {0, 0});
    edges.clear();
    edgeStart.assign(std::size_t(height), 0);
    for (int row = 0; row < height; ++row) {
        const std::size_t rowStart = std::size_t(row) * std::size_t(width);
        const std::uint16_t* covers = cover.data() + rowStart;
        std::pair<int, int>& longest = solid[std::size_t(row)];
        for (int column = 0; column < width;) {
            if (covers[column] != WholeCover) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < width && covers[column] == WholeCover) {
                ++column;
            }
            // Strictly longer, so the leftmost of equal runs stays. A row without whole cover
            // keeps {0, 0}, and all its pixels become edges.
            if (column - first > longest.second - longest.first) {
                longest = {first, column};
            }
        }
        edgeStart[std::size_t(row)] = edges.size();
        for (int column = 0; column < width; ++column) {
            if (column < longest.first || column >= longest.second) {
                // Covers 256, 128, 256, 256 give the run {2, 4} and edges for columns 0 and 1:
                // whole cover outside the longest run is an edge too. Exactly longest.first edges
                // precede those on the right, which Compose counts on.
                edges.push_back({colour[rowStart + std::size_t(column)], covers[column]});
            }
        }
    }
}

FloatingPicture::Sprite FloatingPicture::Keyed(const ScreenCopy& picture,
                                               std::span<const Pixel> keys) {
    Sprite keyed;
    // A negative size becomes an empty sprite instead of a huge allocation.
    keyed.width = std::max(picture.width, 0);
    keyed.height = std::max(picture.height, 0);
    const std::size_t pixels = std::size_t(keyed.width) * std::size_t(keyed.height);
    keyed.colour.assign(pixels, 0);
    keyed.cover.assign(pixels, 0);
    for (int row = 0; row < keyed.height; ++row) {
        const Pixel* from = picture.SourceRow(row);
        const std::size_t start = std::size_t(row) * std::size_t(keyed.width);
        for (int column = 0; column < keyed.width; ++column) {
            // A key pixel stays at colour 0 and cover 0, with which Over gives back the surface's
            // colour. The others have whole cover, so their colour needs no multiplying.
            if (std::find(keys.begin(), keys.end(), from[column]) == keys.end()) {
                keyed.colour[start + std::size_t(column)] = from[column];
                keyed.cover[start + std::size_t(column)] = WholeCover;
            }
        }
    }
    keyed.SplitRows();
    return keyed;
}

void FloatingPicture::Show(Sprite shownSprite, int left, int top, const FloatSurface& surface,
                           const FloatSurface& composed) {
    sprite = std::move(shownSprite);
    x = left;
    y = top;
    shown = true;
    // Needed for each new sprite, because Compose skips the solid runs.
    WriteSolid(composed);
    Compose(Place(), surface, composed);
}

PixelRect FloatingPicture::MoveTo(int left, int top, const FloatSurface& surface,
                                  const FloatSurface& composed) {
    // Taken before x and y change. While nothing is shown the sprite is empty, so the answer is an
    // empty rectangle.
    const PixelRect was = Place();
    if (shown) {
        x = left;
        y = top;
        Compose(Place(), surface, composed);
    }
    return was;
}

void FloatingPicture::Redrawn(const PixelRect& area, const FloatSurface& surface,
                              const FloatSurface& composed) const {
    if (shown) {
        Compose(area, surface, composed);
    }
}

PixelRect FloatingPicture::Hide() {
    const PixelRect was = shown ? Place() : PixelRect{};
    shown = false;
    // A picture floats only while a run is held: its memory goes with it.
    sprite = Sprite{};
    return was;
}

void FloatingPicture::WriteSolid(const FloatSurface& composed) const {
    for (int row = 0; row < sprite.height; ++row) {
        const auto& [first, end] = sprite.solid[std::size_t(row)];
        // Not cut to the surface: a run is written whole even where the picture reaches past the
        // edge, so a move that brings it into view finds it in place.
        std::memcpy(composed.Row(row) + first,
                    sprite.colour.data() + std::size_t(row) * std::size_t(sprite.width) +
                        std::size_t(first),
                    std::size_t(end - first) * sizeof(Pixel));
    }
}

void FloatingPicture::Compose(const PixelRect& wanted, const FloatSurface& surface,
                              const FloatSurface& composed) const {
    // Keeps the reads inside the surface and the writes inside the sprite's size, so a caller may
    // pass an area larger than the picture.
    const PixelRect area = wanted.Intersect(Place()).Intersect(surface.Bounds());
    if (area.IsEmpty()) {
        return;
    }
    // The area's columns of the sprite.
    const std::int64_t first = area.left - x;
    const std::int64_t end = area.right - x;
    // Each row of the surface lies in a page of its own, and a move after the pause between two
    // frames finds the rows out of the caches: asked for all at once, they arrive together
    // rather than one after another.
    for (std::int64_t row = area.top; row < area.bottom; ++row) {
        const Pixel* below = surface.Row(row);
        const Pixel* out = composed.Row(row - y);
        __builtin_prefetch(below + area.left);
        __builtin_prefetch(below + area.right - 1);
        __builtin_prefetch(out + first, 1);
        __builtin_prefetch(out + end - 1, 1);
    }
    for (std::int64_t row = area.top; row < area.bottom; ++row) {
        const std::int64_t spriteRow = row - y;
        const Pixel* below = surface.Row(row);
        Pixel* out = composed.Row(spriteRow);
        const auto& [solidFirst, solidEnd] = sprite.solid[std::size_t(spriteRow)];
        const Edge* leftEdges = sprite.edges.data() + sprite.edgeStart[std::size_t(spriteRow)];
        // The edges right of the run follow those left of it.
        const Edge* rightEdges = leftEdges + solidFirst;
        // The area may cut a row anywhere. For a run {10, 90} and columns 20 to 100, leftEnd is
        // 20, so the left loop does nothing, and rightFirst is 90, so the right loop covers 90 to
        // 99.
        const std::int64_t leftEnd = std::clamp<std::int64_t>(solidFirst, first, end);
        const std::int64_t rightFirst = std::clamp<std::int64_t>(solidEnd, leftEnd, end);
        for (std::int64_t column = first; column < leftEnd; ++column) {
            const Edge& edge = leftEdges[column];
            out[column] = Over(edge.colour, edge.cover, below[x + column]);
        }
        for (std::int64_t column = rightFirst; column < end; ++column) {
            // Right edges are counted from the run's end: with solidEnd 90, column 90 is entry 0.
            const Edge& edge = rightEdges[column - solidEnd];
            out[column] = Over(edge.colour, edge.cover, below[x + column]);
        }
    }
}
