#include "platform/music/FluidMusicPerformance.h"

#include "platform/kit/FileBytes.h"
#include "platform/music/MidiFile.h"
#include "platform/music/MusicRendering.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <filesystem>
#include <span>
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

// FNV-1a over 64 bits: a rendering's key only has to tell apart what it was made from.
class KeyHash {
public:
    void Add(std::span<const uint8_t> bytes) {
        for (uint8_t byte : bytes) {
            value_ = (value_ ^ byte) * 0x100000001b3ull;
        }
    }
    void Add(uint64_t number) {
        std::array<uint8_t, 8> bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<uint8_t>(number >> (8 * i));
        }
        Add(bytes);
    }
    uint64_t Value() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325ull;
};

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
    if (!std::filesystem::is_regular_file(soundfont)) {
        return nullptr;
    }
    std::unique_ptr<FluidMusicPerformance> performance(new FluidMusicPerformance(sampleRate));
    performance->soundfont_ = soundfont;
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
    std::unique_ptr<MusicRendering> rendering =
        MusicRendering::Open(RenderingPath(segment), RenderingKey(segment), sampleRate_);
    if (rendering == nullptr) {
        return SynthesizeSegment(segment);
    }
    std::lock_guard<std::mutex> guard(lock_);
    StopLocked();
    rendering_ = std::move(rendering);
    StartLocked(segment);
    return true;
}

bool FluidMusicPerformance::SynthesizeSegment(const MidiSegment& segment) {
    // The synthesizer and its sound font take memory only once a piece is to be synthesized:
    // with the music off, or every piece rendered, they are never loaded.
    if (!EnsureSynthesizer()) {
        return false;
    }
    std::lock_guard<std::mutex> guard(lock_);
    StopLocked();
    player_ = new_fluid_player(synth_);
    if (player_ == nullptr) {
        return false;
    }
    if (fluid_player_add_mem(player_, segment.bytes.data(), segment.bytes.size()) != FLUID_OK ||
        fluid_player_play(player_) != FLUID_OK) {
        StopLocked();
        return false;
    }
    StartLocked(segment);
    return true;
}

void FluidMusicPerformance::StartLocked(const MidiSegment& segment) {
    framesPlayed_ = 0;
    endFrame_ = SegmentFrames(segment);
    endPosted_ = false;
}

uint64_t FluidMusicPerformance::SegmentFrames(const MidiSegment& segment) const {
    return static_cast<uint64_t>(std::ceil(segment.seconds * sampleRate_));
}

uint64_t FluidMusicPerformance::RenderingKey(const MidiSegment& segment) const {
    KeyHash hash;
    hash.Add(segment.bytes);
    std::error_code error;
    const std::uintmax_t fontBytes = std::filesystem::file_size(soundfont_, error);
    hash.Add(error ? 0 : static_cast<uint64_t>(fontBytes));
    const auto fontTime = std::filesystem::last_write_time(soundfont_, error);
    hash.Add(error ? 0 : static_cast<uint64_t>(fontTime.time_since_epoch().count()));
    hash.Add(static_cast<uint64_t>(sampleRate_));
    hash.Add(static_cast<uint64_t>(Polyphony));
    hash.Add(std::bit_cast<uint64_t>(MusicGain));
    hash.Add(SynthesisRevision);
    return hash.Value();
}

bool FluidMusicPerformance::WriteRendering(const MidiSegment& segment, int blockFrames) {
    const std::string path = RenderingPath(segment);
    const uint64_t key = RenderingKey(segment);
    if (path.empty() || blockFrames <= 0) {
        return false;
    }
    if (MusicRendering::Open(path, key, sampleRate_) != nullptr) {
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
    if (player_ != nullptr) {
        fluid_player_stop(player_);
        delete_fluid_player(player_);
        player_ = nullptr;
    }
    if (synth_ != nullptr) {
        fluid_synth_all_sounds_off(synth_, -1);
    }
    // An end posted by the piece just stopped must not end the next one.
    notifications_.clear();
    endPosted_ = true;
}

MusicNotification FluidMusicPerformance::TakeNotification() {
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
        rendering_->Read(stereo, frames);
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
