#pragma once
// The graphics kit: up to 32 off-screen buffers of 32-bit XRGB pixels, copies between them, raw
// blocks, BMP and JPEG pictures, drawing primitives in a current colour at a graphics cursor, the
// 256-colour default palette and a fallback system text.
//
// Conventions every caller relies on:
// - coordinates start at the top-left of a buffer, y grows downwards;
// - rectangles are inclusive (x1, x2, y1, y2): both edges belong to the rectangle;
// - copies place the source's lower-left corner at (newX, newY) of the target;
// - one buffer is active at a time; drawing, blocks, pictures and PasteToScreen use it, and do
//   nothing when no buffer is active;
// - everything is clipped to the buffers involved (and primitives to the clip rectangle), so no
//   argument value can make the kit touch memory outside a buffer.

#include "platform/kit/Pixel.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

class Presenter;

constexpr int kMaxBuffers = 32;
constexpr int kPaletteSize = 256;

// ---- Buffers ---------------------------------------------------------------------------------

// Returns a handle 0..31, or -1 when every slot is taken or the size is not 1..8192 each way.
// A new buffer is black.
int AllocateBuffer(int width, int height);
// Frees the buffer; when it was active, no buffer is active afterwards. Unknown handles are
// ignored.
void FreeBuffer(int handle);
// Makes the buffer active. A handle that names no buffer leaves no buffer active, so that drawing
// meant for a buffer that failed to allocate lands nowhere instead of in another buffer.
void SetActiveBuffer(int handle);
void DeselectActiveBuffer();
// The active buffer's handle, -1 when none.
int GetActiveBuffer();
// Every buffer is 32-bit; the call exists for callers that state the depth.
void SetBufferDepth(int bitsPerPixel);
// Buffers have no palette of their own: pictures are converted to true colour when drawn.
void AttachPaletteToBuffer(int palette);
// The largest x and y of the active buffer (799 and 599 for the working buffer); the screen's
// (799, 599) when no buffer is active.
int GetMaxX();
int GetMaxY();

// Direct access to a buffer's pixels, rows of `width` pixels one after the other; pixels is null
// for an unknown handle. Valid until the buffer is freed.
struct BufferView {
    Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
};
BufferView GetBufferView(int handle);

// Frees every buffer and puts colour, cursor, clip rectangle, justification, transparent indices,
// JPEG work buffer and presenter back to their start values.
void ResetGraphicsKit();

// ---- Clip rectangle ----------------------------------------------------------------------------

// The clip rectangle bounds the primitives and clipped text (inclusive edges); copies, blocks and
// pictures are bounded only by their buffers. At start it covers any buffer whole.
void SetClipRect(int x1, int x2, int y1, int y2);
struct ClipRect {
    int x1 = 0;
    int x2 = 0;
    int y1 = 0;
    int y2 = 0;
};
ClipRect GetClipRect();

// ---- Copies and blocks -------------------------------------------------------------------------

// Copies the rectangle (x1..x2, y1..y2) of the source buffer into the target buffer with its
// lower-left corner at (newX, newY). Source and target may be the same buffer, even overlapping.
void CopyBufferRect(int x1, int x2, int y1, int y2, int newX, int newY, int source, int target);
// The same, skipping source pixels whose colour is that of a palette entry flagged by
// SetTransparentIndex.
void CopyBufferRectTransparent(int x1, int x2, int y1, int y2, int newX, int newY, int source,
                               int target);
// Flags (flag 1) or unflags (flag 0) a palette entry as the colour key of transparent copies.
void SetTransparentIndex(int index, int flag);

// The bytes of a block of width x height pixels: 4 a pixel, rows without padding.
std::size_t GetBlockSize(int width, int height);
// Reads the rectangle of the active buffer into the block, top row first. A block smaller than
// GetBlockSize of the rectangle is refused (nothing happens); pixels outside the buffer are left
// as they were in the block.
void GetBlock(std::span<std::uint8_t> block, int x1, int x2, int y1, int y2);
// Writes a block read by GetBlock back into the rectangle of the active buffer.
void PutBlock(std::span<const std::uint8_t> block, int x1, int x2, int y1, int y2);

// Copies the rectangle of the active buffer to the screen with its lower-left corner at
// (newX, newY), through the current presenter; nothing without one.
void PasteToScreen(int x1, int x2, int y1, int y2, int newX, int newY);
// Floats the rectangle of the active buffer over the screen with its lower-left corner at
// (newX, newY), its pixels of a transparent colour left out: it shows over everything pasted
// under it, and moves without anything under it being drawn or pasted again. Answers 0, and
// floats nothing, when the presenter cannot float a picture or the rectangle would not lie
// wholly on the buffer and on the screen; the caller then draws the picture itself.
int FloatOnScreen(int x1, int x2, int y1, int y2, int newX, int newY);
// Moves the floating picture's lower-left corner to (newX, newY); a move that would take any of
// it off the screen is ignored.
void MoveFloating(int newX, int newY);
// Takes the floating picture off the screen.
void EndFloating();
// The presenter is not owned; pass null to detach it.
void SetPresenter(Presenter* presenter);
Presenter* GetPresenter();

