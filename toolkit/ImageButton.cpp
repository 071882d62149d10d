#include "toolkit/ImageButton.h"

#include "toolkit/Paint.h"
#include "toolkit/Toolkit.h"

ImageButton::ImageButton(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height,
                         const ImageButtonLooks& looks)
    : HoverButton(parent, x, y, width, height), looks_(looks) {}

int32_t ImageButton::Show() {
    shown_ = 1;
    active_ = 1;
    return 1;
}

void ImageButton::Hide() {
    shown_ = 0;
    active_ = 0;
    if (backgroundSaved_) {
        RestoreUnder();
        paint::Dirty(x_, y_, x_ + width_ - 1, y_ + height_ - 1);
    }
}

void ImageButton::Draw() {
    // What Hide puts back. The picture has see-through parts under the focus mark: what lay
    // beneath goes back first, so a mark that is no longer wanted does not stay behind.
    SaveOnceThenRestore(backgroundSaved_, x_, x_ + width_ - 1, y_, y_ + height_ - 1);
    int32_t sx = looks_.normalX, sy = looks_.normalY;
    if (disabled_) {
        sx = looks_.disabledX;
        sy = looks_.disabledY;
    } else if (highlighted_) {
        sx = looks_.pressedX;
        sy = looks_.pressedY;
    } else if (hover_) {
        sx = looks_.hoverX;
        sy = looks_.hoverY;
    }
    paint::Copy(looks_.page, sx, sy, sx + width_ - 1, sy + height_ - 1, x_, y_, true);
    if (focus_ != FocusNone) {
        // Always black: the text colour would change the title screen's focus mark with the
        // theme of whichever dialog was built last.
        const int32_t shift = highlighted_ ? 1 : 0;
        paint::DottedBox(x_ + 2 + shift, y_ + 3 + shift, x_ + width_ - 5 + shift,
                         y_ + height_ - 5 + shift, ToolkitColours[8]);
        dirty_ = 1;
    }
    paint::Dirty(x_, y_, x_ + width_ - 1, y_ + height_ - 1);
}
