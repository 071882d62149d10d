/*
 * Stores rendered frames as a header followed by digested blocks, and streams them back through a
 * buffer of one block. Open compares the header and the file size with what is asked before an
 * object exists; Read then copies out of the buffer and calls ReadBlock whenever it is used up.
 * Reading only goes forward: the descriptor's place in the file, blockIndex_ and position_ advance
 * together and nothing rewinds them, so playing a piece again takes a new Open. The first bad
 * block sets damaged_, which is not cleared again.
 */
#include "platform/music/MusicRendering.h"

#include "platform/kit/FileBytes.h"
#include "platform/music/ContentDigest.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

constexpr std::array<char, 8> Magic = {'V', 'S', 'M', 'U', 'S', 'P', 'C', 'M'};
// 2: blocks behind digests, and the sound font's content in the header.
constexpr uint32_t FormatVersion = 2;
constexpr std::size_t FrameBytes = 4;
constexpr std::size_t DigestBytes = 8;
// A full block takes 8 + 16384 * 4 = 65544 bytes; the last one in a file may be shorter.
constexpr std::size_t BlockBytes = DigestBytes + MusicRendering::BlockFrames * FrameBytes;

// Shifts instead of copying memory, so the file comes out the same on any host: 0x1234 in two
// bytes is 34 12.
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

// Rounds up: 16385 frames need two blocks, and no frames need none.
uint64_t BlockCount(uint64_t frames) {
    return (frames + MusicRendering::BlockFrames - 1) / MusicRendering::BlockFrames;
}

// A block's digest covers the header, so that a block of another rendering, or of another
// place in this one, is caught as surely as a damaged sample.
uint64_t BlockDigest(std::span<const uint8_t> header, uint64_t index,
                     std::span<const uint8_t> samples) {
    ContentDigest digest;
    digest.Add(header);
    digest.Add(index);
    digest.Add(samples);
    return digest.Value();
}

} // namespace

// The buffer starts uninitialised. blockFrames_ and blockTaken_ are both zero at first, which
// makes Read load a block before it copies anything.
MusicRendering::MusicRendering(Descriptor descriptor,
                               const std::array<uint8_t, HeaderBytes>& header, uint64_t frames)
    : descriptor_(std::move(descriptor)), header_(header), frames_(frames),
      block_(std::make_unique_for_overwrite<uint8_t[]>(BlockBytes)) {}

MusicRendering::~MusicRendering() = default;