// ---- Pictures ----------------------------------------------------------------------------------

// Picture flags: bit 0 keeps the kit palette (pictures never change it here, so it has no effect);
// bit 1 places the picture's top-left at the graphics cursor instead of the buffer's top-left.
constexpr int kPictureKeepPalette = 1;
constexpr int kPictureAtCursor = 2;

// Picture results.
constexpr int kPictureShown = 0;
constexpr int kPictureCannotOpen = 1;
constexpr int kPictureDamaged = 2;
constexpr int kPictureNoBuffer = 3;

// Draws an uncompressed BMP file (1, 4, 8 or 24 bits a pixel) into the active buffer, cut at its
// edges. A "\" in the path separates folders as "/" does.
int ShowBmpFile(std::string_view file, int flags);
// The same for rows first .. first + count - 1 of the picture alone, drawn as a picture of those
// rows: a band of a large picture without decoding the rest of it.
int ShowBmpFileRows(std::string_view file, int flags, int first, int count);

struct JpegHeader {
    int width = 0;
    int height = 0;
    int components = 0;
};
// Reads a JPEG file's frame header: kPictureShown (0) when it is a JPEG picture the kit can draw.
int ReadJpegHeader(std::string_view file, JpegHeader& header);
// The work memory the callers' protocol sets aside for a decode of this picture.
std::size_t GetJpegWorkSize(const JpegHeader& header);
// Decoding manages its own memory; the block is only recorded (null detaches it).
void SetJpegWorkBuffer(void* block, std::size_t size);
// Draws a baseline or progressive JPEG file into the active buffer at the placement of the flags.
int ShowJpegFile(std::string_view file, int flags);
// CheckBmpFile and CheckJpegFile decode a file whole without drawing it, to learn ahead whether
// it can be shown: kPictureShown (0), kPictureCannotOpen or kPictureDamaged. They touch no state
// of the kit, so any thread may call them.
int CheckBmpFile(std::string_view file);
int CheckJpegFile(std::string_view file);

// ---- Colours and palette -----------------------------------------------------------------------

// The pixel value of a colour; exact, since buffers are true colour.
constexpr Pixel MapRgb(int r, int g, int b) {
    return MakePixel(r, g, b);
}
// Entry of the default palette; (0, 0, 0) for an index outside 0..255.
RgbColour GetPaletteRgb(int index);
// The pixel value of a default-palette entry (black outside 0..255).
Pixel MapPaletteIndex(int index);
// The default palette is the only palette; its handle is 1.
int CreateDefaultPalette();
// True-colour buffers need no palette realised or deleted; kept for the start-up sequence.
void RealizeGraphicsPalette(int palette);
void DeletePalette(int palette);

// ---- Drawing in the current colour
// ---------------------------------------------------------------

void SetColor(Pixel colour);
Pixel GetColor();
void MoveCursor(int x, int y);
void MoveCursorBy(int dx, int dy);
int GetCursorX();
int GetCursorY();

void DrawPoint(int x, int y);
// Lines run from the graphics cursor, which moves to their end.
void DrawLineTo(int x, int y);
void DrawLineBy(int dx, int dy);
// A dashed line: pixel i of the line is drawn when bit (15 - i mod 16) of the pattern is set.
void DrawDashedLineTo(int x, int y, std::uint16_t pattern);
void FillRectangle(int x1, int x2, int y1, int y2);
// The outline of the rectangle, its vertical sides `width` and its horizontal sides `height`
// pixels thick (SetBoxBorder; 1 and 1 at start).
void DrawBox(int x1, int x2, int y1, int y2);
void SetBoxBorder(int width, int height);
// Fills the whole active buffer with the colour (the current colour is not changed).
void FillActiveBuffer(Pixel colour);

// ---- Fallback system text ----------------------------------------------------------------------

// A fixed font of 8 x 12 cells for ASCII 32..126 (other bytes draw as blanks), used where no bitmap
// font is loaded.
constexpr int kSystemCharWidth = 8;
constexpr int kSystemCharHeight = 12;
// h: -1 left edge at the cursor x, 0 centred on it, 1 right edge at it; v: -1 the cursor y is the
// bottom row of the cell, 0 the cell is centred on it, 1 its top row is at the cursor y.
void SetSystemTextJustify(int horizontal, int vertical);
// Draws count characters in the current colour, clipped to the clip rectangle; the cursor x
// advances by the text's width.
void DrawSystemText(const char* text, int count);
