#pragma once
// The one way the program draws a BMP, JPEG or small picture (".spr") file into the active
// buffer. A picture that cannot be drawn leaves a neutral grey area where it belongs instead of
// black, and the first such file is kept until a caller takes it: the start-up ends naming it,
// and a picture that fails later is named to the player once.

#include "platform/kit/Kit.h"
#include "platform/kit/Pixel.h"
#include "toolkit/SprPicture.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A picture file the program shows. A small picture comes with the size it is drawn at, which its
// file does not state; a BMP or JPEG file states its own.
struct PictureFile {
    PictureFile(std::string name) : file(std::move(name)) {}
    PictureFile(const char* name) : file(name) {}
    PictureFile(const SpritePicture& picture)
        : file(picture.file), width(picture.width), height(picture.height) {}

    std::string file;
    int width = 0;
    int height = 0;
};

struct PictureFailure {
    std::string file;             // as the program names it, folders separated by "/"
    int result = kPictureDamaged; // kPictureCannotOpen or kPictureDamaged

    // "is damaged" or "cannot be read".
    std::string Problem() const;
};

class PictureLoader {
public:
    static constexpr Pixel kFallbackColour = MapRgb(128, 128, 128);

    // The program's one loader.
    static PictureLoader& Current();

    // The kit's pictures at the placement of the kit's picture flags; true when drawn. A JPEG goes
    // header, work block, picture. Without an active buffer nothing is drawn or kept. A failed
    // picture greys its area: from its placement to the buffer's edges, or over the size its
    // header gave, or over width x height when the caller gives them (a picture that fills only
    // part of its buffer).
    bool ShowBmp(std::string_view file, int flags);
    // Rows first .. first + count - 1 of a BMP picture, as a picture of their own.
    bool ShowBmpRows(std::string_view file, int flags, int first, int count);
    bool ShowJpeg(std::string_view file, int flags, int width = 0, int height = 0);
    // A small picture with its bottom-left pixel at the graphics cursor; one that does not fill
    // exactly width x height greys that area instead.
    bool ShowSpr(std::string_view file, int width, int height);

    // Decodes the file whole without drawing it: nothing when it can be shown, else why not.
    // Any thread may call it.
    static std::optional<PictureFailure> CheckWhole(const PictureFile& picture);

    // The first failed picture not yet taken, which is forgotten; nothing when none failed.
    std::optional<PictureFailure> TakeFirstFailure();
    // Names the first failed picture not yet taken in the toolkit's message box. A file the
    // player was told of is not kept again, so a picture that fails at every load is named once.
    void TellPlayerOfFailure();
    // Names the pictures in one message box (none: no box), as told files.
    void TellPlayerOf(const std::vector<PictureFailure>& failures);
    // Forgets every failure, told or not.
    void Reset();

private:
    // A BMP's result: true when drawn; a failure greys the area and is kept.
    bool Shown(std::string_view file, int flags, int result);
    // Greys the area the picture would have covered (width and height 0: to the buffer's edges)
    // and keeps the failure.
    void Fail(std::string_view file, int result, int flags, int width = 0, int height = 0);
    // Keeps the failure unless one is kept already or the player was told of the file.
    void Keep(std::string_view file, int result);

    std::optional<PictureFailure> firstFailure;
    std::set<std::string> toldFiles;
};
