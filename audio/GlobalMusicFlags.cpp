/*
 * Answers from the program's global flags at each call and keeps no copy, so two calls may see
 * different values.
 */
#include "audio/GlobalMusicFlags.h"

#include "audio/MusicEngine.h"
#include "platform/window/ProgramWindow.h"
#include "settings/Preferences.h"

bool GlobalMusicFlags::Quit() const {
    return MusicQuit;
}

bool GlobalMusicFlags::Wanted() const {
    return MusicWanted;
}

int32_t GlobalMusicFlags::Kind() const {
    return MusicKind;
}

int32_t GlobalMusicFlags::Mode() const {
    return MusicMode;
}

bool GlobalMusicFlags::SongEnabled(int song) const {
    // The range check must come first: before any song was chosen the number is -1.
    return song >= 0 && song < 6 && ::SongEnabled[song] != 0;
}

bool GlobalMusicFlags::AppActive() const {
    return ::AppActive != 0;
}

AudioEvent& GlobalMusicFlags::ChangeEvent() {
    return MusicFlagsChanged;
}
