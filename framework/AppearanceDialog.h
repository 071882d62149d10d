#pragma once
// The three appearance choosers of the Options menu: the card fronts (0 to 3), the card backs
// (0 to 20) and the background theme (0 to 5). A small dialog with a spin box over the indices
// the graphics manager has art for and, below it, a preview of the look the number stands for
// that follows the number as it changes; OK hands the choice back, Cancel keeps the current look.

#include <memory>

#include "toolkit/Dialog.h"

class AppearancePreview;
class SkinButton;
class SpinBox;

enum class Appearance { CardFront, CardBack, Background };

class AppearanceDialog : public Dialog {
public:
    explicit AppearanceDialog(Appearance kind);
    ~AppearanceDialog() override;

    int32_t Show() override;
    void Draw() override;
    void OnInput() override;
    int32_t AbandonedResult() const override { return DialogCancel; }

    // The index shown when OK ended the dialog, clamped to what the art offers.
    int32_t ChosenIndex() const { return chosen_; }
    // The largest index of the kind.
    static int32_t LastIndex(Appearance kind);
    // The setting the drawing code reads for the kind.
    static int32_t& Setting(Appearance kind);

    SpinBox* Spin() const { return spin_.get(); }
    SkinButton* OkButton() const { return ok_.get(); }
    SkinButton* CancelButton() const { return cancel_.get(); }
    // The index the preview shows, -1 before it first drew, and the screen position of its box
    // (AppearancePreview::Width x Height pixels).
    int32_t PreviewIndex() const { return previewIndex_; }
    int32_t PreviewLeft() const;
    int32_t PreviewTop() const;

private:
    // The spin box's number, as far as the art goes.
    int32_t ShownIndex();
    void DrawPreview();

    Appearance kind_;
    int32_t chosen_;
    int32_t previewIndex_ = -1;
    std::unique_ptr<AppearancePreview> preview_;
    std::unique_ptr<SpinBox> spin_;
    std::unique_ptr<SkinButton> ok_;
    std::unique_ptr<SkinButton> cancel_;
};

// Makes the choice the current look: the setting, and the graphics manager's art that depends on
// it (the backs it draws, the card faces, or the theme). The game on the screen then redraws
// itself (and, for a background, puts its title banner on the new backdrop).
void ApplyAppearance(Appearance kind, int32_t index);
