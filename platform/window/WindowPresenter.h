#pragma once
// A presenter that shows the kit's screen in the program's window. Besides the copies it can
// show the last picture again when the window was uncovered or resized.

#include "platform/kit/Presenter.h"

class WindowPresenter : public Presenter {
public:
    // Draws the frame again (the window was uncovered or resized).
    virtual void Redraw() = 0;
};
