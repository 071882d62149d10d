#include "platform/music/MusicRendering.h"

#include "platform/kit/FileBytes.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

constexpr std::array<char, 8> Magic = {'V', 'S', 'M', 'U', 'S', 'P', 'C', 'M'};
constexpr uint32_t FormatVersion = 1;
constexpr std::size_t HeaderBytes = 32;
constexpr std::size_t FrameBytes = 4;
// The file is read in pieces of this size, about three quarters of a second at 22050 Hz: one
// read in 64 callbacks, and no more of the piece in memory than that.
constexpr std::size_t ReadBufferBytes = 64 * 1024;

void PutLittle(uint8_t* at, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        at[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

uint64_t GetLittle(const uint8_t* at, int bytes) {
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | at[i];
    }
    return value;
}

} // namespace

MusicRendering::MusicRendering(std::FILE* file, std::unique_ptr<char[]> buffer, uint64_t frames)
    : file_(file), buffer_(std::move(buffer)), frames_(frames) {}

MusicRendering::~MusicRendering() {
    std::fclose(file_);
}

std::unique_ptr<MusicRendering> MusicRendering::Open(const std::string& path, uint64_t key,
                                                     int sampleRate) {
    const int descriptor = OpenRegularFile(path);
    if (descriptor < 0) {
        return nullptr;
    }
    std::FILE* file = fdopen(descriptor, "rb");
    if (file == nullptr) {
        close(descriptor);
        return nullptr;
    }
    // Given before the first read, and given as memory of our own: a stream that has read keeps
    // the buffer it began with, and one left to allocate its own takes the file system's block.
    auto buffer = std::make_unique_for_overwrite<char[]>(ReadBufferBytes);
    std::setvbuf(file, buffer.get(), _IOFBF, ReadBufferBytes);
    std::array<uint8_t, HeaderBytes> header{};
    struct stat status {};
    const bool read = std::fread(header.data(), 1, header.size(), file) == header.size() &&
                      fstat(descriptor, &status) == 0;
    const uint64_t frames = read ? GetLittle(&header[24], 8) : 0;
    // The frames must fill the file exactly: a shorter file was cut, a longer one is not ours.
    const bool sound =
        read && std::memcmp(header.data(), Magic.data(), Magic.size()) == 0 &&
        GetLittle(&header[8], 4) == FormatVersion &&
        GetLittle(&header[12], 4) == static_cast<uint64_t>(sampleRate) &&
        GetLittle(&header[16], 8) == key &&
        frames <= (static_cast<uint64_t>(status.st_size) - HeaderBytes) / FrameBytes &&
        HeaderBytes + frames * FrameBytes == static_cast<uint64_t>(status.st_size);
    if (!sound) {
        std::fclose(file);
        return nullptr;
    }
    return std::unique_ptr<MusicRendering>(new MusicRendering(file, std::move(buffer), frames));
}

bool MusicRendering::Write(const std::string& path, uint64_t key, int sampleRate,
                           std::span<const int16_t> stereo) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    std::array<uint8_t, HeaderBytes> header{};
    std::memcpy(header.data(), Magic.data(), Magic.size());
    PutLittle(&header[8], FormatVersion, 4);
    PutLittle(&header[12], static_cast<uint64_t>(sampleRate), 4);
    PutLittle(&header[16], key, 8);
    PutLittle(&header[24], stereo.size() / 2, 8);
    std::vector<uint8_t> bytes(stereo.size() * 2);
    for (std::size_t i = 0; i < stereo.size(); ++i) {
        PutLittle(&bytes[2 * i], static_cast<uint16_t>(stereo[i]), 2);
    }
    bool written = std::fwrite(header.data(), 1, header.size(), file) == header.size() &&
                   std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = std::fclose(file) == 0 && written;
    return written;
}

void MusicRendering::Read(int16_t* stereo, int frames) {
    const auto wanted = static_cast<uint64_t>(std::max(frames, 0));
    const uint64_t available = std::min(wanted, frames_ - std::min(position_, frames_));
    const uint64_t got = std::fread(stereo, FrameBytes, available, file_);
    if constexpr (std::endian::native == std::endian::big) {
        // The file is little-endian, as every data file of the program is.
        for (uint64_t i = 0; i < 2 * got; ++i) {
            const auto sample = static_cast<uint16_t>(stereo[i]);
            stereo[i] = static_cast<int16_t>(static_cast<uint16_t>(sample << 8 | sample >> 8));
        }
    }
    position_ += got;
    std::fill(stereo + 2 * got, stereo + 2 * wanted, int16_t{0});
}
