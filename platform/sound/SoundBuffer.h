#pragma once
// A looping secondary sound buffer with a play cursor and position notifications. The audio
// device plays it; the owner refills the part the cursor has passed.

#include <cstdint>
#include <span>

class AudioEvent;

// A notification position: `event` is set when the play cursor passes `offset`, or, with the
// offset NotifyOnStop, when the buffer stops.
struct NotifyPosition {
    uint32_t offset = 0;
    AudioEvent* event = nullptr;
};

constexpr uint32_t NotifyOnStop = 0xFFFFFFFF;

// Results of the buffer operations.
enum : int { SoundOk = 0, SoundFailed = -1, SoundBufferLost = -2 };

class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;

    virtual uint32_t Size() const = 0;
    virtual int SetNotificationPositions(std::span<const NotifyPosition> positions) = 0;
    // The byte offset of the play cursor.
    virtual int GetCurrentPosition(uint32_t& play) = 0;
    virtual int SetCurrentPosition(uint32_t play) = 0;
    // Gives `bytes` writable bytes for the area starting at `offset` (which must lie inside the
    // buffer, without wrapping); an empty span on failure. Unlock commits what was written.
    virtual std::span<uint8_t> Lock(uint32_t offset, uint32_t bytes) = 0;
    virtual int Unlock() = 0;
    virtual int Play(bool looping) = 0;
    // Stops the cursor where it is and sets the NotifyOnStop event when the buffer was playing.
    virtual int Stop() = 0;
    virtual bool IsLost() = 0;
    // Restores a lost buffer's memory; SoundBufferLost while the buffer still cannot be restored.
    virtual int Restore() = 0;
};
