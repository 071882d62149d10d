#pragma once
// The music thread's loop: each pass compares the request with what plays, starts, replaces or
// stops the piece, then waits for the piece's end notification or a change of the flags.

#include "audio/MusicFlags.h"
#include "platform/music/MusicPerformance.h"

#include <array>
#include <chrono>
#include <memory>
#include <random>
#include <string>

class SoundMixer;

class MusicThread {
public:
    static constexpr int SongCount = 6;
    // A pass comes at least this often, so that a flag set without a signal is never missed for
    // long.
    static constexpr auto PassInterval = std::chrono::milliseconds(1000);

    // `performance` may be null: the thread then plays nothing and only waits for the quit flag.
    // output, when given, is held while a piece is loaded, so the device sleeps with no music.
    MusicThread(MusicPerformance* performance, MusicFlags& flags, uint32_t seed,
                SoundMixer* output = nullptr);

    // Runs passes until the quit flag is set.
    void Run();
    // One pass over the request (steps before the wait).
    void RunPass();
    // Waits up to `timeout` for notifications, draining them, until a wait times out, the flags
    // signal a change or the quit flag is set.
    void WaitForNotifications(std::chrono::milliseconds timeout);

    // A song other than `lastSong` among the enabled ones (`lastSong` itself when it is the only
    // one); -1 when none is enabled.
    static int ChooseSong(const std::array<bool, SongCount>& enabled, int lastSong,
                          std::mt19937& random);

    bool Playing() const { return playing_; }
    int LastSong() const { return lastSong_; }

private:
    bool PlayingAsRequested(int32_t kind) const;
    bool MusicAllowed(int32_t kind) const;
    std::string PieceFor(int32_t kind);
    void LoadAndPlay(const std::string& fileName);
    void StopPiece();
    void DrainNotifications();
    enum class Woken { TimedOut, Notified, FlagsChanged };
    Woken WaitForEvent(std::chrono::milliseconds timeout);

    MusicPerformance* performance_;
    MusicFlags& flags_;
    std::mt19937 random_;
    std::unique_ptr<MidiSegment> segment_;
    bool playing_ = false;
    SoundMixer* output_ = nullptr;
    bool ended_ = false;
    int32_t lastKind_ = -1;
    int lastSong_ = -1;
};
