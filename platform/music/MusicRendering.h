#pragma once
// A piece rendered ahead by the synthesizer: 16-bit stereo frames at the mix rate behind a small
// header that names what they were rendered from. Playing a rendering costs a file read where
// the synthesizer costs one to two per cent of a core, and sounds exactly as the synthesizer
// does, since the same code with the same settings made it. A rendering whose header differs
// from the one asked for (another piece, sound font or synthesis) is refused, never played.
//
// The frames lie in blocks of about three quarters of a second, each behind a digest of its
// samples and of the header. A block is checked as it is read, so that damage anywhere in the
// file is caught without reading the file through before the piece starts: nothing of a
// damaged block is played, and from there on the rendering gives silence.

#include "platform/runtime/Descriptor.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

class MusicRendering {
public:
    // What a rendering was made from: the piece with the synthesis's settings, and the content
    // of the sound font.
    struct Key {
        uint64_t piece;
        uint64_t soundfont;
    };
    static constexpr std::size_t HeaderBytes = 40;
    static constexpr uint64_t BlockFrames = 16384;

    // The rendering of `piece` in the file, made with `soundfont` (with any sound font when
    // none is named), or null when it is missing, cut, or made at another rate or from
    // something else.
    static std::unique_ptr<MusicRendering> Open(const std::string& path, uint64_t piece,
                                                std::optional<uint64_t> soundfont, int sampleRate);
    // Writes the frames (interleaved stereo) as the rendering of `key`; false when the file
    // cannot be written whole.
    static bool Write(const std::string& path, Key key, int sampleRate,
                      std::span<const int16_t> stereo);

    ~MusicRendering();
    MusicRendering(const MusicRendering&) = delete;
    MusicRendering& operator=(const MusicRendering&) = delete;

    uint64_t Frames() const { return frames_; }
    // Fills `frames` frames from the play position on, silence past the end. False once a
    // block has been found damaged or could not be read: its frames, and all after, are
    // silence.
    bool Read(int16_t* stereo, int frames);
    bool Damaged() const { return damaged_; }
    // Reads the rest of the rendering through, checking every block: whether it is whole.
    bool ReadsWhole();

private:
    MusicRendering(Descriptor descriptor, const std::array<uint8_t, HeaderBytes>& header,
                   uint64_t frames);
    bool ReadBlock();

    Descriptor descriptor_;
    std::array<uint8_t, HeaderBytes> header_;
    uint64_t frames_;
    uint64_t position_ = 0;
    // The block being played: its digest, then its samples as the file holds them.
    std::unique_ptr<uint8_t[]> block_;
    uint64_t blockIndex_ = 0;
    uint64_t blockFrames_ = 0;
    uint64_t blockTaken_ = 0;
    bool damaged_ = false;
};
