/*
 * Shows the row count and the close-up rule as two lines of text, from a copy of the rules taken
 * at construction.
 */
#include "games/removal/MonteCarloRulesView.h"

#include <string>

MonteCarloRulesView::MonteCarloRulesView(const MonteCarloGame::Rules& rules)
    : RulesView("View Monte Carlo Rules", 225, 150), rules_(rules) {}

void MonteCarloRulesView::DrawRules() {
    DrawRuleLine(0, "Rows: " + std::to_string(rules_.rows));
    DrawRuleLine(1, rules_.shiftAfterAllMoves ? "Only shift cards after all possible moves: Yes"
                                              : "Only shift cards after all possible moves: No");
}
