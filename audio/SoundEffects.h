#pragma once
// The blocking sound-effect call. Effects play on the main thread one at a time: the call returns
// only once the effect has ended, so a move's effect never overlaps the next one.

#include <chrono>
#include <string_view>

class StreamPlayer;
class WaveReader;

// Plays "SFX/<name>" and returns 0 when it has ended. Does nothing (and returns at once) while the
// sound device is unavailable or the player has switched effects off; a missing or damaged file
// plays nothing.
int PlaySoundEffect(std::string_view name);

// How the wait for a playing effect ended.
enum class EffectEnd { Stopped, RefillFailed, TimedOut };

// Serves the player's refills until its buffer stops, a refill keeps failing, or `limit` has
// passed; the player is stopped in the last two cases.
EffectEnd WaitForEffect(StreamPlayer& player, std::chrono::milliseconds limit);

// The longest an effect may hold the caller: its samples' playing time plus one second, so that
// no header can make an effect block the program for longer.
std::chrono::milliseconds EffectTimeLimit(const WaveReader& reader);
