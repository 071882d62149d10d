/*
 * Sums playing buffers and attached sources in 32 bits and clamps the result to 16-bit output. Mix
 * runs the buffers first, under bufferLock_, then the sources under sourceLock_; the two locks are
 * never held together. Separately, HoldOutput and ReleaseOutput count users and call the output
 * switch only when the count leaves or reaches zero.
 */
#include "platform/sound/SoundMixer.h"

#include "platform/sound/MixerBuffer.h"

#include <algorithm>

namespace {

// Large enough for minutes of any supported format; a larger request is a damaged header.
constexpr uint32_t MaxBufferBytes = 64u << 20;

} // namespace

std::unique_ptr<SoundBuffer> SoundMixer::CreateBuffer(const WaveFormat& format, uint32_t bytes) {
    // CanPlay must come first: it rules out a zero blockAlign before the remainder is taken.
    if (!MixerBuffer::CanPlay(format) || bytes == 0 || bytes > MaxBufferBytes ||
        bytes % format.blockAlign != 0) {
        return nullptr;
    }
    return std::make_unique<MixerBuffer>(*this, format, bytes);
}

void SoundMixer::AddSource(AudioSource* source) {
    std::lock_guard<std::mutex> guard(sourceLock_);
    sources_.push_back(source);
}

void SoundMixer::RemoveSource(AudioSource* source) {
    std::lock_guard<std::mutex> guard(sourceLock_);
    std::erase(sources_, source);
}

void SoundMixer::Mix(int16_t* stereo, int frames,
                     std::optional<std::chrono::steady_clock::time_point> at) {
    if (!MixBuffers(frames, at)) {
        if (RenderLoneSource(stereo, frames)) {
            return;
        }
        mix_.assign(static_cast<size_t>(frames) * 2, 0);
    }
    MixSources(frames);
    // Clamping waits until everything is added, so 30000 + 10000 - 20000 still gives 20000, while
    // a final 40000 becomes 32767.
    for (size_t i = 0; i < mix_.size(); ++i) {
        stereo[i] = static_cast<int16_t>(std::clamp(mix_[i], -32768, 32767));
    }
}

bool SoundMixer::MixBuffers(int frames, std::optional<std::chrono::steady_clock::time_point> at) {
    std::lock_guard<std::mutex> guard(bufferLock_);
    bool mixed = false;
    for (MixerBuffer* buffer : buffers_) {
        if (!buffer->Playing()) {
            continue;
        }
        if (!mixed) {
            mix_.assign(static_cast<size_t>(frames) * 2, 0);
            // The clock is read once, so all buffers of this mix share one start time.
            at = at.value_or(std::chrono::steady_clock::now());
            mixed = true;
        }
        buffer->MixInto(mix_.data(), frames, *at);
    }
    return mixed;
}

bool SoundMixer::RenderLoneSource(int16_t* stereo, int frames) {
    std::lock_guard<std::mutex> guard(sourceLock_);
    if (sources_.size() != 1) {
        return false;
    }
    sources_.front()->Render(stereo, frames);
    return true;
}

void SoundMixer::MixSources(int frames) {
    std::lock_guard<std::mutex> guard(sourceLock_);
    sourceFrames_.resize(static_cast<size_t>(frames) * 2);
    for (AudioSource* source : sources_) {
        source->Render(sourceFrames_.data(), frames);
        for (size_t i = 0; i < sourceFrames_.size(); ++i) {
            mix_[i] += sourceFrames_[i];
        }
    }
}

// A new switch is called at once with the present state, so holds taken earlier still count.
// Switches run with outputLock_ held and must not call back into the hold methods.
void SoundMixer::SetOutputSwitch(std::function<void(bool running)> turn) {
    std::lock_guard<std::mutex> guard(outputLock_);
    outputSwitch_ = std::move(turn);
    if (outputSwitch_) {
        outputSwitch_(outputHolds_ > 0);
    }
}

void SoundMixer::HoldOutput() {
    std::lock_guard<std::mutex> guard(outputLock_);
    if (outputHolds_++ == 0 && outputSwitch_) {
        outputSwitch_(true);
    }
}

void SoundMixer::ReleaseOutput() {
    std::lock_guard<std::mutex> guard(outputLock_);
    // A surplus release is ignored, which keeps the count from going negative and later holds from
    // missing the start.
    if (outputHolds_ == 0) {
        return;
    }
    if (--outputHolds_ == 0 && outputSwitch_) {
        outputSwitch_(false);
    }
}

bool SoundMixer::OutputHeld() const {
    std::lock_guard<std::mutex> guard(outputLock_);
    return outputHolds_ > 0;
}
