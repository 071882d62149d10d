#pragma once
// Where PasteToScreen sends pixels: the SDL window in the program, a memory picture in tests.

#include "platform/kit/Pixel.h"

class Presenter {
public:
    virtual ~Presenter() = default;

    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;

    // Shows width x height pixels whose rows lie sourcePitch pixels apart, with their top-left at
    // (x, y) of the screen. The kit has already clipped the rectangle to the screen and to the
    // source buffer, so an implementation may trust every argument.
    virtual void Present(const Pixel* source, int sourcePitch, int x, int y, int width,
                         int height) = 0;
};
