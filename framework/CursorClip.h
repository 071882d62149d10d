#pragma once
// Confines the mouse pointer while a run is dragged, so that the image cannot leave the screen.

class CursorClip {
public:
    // The pointer stays inside (left, top) .. (right, bottom), right and bottom exclusive.
    static void Confine(int left, int top, int right, int bottom);
    static void Release();
};
