#pragma once
// The sample format of a sound buffer, as a RIFF/WAVE "fmt " chunk describes it.

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint16_t WaveFormatPcm = 1;

struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    std::vector<uint8_t> extra; // the bytes after the extra-size field of a non-PCM format

    // Bytes the whole format takes: the 18-byte record plus its extra bytes.
    size_t Size() const { return 18 + extra.size(); }
    // The byte of a silent sample: 8-bit samples are unsigned, every other size is signed.
    uint8_t SilenceByte() const { return bitsPerSample == 8 ? 0x80 : 0x00; }
};
