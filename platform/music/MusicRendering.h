#pragma once
// A piece rendered ahead by the synthesizer: 16-bit stereo frames at the mix rate behind a small
// header that names what they were rendered from. Playing a rendering costs a file read where
// the synthesizer costs one to two per cent of a core, and sounds exactly as the synthesizer
// does, since the same code with the same settings made it. A rendering whose key differs from
// the one asked for (another piece, sound font or synthesis) is refused, never played.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

class MusicRendering {
public:
    // The rendering in the file, or null when it is missing, damaged, rendered at another rate
    // or for another key.
    static std::unique_ptr<MusicRendering> Open(const std::string& path, uint64_t key,
                                                int sampleRate);
    // Writes the frames (interleaved stereo) as the rendering of `key`; false when the file
    // cannot be written whole.
    static bool Write(const std::string& path, uint64_t key, int sampleRate,
                      std::span<const int16_t> stereo);

    ~MusicRendering();
    MusicRendering(const MusicRendering&) = delete;
    MusicRendering& operator=(const MusicRendering&) = delete;

    uint64_t Frames() const { return frames_; }
    // Fills `frames` frames from the play position on, silence past the end (or where the file
    // can no longer be read).
    void Read(int16_t* stereo, int frames);

private:
    MusicRendering(std::FILE* file, std::unique_ptr<char[]> buffer, uint64_t frames);

    std::FILE* file_;
    // The file's read buffer: the stream reads the piece through it, a large piece at a time.
    std::unique_ptr<char[]> buffer_;
    uint64_t frames_;
    uint64_t position_ = 0;
};
