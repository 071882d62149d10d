#pragma once
// The frames of a card slide: how many there are and where the image stands on each. The longer
// axis moves a fixed step a frame, the shorter one its share, and what the integer steps leave
// over is paid back one pixel a frame from the start, so the path always ends on the target.

struct SlidePoint {
    int x = 0;
    int y = 0;
    bool operator==(const SlidePoint&) const = default;
};

class SlidePath {
public:
    static constexpr int kSlowStep = 3;
    static constexpr int kFastStep = 10;

    SlidePath(int fromX, int fromY, int toX, int toY, bool fast);

    int Frames() const { return frames; }
    // Where frame `index` (0 to Frames() - 1) is drawn; the last frame is the target itself.
    SlidePoint FramePosition(int index) const;

private:
    SlidePoint from;
    SlidePoint to;
    int frames = 1;
    int moveX = 0;
    int moveY = 0;
    int leftoverX = 0;
    int leftoverY = 0;
};
