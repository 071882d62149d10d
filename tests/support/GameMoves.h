#pragma once
// The mouse messages of a drag, a click and a double-click, sent straight to a game, and the
// drags it would accept. `Place` is any type with public x and y. Free of the test framework, so
// that the fuzz targets share them.

#include "framework/GameBase.h"
#include "platform/window/Message.h"

#include <utility>
#include <vector>

template <class Place> void Drag(GameBase& game, Place from, Place to) {
    game.OnLButtonDown(MK_LBUTTON, from.x, from.y);
    game.OnMouseMove(MK_LBUTTON, (from.x + to.x) / 2, (from.y + to.y) / 2);
    game.OnMouseMove(MK_LBUTTON, to.x, to.y);
    game.OnLButtonUp(0, to.x, to.y);
}

template <class Place> void Click(GameBase& game, Place at) {
    game.OnLButtonDown(MK_LBUTTON, at.x, at.y);
    game.OnLButtonUp(0, at.x, at.y);
}

// The system's order: a click, then the second press as a double-click, then its release.
template <class Place> void DoubleClickAt(GameBase& game, Place at) {
    Click(game, at);
    game.OnLButtonDblClk(MK_LBUTTON, at.x, at.y);
    game.OnLButtonUp(0, at.x, at.y);
}

// A drag presses and releases this far inside its source's and target's corner.
constexpr int kDragInset = 5;

// Whether `point` is where a drag of LegalDrags presses or releases for the source or target whose
// corner is `corner`.
template <class Place> bool IsDragPointOf(Place point, Place corner) {
    return point.x == corner.x + kDragInset && point.y == corner.y + kDragInset;
}

// Every drag from a registered source onto a target that accepts it, as (press, release) points.
template <class Place> std::vector<std::pair<Place, Place>> LegalDrags(GameBase& game) {
    std::vector<std::pair<Place, Place>> legal;
    for (size_t s = 0; s < game.DragSourceCount(); ++s) {
        DragSource run = *game.DragSourceByIndex(s);
        for (size_t t = 0; t < game.DropTargetCount(); ++t) {
            DropTarget target = *game.DropTargetByIndex(t);
            if (game.CanDrop(&run, &target)) {
                legal.push_back({{run.x + kDragInset, run.y + kDragInset},
                                 {target.left + kDragInset, target.top + kDragInset}});
            }
        }
    }
    return legal;
}
