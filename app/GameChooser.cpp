/*
 * Lays out the entries once in the constructor, then answers hit tests and draws a highlight that
 * follows the pointer. Hover finds the entry with HitTest, puts back the pixels saved under the
 * old highlight, saves those under the new one and copies the lit look over them. Load must run
 * before Hover can draw. The save block and hovered_ belong together, and both outlast a
 * FreePicture and ReadPicture pair.
 */
#include "app/GameChooser.h"

#include "platform/kit/Kit.h"
#include "toolkit/PictureLoader.h"

GameChooser TitleChooser;

namespace {

struct Column {
    int32_t firstEntry, lastEntry; // entries (game id - 1)
    int32_t screenX, screenY;
    int32_t sourceX, sourceY;
};

// Four columns, 28 pixels a row; the middle two start lower, under the title.
constexpr Column Columns[] = {
    {0, 16, 23, 98, 0, 0},
    {17, 29, 216, 210, 175, 112},
    {30, 42, 404, 210, 350, 112},
    {43, 59, 599, 98, 525, 0},
};

} // namespace

GameChooser::GameChooser() {
    // Both entry bounds are inclusive, and together the columns fill all sixty slots. Entry 18 has
    // k = 1, so it lands at screen (216, 238) and source (175, 140).
    for (const Column& c : Columns) {
        for (int32_t e = c.firstEntry; e <= c.lastEntry; ++e) {
            const int32_t k = e - c.firstEntry;
            screen_[static_cast<size_t>(e)] = {c.screenX, c.screenY + 28 * k};
            source_[static_cast<size_t>(e)] = {c.sourceX, c.sourceY + 28 * k};
        }
    }
}

GameChooser::~GameChooser() = default;

void GameChooser::Load() {
    Free();
    ReadPicture();
    // Hover passes p.x + EntryWidth and p.y + EntryHeight as end coordinates, so the block has
    // room for 175 by 28 pixels.
    saveUnder_.assign(GetBlockSize(EntryWidth + 1, EntryHeight + 1), 0);
    hovered_ = -1;
    loaded_ = true;
}

void GameChooser::Free() {
    FreePicture();
    saveUnder_.clear();
    loaded_ = false;
}

void GameChooser::ReadPicture() {
    FreePicture();
    const int previous = GetActiveBuffer();
    picture_ = AllocateBuffer(701, 477);
    SetActiveBuffer(picture_);
    const bool shown =
        PictureLoader::Current().ShowBmp("artwork\\hilight_title.bmp", kPictureKeepPalette);
    SetActiveBuffer(previous);
    if (!shown) {
        // Without the picture there is no look to copy: an empty buffer would black the entries
        // out.
        FreePicture();
    }
}

void GameChooser::FreePicture() {
    if (picture_ >= 0) {
        FreeBuffer(picture_);
    }
    picture_ = -1;
}

int32_t GameChooser::HitTest(int32_t x, int32_t y) const {
    for (int32_t e = 0; e < EntryCount; ++e) {
        const Point& p = ScreenPoint(e);
        // Rows are 28 pixels apart but 27 high, so the one-pixel gap between them hits nothing.
        if (p.x <= x && x < p.x + EntryWidth && p.y <= y && y < p.y + EntryHeight) {
            return e;
        }
    }
    return -1;
}

void GameChooser::RestoreHighlighted(int32_t buffer) {
    const Point& p = ScreenPoint(hovered_);
    SetActiveBuffer(buffer);
    PutBlock(saveUnder_, p.x, p.x + EntryWidth, p.y, p.y + EntryHeight);
}

bool GameChooser::Hover(int32_t x, int32_t y, int32_t buffer) {
    if (!loaded_ || picture_ < 0) {
        return false;
    }
    const int32_t hit = HitTest(x, y);
    bool changed = false;
    // The old pixels must go back before GetBlock below overwrites the only save block.
    if (hovered_ >= 0 && hit != hovered_) {
        RestoreHighlighted(buffer);
        changed = true;
        hovered_ = -1;
    }
    if (hit < 0 || hit == hovered_) {
        return changed;
    }
    const Point& p = ScreenPoint(hit);
    const Point& s = SourcePoint(hit);
    SetActiveBuffer(buffer);
    GetBlock(saveUnder_, p.x, p.x + EntryWidth, p.y, p.y + EntryHeight);
    CopyBufferRectTransparent(s.x, s.x + EntryWidth, s.y, s.y + EntryHeight, p.x, p.y + EntryHeight,
                              picture_, buffer);
    hovered_ = hit;
    return true;
}
