/*
 * Formats each option as one line of text and draws the lines from row 0 downwards; the view keeps
 * only a reference to the game, so the game must outlive it.
 */
#include "games/stock/CanfieldRulesView.h"

#include "games/stock/CanfieldGame.h"

CanfieldRulesView::CanfieldRulesView(const CanfieldGame& game, const std::string& title)
    : RulesView(title.c_str(), 205, 190), game_(game) {}

void CanfieldRulesView::DrawRules() {
    const std::string lines[] = {
        "Can move partial rows: " + YesNo(game_.GetMovePartial()),
        "Fill from stock only: " + YesNo(game_.GetFillFromStock()),
        "Cards Dealt: " + std::to_string(game_.GetCardsDealt()),
        "Number of recycles: " + RecyclesText(game_.GetRecycles()),
    };
    int32_t row = 0;
    for (const std::string& line : lines) {
        DrawRuleLine(row++, line);
    }
}
