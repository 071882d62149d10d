#include "platform/music/FluidMusicPerformance.h"

#include "platform/kit/FileBytes.h"
#include "platform/music/ContentDigest.h"
#include "platform/music/MidiFile.h"
#include "platform/music/MusicRendering.h"

#include <fluidsynth.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

namespace {

// The pieces are a few kilobytes; anything far larger is not one of them.
constexpr std::size_t MaxPieceBytes = 4u << 20;
// Enough voices for the pieces, few enough to keep the audio callback light.
constexpr int Polyphony = 64;
// The synthesizer's own level is far below the effects'; this keeps the music a clear
// background to them without clipping the busiest passages.
constexpr double MusicGain = 0.6;
// Changed whenever the synthesis changes in a way the settings below do not show, so that the
// renderings made before are refused.
constexpr uint64_t SynthesisRevision = 1;
constexpr const char* RenderingFolder = "rendered";

// The synthesizer reports through its log; the program shows nothing, so it stays quiet.
void SilenceLog() {
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) {
        fluid_set_log_function(level, nullptr, nullptr);
    }
}

} // namespace

FluidMusicPerformance::FluidMusicPerformance(int sampleRate) : sampleRate_(sampleRate) {}

std::unique_ptr<FluidMusicPerformance> FluidMusicPerformance::Create(const std::string& soundfont,
                                                                     int sampleRate) {
    SilenceLog();
    std::unique_ptr<FluidMusicPerformance> performance(new FluidMusicPerformance(sampleRate));
    performance->soundfont_ = soundfont;
    std::error_code error;
    performance->soundfontFailed_ = !std::filesystem::is_regular_file(soundfont, error);
    return performance;
}

bool FluidMusicPerformance::EnsureSynthesizer() {
    if (synth_ != nullptr) {
        return true;
    }
    if (soundfontFailed_) {
        return false;
    }
    // Made outside the lock: the audio thread keeps mixing the effects while the font loads.
    fluid_settings_t* settings = new_fluid_settings();
    fluid_synth_t* synth =
        settings != nullptr ? new_fluid_synth(ConfigureSettings(settings)) : nullptr;
    if (synth == nullptr || fluid_synth_sfload(synth, soundfont_.c_str(), 1) == FLUID_FAILED) {
        // A font that cannot be read now will not be readable on the next piece either.
        soundfontFailed_ = true;
        if (synth != nullptr) {
            delete_fluid_synth(synth);
        }
        if (settings != nullptr) {
            delete_fluid_settings(settings);
        }
        return false;
    }
    std::lock_guard<std::mutex> guard(lock_);
    settings_ = settings;
    synth_ = synth;
    return true;
}

fluid_settings_t* FluidMusicPerformance::ConfigureSettings(fluid_settings_t* settings) const {
    fluid_settings_setnum(settings, "synth.sample-rate", sampleRate_);
    fluid_settings_setint(settings, "synth.polyphony", Polyphony);
    fluid_settings_setnum(settings, "synth.gain", MusicGain);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    // A song uses a handful of the sound font's instruments: their samples are read when a
    // channel first selects them, rather than every sample at start-up, which would hold the
    // whole font in memory and keep the loader's threads busy while the title screen loads.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    return settings;
}

FluidMusicPerformance::~FluidMusicPerformance() {
    std::lock_guard<std::mutex> guard(lock_);
    StopLocked();
    if (synth_ != nullptr) {
        delete_fluid_synth(synth_);
    }
    if (settings_ != nullptr) {
        delete_fluid_settings(settings_);
    }
}

bool FluidMusicPerformance::SetSearchDirectory(const std::string& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return false;
    }
    folder_ = folder;
    return true;
}

std::unique_ptr<MidiSegment> FluidMusicPerformance::LoadSegment(const std::string& fileName) {
    if (folder_.empty()) {
        return nullptr;
    }
    std::optional<std::vector<uint8_t>> bytes =
        ReadFileBytes((std::filesystem::path(folder_) / fileName).string(), MaxPieceBytes);
    if (!bytes) {
        return nullptr;
    }
    auto segment = std::make_unique<MidiSegment>();
    segment->name = fileName;
    segment->bytes = std::move(*bytes);
    const std::optional<MidiFile> parsed = MidiFile::Parse(segment->bytes);
    if (!parsed) {
        return nullptr;
    }
    segment->seconds = parsed->Seconds();
    return segment;
}

