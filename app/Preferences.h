#pragma once
// The option globals that hold the current player's preferences at run time. The music thread
// reads some of them, so every one it may read is an atomic.

#include <atomic>
#include <cstdint>
#include <string>

extern std::string PlayerName;              // current player's name
extern int32_t PlayerNumber;                // current player's number, -1 when none
extern int32_t SkipPlayerSelect;            // the "DontShowAgain" preference
extern std::atomic<int32_t> MusicMode;      // 0 disabled, 1 enabled, 2 event music only
extern std::atomic<int32_t> SoundEffectsOn; // "SoundEnabled"
extern int32_t AutoGameOverOn;              // "AutoGameOver"
extern std::atomic<int32_t> SongEnabled[6]; // which in-game songs may play; not stored
extern int32_t CardBackIndex;               // 0 to 20; not stored
extern int32_t CardFrontIndex;              // 0 to 3; not stored
extern int32_t BackgroundIndex;             // 0 to 5; not stored
