/*
 * Draws a bevel button with one of two pictures in its middle, going to the file only when
 * cacheState_ differs from the look wanted. The face is painted first, then the picture, then the
 * focus frame over both. Hide drops the cached block, so the next draw reads the file again.
 */
#include "toolkit/SpriteButton.h"

#include "platform/kit/Kit.h"
#include "toolkit/Paint.h"
#include "toolkit/PictureLoader.h"
#include "toolkit/Toolkit.h"

SpriteButton::SpriteButton(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height,
                           const SpritePicture& enabled, const SpritePicture& disabled)
    : BevelButton(parent, x, y, width, height, ""), enabledFile_(enabled.file),
      disabledFile_(disabled.file), enabledWidth_(enabled.width), enabledHeight_(enabled.height),
      disabledWidth_(disabled.width), disabledHeight_(disabled.height) {}

int32_t SpriteButton::Show() {
    active_ = 1;
    return 1;
}

void SpriteButton::Hide() {
    active_ = 0;
    cache_.clear();
    cacheState_ = 0;
}

// The picture is read from its file once and kept as a block; a change between the enabled and
// the disabled look reads the other file and caches that one instead.
void SpriteButton::DrawPicture() {
    const bool useDisabled = disabled_ != 0;
    const int32_t pw = useDisabled ? disabledWidth_ : enabledWidth_;
    const int32_t ph = useDisabled ? disabledHeight_ : enabledHeight_;
    const int32_t cx = x_ + (width_ - 1) / 2, cy = y_ + (height_ - 1) / 2;
    const int32_t shift = (!useDisabled && highlighted_) ? 1 : 0;
    // A 9 x 4 picture on a 15 x 10 button at 0, 0 has its centre at 7, 4 and its corner at 3, 2;
    // pressing moves it to 4, 3.
    const int32_t left = cx - pw / 2 + shift, top = cy - ph / 2 + shift;
    const int32_t wanted = useDisabled ? 2 : 1;
    paint::SelectDrawPage();
    if (cacheState_ != wanted) {
        // The picture is filled from its bottom row upwards, so the cursor goes there and not to
        // top.
        MoveCursor(left, top + ph - 1);
        PictureLoader::Current().ShowSpr(useDisabled ? disabledFile_ : enabledFile_, pw, ph);
        cache_ = paint::SaveBlock(left, top, left + pw, top + ph);
        // An empty block does not count as cached, so the next draw tries the file again.
        cacheState_ = cache_.empty() ? 0 : wanted;
    } else {
        paint::RestoreBlock(cache_, left, top, left + pw, top + ph);
    }
}

void SpriteButton::Draw() {
    DrawFaceAndBevel(false);
    DrawPicture();
    const int32_t x2 = x_ + width_ - 1, y2 = y_ + height_ - 1;
    if (focus_ != FocusNone) {
        paint::Box(x_, y_, x2, y2, ToolkitColours[19]);
    }
    paint::Dirty(x_, y_, x2, y2);
}
