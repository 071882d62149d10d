/*
 * Turns handles into buffers, limits drawing to the clip rectangle within the active buffer, and
 * holds the kit's single state, created on first use.
 */
#include "platform/kit/KitState.h"

PixelBuffer* KitState::Buffer(int handle) const {
    if (handle < 0 || handle >= kMaxBuffers) {
        return nullptr;
    }
    return buffers[static_cast<std::size_t>(handle)].get();
}

PixelRect KitState::DrawableArea() const {
    const PixelBuffer* buffer = ActiveBuffer();
    if (buffer == nullptr) {
        return {};
    }
    return PixelRect::FromInclusive(clip.x1, clip.x2, clip.y1, clip.y2).Intersect(buffer->Bounds());
}

KitState& TheKit() {
    static KitState state;
    return state;
}
