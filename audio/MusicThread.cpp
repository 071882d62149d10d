/*
 * Keeps the music in step with the request flags. Run alternates a pass with a wait: RunPass
 * leaves a piece alone while it matches the request, and otherwise stops it, picks a file for the
 * wanted kind and starts that. A piece's end is only recorded during the wait; the following pass
 * acts on it, so a piece still wanted repeats and game songs follow one another. The playing flag
 * also tells whether the output is held, so LoadAndPlay and StopPiece must change the two
 * together.
 */
#include "audio/MusicThread.h"

#include "audio/MusicEngine.h"
#include "platform/sound/AudioEvent.h"
#include "platform/sound/SoundMixer.h"

#include <vector>

namespace {

constexpr const char* MusicFolder = "music";

} // namespace

MusicThread::MusicThread(MusicPerformance* performance, MusicFlags& flags, uint32_t seed,
                         SoundMixer* output)
    : performance_(performance), flags_(flags), random_(seed), output_(output) {}

void MusicThread::Run() {
    if (performance_ == nullptr) {
        while (!flags_.Quit()) {
            WaitForEvent(PassInterval);
        }
        return;
    }
    while (!flags_.Quit()) {
        RunPass();
        WaitForNotifications(PassInterval);
    }
    if (playing_) {
        StopPiece();
    }
}

void MusicThread::RunPass() {
    if (performance_ == nullptr) {
        return;
    }
    if (!flags_.Wanted()) {
        if (playing_) {
            StopPiece();
            ended_ = false;
        }
        return;
    }
    const int32_t kind = flags_.Kind();
    if (PlayingAsRequested(kind)) {
        return;
    }
    if (playing_) {
        StopPiece();
    }
    lastKind_ = kind;
    if (MusicAllowed(kind)) {
        const std::string piece = PieceFor(kind);
        if (!piece.empty()) {
            LoadAndPlay(piece);
        }
    }
}

bool MusicThread::PlayingAsRequested(int32_t kind) const {
    // A song the player disables while it plays fails this test and is replaced at the next pass.
    return playing_ && !ended_ && kind == lastKind_ && flags_.AppActive() &&
           (kind != GameMusic || flags_.SongEnabled(lastSong_));
}

bool MusicThread::MusicAllowed(int32_t kind) const {
    const int32_t mode = flags_.Mode();
    const bool endOfGame = kind == WonMusic || kind == LostMusic;
    // In mode 2 a win or loss piece passes, while title and game music are refused.
    return flags_.AppActive() && (mode == 1 || (endOfGame && mode == 2));
}

std::string MusicThread::PieceFor(int32_t kind) {
    switch (kind) {
    case TitleMusic:
        return "MAIN.MID";
    case WonMusic:
        return "WIN.MID";
    case LostMusic:
        return "LOSE.MID";
    case GameMusic: {
        // One snapshot of the flags: the main thread may change them while the song is chosen.
        std::array<bool, SongCount> enabled{};
        for (int song = 0; song < SongCount; ++song) {
            enabled[song] = flags_.SongEnabled(song);
        }
        const int song = ChooseSong(enabled, lastSong_, random_);
        if (song < 0) {
            return {};
        }
        // Recorded before the file is loaded, so if this song cannot be played the next pass draws
        // another, provided more than one is enabled.
        lastSong_ = song;
        return "SONG" + std::to_string(song + 1) + ".MID";
    }
    default:
        return {};
    }
}

int MusicThread::ChooseSong(const std::array<bool, SongCount>& enabled, int lastSong,
                            std::mt19937& random) {
    std::vector<int> candidates;
    for (int song = 0; song < SongCount; ++song) {
        if (enabled[song]) {
            candidates.push_back(song);
        }
    }
    // The last song is dropped only when others remain: with 0, 2 and 5 enabled after song 2, the
    // draw is between 0 and 5; with 2 alone, it repeats.
    if (candidates.size() > 1) {
        std::erase(candidates, lastSong);
    }
    if (candidates.empty()) {
        return -1;
    }
    return candidates[random() % candidates.size()];
}

void MusicThread::LoadAndPlay(const std::string& fileName) {
    // A missing folder or file leaves the music off; the next pass tries again.
    if (!performance_->SetSearchDirectory(MusicFolder)) {
        return;
    }
    std::unique_ptr<MidiSegment> segment = performance_->LoadSegment(fileName);
    if (segment == nullptr || !performance_->PlaySegment(*segment)) {
        return;
    }
    segment_ = std::move(segment);
    ended_ = false;
    // Held once per playing piece, and only after it has started, so a failed load leaves no hold
    // behind.
    if (!playing_ && output_ != nullptr) {
        output_->HoldOutput();
    }
    playing_ = true;
}

void MusicThread::StopPiece() {
    // Stopped before the segment is destroyed, so the performance is not left playing from a freed
    // one.
    performance_->Stop();
    segment_.reset();
    if (playing_ && output_ != nullptr) {
        output_->ReleaseOutput();
    }
    playing_ = false;
}

void MusicThread::WaitForNotifications(std::chrono::milliseconds timeout) {
    if (performance_ == nullptr) {
        return;
    }
    // A notification restarts the full wait, so after a piece ends the next pass comes once the
    // timeout runs out or a flag change cuts it short.
    while (!flags_.Quit()) {
        if (WaitForEvent(timeout) != Woken::Notified) {
            return;
        }
        DrainNotifications();
    }
}

MusicThread::Woken MusicThread::WaitForEvent(std::chrono::milliseconds timeout) {
    AudioEvent& changed = flags_.ChangeEvent();
    if (performance_ == nullptr) {
        return changed.Wait(timeout) ? Woken::FlagsChanged : Woken::TimedOut;
    }
    // The answer is the position in this list, so the case numbers must follow its order.
    switch (AudioEvent::WaitAny({&performance_->NotificationEvent(), &changed}, timeout)) {
    case 0:
        return Woken::Notified;
    case 1:
        return Woken::FlagsChanged;
    default:
        return Woken::TimedOut;
    }
}

void MusicThread::DrainNotifications() {
    for (;;) {
        const MusicNotification notification = performance_->TakeNotification();
        if (notification == MusicNotification::None) {
            return;
        }
        if (notification == MusicNotification::SegmentEnd) {
            ended_ = true;
        }
    }
}
