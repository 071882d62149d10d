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

// Reads the preferences: with no current player (PlayerNumber -1) the last player's name and the
// "DontShowAgain" flag; otherwise the player's music, sound and automatic game over options, and
// the settings every start and every player change puts back (first song only, index 0 looks).
// Missing values are written back with their defaults.
void LoadPreferences();
// Writes the current player's options; false when there is no current player or the store
// refused a write.
bool SavePreferences();
// The number of the player with exactly this name, adding the player when there is none;
// -1 for an empty name or when the store cannot take the new player.
int32_t FindOrAddPlayer(const std::string& name);
