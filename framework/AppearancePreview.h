#pragma once
// What an appearance chooser's number stands for, drawn in a box of its dialog: the card back,
// three sample cards of a card front, or the backdrop of a background theme reduced to the box.
// The art of a front or theme is read when that index is first shown and kept until the next
// one, so stepping through the indices reads each file once a step; the graphics manager's own
// art, which the game on the screen uses, is never touched.

#include <cstdint>

enum class Appearance;

class AppearancePreview {
public:
    // The box: room for three cards side by side, or for the reduced backdrop with its frame.
    static constexpr int32_t Width = 171;
    static constexpr int32_t Height = 87;
    // A backdrop is shown at one seventh of its size.
    static constexpr int32_t BackdropScale = 7;

    explicit AppearancePreview(Appearance kind);
    ~AppearancePreview();
    AppearancePreview(const AppearancePreview&) = delete;
    AppearancePreview& operator=(const AppearancePreview&) = delete;

    // Draws the look of the index into DrawPage with the box's top-left at (x, y), over what is
    // there; nothing outside the box.
    void Draw(int32_t x, int32_t y, int32_t index);

private:
    void DrawBack(int32_t x, int32_t y, int32_t index);
    void DrawFront(int32_t x, int32_t y, int32_t index);
    void DrawBackdrop(int32_t x, int32_t y, int32_t index);
    // The loaded art of the index: the face strip of a front, the reduced backdrop of a theme.
    int32_t ArtFor(int32_t index);
    void ReleaseArt();

    Appearance kind_;
    int32_t art_ = -1;
    int32_t artIndex_ = -1;
};
