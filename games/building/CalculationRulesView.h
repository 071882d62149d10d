#pragma once
// "View Calculation Rules": the starting-card pattern in force.

#include "framework/RulesView.h"

class CalculationGame;

class CalculationRulesView : public RulesView {
public:
    explicit CalculationRulesView(const CalculationGame& game);

protected:
    void DrawRules() override;

private:
    const CalculationGame& game_;
};
