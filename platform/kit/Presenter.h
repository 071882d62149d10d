#pragma once
// Where PasteToScreen sends pixels: the SDL window in the program, a memory picture in tests.

#include "platform/kit/Pixel.h"

#include <cstddef>
#include <span>

// A rectangle of a kit buffer on its way to the screen. The kit has already clipped it to the
// screen and to the buffer, so a presenter may trust every field; it may also read the buffer's
// pixels around the rectangle (a scaling presenter blends a rectangle's edges with their
// neighbours, as a scaled whole frame would).
struct ScreenCopy {
    const Pixel* buffer = nullptr; // the buffer's first pixel; its rows lie bufferWidth apart
    int bufferWidth = 0;
    int bufferHeight = 0;
    int sourceX = 0; // the rectangle's top-left in the buffer
    int sourceY = 0;
    int x = 0; // and on the screen
    int y = 0;
    int width = 0;
    int height = 0;

    const Pixel* SourceRow(int row) const {
        return buffer + static_cast<std::ptrdiff_t>(sourceY + row) * bufferWidth + sourceX;
    }
};

class Presenter {
public:
    virtual ~Presenter() = default;

    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;

    // Shows the copy's rectangle with its top-left at (copy.x, copy.y) of the screen.
    virtual void Present(const ScreenCopy& copy) = 0;

    // Shows the picture over the screen, its pixels of a colour key left out, without taking it
    // into the screen's pixels: copies presented under it show it over them, and it moves
    // without what lies under it being presented again. The presenter keeps its own copy of the
    // picture. Answers false where the presenter cannot float a picture; the caller then draws
    // it into what it presents. One picture floats at a time; a second replaces the first.
    virtual bool Float(const ScreenCopy& /*picture*/, std::span<const Pixel> /*keys*/) {
        return false;
    }
    // Moves the floating picture's top-left to (x, y) of the screen.
    virtual void MoveFloating(int /*x*/, int /*y*/) {}
    // Takes the floating picture off the screen, showing what lies under it.
    virtual void EndFloating() {}
};
