/*
 * Draws picture files through the kit and turns every failed result into a grey area plus a
 * remembered failure. BMP results pass through Shown; JPEG and small pictures handle their own,
 * because their sizes and placement differ. All of them end in Keep, which holds one failure until
 * TakeFirstFailure or TellPlayerOfFailure collects it. toldFiles is the memory that stops a file
 * from being reported again, until Reset clears it. CheckWhole stands apart: it touches none of
 * this state.
 */
#include "toolkit/PictureLoader.h"

#include "toolkit/MessageDialog.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

std::string WithForwardSlashes(std::string_view file) {
    std::string name(file);
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// Fills the inclusive rectangle whatever clip rectangle and colour a caller left set.
void FillIgnoringClip(int x1, int x2, int y1, int y2, Pixel colour) {
    const ClipRect clip = GetClipRect();
    const Pixel previousColour = GetColor();
    SetClipRect(0, GetMaxX(), 0, GetMaxY());
    SetColor(colour);
    FillRectangle(x1, x2, y1, y2);
    SetColor(previousColour);
    SetClipRect(clip.x1, clip.x2, clip.y1, clip.y2);
}

// "a", "a and b", "a, b and c".
std::string ListOf(const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            list += i + 1 == names.size() ? " and " : ", ";
        }
        list += names[i];
    }
    return list;
}

// One sentence for the damaged files and one for those that cannot be read, then what the player
// sees instead of them.
std::string TextNaming(const std::vector<PictureFailure>& failures) {
    // Damaged a.bmp and b.bmp with an unreadable c.jpg give "The pictures a.bmp and b.bmp are
    // damaged. The picture c.jpg cannot be read. Grey areas are shown in their place." The closing
    // words count all failures, not those of one sentence.
    std::string text;
    for (const int result : {kPictureDamaged, kPictureCannotOpen}) {
        std::vector<std::string> files;
        for (const PictureFailure& failure : failures) {
            if (failure.result == result) {
                files.push_back(failure.file);
            }
        }
        if (files.empty()) {
            continue;
        }
        const bool several = files.size() > 1;
        const char* problem = result == kPictureCannotOpen ? "cannot be read"
                              : several                    ? "are damaged"
                                                           : "is damaged";
        text += std::string(text.empty() ? "" : " ") +
                (several ? "The pictures " : "The picture ") + ListOf(files) + " " + problem + ".";
    }
    return text + (failures.size() > 1 ? " Grey areas are shown in their place."
                                       : " A grey area is shown in its place.");
}

bool IsJpegName(std::string_view file) {
    return file.ends_with(".jpg") || file.ends_with(".JPG");
}

bool IsSprName(std::string_view file) {
    return file.ends_with(".spr") || file.ends_with(".SPR");
}

} // namespace

std::string PictureFailure::Problem() const {
    return result == kPictureDamaged ? "is damaged" : "cannot be read";
}

PictureLoader& PictureLoader::Current() {
    static PictureLoader loader;
    return loader;
}

bool PictureLoader::ShowBmp(std::string_view file, int flags) {
    return Shown(file, flags, ShowBmpFile(file, flags));
}

bool PictureLoader::ShowBmpRows(std::string_view file, int flags, int first, int count) {
    return Shown(file, flags, ShowBmpFileRows(file, flags, first, count));
}

bool PictureLoader::Shown(std::string_view file, int flags, int result) {
    // A missing buffer answers false but is no fault of the file, so it is neither greyed nor
    // kept.
    if (result == kPictureShown || result == kPictureNoBuffer) {
        return result == kPictureShown;
    }
    Fail(file, result, flags);
    return false;
}

