#pragma once
// Names of parameterised cases for the test list.

#include <cctype>
#include <string>
#include <string_view>

// The letters and digits of `text`, which gtest takes as a case's name.
inline std::string LettersAndDigits(std::string_view text) {
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            name += c;
        }
    }
    return name;
}
