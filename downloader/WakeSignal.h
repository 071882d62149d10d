// A descriptor that one thread raises and another waits on: readable from Raise until Clear. It
// lets a view wait for a download's next bytes in its own blocking wait (poll, or the GTK main
// loop) instead of asking again on a timer.
#pragma once

namespace ferrow {

class WakeSignal {
public:
    WakeSignal();
    ~WakeSignal();

    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    // False when the system had no descriptor to give.
    bool Valid() const { return descriptor_ >= 0; }
    int Descriptor() const { return descriptor_; }
    void Raise();
    void Clear();

    // Blocks until the descriptor is readable. A descriptor of -1 is never waited on.
    static void Wait(int descriptor);

private:
    int descriptor_ = -1;
};

} // namespace ferrow
