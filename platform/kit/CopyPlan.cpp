/*
 * Shifts the wanted source rectangle into target coordinates, cuts it there, and takes the same
 * shift off again to find the matching source corner.
 */
#include "platform/kit/CopyPlan.h"

std::optional<CopyPlan> CopyPlan::Clip(const PixelRect& source, std::int64_t targetX,
                                       std::int64_t targetY, int sourceWidth, int sourceHeight,
                                       int targetWidth, int targetHeight) {
    // Work in target coordinates: the source area and the target area both bound the copy.
    const std::int64_t dx = targetX - source.left;
    const std::int64_t dy = targetY - source.top;
    const PixelRect inTarget = source.Intersect(PixelRect::OfSize(sourceWidth, sourceHeight))
                                   .Offset(dx, dy)
                                   .Intersect(PixelRect::OfSize(targetWidth, targetHeight));
    if (inTarget.IsEmpty()) {
        return std::nullopt;
    }
    CopyPlan plan;
    // The result lies inside the target area, whose sides are ints, so these casts lose nothing.
    plan.targetX = static_cast<int>(inTarget.left);
    plan.targetY = static_cast<int>(inTarget.top);
    // A source left of -5 aimed at targetX 10 gives dx 15: cut to 0 and shifted to 15, the copy
    // starts at target 15 and source 0.
    plan.sourceX = static_cast<int>(inTarget.left - dx);
    plan.sourceY = static_cast<int>(inTarget.top - dy);
    plan.width = static_cast<int>(inTarget.Width());
    plan.height = static_cast<int>(inTarget.Height());
    return plan;
}
