/*
 * Opens a WAV file, checks its header and hands out the sample bytes in pieces. Open measures the
 * file, then the format step bounds the RIFF size by it, and the two chunk lookups rely on that
 * bound. The header steps move the shared file position, so Reset comes last in Open and seeks to
 * the samples. From then on Read advances through the data and counts down the bytes left, until
 * another Reset starts it over.
 */
#include "audio/WaveReader.h"

#include "platform/kit/FileBytes.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

// The first character lands in the lowest byte, as Le32 reads it from the file: "RIFF" gives
// 0x46464952 both ways, so ids compare as plain integers.
constexpr uint32_t FourCc(const char (&text)[5]) {
    return static_cast<uint32_t>(text[0]) | static_cast<uint32_t>(text[1]) << 8 |
           static_cast<uint32_t>(text[2]) << 16 | static_cast<uint32_t>(text[3]) << 24;
}

constexpr uint32_t RiffId = FourCc("RIFF");
constexpr uint32_t WaveId = FourCc("WAVE");
constexpr uint32_t FormatId = FourCc("fmt ");
constexpr uint32_t DataId = FourCc("data");
constexpr uint32_t RiffHeaderBytes = 12; // "RIFF", its size, "WAVE"
constexpr uint32_t ChunkHeaderBytes = 8;
constexpr uint32_t PcmFormatBytes = 16;

// Built byte by byte, so neither the host's byte order nor the alignment matters: 0x44 0xAC gives
// 0xAC44, which is 44100.
uint16_t Le16(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

uint32_t Le32(const uint8_t* at) {
    return static_cast<uint32_t>(Le16(at)) | static_cast<uint32_t>(Le16(at + 2)) << 16;
}

bool IsUsable(const WaveFormat& format) {
    return format.channels > 0 && format.samplesPerSec > 0 && format.blockAlign > 0;
}

} // namespace

WaveReader::~WaveReader() {
    Close();
}

int WaveReader::Open(const std::string& path) {
    // The old format goes first, so Format() answers null after any failed open.
    format_.reset();
    Close();
    const int fd = OpenRegularFile(path);
    file_ = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (file_ == nullptr) {
        // fdopen takes over the descriptor only when it succeeds; after a failure it must be
        // closed here.
        if (fd >= 0) {
            ::close(fd);
        }
        return WaveFail;
    }
    if (std::fseek(file_, 0, SEEK_END) != 0) {
        Close();
        return WaveFail;
    }
    const long size = std::ftell(file_);
    // Every offset and size kept by the reader is 32 bits wide, so a larger file is refused rather
    // than truncated.
    if (size < 0 || static_cast<unsigned long>(size) > UINT32_MAX) {
        Close();
        return WaveFail;
    }
    fileSize_ = static_cast<uint32_t>(size);
    if (ReadWaveFormat() != WaveOk || !LocateData() || Reset() != WaveOk) {
        format_.reset();
        Close();
        return WaveFail;
    }
    return WaveOk;
}

int WaveReader::ReadWaveFormat() {
    uint8_t header[RiffHeaderBytes];
    // A successful read also proves that the file holds 12 bytes, so the subtraction from
    // fileSize_ below cannot wrap.
    if (!ReadBytes(0, header, RiffHeaderBytes) || Le32(header) != RiffId ||
        Le32(header + 8) != WaveId) {
        return WaveFail;
    }
    // A RIFF size that claims more than the file holds (0xFFFFFFFF from a streaming writer, or a
    // lie) would keep the player waiting for bytes that never come.
    riffSize_ = std::min(Le32(header + 4), fileSize_ - ChunkHeaderBytes);
    Chunk chunk;
    if (!FindChunk(FormatId, chunk) || chunk.size < PcmFormatBytes ||
        chunk.size > riffSize_ + ChunkHeaderBytes - chunk.offset) {
        return WaveFail;
    }
    // Room for the 16 PCM fields' bytes and the two-byte count of extra bytes that other formats
    // carry.
    uint8_t fields[PcmFormatBytes + 2];
    const uint32_t wanted = std::min<uint32_t>(chunk.size, sizeof fields);
    if (!ReadBytes(chunk.offset, fields, wanted)) {
        return WaveFail;
    }
    auto format = std::make_unique<WaveFormat>();
    format->formatTag = Le16(fields);
    format->channels = Le16(fields + 2);
    format->samplesPerSec = Le32(fields + 4);
    format->avgBytesPerSec = Le32(fields + 8);
    format->blockAlign = Le16(fields + 12);
    format->bitsPerSample = Le16(fields + 14);
    if (format->formatTag != WaveFormatPcm) {
        // Only a PCM chunk may end before the count; passing this check also keeps chunk.size -
        // sizeof fields from wrapping.
        if (wanted < sizeof fields) {
            return WaveFail;
        }
        // The extra bytes must lie inside the "fmt " chunk; a larger count is a damaged header.
        const uint32_t extra = Le16(fields + PcmFormatBytes);
        if (extra > chunk.size - sizeof fields) {
            return WaveFail;
        }
        format->extra.resize(extra);
        if (extra > 0 && !ReadBytes(chunk.offset + sizeof fields, format->extra.data(), extra)) {
            return WaveFail;
        }
    }
    if (!IsUsable(*format)) {
        return WaveFail;
    }
    format_ = std::move(format);
    return WaveOk;
}

