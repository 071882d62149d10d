/*
 * Finds the "&" that marks a caption's letter, removes it in place and records the letter with its
 * position in the shortened text.
 */
#include "toolkit/Mnemonic.h"

#include <cctype>

namespace {

Mnemonic MarkAt(std::string& caption, size_t at) {
    Mnemonic m;
    caption.erase(at, 1);
    // Once the "&" is gone the next character sits at the same index: "E&xit" becomes "Exit" with
    // index 1. An "&" at the end has no letter, so "Save&" gives an unset mark.
    if (at >= caption.size()) {
        return m;
    }
    m.index = static_cast<int32_t>(at);
    m.letter = caption[at];
    const unsigned char c = static_cast<unsigned char>(m.letter);
    m.otherCase = static_cast<char>(std::islower(c) ? std::toupper(c) : std::tolower(c));
    return m;
}

} // namespace

Mnemonic Mnemonic::Take(std::string& caption) {
    const size_t at = caption.find('&');
    return at == std::string::npos ? Mnemonic{} : MarkAt(caption, at);
}

Mnemonic Mnemonic::TakeMenuEntry(std::string& caption) {
    Mnemonic m;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            continue;
        }
        const bool doubled = i + 1 < caption.size() && caption[i + 1] == '&';
        if (doubled) {
            caption.erase(i, 1); // "&&" shows as one "&"
            continue;
        }
        if (!m.IsSet() && (i == 0 || caption[i - 1] != '&')) {
            m = MarkAt(caption, i);
            if (!m.IsSet()) {
                break;
            }
        }
    }
    return m;
}
