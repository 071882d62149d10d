/*
 * Plays a block of PCM bytes into a 22050 Hz stereo mix, resampling by linear interpolation. The
 * owner fills it through Lock and Unlock and starts it with Play; each MixInto then adds samples,
 * advances the cursor and sets the events whose positions it crossed. PlayPositionAt estimates
 * from the last mix how far the device has got. The owner and the audio thread share the bytes,
 * the cursor, the play state and the notification list under the mixer's bufferLock_.
 */
#include "platform/sound/MixerBuffer.h"

#include "platform/sound/AudioEvent.h"
#include "platform/sound/SoundMixer.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// The cursor counts in steps of 1/MixRate of a buffer frame, so every rate advances exactly.
constexpr uint64_t TicksPerFrame = SoundMixer::MixRate;

} // namespace

// An accepted format has a blockAlign of 1, 2 or 4, so the divisions by it elsewhere never divide
// by zero.
bool MixerBuffer::CanPlay(const WaveFormat& format) {
    const bool pcm = format.formatTag == WaveFormatPcm;
    const bool depth = format.bitsPerSample == 8 || format.bitsPerSample == 16;
    const bool channels = format.channels == 1 || format.channels == 2;
    // Unsigned, so that a header's counts can never overflow the product.
    const bool align = format.blockAlign == uint32_t{format.channels} * format.bitsPerSample / 8;
    return pcm && depth && channels && align && format.samplesPerSec > 0;
}

MixerBuffer::MixerBuffer(SoundMixer& mixer, const WaveFormat& format, uint32_t bytes)
    : mixer_(mixer), format_(format), bytes_(bytes, format.SilenceByte()) {
    std::lock_guard<std::mutex> guard(mixer_.bufferLock_);
    mixer_.buffers_.push_back(this);
}

// Taking the lock waits out a mix in progress, so the audio thread cannot be using the buffer once
// it is off the list. The mixer must outlive the buffer.
MixerBuffer::~MixerBuffer() {
    std::lock_guard<std::mutex> guard(mixer_.bufferLock_);
    std::erase(mixer_.buffers_, this);
}

uint32_t MixerBuffer::Size() const {
    return static_cast<uint32_t>(bytes_.size());
}

uint32_t MixerBuffer::FrameCount() const {
    return Size() / format_.blockAlign;
}

int MixerBuffer::SetNotificationPositions(std::span<const NotifyPosition> positions) {
    // The whole list is checked before it is stored, so a refused list leaves the old one in
    // force.
    for (const NotifyPosition& position : positions) {
        if (position.event == nullptr ||
            (position.offset != NotifyOnStop && position.offset >= Size())) {
            return SoundFailed;
        }
    }
    std::lock_guard<std::mutex> guard(mixer_.bufferLock_);
    positions_.assign(positions.begin(), positions.end());
    return SoundOk;
}

int MixerBuffer::GetCurrentPosition(uint32_t& play) {
    play = PlayPositionAt(std::chrono::steady_clock::now());
    return SoundOk;
}

uint32_t MixerBuffer::PlayPositionAt(std::chrono::steady_clock::time_point now) {
    std::lock_guard<std::mutex> guard(mixer_.bufferLock_);
    uint64_t ticks = cursor_;
    if (playing_ && lastMixTicks_ > 0) {
        // The buffer's own rate: samplesPerSec ticks for every frame of the mix.
        const auto since = std::chrono::duration_cast<std::chrono::microseconds>(now - lastMixAt_);
        // Whole mix frames elapsed, times the ticks each one moves the cursor: 10,000 microseconds
        // make 220 mix frames, which at 11025 Hz are 2,425,500 ticks or 110 buffer frames. A `now`
        // earlier than the mix counts as zero.
        const uint64_t elapsed = static_cast<uint64_t>(std::max<int64_t>(since.count(), 0)) *
                                 SoundMixer::MixRate / 1'000'000 * format_.samplesPerSec;
        const uint64_t total = uint64_t{FrameCount()} * TicksPerFrame;
        ticks = (lastMixFrom_ + std::min(elapsed, lastMixTicks_)) % total;
    }
    return static_cast<uint32_t>(ticks / TicksPerFrame) * format_.blockAlign;
}

int MixerBuffer::SetCurrentPosition(uint32_t play) {
    if (play >= Size()) {
        return SoundFailed;
    }
    std::lock_guard<std::mutex> guard(mixer_.bufferLock_);
    // Rounds down to a whole frame: byte 7 with 4-byte frames gives frame 1. Clearing
    // lastMixTicks_ makes PlayPositionAt answer this cursor until the next mix.
    cursor_ = uint64_t{play / format_.blockAlign} * TicksPerFrame;
    lastMixTicks_ = 0;
    return SoundOk;
}

