#pragma once
// The program's sound device: it creates the buffers it plays and mixes them with the music.

#include "platform/sound/SoundBuffer.h"
#include "platform/sound/WaveFormat.h"

#include <memory>

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // A buffer of `bytes` bytes in the given sample format; null when the device cannot play that
    // format or size.
    virtual std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format, uint32_t bytes) = 0;
};
