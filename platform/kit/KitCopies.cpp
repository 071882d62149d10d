// Rectangle copies, transparent copies, blocks and the copy to the screen.

#include "platform/kit/Blit.h"
#include "platform/kit/CopyPlan.h"
#include "platform/kit/Kit.h"
#include "platform/kit/KitState.h"
#include "platform/kit/Presenter.h"

#include <algorithm>
#include <cstring>

namespace {

// Moves rectangles of pixels between buffers, between the active buffer and a caller's byte block,
// and from the active buffer to the screen through the presenter. Buffer copies and pastes are cut
// to size by CopyPlan::Clip and blocks by PlanBlock, while a floating picture must fit whole or is
// refused. Flagged palette indices become the colour keys that transparent copies and floating
// pictures share. The rectangle in kit.floating links the floating calls: FloatOnScreen sets it,
// MoveFloating needs it and EndFloating empties it.
bool Overlaps(const CopyPlan& plan) {
    const PixelRect from = PixelRect{plan.sourceX, plan.sourceY, plan.sourceX + plan.width,
                                     plan.sourceY + plan.height};
    const PixelRect to = PixelRect{plan.targetX, plan.targetY, plan.targetX + plan.width,
                                   plan.targetY + plan.height};
    return !from.Intersect(to).IsEmpty();
}

PixelRect ScreenBounds(const KitState& kit) {
    return PixelRect::OfSize(kit.presenter->ScreenWidth(), kit.presenter->ScreenHeight());
}

void CopyBetweenBuffers(int x1, int x2, int y1, int y2, int newX, int newY, int sourceHandle,
                        int targetHandle, std::span<const Pixel> keys) {
    const KitState& kit = TheKit();
    PixelBuffer* source = kit.Buffer(sourceHandle);
    PixelBuffer* target = kit.Buffer(targetHandle);
    if (source == nullptr || target == nullptr) {
        return;
    }
    // The top row is worked out from newY and the height of the whole requested rectangle, before
    // clipping, so cutting off rows does not shift the rest.
    const PixelRect wanted = PixelRect::FromInclusive(x1, x2, y1, y2);
    const auto plan = CopyPlan::Clip(wanted, newX, TopFromLowerLeft(newY, wanted.Height()),
                                     source->width, source->height, target->width, target->height);
    if (!plan) {
        return;
    }
    PixelSpan from{source->Row(plan->sourceY) + plan->sourceX, source->width};
    // Declared outside the branch because `from` may point into it until BlitKeyed has finished.
    std::vector<Pixel> staged;
    // The test uses the clipped rectangles. Columns 0 to 9 moved to 5 to 14 in the same rows share
    // 5 to 9 and are staged; moved to 10 to 19 they share none and are copied directly.
    if (source == target && Overlaps(*plan)) {
        // Copy within one buffer over itself: take the source aside first.
        staged.resize(static_cast<std::size_t>(plan->width) *
                      static_cast<std::size_t>(plan->height));
        BlitOpaque(from, {staged.data(), plan->width}, plan->width, plan->height);
        // Staged rows are packed, so the pitch changes from the buffer's width to the plan's
        // width.
        from = {staged.data(), plan->width};
    }
    BlitKeyed(from, {target->Row(plan->targetY) + plan->targetX, target->width}, plan->width,
              plan->height, keys);
}

// The list is rebuilt from all flags rather than edited, because several indices can map to one
// colour: clearing one index must not remove a key that another flagged index still needs.
void RebuildColourKeys(KitState& kit) {
    kit.colourKeys.clear();
    for (int index = 0; index < kPaletteSize; ++index) {
        if (!kit.transparentIndices.test(static_cast<std::size_t>(index))) {
            continue;
        }
        const Pixel key = MapPaletteIndex(index);
        if (std::find(kit.colourKeys.begin(), kit.colourKeys.end(), key) == kit.colourKeys.end()) {
            kit.colourKeys.push_back(key);
        }
    }
}

// Where a block and the active buffer meet: the rows of the rectangle that lie inside the
// buffer, as byte addresses on both sides. Nothing when no buffer is active, the block is too
// small for the rectangle, or no pixel of the rectangle lies in the buffer.
struct BlockRows {
    std::uint8_t* buffer = nullptr;
    std::size_t bufferPitch = 0;
    // An offset rather than a pointer, because GetBlock writes to the block while PutBlock only
    // reads it.
    std::size_t blockOffset = 0;
    std::size_t blockPitch = 0;
    std::size_t rowBytes = 0;
    std::int64_t rows = 0;
};

// The block's layout follows the whole requested rectangle, even where part of it lies outside the
// buffer. The limit is the buffer's bounds; the clip rectangle plays no part.
std::optional<BlockRows> PlanBlock(std::size_t blockBytes, int x1, int x2, int y1, int y2) {
    PixelBuffer* buffer = TheKit().ActiveBuffer();
    const PixelRect rect = PixelRect::FromInclusive(x1, x2, y1, y2);
    if (buffer == nullptr || rect.IsEmpty()) {
        return std::nullopt;
    }
    const std::size_t blockPitch = static_cast<std::size_t>(rect.Width()) * sizeof(Pixel);
    // Dividing instead of multiplying height by pitch avoids overflow, and the pitch is not zero
    // because the rectangle is not empty. For 10 by 5 pixels, a block with room for 49 gives 49 /
    // 10 = 4 rows, fewer than 5, and is refused.
    if (blockPitch > blockBytes ||
        static_cast<std::size_t>(rect.Height()) > blockBytes / blockPitch) {
        return std::nullopt;
    }
    const PixelRect inside = rect.Intersect(buffer->Bounds());
    if (inside.IsEmpty()) {
        return std::nullopt;
    }
    BlockRows rows;
    rows.buffer = reinterpret_cast<std::uint8_t*>(buffer->Row(inside.top) + inside.left);
    rows.bufferPitch = static_cast<std::size_t>(buffer->width) * sizeof(Pixel);
    rows.blockPitch = blockPitch;
    // Skips the part of the block above and left of the buffer. A rectangle 10 wide starting at x
    // = -3, y = -2 first meets the buffer at (0, 0), which is pixel 2 * 10 + 3 = 23 of the block.
    rows.blockOffset = static_cast<std::size_t>(inside.top - rect.top) * blockPitch +
                       static_cast<std::size_t>(inside.left - rect.left) * sizeof(Pixel);
    rows.rowBytes = static_cast<std::size_t>(inside.Width()) * sizeof(Pixel);
    rows.rows = inside.Height();
    return rows;
}

// Blocks are plain bytes with no alignment promise, so rows move by memcpy.
void CopyRowBytes(std::uint8_t* to, std::size_t toPitch, const std::uint8_t* from,
                  std::size_t fromPitch, std::size_t rowBytes, std::int64_t rows) {
    for (std::int64_t row = 0; row < rows; ++row) {
        std::memcpy(to + row * toPitch, from + row * fromPitch, rowBytes);
    }
}

} // namespace

