#pragma once
// Small pictures stored as ".spr" files: headerless pairs of (default-palette colour index, run
// length). Runs fill rows left to right from the bottom row upward; the width is not stored, the
// caller gives it. Runs of 0 are ignored and a final odd byte is dropped.

#include <cstdint>
#include <span>
#include <string_view>

constexpr int kSprShown = 0;
constexpr int kSprCannotOpen = 1;

// A small picture of the program with the size it is drawn at.
struct SpritePicture {
    const char* file;
    int32_t width;
    int32_t height;
};

// Draws the picture into the active buffer with its bottom-left pixel at the graphics cursor,
// every pixel opaque, cut at the buffer's edges; the cursor does not move. kSprShown also for an
// empty file or a width below 1 (nothing is drawn); kSprCannotOpen when the file cannot be read.
int ShowSprFile(std::string_view file, int width);
// The same for picture data already in memory.
void DrawSprPicture(std::span<const std::uint8_t> data, int width);

// Whether the file holds a picture of exactly width x height, in the kit's picture results:
// kPictureShown when its runs fill that many pixels, kPictureDamaged when they fill more or fewer
// (a file cut short or run on), kPictureCannotOpen when it cannot be read. Touches no state of
// the kit: any thread may call it.
int CheckSprFile(std::string_view file, int width, int height);
// As ShowSprFile for a picture that CheckSprFile finds whole; answers as CheckSprFile does, and
// draws nothing unless the answer is kPictureShown.
int ShowWholeSprFile(std::string_view file, int width, int height);
