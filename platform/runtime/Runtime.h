#pragma once
// Runtime services the program takes from the system: per-thread random numbers, the wall clock
// in seconds, a millisecond tick, and data paths. Tests replace the clocks and seed the generator
// so that every deal and every timer can be reproduced.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// The largest value Random() answers.
constexpr int RandomMax = 0x7FFF;

// A pseudo-random number 0..RandomMax from this thread's generator. Each thread has its own
// state, so the music thread never disturbs the main thread's deals.
int Random();

// Seeds this thread's generator; the same seed gives the same sequence on every machine.
void SeedRandom(uint32_t seed);

// Wall-clock time in whole seconds (as the C library's time()).
int64_t ClockSeconds();

// Milliseconds since an arbitrary start; wraps after about 49 days.
uint32_t TickCount();

// Replace the clocks (for tests); an empty function puts the system clock back.
void SetSecondsClock(std::function<int64_t()> clock);
void SetTickSource(std::function<uint32_t()> ticks);

// Turns a path written with "\" separators ("artwork\logo.jpg") into one the system opens.
std::string DataPath(std::string_view path);

// The program's data folder: <folder of the executable>/../data, unless overridden.
std::filesystem::path DataFolder();

// Makes `folder` the data folder used by DataFolder and EnterDataFolder (tests; an empty path
// returns to the default).
void SetDataFolder(const std::filesystem::path& folder);

// Makes the data folder the working directory, so every relative path opens from it. Answers
// false (and changes nothing) when the folder does not exist.
bool EnterDataFolder();
