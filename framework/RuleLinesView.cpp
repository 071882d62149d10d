/*
 * Draws a list of option lines that a callback supplies afresh on each draw, one row per string.
 * The static helpers format single lines for such callbacks and keep no state.
 */
#include "framework/RuleLinesView.h"

#include <utility>

RuleLinesView::RuleLinesView(const char* title, int32_t y, int32_t height, Lines lines)
    : RulesView(title, y, height), lines_(std::move(lines)) {}

std::string RuleLinesView::YesNoLine(const char* label, bool on) {
    return std::string(label) + (on ? ": Yes" : ": No");
}

std::string RuleLinesView::CardsDealtLine(int32_t cardsDealt) {
    return "Cards Dealt: " + std::to_string(cardsDealt);
}

std::string RuleLinesView::RecyclesLine(int32_t recycles) {
    constexpr int32_t kUnlimited = 99999;
    return std::string("Number of recycles: ") +
           (recycles == kUnlimited ? std::string("Infinite") : std::to_string(recycles));
}

std::string RuleLinesView::StartingCardLine(int32_t startCard) {
    // RankName returns an empty word outside 0 to 12, which is how -1 reaches the deck text.
    const std::string word = RankName(startCard);
    return word.empty() ? "Starting Card: Next Card form Deck" : "Starting Card: " + word;
}

void RuleLinesView::DrawRules() {
    // An empty function object would throw std::bad_function_call here, so the constructor needs a
    // callable one.
    const std::vector<std::string> lines = lines_();
    for (size_t i = 0; i < lines.size(); ++i) {
        DrawRuleLine(static_cast<int32_t>(i), lines[i]);
    }
}
