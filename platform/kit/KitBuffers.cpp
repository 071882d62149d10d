// Buffers, the clip rectangle and the palette calls of the graphics kit.

#include "platform/kit/DefaultPalette.h"
#include "platform/kit/Kit.h"
#include "platform/kit/KitState.h"

#include <new>

namespace {

// Hands out pixel buffers by handle and keeps the active buffer and the clip rectangle, all in the
// one KitState that TheKit returns. A handle is an index into the buffer table, and -1 stands for
// no buffer. Handles are looked up through KitState::Buffer, so a freed or out-of-range handle
// yields null rather than a stale pointer. The palette calls read DefaultPalette and keep no state
// of their own.
constexpr int kMaxBufferSide = 8192;
constexpr int kScreenMaxX = 799;
constexpr int kScreenMaxY = 599;
constexpr int kDefaultPaletteHandle = 1;

} // namespace

int AllocateBuffer(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxBufferSide || height > kMaxBufferSide) {
        return -1;
    }
    KitState& kit = TheKit();
    for (int handle = 0; handle < kMaxBuffers; ++handle) {
        auto& slot = kit.buffers[static_cast<std::size_t>(handle)];
        if (slot) {
            continue;
        }
        // The buffer is filled aside and moved into the slot only once its pixels exist, so a
        // failed pixel allocation returns -1 with the slot still free.
        auto buffer = std::make_unique<PixelBuffer>();
        buffer->width = width;
        buffer->height = height;
        try {
            buffer->pixels.assign(
                static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        } catch (const std::bad_alloc&) {
            return -1;
        }
        slot = std::move(buffer);
        return handle;
    }
    return -1;
}

void FreeBuffer(int handle) {
    KitState& kit = TheKit();
    if (kit.Buffer(handle) == nullptr) {
        return;
    }
    kit.buffers[static_cast<std::size_t>(handle)].reset();
    // The lowest free slot is reused, so a handle left active here would silently select the next
    // buffer allocated into it.
    if (kit.active == handle) {
        kit.active = -1;
    }
}

void SetActiveBuffer(int handle) {
    KitState& kit = TheKit();
    kit.active = kit.Buffer(handle) != nullptr ? handle : -1;
}

void DeselectActiveBuffer() {
    TheKit().active = -1;
}

int GetActiveBuffer() {
    return TheKit().active;
}

void SetBufferDepth(int) {}

void AttachPaletteToBuffer(int) {}

int GetMaxX() {
    // Coordinates are inclusive: a buffer 640 wide gives 639, and with no active buffer the answer
    // is 799.
    const PixelBuffer* buffer = TheKit().ActiveBuffer();
    return buffer != nullptr ? buffer->width - 1 : kScreenMaxX;
}

int GetMaxY() {
    const PixelBuffer* buffer = TheKit().ActiveBuffer();
    return buffer != nullptr ? buffer->height - 1 : kScreenMaxY;
}

BufferView GetBufferView(int handle) {
    PixelBuffer* buffer = TheKit().Buffer(handle);
    if (buffer == nullptr) {
        return {};
    }
    // The view borrows the pixels, so it must not be used after the buffer is freed or the kit is
    // reset.
    return {buffer->pixels.data(), buffer->width, buffer->height};
}

void ResetGraphicsKit() {
    // Assigning a fresh state frees every buffer and also drops the presenter, colour keys, cursor
    // and clip rectangle.
    TheKit() = KitState{};
}

void SetClipRect(int x1, int x2, int y1, int y2) {
    TheKit().clip = {x1, x2, y1, y2};
}

ClipRect GetClipRect() {
    return TheKit().clip;
}

RgbColour GetPaletteRgb(int index) {
    if (index < 0 || index >= kPaletteSize) {
        return {};
    }
    return DefaultPalette()[static_cast<std::size_t>(index)];
}

Pixel MapPaletteIndex(int index) {
    const RgbColour rgb = GetPaletteRgb(index);
    return MapRgb(rgb.r, rgb.g, rgb.b);
}

int CreateDefaultPalette() {
    return kDefaultPaletteHandle;
}

void RealizeGraphicsPalette(int) {}

void DeletePalette(int) {}