std::unique_ptr<MusicRendering> MusicRendering::Open(const std::string& path, uint64_t piece,
                                                     std::optional<uint64_t> soundfont,
                                                     int sampleRate) {
    Descriptor descriptor(OpenRegularFile(path));
    if (!descriptor.IsOpen()) {
        return nullptr;
    }
    std::array<uint8_t, HeaderBytes> header{};
    struct stat status {};
    // Reading the header leaves the descriptor at the first block, and ReadBlock relies on that,
    // as it does not seek.
    const bool read = ReadFully(descriptor.Get(), header) == header.size() &&
                      fstat(descriptor.Get(), &status) == 0;
    // This count comes from the file and may be any 64-bit number. Below, it is held against the
    // file size before it is multiplied, so the exact sum cannot overflow. For 20000 frames that
    // sum is 40 + 2 * 8 + 80000 = 80056 bytes.
    const uint64_t frames = read ? GetLittle(&header[32], 8) : 0;
    const auto fileBytes = static_cast<uint64_t>(read ? status.st_size : 0);
    // The blocks must fill the file exactly: a shorter file was cut, a longer one is not ours.
    const bool sound =
        read && std::memcmp(header.data(), Magic.data(), Magic.size()) == 0 &&
        GetLittle(&header[8], 4) == FormatVersion &&
        GetLittle(&header[12], 4) == static_cast<uint64_t>(sampleRate) &&
        GetLittle(&header[16], 8) == piece &&
        (!soundfont || GetLittle(&header[24], 8) == *soundfont) &&
        frames <= (fileBytes - std::min<uint64_t>(fileBytes, HeaderBytes)) / FrameBytes &&
        HeaderBytes + BlockCount(frames) * DigestBytes + frames * FrameBytes == fileBytes;
    if (!sound) {
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<MusicRendering>(
        new MusicRendering(std::move(descriptor), header, frames));
}

bool MusicRendering::Write(const std::string& path, Key key, int sampleRate,
                           std::span<const int16_t> stereo) {
    // An existing file is emptied here. If writing stops early, the short file stays behind, and
    // Open refuses it because its size does not fit its frame count.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const uint64_t frames = stereo.size() / 2;
    std::array<uint8_t, HeaderBytes> header{};
    std::memcpy(header.data(), Magic.data(), Magic.size());
    PutLittle(&header[8], FormatVersion, 4);
    PutLittle(&header[12], static_cast<uint64_t>(sampleRate), 4);
    PutLittle(&header[16], key.piece, 8);
    PutLittle(&header[24], key.soundfont, 8);
    PutLittle(&header[32], frames, 8);
    // The header must be complete by now, since each block's digest covers it.
    bool written = std::fwrite(header.data(), 1, header.size(), file) == header.size();
    std::vector<uint8_t> block(BlockBytes);
    for (uint64_t index = 0; written && index < BlockCount(frames); ++index) {
        const uint64_t first = index * BlockFrames;
        const uint64_t count = std::min(BlockFrames, frames - first);
        const std::span<uint8_t> samples(block.data() + DigestBytes, count * FrameBytes);
        for (std::size_t i = 0; i < 2 * count; ++i) {
            // The index counts samples, two to a frame, hence 2 * first. A sample of -2 is stored
            // as FE FF.
            PutLittle(&samples[2 * i], static_cast<uint16_t>(stereo[2 * first + i]), 2);
        }
        PutLittle(block.data(), BlockDigest(header, index, samples), 8);
        const std::size_t bytes = DigestBytes + samples.size();
        written = std::fwrite(block.data(), 1, bytes, file) == bytes;
    }
    // fclose stands first so that the file is closed even after a failed write. Buffered bytes may
    // also fail only here, so its result counts.
    written = std::fclose(file) == 0 && written;
    return written;
}

bool MusicRendering::ReadBlock() {
    // Needs position_ < frames_, as Read makes sure, or the subtraction would wrap. Of 20000
    // frames, block 0 holds 16384 and block 1 the other 3616.
    blockFrames_ = std::min(BlockFrames, frames_ - blockIndex_ * BlockFrames);
    blockTaken_ = 0;
    const std::span<uint8_t> block(block_.get(), DigestBytes + blockFrames_ * FrameBytes);
    const std::span<const uint8_t> samples = block.subspan(DigestBytes);
    // The digest is worked out only when the whole block has arrived; a short read counts as
    // damage too.
    const bool read = ReadFully(descriptor_.Get(), block) == block.size() &&
                      GetLittle(block.data(), 8) == BlockDigest(header_, blockIndex_, samples);
    ++blockIndex_;
    return read;
}

bool MusicRendering::Read(int16_t* stereo, int frames) {
    const auto wanted = static_cast<uint64_t>(std::max(frames, 0));
    uint64_t done = 0;
    while (!damaged_ && done < wanted && position_ < frames_) {
        // Equal both before the first block and after each used-up one. On failure nothing is
        // copied from the bad block, and the fill below silences the rest.
        if (blockTaken_ == blockFrames_ && !ReadBlock()) {
            damaged_ = true;
            break;
        }
        // A request for 1024 frames at frame 16000 takes 384 from the first block and, in the next
        // round, 640 from the second.
        const uint64_t count = std::min(wanted - done, blockFrames_ - blockTaken_);
        const uint8_t* from = block_.get() + DigestBytes + blockTaken_ * FrameBytes;
        std::memcpy(stereo + 2 * done, from, count * FrameBytes);
        if constexpr (std::endian::native == std::endian::big) {
            // The file is little-endian, as every data file of the program is.
            for (uint64_t i = 2 * done; i < 2 * (done + count); ++i) {
                const auto sample = static_cast<uint16_t>(stereo[i]);
                stereo[i] = static_cast<int16_t>(static_cast<uint16_t>(sample << 8 | sample >> 8));
            }
        }
        blockTaken_ += count;
        position_ += count;
        done += count;
    }
    // Covers the end of the piece as well as damage, so the caller's buffer is filled in full
    // either way. Reaching the end alone still returns true.
    std::fill(stereo + 2 * done, stereo + 2 * wanted, int16_t{0});
    return !damaged_;
}

// Uses up the play position, so the object has nothing left to play afterwards. The loop ends
// because a Read here either advances or sets damaged_.
bool MusicRendering::ReadsWhole() {
    std::vector<int16_t> scratch(2 * BlockFrames);
    while (!damaged_ && position_ < frames_) {
        Read(scratch.data(), static_cast<int>(BlockFrames));
    }
    return !damaged_;
}
