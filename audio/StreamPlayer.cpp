#include "audio/StreamPlayer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// A lost buffer is retried every 10 ms, but never for longer than half a second.
constexpr int RestoreAttempts = 50;
constexpr auto RestoreRetryDelay = std::chrono::milliseconds(10);
// No supported format needs more; larger products come from damaged headers.
constexpr uint64_t MaxSegmentBytes = 4u << 20;

} // namespace

StreamPlayer::StreamPlayer(AudioDevice& device) : device_(device) {}

StreamPlayer::~StreamPlayer() {
    Stop();
    buffer_.reset();
    reader_.reset();
}

uint32_t StreamPlayer::SegmentSizeFor(const WaveFormat& format) {
    const uint64_t bytesPerSecond = uint64_t{format.blockAlign} * format.samplesPerSec;
    uint64_t segment = bytesPerSecond * 3 / 16;
    if (format.blockAlign > 0) {
        segment -= segment % format.blockAlign;
    }
    return segment <= MaxSegmentBytes ? static_cast<uint32_t>(segment) : 0;
}

int StreamPlayer::Open(const std::string& path) {
    reader_ = std::make_unique<WaveReader>();
    if (reader_->Open(path) != WaveOk) {
        reader_.reset();
        return -1;
    }
    buffer_.reset();
    return CreateBuffer() == SoundOk ? 0 : -1;
}

int StreamPlayer::CreateBuffer() {
    endReached_ = false;
    streamed_ = 0;
    played_ = 0;
    lastPlayPosition_ = 0;
    const WaveFormat& format = *reader_->Format();
    segmentSize_ = SegmentSizeFor(format);
    bufferSize_ = Segments * segmentSize_;
    if (segmentSize_ == 0) {
        return SoundFailed;
    }
    buffer_ = device_.CreateBuffer(format, bufferSize_);
    if (buffer_ == nullptr) {
        return SoundFailed;
    }
    for (uint32_t i = 0; i < Segments; ++i) {
        positions_[i] = {segmentSize_ * (i + 1) - 1, &notifyEvent_};
    }
    positions_[Segments] = {NotifyOnStop, &stopEvent_};
    const int result = buffer_->SetNotificationPositions(std::span(positions_).first(Segments + 1));
    if (result != SoundOk) {
        buffer_.reset();
    }
    return result;
}

int StreamPlayer::Play() {
    if (buffer_ == nullptr || reader_ == nullptr) {
        return -1;
    }
    // Signals left over from an earlier file would end this one before it starts.
    notifyEvent_.Reset();
    stopEvent_.Reset();
    endEvent_.Reset();
    if (RestoreBuffer() != SoundOk || FillBuffer() != SoundOk || buffer_->Play(true) != SoundOk) {
        return -1;
    }
    return 0;
}

int StreamPlayer::RestoreBuffer() {
    if (!buffer_->IsLost()) {
        return SoundOk;
    }
    for (int attempt = 0; attempt < RestoreAttempts; ++attempt) {
        const int result = buffer_->Restore();
        if (result != SoundBufferLost) {
            return result;
        }
        std::this_thread::sleep_for(RestoreRetryDelay);
    }
    return SoundBufferLost;
}

int StreamPlayer::FillBuffer() {
    endReached_ = false;
    streamed_ = 0;
    nextWriteOffset_ = 0;
    played_ = 0;
    lastPlayPosition_ = 0;
    if (reader_->Reset() != WaveOk || buffer_->SetCurrentPosition(0) != SoundOk) {
        return SoundFailed;
    }
    std::span<uint8_t> area = buffer_->Lock(0, bufferSize_);
    if (area.empty()) {
        return SoundFailed;
    }
    const int written = WriteData(area);
    if (buffer_->Unlock() != SoundOk || written < 0 || WatchForTheLastSample() != SoundOk) {
        return SoundFailed;
    }
    nextWriteOffset_ = static_cast<uint32_t>(written) % bufferSize_;
    return SoundOk;
}

// Returns the bytes written (the whole area) or -1.
int StreamPlayer::WriteData(std::span<uint8_t> area) {
    const uint8_t silence = reader_->Format()->SilenceByte();
    if (endReached_) {
        std::fill(area.begin(), area.end(), silence);
        return static_cast<int>(area.size());
    }
    uint32_t got = 0;
    if (reader_->Read(area, got) != WaveOk) {
        return -1;
    }
    streamed_ += got;
    if (got < area.size()) {
        endReached_ = true;
        std::fill(area.begin() + got, area.end(), silence);
    }
    return static_cast<int>(area.size());
}

int StreamPlayer::HandleNotification() {
    if (buffer_ == nullptr || reader_ == nullptr) {
        return -1;
    }
    UpdateProgress();
    std::span<uint8_t> area = buffer_->Lock(nextWriteOffset_, segmentSize_);
    if (area.empty()) {
        return -1;
    }
    const bool endWasReached = endReached_;
    const int written = WriteData(area);
    if (buffer_->Unlock() != SoundOk || written < 0) {
        return -1;
    }
    if (!endWasReached && WatchForTheLastSample() != SoundOk) {
        return -1;
    }
    if (PlayedToEnd()) {
        buffer_->Stop();
    }
    nextWriteOffset_ = (nextWriteOffset_ + static_cast<uint32_t>(written)) % bufferSize_;
    return 0;
}

void StreamPlayer::UpdateProgress() {
    uint32_t position = 0;
    if (buffer_->GetCurrentPosition(position) != SoundOk) {
        return;
    }
    played_ += (position + bufferSize_ - lastPlayPosition_) % bufferSize_;
    lastPlayPosition_ = position;
}

// Once the data's end is in the buffer, the device tells when it takes the last sample: the
// stream's byte n lies at n modulo the buffer size, and the cursor meets that place next when it
// reaches the end, since data is written at most one buffer ahead.
int StreamPlayer::WatchForTheLastSample() {
    if (!endReached_) {
        return SoundOk;
    }
    const uint32_t last = (streamed_ + bufferSize_ - 1) % bufferSize_;
    positions_[Segments + 1] = {last, &endEvent_};
    return buffer_->SetNotificationPositions(positions_);
}

// Everything after the data is silence: the effect is over once the play cursor has moved past
// the last sample written.
bool StreamPlayer::PlayedToEnd() const {
    return endReached_ && played_ >= streamed_;
}

std::optional<std::chrono::microseconds> StreamPlayer::FollowEnd() {
    if (buffer_ == nullptr || reader_ == nullptr || !endReached_) {
        return std::nullopt;
    }
    UpdateProgress();
    if (PlayedToEnd()) {
        buffer_->Stop();
        return std::chrono::microseconds(0);
    }
    const WaveFormat& format = *reader_->Format();
    const uint64_t bytesPerSecond = uint64_t{format.blockAlign} * format.samplesPerSec;
    const uint64_t left = streamed_ - played_;
    // Rounded up, so that a wait of this length never ends before the last sample.
    return std::chrono::microseconds((left * 1'000'000 + bytesPerSecond - 1) / bytesPerSecond);
}

int StreamPlayer::Stop() {
    if (buffer_ != nullptr) {
        buffer_->Stop();
    }
    return 0;
}
