#pragma once
// Writes fixture files into a test's own temporary folder.

#include "tests/support/TempFolder.h"

#include <cstdint>
#include <fstream>
#include <span>
#include <string>

// Writes `bytes` to `name` below the folder, creating its subfolders; returns the full path.
inline std::string WriteTestFile(const TempFolder& folder, const std::string& name,
                                 std::span<const uint8_t> bytes) {
    const std::filesystem::path file = folder / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return file.string();
}
