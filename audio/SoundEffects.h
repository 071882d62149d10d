#pragma once
// The blocking sound-effect call. Effects play on the main thread one at a time: the call returns
// only once the effect has ended, so a move's effect never overlaps the next one.

#include <string_view>

// Plays "SFX/<name>" and returns 0 when it has ended. Does nothing (and returns at once) while the
// sound device is unavailable or the player has switched effects off; a missing or damaged file
// plays nothing.
int PlaySoundEffect(std::string_view name);
