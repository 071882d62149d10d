// The underlined letters of captions.

#include <gtest/gtest.h>

#include "tests/support/CaseNames.h"
#include "toolkit/Mnemonic.h"

namespace {

// Checks how a caption's marked letter is found and compared with keys. A parser takes the caption
// by reference and removes the mark in place, so the tests pass a copy and then read two results:
// the changed string and the returned Mnemonic. The table covers the parsing, by the plain rules
// or the menu rules; the later tests cover matching against characters and against virtual-key
// codes.
struct Case {
    const char* caption;
    bool menuEntry;
    const char* shown;
    int32_t index;
    char letter, other;
};

class MnemonicCases : public testing::TestWithParam<Case> {};

TEST_P(MnemonicCases, TakesTheMarkOut) {
    const Case& c = GetParam();
    std::string text = c.caption;
    const Mnemonic m = c.menuEntry ? Mnemonic::TakeMenuEntry(text) : Mnemonic::Take(text);
    EXPECT_EQ(text, c.shown);
    EXPECT_EQ(m.index, c.index);
    EXPECT_EQ(m.letter, c.letter);
    EXPECT_EQ(m.otherCase, c.other);
}

// The index counts in the text after stripping: "Fish && &Chips" becomes "Fish & Chips", where C
// stands at 7. Without a marked letter the index is -1 and both letters are 0.
INSTANTIATE_TEST_SUITE_P(
    Captions, MnemonicCases,
    testing::Values(Case{"&Restart", false, "Restart", 0, 'R', 'r'},
                    Case{"E&xit", false, "Exit", 1, 'x', 'X'}, Case{"OK", false, "OK", -1, 0, 0},
                    Case{"Trailing&", false, "Trailing", -1, 0, 0},
                    Case{"&1 digit", false, "1 digit", 0, '1', '1'},
                    Case{"Fish && &Chips", true, "Fish & Chips", 7, 'C', 'c'},
                    Case{"A&&&B", true, "A&&B", -1, 0, 0},
                    Case{"Card &Front...", true, "Card Front...", 5, 'F', 'f'}),
    [](const auto& caseInfo) {
        // gtest needs a unique name for each row.
        return LettersAndDigits(caseInfo.param.caption) +
               (caseInfo.param.menuEntry ? "InAMenu" : "");
    });

TEST(Mnemonic, MatchesEitherCaseOnly) {
    std::string text = "&Game";
    const Mnemonic m = Mnemonic::Take(text);
    EXPECT_TRUE(m.Matches('G'));
    EXPECT_TRUE(m.Matches('g'));
    EXPECT_FALSE(m.Matches('h'));
    // A caption without a mark leaves 0 as its letter, which must not make key 0 a match.
    EXPECT_FALSE(Mnemonic{}.Matches(0));
}

// Alt with a key names it by virtual-key code; codes of other keys spell no letter.
TEST(Mnemonic, VirtualKeysMatchOnlyTheirOwnLetterOrDigit) {
    constexpr int32_t kF7 = 0x76;      // the number of 'v'
    constexpr int32_t kNumpad8 = 0x68; // the number of 'h'
    constexpr int32_t kNumpad7 = 0x67; // the number of 'g'
    struct KeyCase {
        const char* caption;
        int32_t key;
        bool matches;
    };
    // F7 shares the number 0x76 with 'v', so comparing key codes with small letters would let F7
    // choose View.
    const KeyCase cases[] = {
        {"&View", 'V', true},       {"&View", kF7, false}, {"&Help", kNumpad8, false},
        {"&Game", kNumpad7, false}, {"&Game", 'G', true},  {"Option &2", '2', true},
        {"&Help", 'h', false}, // no key's code is a small letter
    };
    for (const KeyCase& c : cases) {
        std::string text = c.caption;
        EXPECT_EQ(Mnemonic::Take(text).MatchesVirtualKey(c.key), c.matches)
            << c.caption << " with key " << c.key;
    }
}
} // namespace
