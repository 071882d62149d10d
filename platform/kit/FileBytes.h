#pragma once
// Whole-file reads for the loaders of outside input (pictures, fonts, small pictures, sounds, the
// rules text, undo snapshots).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// A descriptor open for reading (a "\" in the path separates folders as "/" does), or -1 when
// the path cannot be opened or names anything but a regular file. Never waits: a named pipe or a
// device in a data file's place is refused, not read.
int OpenRegularFile(std::string_view path);

// The whole file, or nothing when it cannot be opened, is not a regular file or is larger than
// maxBytes.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(std::string_view path, std::size_t maxBytes);

// As ReadFileBytes, for the program's own files in its private folders: the path is taken as it
// stands, and a symbolic link in the file's place is refused rather than followed.
std::optional<std::vector<std::uint8_t>> ReadOwnFileBytes(const std::filesystem::path& path,
                                                          std::size_t maxBytes);

// Reads from the descriptor until `into` is full or the file ends: the bytes read, or nothing
// when a read fails.
std::optional<std::size_t> ReadFully(int fd, std::span<std::uint8_t> into);
