/*
 * Gives the option globals their starting values: no player chosen, music, effects and every song
 * off.
 */
#include "app/Preferences.h"

std::string PlayerName;
int32_t PlayerNumber = -1;
int32_t SkipPlayerSelect = 0;
std::atomic<int32_t> MusicMode{0};
std::atomic<int32_t> SoundEffectsOn{0};
int32_t AutoGameOverOn = 0;
std::atomic<int32_t> SongEnabled[6] = {};
int32_t CardBackIndex = 0;
int32_t CardFrontIndex = 0;
int32_t BackgroundIndex = 0;
