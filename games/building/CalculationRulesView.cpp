/*
 * Shows the rule in force by asking the game for its pattern at drawing time and printing that
 * pattern's label.
 */
#include "games/building/CalculationRulesView.h"

#include "games/building/CalculationGame.h"

CalculationRulesView::CalculationRulesView(const CalculationGame& game)
    : RulesView("View Calculation Rules", 235, 130), game_(game) {}

void CalculationRulesView::DrawRules() {
    DrawRuleLine(0, "Starting Cards: " + CalculationGame::PatternLabel(game_.GetStartingCard()));
}
