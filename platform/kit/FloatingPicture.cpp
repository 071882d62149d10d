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

void CopyPixels(Pixel* to, const Pixel* from, std::int64_t count) {
    std::memcpy(to, from, std::size_t(count) * sizeof(Pixel));
}

// Copies the area row by row; `to` and `from` give a row's pixel at the area's left column.
template <typename To, typename From> void CopyRows(const PixelRect& area, To to, From from) {
    for (std::int64_t row = area.top; row < area.bottom; ++row) {
        CopyPixels(to(row, area.left), from(row, area.left), area.Width());
    }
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
    under.resize(sprite.colour.size());
    nextUnder.resize(sprite.colour.size());
    shown = true;
    const PixelRect place = Place().Intersect(surface.Bounds());
    SaveUnder(place, surface);
    Composite(place, surface);
    return hidden.Union(place);
}

PixelRect FloatingPicture::MoveTo(int left, int top, const FloatSurface& surface) {
    if (!shown) {
        return {};
    }
    const PixelRect was = Place().Intersect(surface.Bounds());
    const PixelRect now = Place().MovedTo(left, top).Intersect(surface.Bounds());
    // What lies under the new place: kept where the two places overlap, the surface's elsewhere.
    const auto nextRow = [&](std::int64_t row, std::int64_t column) {
        return nextUnder.data() + SpriteIndex(left, top, column, row);
    };
    CopyRows(now.Intersect(was), nextRow,
             [&](std::int64_t row, std::int64_t column) { return UnderAt(column, row); });
    ForEachPartOutside(now, was, [&](const PixelRect& part) {
        CopyRows(part, nextRow,
                 [&](std::int64_t row, std::int64_t column) { return surface.Row(row) + column; });
    });
    ForEachPartOutside(was, now, [&](const PixelRect& part) { RestoreUnder(part, surface); });
    under.swap(nextUnder);
    placeX = left;
    placeY = top;
    Composite(now, surface);
    return was.Union(now);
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
    // A picture floats only while a run is held: its memory goes with it.
    sprite = Sprite{};
    std::vector<Pixel>().swap(under);
    std::vector<Pixel>().swap(nextUnder);
    return place;
}

std::size_t FloatingPicture::SpriteIndex(int left, int top, std::int64_t column,
                                         std::int64_t row) const {
    return std::size_t(row - top) * std::size_t(sprite.width) + std::size_t(column - left);
}

void FloatingPicture::SaveUnder(const PixelRect& area, const FloatSurface& surface) {
    CopyRows(
        area, [&](std::int64_t row, std::int64_t column) { return UnderAt(column, row); },
        [&](std::int64_t row, std::int64_t column) { return surface.Row(row) + column; });
}

void FloatingPicture::RestoreUnder(const PixelRect& area, const FloatSurface& surface) {
    CopyRows(
        area, [&](std::int64_t row, std::int64_t column) { return surface.Row(row) + column; },
        [&](std::int64_t row, std::int64_t column) { return UnderAt(column, row); });
}

void FloatingPicture::Composite(const PixelRect& area, const FloatSurface& surface) const {
    const std::int64_t width = area.Width();
    const std::int64_t skipped = area.left - placeX; // the sprite's columns left of the area
    for (std::int64_t row = area.top; row < area.bottom; ++row) {
        const std::size_t spriteAt =
            std::size_t(row - placeY) * std::size_t(sprite.width) + skipped;
        const Pixel* colour = sprite.colour.data() + spriteAt;
        const std::uint16_t* cover = sprite.cover.data() + spriteAt;
        const Pixel* below = UnderAt(area.left, row);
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
