// The underlined letters of captions.

#include <gtest/gtest.h>

#include "toolkit/Mnemonic.h"

namespace {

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

INSTANTIATE_TEST_SUITE_P(
    Captions, MnemonicCases,
    testing::Values(Case{"&Restart", false, "Restart", 0, 'R', 'r'},
                    Case{"E&xit", false, "Exit", 1, 'x', 'X'}, Case{"OK", false, "OK", -1, 0, 0},
                    Case{"Trailing&", false, "Trailing", -1, 0, 0},
                    Case{"&1 digit", false, "1 digit", 0, '1', '1'},
                    Case{"Fish && &Chips", true, "Fish & Chips", 7, 'C', 'c'},
                    Case{"A&&&B", true, "A&&B", -1, 0, 0},
                    Case{"Card &Front...", true, "Card Front...", 5, 'F', 'f'}));

TEST(Mnemonic, MatchesEitherCaseOnly) {
    std::string text = "&Game";
    const Mnemonic m = Mnemonic::Take(text);
    EXPECT_TRUE(m.Matches('G'));
    EXPECT_TRUE(m.Matches('g'));
    EXPECT_FALSE(m.Matches('h'));
    EXPECT_FALSE(Mnemonic{}.Matches(0));
}
} // namespace
