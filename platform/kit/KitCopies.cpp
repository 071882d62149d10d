// Rectangle copies, transparent copies, blocks and the copy to the screen.

#include "platform/kit/Blit.h"
#include "platform/kit/CopyPlan.h"
#include "platform/kit/Kit.h"
#include "platform/kit/KitState.h"
#include "platform/kit/Presenter.h"

#include <algorithm>
#include <cstring>

namespace {

bool Overlaps(const CopyPlan& plan) {
    const PixelRect from = PixelRect{plan.sourceX, plan.sourceY, plan.sourceX + plan.width,
                                     plan.sourceY + plan.height};
    const PixelRect to = PixelRect{plan.targetX, plan.targetY, plan.targetX + plan.width,
                                   plan.targetY + plan.height};
    return !from.Intersect(to).IsEmpty();
}

void CopyBetweenBuffers(int x1, int x2, int y1, int y2, int newX, int newY, int sourceHandle,
                        int targetHandle, std::span<const Pixel> keys) {
    const KitState& kit = TheKit();
    PixelBuffer* source = kit.Buffer(sourceHandle);
    PixelBuffer* target = kit.Buffer(targetHandle);
    if (source == nullptr || target == nullptr) {
        return;
    }
    const PixelRect wanted = PixelRect::FromInclusive(x1, x2, y1, y2);
    const auto plan = CopyPlan::Clip(wanted, newX, TopFromLowerLeft(newY, wanted.Height()),
                                     source->width, source->height, target->width, target->height);
    if (!plan) {
        return;
    }
    PixelSpan from{source->Row(plan->sourceY) + plan->sourceX, source->width};
    std::vector<Pixel> staged;
    if (source == target && Overlaps(*plan)) {
        // Copy within one buffer over itself: take the source aside first.
        staged.resize(static_cast<std::size_t>(plan->width) *
                      static_cast<std::size_t>(plan->height));
        BlitOpaque(from, {staged.data(), plan->width}, plan->width, plan->height);
        from = {staged.data(), plan->width};
    }
    BlitKeyed(from, {target->Row(plan->targetY) + plan->targetX, target->width}, plan->width,
              plan->height, keys);
}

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

// The block of a rectangle: its size in pixels when the block holds it, else nothing.
std::optional<PixelRect> BlockArea(std::size_t blockBytes, int x1, int x2, int y1, int y2) {
    const PixelRect rect = PixelRect::FromInclusive(x1, x2, y1, y2);
    if (rect.IsEmpty() || rect.Width() > INT_MAX || rect.Height() > INT_MAX) {
        return std::nullopt;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(rect.Width()) * sizeof(Pixel);
    if (rowBytes > blockBytes || static_cast<std::size_t>(rect.Height()) > blockBytes / rowBytes) {
        return std::nullopt;
    }
    return rect;
}

// Blocks are plain bytes with no alignment promise, so rows move by memcpy.
void CopyRowBytes(std::uint8_t* to, std::size_t toPitch, const std::uint8_t* from,
                  std::size_t fromPitch, std::size_t rowBytes, int rows) {
    for (int row = 0; row < rows; ++row) {
        std::memcpy(to + row * toPitch, from + row * fromPitch, rowBytes);
    }
}

} // namespace

void CopyBufferRect(int x1, int x2, int y1, int y2, int newX, int newY, int source, int target) {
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
    RebuildColourKeys(kit);
}

std::size_t GetBlockSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        return 0;
    }
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(Pixel);
}

void GetBlock(std::span<std::uint8_t> block, int x1, int x2, int y1, int y2) {
    PixelBuffer* buffer = TheKit().ActiveBuffer();
    const auto rect = BlockArea(block.size(), x1, x2, y1, y2);
    if (buffer == nullptr || !rect) {
        return;
    }
    const int width = static_cast<int>(rect->Width());
    const int height = static_cast<int>(rect->Height());
    const auto plan = CopyPlan::Clip(*rect, 0, 0, buffer->width, buffer->height, width, height);
    if (!plan) {
        return;
    }
    const std::size_t blockPitch = static_cast<std::size_t>(width) * sizeof(Pixel);
    CopyRowBytes(block.data() + plan->targetY * blockPitch + plan->targetX * sizeof(Pixel),
                 blockPitch,
                 reinterpret_cast<const std::uint8_t*>(buffer->Row(plan->sourceY) + plan->sourceX),
                 static_cast<std::size_t>(buffer->width) * sizeof(Pixel),
                 static_cast<std::size_t>(plan->width) * sizeof(Pixel), plan->height);
}

void PutBlock(std::span<const std::uint8_t> block, int x1, int x2, int y1, int y2) {
    PixelBuffer* buffer = TheKit().ActiveBuffer();
    const auto rect = BlockArea(block.size(), x1, x2, y1, y2);
    if (buffer == nullptr || !rect) {
        return;
    }
    const int width = static_cast<int>(rect->Width());
    const int height = static_cast<int>(rect->Height());
    const auto plan = CopyPlan::Clip(PixelRect::OfSize(width, height), rect->left, rect->top, width,
                                     height, buffer->width, buffer->height);
    if (!plan) {
        return;
    }
    const std::size_t blockPitch = static_cast<std::size_t>(width) * sizeof(Pixel);
    CopyRowBytes(reinterpret_cast<std::uint8_t*>(buffer->Row(plan->targetY) + plan->targetX),
                 static_cast<std::size_t>(buffer->width) * sizeof(Pixel),
                 block.data() + plan->sourceY * blockPitch + plan->sourceX * sizeof(Pixel),
                 blockPitch, static_cast<std::size_t>(plan->width) * sizeof(Pixel), plan->height);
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
    kit.presenter->Present(buffer->Row(plan->sourceY) + plan->sourceX, buffer->width, plan->targetX,
                           plan->targetY, plan->width, plan->height);
}

void SetPresenter(Presenter* presenter) {
    TheKit().presenter = presenter;
}

Presenter* GetPresenter() {
    return TheKit().presenter;
}
