/*
 * Keeps cursors as entries that are added but not removed, so a handle, the entry's index plus
 * one, stays good for the table's life. Asking for a system shape or loading a file only records
 * an entry. The SDL cursor is made when Show first needs it, and made again from the same entry
 * after ReleaseSdlCursors has dropped it.
 */
#include "platform/window/CursorTable.h"

#include "platform/kit/FileBytes.h"

#include <SDL.h>
#include <SDL_image.h>

namespace {

// Little-endian, low byte first: 02 00 reads as 2. The caller must have checked that at + 1 is
// inside the bytes.
uint16_t Read16(std::span<const uint8_t> bytes, size_t at) {
    return uint16_t(bytes[at] | (bytes[at + 1] << 8));
}

// Cursor files are tiny; anything larger is not one.
constexpr size_t LargestCursorFile = 1 << 20;

} // namespace

CursorTable& CursorTable::Current() {
    static CursorTable table;
    return table;
}

CursorTable::~CursorTable() {
    for (Entry& entry : entries) {
        if (entry.picture != nullptr) {
            SDL_FreeSurface(entry.picture);
        }
    }
}

bool CursorTable::ReadHeader(std::span<const uint8_t> bytes, CursorHeader& header) {
    // Header: reserved 0, type 2 (cursor), image count; then one 16-byte entry per image.
    if (bytes.size() < 22 || Read16(bytes, 0) != 0 || Read16(bytes, 2) != 2 ||
        Read16(bytes, 4) == 0) {
        return false;
    }
    // A size byte of 0 stands for 256, which one byte cannot hold; 32 stays 32.
    header.width = bytes[6] == 0 ? 256 : bytes[6];
    header.height = bytes[7] == 0 ? 256 : bytes[7];
    header.hotX = Read16(bytes, 10);
    header.hotY = Read16(bytes, 12);
    return header.hotX < header.width && header.hotY < header.height;
}

CursorHandle CursorTable::System(SystemCursor kind) {
    int id = kind == SystemCursor::Wait ? SDL_SYSTEM_CURSOR_WAIT : SDL_SYSTEM_CURSOR_ARROW;
    // Each system shape gets one entry however often it is asked for. Picture entries keep system
    // at -1, so they never match.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].system == id) {
            return CursorHandle(i + 1);
        }
    }
    Entry entry;
    entry.system = id;
    entries.push_back(entry);
    return CursorHandle(entries.size());
}

CursorHandle CursorTable::LoadFile(std::string_view file) {
    const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(file, LargestCursorFile);
    CursorHeader header;
    if (!bytes || !ReadHeader(*bytes, header)) {
        return 0;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    SDL_Surface* picture = stream != nullptr ? IMG_LoadCUR_RW(stream) : nullptr;
    if (stream != nullptr) {
        SDL_RWclose(stream);
    }
    if (picture == nullptr) {
        return 0;
    }
    Entry entry;
    entry.picture = picture;
    // The decoded picture may be smaller than the header says; a hot spot at 40 in a picture 32
    // wide becomes 31.
    entry.hotX = std::min(header.hotX, picture->w - 1);
    entry.hotY = std::min(header.hotY, picture->h - 1);
    entries.push_back(entry);
    return CursorHandle(entries.size());
}

SDL_Cursor* CursorTable::Realise(Entry& entry) {
    if (entry.cursor == nullptr && SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        entry.cursor = entry.system >= 0
                           ? SDL_CreateSystemCursor(SDL_SystemCursor(entry.system))
                           : SDL_CreateColorCursor(entry.picture, entry.hotX, entry.hotY);
    }
    return entry.cursor;
}

CursorHandle CursorTable::Show(CursorHandle cursor) {
    CursorHandle previous = shown;
    if (cursor == 0 || cursor > entries.size()) {
        return previous;
    }
    // Recorded even when no SDL cursor can be made yet, so that DisplayWindow::Show can put it up
    // once the window exists.
    shown = cursor;
    if (SDL_Cursor* sdlCursor = Realise(entries[cursor - 1])) {
        SDL_SetCursor(sdlCursor);
    }
    return previous;
}

void CursorTable::ReleaseSdlCursors() {
    for (Entry& entry : entries) {
        if (entry.cursor != nullptr) {
            SDL_FreeCursor(entry.cursor);
            // Null tells Realise to make the cursor again.
            entry.cursor = nullptr;
        }
    }
}
