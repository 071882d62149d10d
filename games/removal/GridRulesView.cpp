/*
 * Keeps a ready-made list of text lines and draws them in order from row 0; an empty list draws
 * nothing.
 */
#include "games/removal/GridRulesView.h"

#include <utility>

GridRulesView::GridRulesView(const char* title, int32_t y, int32_t height,
                             std::vector<std::string> lines)
    : RulesView(title, y, height), lines_(std::move(lines)) {}

void GridRulesView::DrawRules() {
    int32_t row = 0;
    for (const std::string& line : lines_) {
        DrawRuleLine(row++, line);
    }
}
