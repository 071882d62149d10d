#pragma once
// "View Monte Carlo Rules": the rows and when the grid closes up.

#include "framework/RulesView.h"
#include "games/removal/MonteCarloGame.h"

class MonteCarloRulesView : public RulesView {
public:
    explicit MonteCarloRulesView(const MonteCarloGame::Rules& rules);

protected:
    void DrawRules() override;

private:
    MonteCarloGame::Rules rules_;
};