void CopyBufferRect(int x1, int x2, int y1, int y2, int newX, int newY, int source, int target) {
    // No keys are passed, so no colour counts as transparent.
    CopyBetweenBuffers(x1, x2, y1, y2, newX, newY, source, target, {});
}

void CopyBufferRectTransparent(int x1, int x2, int y1, int y2, int newX, int newY, int source,
                               int target) {
    CopyBetweenBuffers(x1, x2, y1, y2, newX, newY, source, target, TheKit().colourKeys);
}

void SetTransparentIndex(int index, int flag) {
    if (index < 0 || index >= kPaletteSize) {
        return;
    }
    KitState& kit = TheKit();
    kit.transparentIndices.set(static_cast<std::size_t>(index), flag != 0);
    // The flags are the source and the key list is derived from them, so it must be rebuilt after
    // each change.
    RebuildColourKeys(kit);
}

std::size_t GetBlockSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        return 0;
    }
    // Widened before multiplying, since 65536 * 65536 would already overflow an int.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(Pixel);
}

// Block bytes for pixels outside the buffer are left as they were, and a block that is too small
// is not written at all.
void GetBlock(std::span<std::uint8_t> block, int x1, int x2, int y1, int y2) {
    if (const auto rows = PlanBlock(block.size(), x1, x2, y1, y2)) {
        CopyRowBytes(block.data() + rows->blockOffset, rows->blockPitch, rows->buffer,
                     rows->bufferPitch, rows->rowBytes, rows->rows);
    }
}