bool PictureLoader::ShowJpeg(std::string_view file, int flags, int width, int height) {
    if (GetActiveBuffer() < 0) {
        return false;
    }
    JpegHeader header;
    // The header comes first because the work block is sized from it. When it cannot be read the
    // picture's size is unknown, so only the caller's width and height can limit the grey area.
    if (const int result = ReadJpegHeader(file, header); result != kPictureShown) {
        Fail(file, result, flags, width, height);
        return false;
    }
    std::vector<std::uint8_t> work(GetJpegWorkSize(header));
    SetJpegWorkBuffer(work.data(), work.size());
    const int result = ShowJpegFile(file, flags);
    // The kit must let go of the work block before the vector frees it on return, whether the
    // picture was drawn or not.
    SetJpegWorkBuffer(nullptr, 0);
    if (result != kPictureShown) {
        // Each side falls back separately: a caller giving width 300 and height 0 gets 300 by the
        // header's height.
        Fail(file, result, flags, width > 0 ? width : header.width,
             height > 0 ? height : header.height);
        return false;
    }
    return true;
}

bool PictureLoader::ShowSpr(std::string_view file, int width, int height) {
    if (GetActiveBuffer() < 0) {
        return false;
    }
    const int result = ShowWholeSprFile(file, width, height);
    if (result == kPictureShown) {
        return true;
    }
    // The cursor is the picture's bottom-left pixel.
    const int left = GetCursorX();
    const int bottom = GetCursorY();
    // With the cursor at (50, 119) and a size of 20 x 20, the grey covers columns 50 to 69 and
    // rows 100 to 119.
    FillIgnoringClip(left, left + width - 1, bottom - height + 1, bottom, kFallbackColour);
    Keep(file, result);
    return false;
}

void PictureLoader::Fail(std::string_view file, int result, int flags, int width, int height) {
    // Here the cursor is the top-left corner, unlike in ShowSpr. At (100, 40) a width of 200 ends
    // at column 299; a width of 0 runs to the buffer's right edge.
    const bool atCursor = (flags & kPictureAtCursor) != 0;
    const int left = atCursor ? GetCursorX() : 0;
    const int top = atCursor ? GetCursorY() : 0;
    const int right = width > 0 ? left + width - 1 : GetMaxX();
    const int bottom = height > 0 ? top + height - 1 : GetMaxY();
    FillIgnoringClip(left, right, top, bottom, kFallbackColour);
    Keep(file, result);
}

void PictureLoader::Keep(std::string_view file, int result) {
    // The slashes are unified before the lookup, so that "art\a.bmp" and "art/a.bmp" count as one
    // file. While a failure is waiting, later ones are greyed but not remembered.
    std::string name = WithForwardSlashes(file);
    if (!firstFailure && !toldFiles.contains(name)) {
        firstFailure = PictureFailure{std::move(name), result};
    }
}

std::optional<PictureFailure> PictureLoader::TakeFirstFailure() {
    std::optional<PictureFailure> taken = std::move(firstFailure);
    // Moving from an optional leaves it holding a moved-from value, so without the reset the next
    // Keep would find a failure still waiting.
    firstFailure.reset();
    return taken;
}

std::optional<PictureFailure> PictureLoader::CheckWhole(const PictureFile& picture) {
    const std::string& file = picture.file;
    // The name's ending alone picks the decoder; whatever is neither a small picture nor a JPEG is
    // checked as a BMP.
    const int result = IsSprName(file)    ? CheckSprFile(file, picture.width, picture.height)
                       : IsJpegName(file) ? CheckJpegFile(file)
                                          : CheckBmpFile(file);
    if (result == kPictureShown) {
        return std::nullopt;
    }
    return PictureFailure{WithForwardSlashes(file), result};
}

void PictureLoader::TellPlayerOfFailure() {
    if (std::optional<PictureFailure> failure = TakeFirstFailure()) {
        TellPlayerOf({std::move(*failure)});
    }
}

void PictureLoader::TellPlayerOf(const std::vector<PictureFailure>& failures) {
    if (failures.empty()) {
        return;
    }
    // The files are marked as told before the box runs, so one that fails again while it is open
    // is not kept for a second message. Names must have forward slashes to match what Keep looks
    // up.
    for (const PictureFailure& failure : failures) {
        toldFiles.insert(failure.file);
    }
    MessageDialog(nullptr, "", MessageOk, TextNaming(failures).c_str()).RunModal();
}

void PictureLoader::Reset() {
    firstFailure.reset();
    toldFiles.clear();
}
