#pragma once
// Start-up timing: when the environment variable VS_TIMING is set, the moments that matter (the
// first frame shown after a marked event, such as the logo going away) are written to stderr in
// milliseconds since the process started, with the peak resident memory at the end. With
// VS_TIMING=frames every frame shown is written too, so that a frame rate can be counted.

#include <string>

class FrameClock {
public:
    static FrameClock& Current();

    // Notes an event; the next frame shown is reported as the first after it.
    void Mark(const std::string& event);
    void NoteFrame();
    // Writes the peak resident memory of the process (when timing).
    void ReportPeakMemory();

private:
    FrameClock();
    double Elapsed() const;

    bool enabled = false;
    bool everyFrame = false;
    bool frameAwaited = true;
    std::string lastEvent = "process start";
    double lastEventTime = 0;
};
