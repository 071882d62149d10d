/*
 * Draws two lines from the game's stored options, not from the deal in play; an empty rank name
 * selects the wording for a start card taken from the pack.
 */
#include "games/building/AuldLangSyneRulesView.h"

#include <string>

#include "games/building/AuldLangSyneGame.h"

AuldLangSyneRulesView::AuldLangSyneRulesView(const AuldLangSyneGame& game)
    : RulesView("View Auld Lang Syne Rules", 225, 150), game_(game) {}

void AuldLangSyneRulesView::DrawRules() {
    const std::string rank = RankName(game_.GetStartCard());
    DrawRuleLine(0, std::string("Foundation already filled in: ") +
                        (game_.GetFilledIn() ? "Yes" : "No"));
    DrawRuleLine(1, rank.empty() ? std::string("Starting Card: Next Card form Deck")
                                 : "Starting Card: " + rank);
}
