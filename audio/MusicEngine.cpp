#include "audio/MusicEngine.h"

#include "app/Preferences.h"

std::atomic<bool> SoundReady{false};
std::atomic<bool> MusicQuit{false};
std::atomic<bool> MusicWanted{false};
std::atomic<int32_t> MusicKind{TitleMusic};

int MusicStartup() {
    return -1;
}

int MusicShutdown() {
    MusicQuit = true;
    return 0;
}

static void RequestMusic(int32_t kind, bool wanted) {
    if (!SoundReady) {
        return;
    }
    MusicKind = kind;
    MusicWanted = wanted;
}

void PlayTitleMusic() {
    RequestMusic(TitleMusic, MusicMode == 1);
}

void PlayGameMusic() {
    RequestMusic(GameMusic, MusicMode == 1);
}

void PlayEndMusic(bool won) {
    RequestMusic(won ? WonMusic : LostMusic, MusicMode == 1 || MusicMode == 2);
}