std::span<uint8_t> MixerBuffer::Lock(uint32_t offset, uint32_t bytes) {
    if (locked_ || offset >= Size() || bytes > Size() - offset) {
        return {};
    }
    locked_ = true;
    stagingOffset_ = offset;
    staging_.resize(bytes);
    return staging_;
}

int MixerBuffer::Unlock() {
    if (!locked_) {
        return SoundFailed;
    }
    std::lock_guard<std::mutex> guard(mixer_.bufferLock_);
    // Copies the entire staging area, so the owner must fill all of it: bytes left unwritten do
    // not keep the buffer's previous contents.
    std::memcpy(bytes_.data() + stagingOffset_, staging_.data(), staging_.size());
    locked_ = false;
    return SoundOk;
}

int MixerBuffer::Play(bool looping) {
    std::lock_guard<std::mutex> guard(mixer_.bufferLock_);
    playing_ = true;
    looping_ = looping;
    return SoundOk;
}

int MixerBuffer::Stop() {
    std::lock_guard<std::mutex> guard(mixer_.bufferLock_);
    StopLocked();
    return SoundOk;
}

// Needs bufferLock_ held, as MixInto calls it in the middle of a mix. A buffer already stopped
// sets no event again.
void MixerBuffer::StopLocked() {
    if (!playing_) {
        return;
    }
    playing_ = false;
    for (const NotifyPosition& position : positions_) {
        if (position.offset == NotifyOnStop) {
            position.event->Set();
        }
    }
}

// Gives a signed 16-bit value: an 8-bit 128 becomes 0 and 255 becomes 32512. A mono buffer answers
// its one channel for both sides.
int32_t MixerBuffer::SampleAt(uint32_t frame, int channel) const {
    const int sourceChannel = std::min(channel, format_.channels - 1);
    const size_t at = static_cast<size_t>(frame) * format_.blockAlign;
    if (format_.bitsPerSample == 8) {
        return (static_cast<int32_t>(bytes_[at + sourceChannel]) - 128) * 256;
    }
    const size_t low = at + static_cast<size_t>(sourceChannel) * 2;
    return static_cast<int16_t>(static_cast<uint16_t>(bytes_[low] | (bytes_[low + 1] << 8)));
}

void MixerBuffer::MixInto(int32_t* mix, int frames, std::chrono::steady_clock::time_point at) {
    if (!playing_) {
        return;
    }
    const uint32_t count = FrameCount();
    const uint64_t total = uint64_t{count} * TicksPerFrame;
    const uint32_t startByte = static_cast<uint32_t>(cursor_ / TicksPerFrame) * format_.blockAlign;
    lastMixFrom_ = cursor_;
    lastMixAt_ = at;
    uint64_t moved = 0;
    bool ended = false;
    for (int i = 0; i < frames && !ended; ++i) {
        const uint32_t frame = static_cast<uint32_t>(cursor_ / TicksPerFrame);
        const uint32_t next = frame + 1 < count ? frame + 1 : (looping_ ? 0 : frame);
        // The fraction of the way to the next frame: at 11025 Hz every second mix frame has weight
        // 11025 of 22050, so samples 100 and 300 give 200.
        const int64_t weight = static_cast<int64_t>(cursor_ % TicksPerFrame);
        for (int channel = 0; channel < 2; ++channel) {
            const int64_t a = SampleAt(frame, channel);
            const int64_t b = SampleAt(next, channel);
            mix[2 * i + channel] +=
                static_cast<int32_t>(a + (b - a) * weight / int64_t{TicksPerFrame});
        }
        cursor_ += format_.samplesPerSec;
        moved += format_.samplesPerSec;
        if (cursor_ >= total) {
            if (looping_) {
                cursor_ %= total;
            } else {
                // Rests on the last frame, so the position stays inside the buffer.
                cursor_ = total - TicksPerFrame;
                ended = true;
            }
        }
    }
    lastMixTicks_ = moved;
    NotifyPassed(startByte, static_cast<uint32_t>(cursor_ / TicksPerFrame) * format_.blockAlign);
    if (ended) {
        StopLocked();
    }
}

void MixerBuffer::NotifyPassed(uint32_t fromByte, uint32_t toByte) {
    const uint32_t size = Size();
    // Distances are taken modulo the size to cope with wrapping. In 1000 bytes, going from 900 to
    // 100 moves 200: offset 950 lies 50 ahead and fires, while offset 100 lies 200 ahead and waits
    // for the mix that starts there.
    const uint32_t moved = (toByte + size - fromByte) % size;
    for (const NotifyPosition& position : positions_) {
        if (position.offset != NotifyOnStop && (position.offset + size - fromByte) % size < moved) {
            position.event->Set();
        }
    }
}
