// Reads what another process writes to a descriptor without ever waiting longer than the caller
// allows.
#pragma once

#include <chrono>
#include <optional>
#include <string>

// True once the descriptor has something to read, or its writer has closed; false when the
// deadline passed first.
bool ReadableBefore(int descriptor, std::chrono::steady_clock::time_point deadline);

// The next line, without its '\n'; nothing when the writer closes or says nothing in time.
std::optional<std::string> ReadLineFrom(int descriptor, std::chrono::milliseconds timeout);
