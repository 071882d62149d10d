#pragma once
// The blocking sound-effect call. Effects play on the main thread one at a time: the call returns
// only once the effect has ended, so a move's effect never overlaps the next one.

#include <chrono>
#include <functional>
#include <string_view>

class StreamPlayer;
class WaveReader;

// Plays "SFX/<name>" and returns 0 when it has ended: within a few milliseconds of its last
// sample. Does nothing (and returns at once) while the sound device is unavailable, the player
// has switched effects off or the program has been asked to close; a missing or damaged file
// plays nothing. A close request that comes while the effect plays ends it at once.
int PlaySoundEffect(std::string_view name);

// How the wait for a playing effect ended.
enum class EffectEnd { Stopped, RefillFailed, TimedOut, Interrupted };

// Serves the player's refills until its buffer stops after the last sample, a refill keeps
// failing, `limit` has passed or `interrupted` answers true (it is asked every few
// milliseconds); the player is stopped in the last three cases.
EffectEnd WaitForEffect(StreamPlayer& player, std::chrono::milliseconds limit,
                        const std::function<bool()>& interrupted = {});

// The longest an effect may hold the caller: its samples' playing time plus one second, so that
// no header can make an effect block the program for longer.
std::chrono::milliseconds EffectTimeLimit(const WaveReader& reader);
