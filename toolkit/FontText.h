#pragma once
// Text in bitmap fonts: up to 32 loaded fonts named by handles 1..32, one current, drawn in the
// kit's current colour at its graphics cursor into the active buffer.
//
// In-line escapes: the byte 0x7F followed by '_' switches underlining on or off; 0x7F followed by
// any other byte k sets the colour to entry k of the default palette. Escape pairs take no width.

#include <cstdint>
#include <string_view>

constexpr int kMaxFonts = 32;
constexpr char kTextEscape = 0x7F;
constexpr char kUnderlineToggle = '_';

// Loads an ".fgf" file into the first free handle and makes it current; 0 when the file is
// missing or damaged or all 32 handles are taken (nothing is then held).
int LoadFont(std::string_view file);
// Makes a loaded handle current; 0, freed or unknown handles leave the current font as it is.
void SelectFont(int handle);
// 1..32 frees that font (the current font too, leaving none current); a negative handle frees
// every font; 0 and handles above 32 do nothing.
void FreeFont(int handle);
// The current font's handle, 0 when none.
int GetCurrentFont();

// h: -1 the text's left edge at the cursor x, 0 centred on it, 1 its right edge at it.
// v: -1 the cursor y is the baseline, 0 the part above the baseline is centred on it, 1 the top of
// the tallest glyph is at the cursor y. Both -1 at start.
void SetTextJustify(int horizontal, int vertical);

// Draws count characters (at most the first 256), clipped only by the active buffer's edges. The
// cursor x ends advanced by the text's width; the cursor y is unchanged; a colour escape stays set.
void DrawFontText(const char* text, int count);
// The same, clipped to the kit's clip rectangle.
void DrawFontTextClipped(const char* text, int count);
// Sum of the character widths, largest character height; 0 when count <= 0 or no font is current.
int GetTextWidth(const char* text, int count);
int GetTextHeight(const char* text, int count);

// Draws a glyph whose first row (its bottom) lies on the cursor row and the others above it; set
// bits in the current colour, clear bits untouched, cut to the clip rectangle and the buffer.
void DrawGlyphBitmap(const std::uint8_t* bitmap, int bytesPerRow, int rows);

// Frees every font and puts the justification back to its start (tests).
void ResetFontText();
