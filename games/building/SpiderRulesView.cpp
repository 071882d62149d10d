/*
 * Turns the stored Spider rules into four lines of text and draws them from row 0 downwards, all
 * from one read of the rules.
 */
#include "games/building/SpiderRulesView.h"

#include <string>

#include "games/building/SpiderGame.h"

SpiderRulesView::SpiderRulesView() : RulesView("View Spider Rules", 215, 190) {}

void SpiderRulesView::DrawRules() {
    const SpiderGame::Rules rules = SpiderGame::StoredRules();
    auto yesNo = [](bool on) { return std::string(on ? "Yes" : "No"); };
    // An empty rank name means no fixed start card, so the fourth line then names the deck
    // instead.
    const std::string rank = RankName(rules.startCard);
    const std::string lines[] = {
        "Suit must be assembled before discarding: " + yesNo(rules.suitAssembled),
        "Flip face down cards when available: " + yesNo(rules.autoFlip),
        "Rows Dealt Face Down: " + std::to_string(rules.rowsFaceDown),
        rank.empty() ? std::string("Starting Card: Next Card form Deck") : "Starting Card: " + rank,
    };
    int32_t row = 0;
    for (const std::string& line : lines) {
        DrawRuleLine(row++, line);
    }
}
