/*
 * The device hands each buffer to its caller but keeps a plain pointer to the newest, through
 * which a test can move the cursor, cause failures and read the counters while a player uses the
 * buffer. Position events are set only by Advance and stop events only by Stop, so no timing is
 * involved.
 */
#pragma once
// A sound device for tests: its buffers keep their bytes in memory, and their play cursor moves
// only when the test advances it, setting the notifications it passes.

#include "platform/sound/AudioDevice.h"
#include "platform/sound/AudioEvent.h"

#include <vector>

class FakeSoundBuffer : public SoundBuffer {
public:
    // The bytes start as a nonzero pattern, so those not yet written differ from zeros.
    FakeSoundBuffer(const WaveFormat& fileFormat, uint32_t size)
        : format(fileFormat), bytes(size, 0x55) {}

    uint32_t Size() const override { return static_cast<uint32_t>(bytes.size()); }
    int SetNotificationPositions(std::span<const NotifyPosition> list) override {
        positions.assign(list.begin(), list.end());
        return SoundOk;
    }
    int GetCurrentPosition(uint32_t& play) override {
        play = cursor;
        return SoundOk;
    }
    int SetCurrentPosition(uint32_t play) override {
        cursor = play;
        return SoundOk;
    }
    std::span<uint8_t> Lock(uint32_t offset, uint32_t count) override {
        ++lockCalls;
        // The next failLocks calls return an empty span; lockCalls counts these too.
        if (failLocks > 0) {
            --failLocks;
            return {};
        }
        // The range does not wrap: offset + count must stay within the buffer.
        return std::span<uint8_t>(bytes).subspan(offset, count);
    }
    int Unlock() override { return SoundOk; }
    int Play(bool loop) override {
        playing = true;
        looping = loop;
        return SoundOk;
    }
    int Stop() override {
        // Stopping a buffer that is not playing sets no event and leaves the stops count alone.
        if (playing) {
            ++stops;
            for (const NotifyPosition& p : positions) {
                if (p.offset == NotifyOnStop) {
                    p.event->Set();
                }
            }
        }
        playing = false;
        return SoundOk;
    }
    bool IsLost() override { return lost; }
    int Restore() override {
        ++restoreCalls;
        // The buffer stays lost until the failures are used up: with restoreFailures at 2, the
        // third call succeeds.
        if (restoreFailures > 0) {
            --restoreFailures;
            return SoundBufferLost;
        }
        lost = false;
        return SoundOk;
    }

    // Moves the cursor forward by `count` bytes, wrapping, and sets every event it passes.
    void Advance(uint32_t count) {
        for (const NotifyPosition& p : positions) {
            // Measures how far the position lies ahead of the cursor; adding Size() first keeps
            // the unsigned difference from going below zero. With size 100, cursor 90 and count
            // 20, offset 5 is 15 ahead and is set, while offset 10 is 20 ahead and waits for the
            // next call. A position right at the cursor counts as passed.
            if (p.offset != NotifyOnStop && (p.offset + Size() - cursor) % Size() < count) {
                p.event->Set();
            }
        }
        cursor = (cursor + count) % Size();
    }

    WaveFormat format;
    std::vector<uint8_t> bytes;
    std::vector<NotifyPosition> positions;
    uint32_t cursor = 0;
    bool playing = false;
    bool looping = false;
    int stops = 0;
    int lockCalls = 0;
    int failLocks = 0;
    bool lost = false;
    int restoreFailures = 0;
    int restoreCalls = 0;
};

class FakeAudioDevice : public AudioDevice {
public:
    std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format, uint32_t bytes) override {
        ++created;
        auto buffer = std::make_unique<FakeSoundBuffer>(format, bytes);
        // Taken before ownership passes to the caller; it dangles once that buffer is destroyed.
        last = buffer.get();
        return buffer;
    }

    int created = 0;
    FakeSoundBuffer* last = nullptr; // the newest buffer; owned by its player
};
