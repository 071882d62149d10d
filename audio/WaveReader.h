#pragma once
// Reads the samples of a RIFF/WAVE file. The header is checked against the file before anything
// is trusted: chunks must lie inside the file, and the sizes used later are bounded by it.

#include "platform/sound/WaveFormat.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

constexpr int WaveOk = 0;
constexpr int WaveFail = -1;

class WaveReader {
public:
    WaveReader() = default;
    ~WaveReader();
    WaveReader(const WaveReader&) = delete;
    WaveReader& operator=(const WaveReader&) = delete;

    // Opens and checks the file, reads its format and positions at the start of the samples.
    int Open(const std::string& path);
    // Positions at the start of the samples again.
    int Reset();
    // Copies up to buffer.size() bytes of samples; got = bytes copied.
    int Read(std::span<uint8_t> buffer, uint32_t& got);
    int Close();

    // Null before a successful open.
    const WaveFormat* Format() const { return format_.get(); }
    // The RIFF chunk's size, bounded by the bytes the file really holds after its header.
    uint32_t RiffSize() const { return riffSize_; }
    // The sample bytes of the "data" chunk, bounded by the file.
    uint32_t DataSize() const { return dataSize_; }

private:
    struct Chunk {
        uint32_t id = 0;
        uint32_t size = 0;
        uint32_t offset = 0; // of the chunk's data
    };

    int ReadWaveFormat();
    bool LocateData();
    bool ReadBytes(uint32_t offset, void* into, uint32_t bytes);
    bool FindChunk(uint32_t id, Chunk& found);

    std::unique_ptr<WaveFormat> format_;
    std::FILE* file_ = nullptr;
    uint32_t fileSize_ = 0;
    uint32_t riffSize_ = 0;
    uint32_t dataOffset_ = 0; // of the "data" chunk's samples
    uint32_t dataSize_ = 0;
    uint32_t dataLeft_ = 0; // counts down as samples are read
};
