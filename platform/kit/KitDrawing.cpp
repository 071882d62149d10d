// Colour, graphics cursor and the primitives that draw in the current colour.

#include "platform/kit/Kit.h"
#include "platform/kit/KitState.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Line arithmetic multiplies two coordinate spans, which can exceed 64 bits for extreme arguments.
__extension__ using WideInt = __int128;

void FillArea(const PixelRect& wanted, Pixel colour) {
    KitState& kit = TheKit();
    PixelBuffer* buffer = kit.ActiveBuffer();
    const PixelRect area = wanted.Intersect(kit.DrawableArea());
    if (buffer == nullptr || area.IsEmpty()) {
        return;
    }
    for (std::int64_t y = area.top; y < area.bottom; ++y) {
        Pixel* row = buffer->Row(y);
        std::fill(row + area.left, row + area.right, colour);
    }
}

// The pixels of a line from (x0, y0) to (x1, y1), each rounded to the nearer row or column, so
// that any stretch of it can be drawn without walking the parts outside the drawable area.
// Pixel i of the line is drawn when the pattern's bit (15 - i mod 16) is set.
void DrawLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
              std::uint16_t pattern) {
    KitState& kit = TheKit();
    PixelBuffer* buffer = kit.ActiveBuffer();
    const PixelRect area = kit.DrawableArea();
    if (buffer == nullptr || area.IsEmpty()) {
        return;
    }
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t steps = alongX ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t majorStart = alongX ? x0 : y0;
    const std::int64_t majorStep = (alongX ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t minorStart = alongX ? y0 : x0;
    const std::int64_t minorDelta = alongX ? dy : dx;
    // Only the steps whose major coordinate lies inside the area need a look.
    const std::int64_t areaLow = alongX ? area.left : area.top;
    const std::int64_t areaHigh = (alongX ? area.right : area.bottom) - 1;
    std::int64_t first = majorStep > 0 ? areaLow - majorStart : majorStart - areaHigh;
    std::int64_t last = majorStep > 0 ? areaHigh - majorStart : majorStart - areaLow;
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, steps);
    for (std::int64_t i = first; i <= last; ++i) {
        if ((pattern & (0x8000u >> (i % 16))) == 0) {
            continue;
        }
        const std::int64_t major = majorStart + i * majorStep;
        // Rounded division, half away from the start, as the classic midpoint line does.
        const std::int64_t offset =
            steps == 0
                ? 0
                : static_cast<std::int64_t>((2 * WideInt{i} * std::llabs(minorDelta) + steps) /
                                            (2 * WideInt{steps})) *
                      (minorDelta < 0 ? -1 : 1);
        const std::int64_t minor = minorStart + offset;
        const std::int64_t x = alongX ? major : minor;
        const std::int64_t y = alongX ? minor : major;
        if (x >= area.left && x < area.right && y >= area.top && y < area.bottom) {
            buffer->Row(y)[x] = kit.colour;
        }
    }
}

void PlaceCursor(std::int64_t x, std::int64_t y) {
    KitState& kit = TheKit();
    kit.cursorX = ClampCursorCoordinate(x);
    kit.cursorY = ClampCursorCoordinate(y);
}

void DrawLineFromCursor(std::int64_t x, std::int64_t y, std::uint16_t pattern) {
    const KitState& kit = TheKit();
    DrawLine(kit.cursorX, kit.cursorY, x, y, pattern);
    PlaceCursor(x, y);
}

} // namespace

void SetColor(Pixel colour) {
    TheKit().colour = colour & 0x00FFFFFFu;
}

Pixel GetColor() {
    return TheKit().colour;
}

void MoveCursor(int x, int y) {
    TheKit().cursorX = x;
    TheKit().cursorY = y;
}

void MoveCursorBy(int dx, int dy) {
    const KitState& kit = TheKit();
    PlaceCursor(std::int64_t{kit.cursorX} + dx, std::int64_t{kit.cursorY} + dy);
}

int GetCursorX() {
    return TheKit().cursorX;
}

int GetCursorY() {
    return TheKit().cursorY;
}

void DrawPoint(int x, int y) {
    FillArea(PixelRect::FromInclusive(x, x, y, y), TheKit().colour);
}

void DrawLineTo(int x, int y) {
    DrawLineFromCursor(x, y, 0xFFFF);
}

void DrawLineBy(int dx, int dy) {
    const KitState& kit = TheKit();
    DrawLineFromCursor(std::int64_t{kit.cursorX} + dx, std::int64_t{kit.cursorY} + dy, 0xFFFF);
}

void DrawDashedLineTo(int x, int y, std::uint16_t pattern) {
    DrawLineFromCursor(x, y, pattern);
}

void FillRectangle(int x1, int x2, int y1, int y2) {
    FillArea(PixelRect::FromInclusive(x1, x2, y1, y2), TheKit().colour);
}

void DrawBox(int x1, int x2, int y1, int y2) {
    const KitState& kit = TheKit();
    const PixelRect box = PixelRect::FromInclusive(x1, x2, y1, y2);
    if (box.IsEmpty()) {
        return;
    }
    const std::int64_t w = kit.boxWidth;
    const std::int64_t h = kit.boxHeight;
    FillArea({box.left, box.top, box.right, box.top + h}, kit.colour);
    FillArea({box.left, box.bottom - h, box.right, box.bottom}, kit.colour);
    FillArea({box.left, box.top, box.left + w, box.bottom}, kit.colour);
    FillArea({box.right - w, box.top, box.right, box.bottom}, kit.colour);
}

void SetBoxBorder(int width, int height) {
    TheKit().boxWidth = std::max(width, 1);
    TheKit().boxHeight = std::max(height, 1);
}

void FillActiveBuffer(Pixel colour) {
    PixelBuffer* buffer = TheKit().ActiveBuffer();
    if (buffer != nullptr) {
        std::fill(buffer->pixels.begin(), buffer->pixels.end(), colour & 0x00FFFFFFu);
    }
}
