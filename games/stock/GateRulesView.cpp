/*
 * Turns the game's current options into text and draws them one row after another; the view holds
 * only a reference to the game, which must outlive it.
 */
#include "games/stock/GateRulesView.h"

#include <string>

#include "games/stock/GateGame.h"

GateRulesView::GateRulesView(const GateGame& game)
    : RulesView("View Gate Rules", 195, 210), game_(game) {}

void GateRulesView::DrawRules() {
    // An empty name means no fixed rank, which the fourth line words as the next card.
    const std::string rank = RankName(game_.GetStartCard());
    const std::string lines[] = {
        "Can move partial rows: " + YesNo(game_.GetMovePartial()),
        "Foundation already filled in: " + YesNo(game_.GetFilledIn()),
        "Use waste pile to fill in blank tableau: " + YesNo(game_.GetFillFromWaste()),
        rank.empty() ? std::string("Starting Card: Next Card form Deck") : "Starting Card: " + rank,
        "Number of recycles: " + RecyclesText(game_.GetRecycles()),
    };
    int32_t row = 0;
    for (const std::string& line : lines) {
        DrawRuleLine(row++, line);
    }
}
