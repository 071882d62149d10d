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
    // An Alt key press names its key by virtual-key code: a letter key by its capital, a digit
    // key by its digit. Other keys' codes (F7 is 0x76, the keypad's 1 is 0x61) are no letters,
    // whatever character their number happens to be.
    bool MatchesVirtualKey(int32_t key) const {
        const auto c = static_cast<unsigned char>(letter);
        const bool keyed =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        return keyed && key == (c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    bool IsSet() const { return letter != 0; }

    int32_t index = -1;
    char letter = 0;
    char otherCase = 0;
};
