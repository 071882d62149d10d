#pragma once
// A control group of an edit box and two arrow buttons holding an integer between a minimum and a
// maximum. Holding an arrow steps at once, then every 500 ms on timer 8000 of the main window,
// and every 50 ms from the fifth tick on.

#include <array>
#include <memory>
#include <string>

#include "toolkit/ControlGroup.h"
#include "toolkit/SprPicture.h"

class EditBox;
class SpriteButton;

inline constexpr int32_t SpinRepeatTimerId = 8000;

class SpinBox : public ControlGroup {
public:
    // The arrows' pictures: the upper arrow's enabled and disabled looks, then the lower one's.
    static constexpr std::array<SpritePicture, 4> kArrowPictures = {{{"icon06w.spr", 9, 4},
                                                                     {"icon07w.spr", 9, 4},
                                                                     {"icon08w.spr", 9, 4},
                                                                     {"icon09w.spr", 9, 4}}};

    SpinBox(Widget* parent, int32_t x, int32_t y, int32_t width, const char* label,
            int32_t saveBackground);
    ~SpinBox() override;

    int32_t Show() override;
    void HandleInput() override;
    void Draw() override;
    void Hide() override;
    void SetFocus(int32_t state) override;
    void SetDisabled(int32_t b) override;

    void SetRange(int32_t minimum, int32_t maximum, int32_t step);
    void SetValue(int32_t value);
    int32_t GetValue();

    EditBox* Edit() const { return edit_.get(); }
    bool IsRepeating() const { return upRepeating_ || downRepeating_; }

private:
    int32_t Clamp(int32_t v) const;
    static int32_t ParseText(const std::string& text, int32_t empty);
    bool ArrowStep(SpriteButton* arrow, int32_t& repeating, int32_t direction);
    bool TimerStep();
    bool EditStep(int32_t previous);
    void StopRepeat();
    std::string ValueText() const;
    void ShowValue();

    int32_t value_ = 0;
    std::unique_ptr<EditBox> edit_;
    std::unique_ptr<SpriteButton> up_;
    std::unique_ptr<SpriteButton> down_;
    int32_t minimum_ = -1000, maximum_ = 1000, step_ = 1;
    int32_t upRepeating_ = 0, downRepeating_ = 0;
    int32_t repeatTicks_ = 0;
};
