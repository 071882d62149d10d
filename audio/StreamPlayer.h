#pragma once
// Streams a WAV file through a looping sound buffer of sixteen segments of 3/16 s each: the
// buffer is filled before playing and each segment is refilled once the play cursor has passed
// it, so a file of any length plays through a buffer of three seconds. The buffer stops once the
// play cursor has passed the file's last sample: every sample is heard, and nothing after it.

#include "audio/WaveReader.h"
#include "platform/sound/AudioDevice.h"
#include "platform/sound/AudioEvent.h"

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

class StreamPlayer {
public:
    static constexpr uint32_t Segments = 16;

    explicit StreamPlayer(AudioDevice& device);
    ~StreamPlayer();
    StreamPlayer(const StreamPlayer&) = delete;
    StreamPlayer& operator=(const StreamPlayer&) = delete;

    // Segment bytes for a format: 3/16 s in whole sample frames; 0 when the format cannot stream.
    static uint32_t SegmentSizeFor(const WaveFormat& format);

    // Replaces the file and the buffer; 0 or -1 (after a failure the previous buffer stays).
    int Open(const std::string& path);
    // Restores a lost buffer, fills it and starts playing; 0 or -1.
    int Play();
    // Refills the segment behind the play cursor and stops once the data has played; 0 or -1.
    int HandleNotification();
    // Once the file's data is all in the buffer: stops the buffer when its last sample has
    // played, and answers how much of the data is still to play (zero once stopped). Nothing
    // while data is still to come.
    std::optional<std::chrono::microseconds> FollowEnd();
    int Stop();

    // Set at the end of every segment, and when the buffer stops.
    AudioEvent& NotifyEvent() { return notifyEvent_; }
    AudioEvent& StopEvent() { return stopEvent_; }
    // Set when the device takes the file's last sample, a moment before it plays it.
    AudioEvent& EndEvent() { return endEvent_; }

    const WaveReader* Reader() const { return reader_.get(); }
    uint32_t SegmentSize() const { return segmentSize_; }
    uint32_t BufferSize() const { return bufferSize_; }
    uint32_t Played() const { return played_; }
    bool EndReached() const { return endReached_; }
    // Bytes of sample data written into the buffer since it was filled.
    uint32_t Streamed() const { return streamed_; }

private:
    int CreateBuffer();
    int RestoreBuffer();
    int FillBuffer();
    int WriteData(std::span<uint8_t> area);
    void UpdateProgress();
    bool PlayedToEnd() const;
    int WatchForTheLastSample();

    AudioEvent notifyEvent_;
    AudioEvent stopEvent_;
    AudioEvent endEvent_;
    AudioDevice& device_;
    std::unique_ptr<WaveReader> reader_;
    // The segment ends, the stop and, once the data's end is in the buffer, its last sample.
    std::array<NotifyPosition, Segments + 2> positions_{};
    std::unique_ptr<SoundBuffer> buffer_;
    uint32_t bufferSize_ = 0;
    uint32_t segmentSize_ = 0;
    uint32_t nextWriteOffset_ = 0;
    uint32_t played_ = 0;
    uint32_t lastPlayPosition_ = 0;
    uint32_t streamed_ = 0;
    bool endReached_ = false;
};
