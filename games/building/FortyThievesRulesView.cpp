/*
 * Turns a game's rule values into labelled text lines and draws them one row apiece. The view
 * keeps only a reference to the game, so the game must outlive it.
 */
#include "games/building/FortyThievesRulesView.h"

#include <string>

#include "games/building/FortyThievesGame.h"

namespace {

std::string YesNo(bool on) {
    return on ? "Yes" : "No";
}

} // namespace

FortyThievesRulesView::FortyThievesRulesView(const FortyThievesGame& game)
    : RulesView("View Forty Thieves Rules", 175, 270), game_(game) {}

void FortyThievesRulesView::DrawRules() {
    // The unlimited setting is a marker value, so it is shown as a word, not a number.
    const int recycle = game_.Recycle();
    const std::string recycles = recycle == FortyThievesGame::kUnlimitedRecycles
                                     ? std::string("Infinite")
                                     : std::to_string(recycle);
    // An empty name makes the last line below say that the start card comes from the deck.
    const std::string rank = RankName(game_.StartCard());
    const std::string lines[] = {
        "Can move partial rows: " + YesNo(game_.MovePartial()),
        "Flip face down cards when available: " + YesNo(game_.AutoFlip()),
        "Foundation already filled in: " + YesNo(game_.FilledIn()),
        "Rows Dealt Face Down: " + std::to_string(game_.RowsFaceDown()),
        "Rows: " + std::to_string(game_.Rows()),
        "Columns: " + std::to_string(game_.Columns()),
        "Number of recycles: " + recycles,
        rank.empty() ? std::string("Starting Card: Next Card form Deck") : "Starting Card: " + rank,
    };
    // A line's place in the array is its row, counted from 0.
    int32_t row = 0;
    for (const std::string& line : lines) {
        DrawRuleLine(row++, line);
    }
}
