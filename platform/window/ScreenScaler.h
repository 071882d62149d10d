#pragma once
// Linear scaling of the screen into the window's viewport by one fixed mapping: every window
// pixel is blended from the same two columns and two rows of the screen whichever rectangle is
// being scaled, so rectangles scaled one by one meet without a seam and match a whole frame.

#include "platform/kit/FloatingPicture.h"
#include "platform/kit/Presenter.h"

#include <cstdint>
#include <utility>
#include <vector>

class ScreenScaler {
public:
    // Window pixels, relative to the viewport's top-left; right and bottom exclusive.
    struct Area {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool Empty() const { return right <= left || bottom <= top; }
    };

    // Maps a screen of screenWidth x screenHeight onto a viewport of viewWidth x viewHeight.
    void Configure(int screenWidth, int screenHeight, int viewWidth, int viewHeight);
    // The viewport pixels that show something of the screen's rectangle.
    Area Reach(int left, int top, int right, int bottom) const;
    // Computes the area's pixels from the copy's buffer (what it holds around the copied
    // rectangle included) into `view`, the viewport's top-left pixel, rows `viewPitch` apart.
    void Scale(const ScreenCopy& copy, const Area& area, Pixel* view, int viewPitch);
    // A picture at the screen's size (FloatingPicture::Keyed) as the viewport shows it with its
    // top-left at the screen's (x, y), to float at the returned area's top-left: each of the
    // area's pixels blended from the picture's pixels and their cover as Scale blends the
    // screen's. Where a pixel is partly covered, what shows through is what lies under all four
    // of its screen pixels, not under the uncovered ones alone: exact over a plain colour, and
    // over the table's felt a difference no eye sees.
    FloatingPicture::Sprite ScaleSprite(const FloatingPicture::Sprite& picture, int x, int y,
                                        Area& placed) const;

    // A window column (or row) takes `index` and `index + 1` of the screen, the second with
    // `weight` parts of 256.
    struct Tap {
        int index = 0;
        std::uint32_t weight = 0;
    };
    // A column's two shares, once for each channel, as the vector blend multiplies them.
    struct alignas(16) TapShares {
        std::int16_t lanes[8] = {};
    };
    // Every window column's tap in the forms the blends read: as a tap, as the share pairs of
    // the four-lane blend, and as 32-bit lanes of the eight-lane one (the first screen pixel,
    // and each share repeated in both 16-bit halves).
    struct ColumnTable {
        std::vector<Tap> taps;
        std::vector<TapShares> shares;
        std::vector<std::int32_t> firsts;
        std::vector<std::uint32_t> keeps;
        std::vector<std::uint32_t> weights;
    };

private:
    static std::vector<Tap> Taps(int screenSize, int viewSize);
    static ColumnTable Columns(std::vector<Tap> taps);
    static std::pair<int, int> Reach(const std::vector<Tap>& taps, int first, int end);
    // Screen columns first..last; insideFirst..insideLast of them are in the copy's buffer, whose
    // column is a screen column plus toBuffer.
    struct ColumnSpan {
        int first = 0;
        int last = 0;
        int insideFirst = 0;
        int insideLast = 0;
        int toBuffer = 0;
        bool HoldsAny() const { return insideFirst <= insideLast; }
    };
    static const Pixel* BufferRow(const ScreenCopy& copy, int screenRow);
    ColumnSpan SpanOf(const ScreenCopy& copy, const Area& area) const;
    void GatherLine(const ScreenCopy& copy, const Tap& row, const ColumnSpan& span);
    void FetchRow(const ScreenCopy& copy, const ColumnSpan& span, int y, Pixel* viewRow,
                  int width) const;

    ColumnTable columns;
    std::vector<Tap> rows;
    std::vector<Pixel> line; // one screen row blended between two, for the columns in use
    int screenWidth = 0;
    int screenHeight = 0;
};
