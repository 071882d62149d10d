#pragma once
// The sound start-up and the music requests. The main thread only sets request flags; the music
// thread wakes on every change and starts, chains and stops the pieces itself.

#include "platform/sound/AudioEvent.h"

#include <atomic>
#include <cstdint>
#include <memory>

class SdlAudioDevice;
class StreamPlayer;

// The pieces the music thread can be asked for (the values of MusicKind).
enum : int32_t { TitleMusic = 0, GameMusic = 1, WonMusic = 2, LostMusic = 3 };

extern std::atomic<bool> SoundReady;   // true once MusicStartup opened the sound device
extern std::atomic<bool> MusicQuit;    // tells the music thread to end
extern std::atomic<bool> MusicWanted;  // the current request wants music
extern std::atomic<int32_t> MusicKind; // the requested piece, one of the values above

// Wakes the music thread; whoever sets one of the flags it reads (these, the music options, the
// activation) signals it through TellMusicThread.
extern AudioEvent MusicFlagsChanged;
void TellMusicThread();

extern std::unique_ptr<SdlAudioDevice> SoundDevice; // the effects' output
// The music's output; null where the music shares the effects' one.
extern std::unique_ptr<SdlAudioDevice> MusicDevice;
extern std::unique_ptr<StreamPlayer> EffectPlayer; // main thread only

// The General MIDI soundfont the music is played with.
extern const char* const MusicSoundfont;

// Opens the sound devices, creates the effect player and starts the music thread. Returns 0, or -1
// when there is no sound device (the program then runs silently). Without the soundfont or the
// "music" folder there is simply no music.
int MusicStartup();

// Releases the effect player, stops and joins the music thread and closes the sound devices.
int MusicShutdown();

void PlayTitleMusic();       // "MAIN.MID" while the title screen shows
void PlayGameMusic();        // the enabled songs, at random, during a game
void PlayEndMusic(bool won); // "WIN.MID" or "LOSE.MID" at the end of a game
