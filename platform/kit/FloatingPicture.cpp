#include "platform/kit/FloatingPicture.h"

#include <algorithm>
#include <cstring>

namespace {

// Calls `part` with each of up to four rectangles that together cover `whole` outside `hole`.
template <typename Part>
void ForEachPartOutside(const PixelRect& whole, const PixelRect& hole, Part part) {
    const PixelRect inside = whole.Intersect(hole);
    if (inside.IsEmpty()) {
        if (!whole.IsEmpty()) {
            part(whole);
        }
        return;
    }
    const PixelRect pieces[] = {
        {whole.left, whole.top, whole.right, inside.top},
        {whole.left, inside.bottom, whole.right, whole.bottom},
        {whole.left, inside.top, inside.left, inside.bottom},
        {inside.right, inside.top, whole.right, inside.bottom},
    };
    for (const PixelRect& piece : pieces) {
        if (!piece.IsEmpty()) {
            part(piece);
        }
    }
}

PixelRect Bounding(const PixelRect& a, const PixelRect& b) {
    if (a.IsEmpty()) {
        return b;
    }
    if (b.IsEmpty()) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

void CopyPixels(Pixel* to, const Pixel* from, std::int64_t count) {
    std::memcpy(to, from, std::size_t(count) * sizeof(Pixel));
}

// The picture's premultiplied colour over the surface's pixel, which keeps 256 - cover parts.
Pixel Over(Pixel colour, std::uint32_t cover, Pixel below) {
    const std::uint32_t keep = FloatingPicture::WholeCover - cover;
    const std::uint32_t redBlue = (((below & 0xFF00FF) * keep) >> 8) & 0xFF00FF;
    const std::uint32_t green = (((below & 0x00FF00) * keep) >> 8) & 0x00FF00;
    return colour + redBlue + green;
}

} // namespace

void FloatingPicture::Sprite::FindSolidRuns() {
    solid.assign(std::size_t(height), {0, 0});
    for (int row = 0; row < height; ++row) {
        const std::uint16_t* covers = cover.data() + std::size_t(row) * std::size_t(width);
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
            if (column - first > longest.second - longest.first) {
                longest = {first, column};
            }
        }
    }
}

FloatingPicture::Sprite FloatingPicture::Keyed(const ScreenCopy& picture,
                                               std::span<const Pixel> keys) {
    Sprite keyed;
    keyed.width = std::max(picture.width, 0);
    keyed.height = std::max(picture.height, 0);
    const std::size_t pixels = std::size_t(keyed.width) * std::size_t(keyed.height);
    keyed.colour.assign(pixels, 0);
    keyed.cover.assign(pixels, 0);
    for (int row = 0; row < keyed.height; ++row) {
        const Pixel* from = picture.SourceRow(row);
        const std::size_t start = std::size_t(row) * std::size_t(keyed.width);
        for (int column = 0; column < keyed.width; ++column) {
            if (std::find(keys.begin(), keys.end(), from[column]) == keys.end()) {
                keyed.colour[start + std::size_t(column)] = from[column];
                keyed.cover[start + std::size_t(column)] = WholeCover;
            }
        }
    }
    keyed.FindSolidRuns();
    return keyed;
}

PixelRect FloatingPicture::Show(Sprite shownSprite, int left, int top,
                                const FloatSurface& surface) {
    const PixelRect hidden = Hide(surface);
    sprite = std::move(shownSprite);
    placeX = left;
    placeY = top;
    if (underWidth != surface.width || underHeight != surface.height || !under) {
        // Left uninitialised: only the rows under the picture are ever touched, and the system
        // gives them memory only then.
        under = std::make_unique_for_overwrite<Pixel[]>(std::size_t(surface.width) *
                                                        std::size_t(surface.height));
        underWidth = surface.width;
        underHeight = surface.height;
    }
    shown = true;
    const PixelRect place = Place().Intersect(surface.Bounds());
    SaveUnder(place, surface);
    Composite(place, surface);
    return Bounding(hidden, place);
}

PixelRect FloatingPicture::MoveTo(int left, int top, const FloatSurface& surface) {
    if (!shown) {
        return {};
    }
    const PixelRect was = Place().Intersect(surface.Bounds());
    placeX = left;
    placeY = top;
    const PixelRect now = Place().Intersect(surface.Bounds());
    ForEachPartOutside(now, was, [&](const PixelRect& part) { SaveUnder(part, surface); });
    ForEachPartOutside(was, now, [&](const PixelRect& part) { RestoreUnder(part, surface); });
    Composite(now, surface);
    return Bounding(was, now);
}

void FloatingPicture::Redrawn(const PixelRect& area, const FloatSurface& surface) {
    if (!shown) {
        return;
    }
    const PixelRect covered = area.Intersect(Place()).Intersect(surface.Bounds());
    if (!covered.IsEmpty()) {
        SaveUnder(covered, surface);
        Composite(covered, surface);
    }
}

PixelRect FloatingPicture::Hide(const FloatSurface& surface) {
    if (!shown) {
        return {};
    }
    const PixelRect place = Place().Intersect(surface.Bounds());
    RestoreUnder(place, surface);
    shown = false;
    under.reset();
    underWidth = 0;
    underHeight = 0;
    return place;
}

void FloatingPicture::SaveUnder(const PixelRect& area, const FloatSurface& surface) {
    for (std::int64_t row = area.top; row < area.bottom; ++row) {
        CopyPixels(UnderRow(row) + area.left, surface.Row(row) + area.left, area.Width());
    }
}

void FloatingPicture::RestoreUnder(const PixelRect& area, const FloatSurface& surface) {
    for (std::int64_t row = area.top; row < area.bottom; ++row) {
        CopyPixels(surface.Row(row) + area.left, UnderRow(row) + area.left, area.Width());
    }
}

void FloatingPicture::Composite(const PixelRect& area, const FloatSurface& surface) const {
    const std::int64_t width = area.Width();
    const std::int64_t skipped = area.left - placeX; // the sprite's columns left of the area
    for (std::int64_t row = area.top; row < area.bottom; ++row) {
        const std::size_t spriteAt =
            std::size_t(row - placeY) * std::size_t(sprite.width) + skipped;
        const Pixel* colour = sprite.colour.data() + spriteAt;
        const std::uint16_t* cover = sprite.cover.data() + spriteAt;
        const Pixel* below = UnderRow(row) + area.left;
        Pixel* out = surface.Row(row) + area.left;
        const auto& [solidFirst, solidEnd] = sprite.solid[std::size_t(row - placeY)];
        const std::int64_t copyFirst = std::clamp<std::int64_t>(solidFirst - skipped, 0, width);
        const std::int64_t copyEnd = std::clamp<std::int64_t>(solidEnd - skipped, copyFirst, width);
        for (std::int64_t column = 0; column < copyFirst; ++column) {
            out[column] = Over(colour[column], cover[column], below[column]);
        }
        CopyPixels(out + copyFirst, colour + copyFirst, copyEnd - copyFirst);
        for (std::int64_t column = copyEnd; column < width; ++column) {
            out[column] = Over(colour[column], cover[column], below[column]);
        }
    }
}