bool FluidMusicPerformance::PlaySegment(const MidiSegment& segment) {
    // Opened outside the lock: the audio thread keeps mixing while the file is checked.
    if (const std::optional<uint64_t> soundfont = SoundfontDigest()) {
        if (std::unique_ptr<MusicRendering> rendering = OpenRendering(segment, soundfont)) {
            PlayRendering(segment, std::move(rendering));
            return true;
        }
    }
    if (SynthesizeSegment(segment)) {
        return true;
    }
    std::unique_ptr<MusicRendering> rendering = OpenRendering(segment, std::nullopt);
    if (rendering == nullptr) {
        return false;
    }
    PlayRendering(segment, std::move(rendering));
    return true;
}

std::unique_ptr<MusicRendering>
FluidMusicPerformance::OpenRendering(const MidiSegment& segment,
                                     std::optional<uint64_t> soundfont) const {
    return MusicRendering::Open(RenderingPath(segment), PieceKey(segment), soundfont, sampleRate_);
}

void FluidMusicPerformance::PlayRendering(const MidiSegment& segment,
                                          std::unique_ptr<MusicRendering> rendering) {
    MidiSegment copy = segment;
    std::lock_guard<std::mutex> guard(lock_);
    StopLocked();
    rendering_ = std::move(rendering);
    renderedSegment_ = std::move(copy);
    StartLocked(segment);
}

bool FluidMusicPerformance::SynthesizeSegment(const MidiSegment& segment) {
    // The synthesizer and its sound font take memory only once a piece is to be synthesized:
    // with the music off, or every piece rendered, they are never loaded.
    if (!EnsureSynthesizer()) {
        return false;
    }
    std::lock_guard<std::mutex> guard(lock_);
    StopLocked();
    if (!StartPlayerLocked(segment, 0)) {
        return false;
    }
    StartLocked(segment);
    return true;
}

bool FluidMusicPerformance::StartPlayerLocked(const MidiSegment& segment, uint64_t tick) {
    player_ = new_fluid_player(synth_);
    // The seek comes before the play: a playing player refuses any tick until it has read the
    // piece, which it does only in its first callback.
    if (player_ != nullptr &&
        fluid_player_add_mem(player_, segment.bytes.data(), segment.bytes.size()) == FLUID_OK &&
        (tick == 0 ||
         fluid_player_seek(player_, static_cast<int>(std::min<uint64_t>(
                                        tick, std::numeric_limits<int>::max()))) == FLUID_OK) &&
        fluid_player_play(player_) == FLUID_OK) {
        return true;
    }
    DeletePlayerLocked();
    return false;
}

void FluidMusicPerformance::DeletePlayerLocked() {
    if (player_ != nullptr) {
        fluid_player_stop(player_);
        delete_fluid_player(player_);
        player_ = nullptr;
    }
}

void FluidMusicPerformance::ReplaceDamagedRendering() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (rendering_ == nullptr || !rendering_->Damaged()) {
            return;
        }
    }
    // Without a font to synthesize with, the rest of the piece stays silent until its end.
    const std::optional<MidiFile> timing = MidiFile::Parse(renderedSegment_.bytes);
    if (!timing || !EnsureSynthesizer()) {
        return;
    }
    std::lock_guard<std::mutex> guard(lock_);
    if (rendering_ == nullptr || !rendering_->Damaged()) {
        return;
    }
    rendering_.reset();
    // The piece's clock runs on: its end is posted when it would have been.
    const double reached = static_cast<double>(framesPlayed_) / sampleRate_;
    StartPlayerLocked(renderedSegment_, timing->TickAt(reached));
}

void FluidMusicPerformance::StartLocked(const MidiSegment& segment) {
    framesPlayed_ = 0;
    endFrame_ = SegmentFrames(segment);
    endPosted_ = false;
}

uint64_t FluidMusicPerformance::SegmentFrames(const MidiSegment& segment) const {
    return static_cast<uint64_t>(std::ceil(segment.seconds * sampleRate_));
}

