#pragma once
// Where a scripted click lands on a widget: its middle, as a player aims at a button.

#include "platform/window/ScriptedMessageSource.h"
#include "toolkit/CardGeometry.h"
#include "toolkit/Widget.h"

inline Point Centre(const Widget* w) {
    return {w->GetX() + w->GetWidth() / 2, w->GetY() + w->GetHeight() / 2};
}

inline void ClickCentre(ScriptedMessageSource& script, const Widget* w) {
    const Point centre = Centre(w);
    script.Click(centre.x, centre.y);
}
