#pragma once
// The cursor pictures the program has loaded, by handle, and which one is shown. A ".cur" file
// is read by SDL_image; its hot spot comes from the file's directory entry, which SDL_image does
// not report.

#include "platform/window/Mouse.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

struct SDL_Cursor;
struct SDL_Surface;

class CursorTable {
public:
    static CursorTable& Current();
    ~CursorTable();

    CursorHandle System(SystemCursor kind);
    CursorHandle LoadFile(std::string_view file);
    CursorHandle Show(CursorHandle cursor);
    CursorHandle Shown() const { return shown; }

    // Width, height and hot spot of a cursor file's first image; false for a file that is not a
    // cursor or whose hot spot lies outside its picture.
    struct CursorHeader {
        int width = 0;
        int height = 0;
        int hotX = 0;
        int hotY = 0;
    };
    static bool ReadHeader(std::span<const uint8_t> bytes, CursorHeader& header);

    // Drops every SDL cursor (the video system is going away); handles stay valid.
    void ReleaseSdlCursors();

private:
    struct Entry {
        SDL_Cursor* cursor = nullptr;
        SDL_Surface* picture = nullptr; // kept to make the SDL cursor again after a restart
        int hotX = 0;
        int hotY = 0;
        int system = -1;
    };

    SDL_Cursor* Realise(Entry& entry);

    std::vector<Entry> entries; // handle n is entries[n - 1]
    CursorHandle shown = 0;
};
