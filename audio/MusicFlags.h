#pragma once
// What the music thread reads of the program's state on every pass: the request, the player's
// music options and whether the program is active.

#include "platform/sound/AudioEvent.h"

#include <cstdint>

class MusicFlags {
public:
    virtual ~MusicFlags() = default;

    virtual bool Quit() const = 0;
    virtual bool Wanted() const = 0;
    virtual int32_t Kind() const = 0;
    virtual int32_t Mode() const = 0;             // 0 no music, 1 music, 2 event music only
    virtual bool SongEnabled(int song) const = 0; // song 0 to 5
    virtual bool AppActive() const = 0;

    // Set by whoever changes a flag, so that the music thread can sleep until a change instead of
    // looking every pass.
    virtual AudioEvent& ChangeEvent() { return changed_; }

private:
    AudioEvent changed_;
};
