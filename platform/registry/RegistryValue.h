#pragma once
// One value of the settings store: its type and its raw bytes, as stored.

#include <cstdint>
#include <vector>

constexpr uint32_t RegTypeString = 1; // bytes of the text and its terminating zero
constexpr uint32_t RegTypeDword = 4;  // four bytes, least significant first

struct RegistryValue {
    uint32_t type = 0;
    std::vector<uint8_t> data;
};
