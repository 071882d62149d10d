/*
 * Turns its own copy of the rules into three lines of text, so drawing does not need the game.
 */
#include "games/removal/PyramidRulesView.h"

#include <string>

PyramidRulesView::PyramidRulesView(const PyramidGame::Rules& rules)
    : RulesView("View Pyramid Rules", 215, 170), rules_(rules) {}

void PyramidRulesView::DrawRules() {
    // The value 99999 means no limit and is shown as a word; a 3 is shown as "Number of recycles:
    // 3".
    const std::string recycles = rules_.recycles == PyramidGame::kUnlimitedRecycles
                                     ? std::string("Infinite")
                                     : std::to_string(rules_.recycles);
    DrawRuleLine(0, rules_.sevenRows ? "Number of Rows: Seven" : "Number of Rows: Six");
    DrawRuleLine(1, rules_.extraCards ? "Extra row of cards: Yes" : "Extra row of cards: No");
    DrawRuleLine(2, "Number of recycles: " + recycles);
}
