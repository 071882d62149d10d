#pragma once
// The underlined letter of a caption: the first "&" marks it and is removed from the shown text.
// The letter works in either case.

#include <cstdint>
#include <string>

class Mnemonic {
public:
    Mnemonic() = default;
    // Takes the mark out of caption; answers the caption as shown.
    static Mnemonic Take(std::string& caption);
    // Entries of popups: an "&" next to another "&" is not a mark, and "&&" shows as "&".
    static Mnemonic TakeMenuEntry(std::string& caption);

    bool Matches(int32_t key) const {
        return letter != 0 && key != 0 &&
               (key == static_cast<uint8_t>(letter) || key == static_cast<uint8_t>(otherCase));
    }
    bool IsSet() const { return letter != 0; }

    int32_t index = -1;
    char letter = 0;
    char otherCase = 0;
};
