/*
 * Shows the rule settings as three lines of text, from a copy of the rules taken when the view is
 * built.
 */
#include "games/removal/GolfRulesView.h"

GolfRulesView::GolfRulesView(const GolfGame::Rules& rules)
    : RulesView("View Golf Rules", 215, 170), rules_(rules) {}

void GolfRulesView::DrawRules() {
    DrawRuleLine(0, rules_.wrapAround ? "Wrap around: Yes" : "Wrap around: No");
    DrawRuleLine(1, rules_.flipFirst ? "Flip first card: Yes" : "Flip first card: No");
    DrawRuleLine(2, rules_.sevenByFive ? "Layout: 7 X 5" : "Layout: 6 X 6 ");
}