void PutBlock(std::span<const std::uint8_t> block, int x1, int x2, int y1, int y2) {
    if (const auto rows = PlanBlock(block.size(), x1, x2, y1, y2)) {
        CopyRowBytes(rows->buffer, rows->bufferPitch, block.data() + rows->blockOffset,
                     rows->blockPitch, rows->rowBytes, rows->rows);
    }
}

void PasteToScreen(int x1, int x2, int y1, int y2, int newX, int newY) {
    const KitState& kit = TheKit();
    PixelBuffer* buffer = kit.ActiveBuffer();
    if (buffer == nullptr || kit.presenter == nullptr) {
        return;
    }
    const PixelRect wanted = PixelRect::FromInclusive(x1, x2, y1, y2);
    const auto plan =
        CopyPlan::Clip(wanted, newX, TopFromLowerLeft(newY, wanted.Height()), buffer->width,
                       buffer->height, kit.presenter->ScreenWidth(), kit.presenter->ScreenHeight());
    if (!plan) {
        return;
    }
    // The presenter receives the whole buffer with its size, plus the clipped rectangle's place in
    // it and on the screen.
    kit.presenter->Present(ScreenCopy{buffer->pixels.data(), buffer->width, buffer->height,
                                      plan->sourceX, plan->sourceY, plan->targetX, plan->targetY,
                                      plan->width, plan->height});
}

int FloatOnScreen(int x1, int x2, int y1, int y2, int newX, int newY) {
    KitState& kit = TheKit();
    PixelBuffer* buffer = kit.ActiveBuffer();
    if (buffer == nullptr || kit.presenter == nullptr) {
        return 0;
    }
    const PixelRect wanted = PixelRect::FromInclusive(x1, x2, y1, y2);
    const PixelRect placed = wanted.MovedTo(newX, TopFromLowerLeft(newY, wanted.Height()));
    // Nothing is clipped here, unlike in PasteToScreen: on a screen 800 wide, a picture 100 wide
    // placed at x = 750 is refused with 0.
    if (!buffer->Bounds().Holds(wanted) || !ScreenBounds(kit).Holds(placed)) {
        return 0;
    }
    const ScreenCopy picture{buffer->pixels.data(), buffer->width,       buffer->height,
                             int(wanted.left),      int(wanted.top),     int(placed.left),
                             int(placed.top),       int(wanted.Width()), int(wanted.Height())};
    if (!kit.presenter->Float(picture, kit.colourKeys)) {
        return 0;
    }
    // Recorded only after the presenter accepts, so a refusal leaves the previous place unchanged.
    kit.floating = placed;
    return 1;
}

void MoveFloating(int newX, int newY) {
    KitState& kit = TheKit();
    if (kit.presenter == nullptr || kit.floating.IsEmpty()) {
        return;
    }
    const PixelRect moved =
        kit.floating.MovedTo(newX, TopFromLowerLeft(newY, kit.floating.Height()));
    // A move that would take any part off the screen is dropped whole, and the picture stays at
    // its last place.
    if (!ScreenBounds(kit).Holds(moved)) {
        return;
    }
    kit.floating = moved;
    kit.presenter->MoveFloating(int(moved.left), int(moved.top));
}

void EndFloating() {
    KitState& kit = TheKit();
    if (kit.presenter != nullptr && !kit.floating.IsEmpty()) {
        kit.presenter->EndFloating();
    }
    // Emptying the rectangle keeps a second call from reaching the presenter and turns later moves
    // into no-ops.
    kit.floating = {};
}

void SetPresenter(Presenter* presenter) {
    TheKit().presenter = presenter;
    // The recorded place belonged to the former presenter, so it must not steer moves on the new
    // one. A null presenter makes pasting and floating do nothing.
    TheKit().floating = {};
}

Presenter* GetPresenter() {
    return TheKit().presenter;
}
