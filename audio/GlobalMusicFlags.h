#pragma once
// The music flags as the program's globals hold them.

#include "audio/MusicFlags.h"

class GlobalMusicFlags : public MusicFlags {
public:
    bool Quit() const override;
    bool Wanted() const override;
    int32_t Kind() const override;
    int32_t Mode() const override;
    bool SongEnabled(int song) const override;
    bool AppActive() const override;
    AudioEvent& ChangeEvent() override;
};