uint64_t FluidMusicPerformance::PieceKey(const MidiSegment& segment) const {
    ContentDigest digest;
    digest.Add(segment.bytes);
    digest.Add(static_cast<uint64_t>(sampleRate_));
    digest.Add(static_cast<uint64_t>(Polyphony));
    digest.Add(std::bit_cast<uint64_t>(MusicGain));
    digest.Add(SynthesisRevision);
    return digest.Value();
}

std::optional<uint64_t> FluidMusicPerformance::SoundfontDigest() {
    if (!soundfontDigested_) {
        soundfontDigest_ = ContentDigest::OfFile(soundfont_);
        soundfontDigested_ = true;
    }
    return soundfontDigest_;
}

bool FluidMusicPerformance::WriteRendering(const MidiSegment& segment, int blockFrames) {
    const std::string path = RenderingPath(segment);
    const std::optional<uint64_t> soundfont = SoundfontDigest();
    if (path.empty() || blockFrames <= 0 || !soundfont) {
        return false;
    }
    // A rendering kept from an earlier build is read through: one damaged since is made again.
    if (const std::unique_ptr<MusicRendering> kept = OpenRendering(segment, soundfont);
        kept != nullptr && kept->ReadsWhole()) {
        return true;
    }
    if (!SynthesizeSegment(segment)) {
        return false;
    }
    const uint64_t frames = SegmentFrames(segment);
    const auto block = static_cast<uint64_t>(blockFrames);
    std::vector<int16_t> stereo(2 * (frames + block));
    for (uint64_t done = 0; done < frames; done += block) {
        Render(&stereo[2 * done], blockFrames);
    }
    Stop();
    stereo.resize(2 * frames);
    // Written aside and moved into place, so that a rendering is never seen half written.
    const std::filesystem::path target = path;
    const std::filesystem::path written = path + ".new";
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    const MusicRendering::Key key{.piece = PieceKey(segment), .soundfont = *soundfont};
    if (!MusicRendering::Write(written.string(), key, sampleRate_, stereo)) {
        std::filesystem::remove(written, error);
        return false;
    }
    std::filesystem::rename(written, target, error);
    return !error;
}

std::string FluidMusicPerformance::RenderingPath(const MidiSegment& segment) const {
    if (folder_.empty()) {
        return {};
    }
    return (std::filesystem::path(folder_) / RenderingFolder / (segment.name + ".pcm")).string();
}

void FluidMusicPerformance::Stop() {
    std::lock_guard<std::mutex> guard(lock_);
    StopLocked();
}

void FluidMusicPerformance::StopLocked() {
    rendering_.reset();
    DeletePlayerLocked();
    if (synth_ != nullptr) {
        fluid_synth_all_sounds_off(synth_, -1);
    }
    // An end posted by the piece just stopped must not end the next one.
    notifications_.clear();
    endPosted_ = true;
}

MusicNotification FluidMusicPerformance::TakeNotification() {
    ReplaceDamagedRendering();
    std::lock_guard<std::mutex> guard(lock_);
    if (notifications_.empty()) {
        return MusicNotification::None;
    }
    const MusicNotification next = notifications_.front();
    notifications_.pop_front();
    return next;
}

void FluidMusicPerformance::Render(int16_t* stereo, int frames) {
    std::lock_guard<std::mutex> guard(lock_);
    if (rendering_ != nullptr) {
        // The music thread is told once, as the damage is found.
        const bool damagedBefore = rendering_->Damaged();
        if (!rendering_->Read(stereo, frames) && !damagedBefore) {
            notificationEvent_.Set();
        }
    } else if (synth_ != nullptr) {
        fluid_synth_write_s16(synth_, frames, stereo, 0, 2, stereo, 1, 2);
    } else {
        std::fill_n(stereo, static_cast<std::size_t>(frames) * 2, int16_t{0});
        return;
    }
    framesPlayed_ += static_cast<uint64_t>(frames);
    CheckSegmentEnd();
}

void FluidMusicPerformance::CheckSegmentEnd() {
    if (endPosted_ || framesPlayed_ < endFrame_) {
        return;
    }
    endPosted_ = true;
    notifications_.push_back(MusicNotification::SegmentEnd);
    notificationEvent_.Set();
}
