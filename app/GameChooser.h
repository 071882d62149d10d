#pragma once
// Where each of the sixty game names stands on the title picture: the chooser highlights the
// entry under the pointer by copying that entry's highlighted look from a second picture, and
// tells which entry a click hit.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class GameChooser {
public:
    static constexpr int32_t EntryCount = 60;
    static constexpr int32_t EntryWidth = 174;
    static constexpr int32_t EntryHeight = 27;

    struct Point {
        int32_t x = 0;
        int32_t y = 0;
    };

    GameChooser();
    ~GameChooser();
    GameChooser(const GameChooser&) = delete;
    GameChooser& operator=(const GameChooser&) = delete;

    // Reads "artwork\hilight_title.bmp" into a buffer of its own. Without a readable picture
    // the highlights stay invisible; hit-testing works all the same.
    void Load();
    void Free();
    bool IsLoaded() const { return loaded_; }
    // The picture alone, freed while a game is played (it serves the title screen only) and read
    // again on the way back; the entry counted as highlighted stays as it was.
    void FreePicture();
    void ReadPicture();
    bool HasPicture() const { return picture_ >= 0; }

    // The entry 0..59 whose rectangle holds the point (right and bottom edges exclusive); -1.
    int32_t HitTest(int32_t x, int32_t y) const;
    // Moves the highlight to the entry under the point, drawing into `buffer`; true when the
    // look changed.
    bool Hover(int32_t x, int32_t y, int32_t buffer);
    int32_t Hovered() const { return hovered_; }

    const Point& ScreenPoint(int32_t entry) const { return screen_[static_cast<size_t>(entry)]; }
    const Point& SourcePoint(int32_t entry) const { return source_[static_cast<size_t>(entry)]; }

private:
    void RestoreHighlighted(int32_t buffer);

    std::array<Point, EntryCount> source_{};
    std::array<Point, EntryCount> screen_{};
    int32_t picture_ = -1;
    std::vector<uint8_t> saveUnder_;
    int32_t hovered_ = -1;
    bool loaded_ = false;
};

// The title screen's chooser.
extern GameChooser TitleChooser;