// The "data" chunk is found once at the open; a replay only seeks back to it.
bool WaveReader::LocateData() {
    Chunk chunk;
    if (!FindChunk(DataId, chunk)) {
        return false;
    }
    // A "data" size beyond the file is bounded by it: a cut-off file plays what it holds.
    const uint32_t available = riffSize_ + ChunkHeaderBytes - chunk.offset;
    dataOffset_ = chunk.offset;
    // With a RIFF size of 100 and samples at offset 44, 100 + 8 - 44 = 64 bytes are available, so
    // a claimed 4096 becomes 64.
    dataSize_ = std::min(chunk.size, available);
    return true;
}

int WaveReader::Reset() {
    if (file_ == nullptr) {
        return WaveFail;
    }
    dataLeft_ = dataSize_;
    if (std::fseek(file_, static_cast<long>(dataOffset_), SEEK_SET) != 0) {
        return WaveFail;
    }
    return WaveOk;
}

int WaveReader::Read(std::span<uint8_t> buffer, uint32_t& got) {
    got = 0;
    if (file_ == nullptr) {
        return WaveFail;
    }
    // Once the data is used up this is zero, and the call answers WaveOk with got at zero: that is
    // how the end shows. A short read answers WaveFail, yet got still counts the bytes delivered.
    const uint32_t wanted = static_cast<uint32_t>(std::min<size_t>(buffer.size(), dataLeft_));
    const size_t read = wanted > 0 ? std::fread(buffer.data(), 1, wanted, file_) : 0;
    got = static_cast<uint32_t>(read);
    dataLeft_ -= got;
    return read == wanted ? WaveOk : WaveFail;
}

int WaveReader::Close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    return WaveOk;
}

bool WaveReader::ReadBytes(uint32_t offset, void* into, uint32_t bytes) {
    // Compared by subtraction, because offset + bytes could wrap around in 32 bits and pass.
    if (offset > fileSize_ || bytes > fileSize_ - offset) {
        return false;
    }
    return std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0 &&
           std::fread(into, 1, bytes, file_) == bytes;
}

// Walks the chunks inside the RIFF chunk, each padded to an even size, for the first with `id`.
bool WaveReader::FindChunk(uint32_t id, Chunk& found) {
    // The RIFF size does not count the chunk's own id and size fields, hence the 8 bytes added.
    const uint64_t riffEnd = uint64_t{riffSize_} + ChunkHeaderBytes;
    uint64_t at = RiffHeaderBytes;
    while (at + ChunkHeaderBytes <= riffEnd) {
        uint8_t header[ChunkHeaderBytes];
        if (!ReadBytes(static_cast<uint32_t>(at), header, ChunkHeaderBytes)) {
            return false;
        }
        const uint32_t size = Le32(header + 4);
        if (Le32(header) == id) {
            // The size is passed on as the file claims it; the callers must bound it.
            found = {id, size, static_cast<uint32_t>(at + ChunkHeaderBytes)};
            return true;
        }
        // A chunk at 12 with 5 bytes of data puts the next at 12 + 8 + 5 + 1 = 26. In 64 bits a
        // huge size steps past the end instead of wrapping back.
        at += ChunkHeaderBytes + uint64_t{size} + (size & 1);
    }
    return false;
}
