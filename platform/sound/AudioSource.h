#pragma once
// Something that renders a continuous stream into the device's mix, such as the MIDI synthesizer.

#include <cstdint>

class AudioSource {
public:
    virtual ~AudioSource() = default;

    // Writes `frames` interleaved 16-bit stereo frames at the device's rate.
    virtual void Render(int16_t* stereo, int frames) = 0;
};
