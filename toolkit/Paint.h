#pragma once
// The drawing the widgets do, in one place: rectangles, lines and text into DrawPage, copies from
// art pages, save-under blocks, and dirty marks. Every text is measured and drawn in the toolkit
// font (or the kit's system text when there is none), whatever font was selected before, so a
// label is never measured in one font and drawn in another.
// Rectangles are inclusive: (x1, y1) to (x2, y2).

#include <cstdint>
#include <string_view>
#include <vector>

namespace paint {

// Text justification as the kit's: -1 left/baseline, 0 centred, 1 right/top.
inline constexpr int32_t JustLeft = -1;
inline constexpr int32_t JustCentre = 0;
inline constexpr int32_t JustRight = 1;

void Fill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
void Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
void DottedBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
void Pixel(int32_t x, int32_t y, uint32_t colour);
// A one-pixel border: the left and top edges in one colour, then the right and bottom edges,
// which leave the top-right and bottom-left corners to the first colour.
void Ring(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t topLeft, uint32_t bottomRight);
// The sunken border of text fields and lists: outer edge shadow and light, inner edge dark and
// face, in the toolkit colours.
void SunkenFrame(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Copies the page's (sx1..sx2, sy1..sy2) into DrawPage with its top-left at (dx, dy).
void Copy(int32_t page, int32_t sx1, int32_t sy1, int32_t sx2, int32_t sy2, int32_t dx, int32_t dy,
          bool transparent);

int32_t TextWidth(std::string_view text);
int32_t TextHeight(std::string_view text);
void Text(int32_t x, int32_t y, int32_t hJustify, int32_t vJustify, uint32_t colour,
          std::string_view text);
// The same, with nothing drawn outside (cx1..cx2, cy1..cy2).
void TextClipped(int32_t x, int32_t y, int32_t hJustify, int32_t vJustify, uint32_t colour,
                 std::string_view text, int32_t cx1, int32_t cy1, int32_t cx2, int32_t cy2);

// Text in another loaded font (the rules views' font), clipped to (cx1..cx2, cy1..cy2); falls
// back to the toolkit font when that font is not loaded.
void TextInFont(int32_t font, int32_t x, int32_t y, int32_t hJustify, int32_t vJustify,
                uint32_t colour, std::string_view text, int32_t cx1, int32_t cy1, int32_t cx2,
                int32_t cy2);

// Pixel blocks of DrawPage (the active buffer).
std::vector<uint8_t> SaveBlock(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void RestoreBlock(const std::vector<uint8_t>& block, int32_t x1, int32_t y1, int32_t x2,
                  int32_t y2);

// Queues (x1, y1, x2, y2) for presentation on the graphics manager, when there is one.
void Dirty(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Makes DrawPage the active buffer.
void SelectDrawPage();

} // namespace paint
