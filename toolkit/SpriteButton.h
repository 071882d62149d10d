#pragma once
// A bevel button showing one of two small SPR pictures (enabled and disabled looks) in its
// middle, cached after its first draw: the two arrows of the spin box.

#include "toolkit/BevelButton.h"
#include "toolkit/SprPicture.h"

class SpriteButton : public BevelButton {
public:
    SpriteButton(Widget* parent, int32_t x, int32_t y, int32_t width, int32_t height,
                 const SpritePicture& enabled, const SpritePicture& disabled);

    int32_t Show() override;
    void Hide() override;
    void Draw() override;

private:
    void DrawPicture();

    int32_t cacheState_ = 0; // 0 nothing, 1 enabled picture, 2 disabled picture
    std::vector<uint8_t> cache_;
    std::string enabledFile_, disabledFile_;
    int32_t enabledWidth_, enabledHeight_, disabledWidth_, disabledHeight_;
};
