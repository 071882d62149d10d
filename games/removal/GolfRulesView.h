#pragma once
// "View Golf Rules": wrap-around, the first turned card and the layout.

#include "framework/RulesView.h"
#include "games/removal/GolfGame.h"

class GolfRulesView : public RulesView {
public:
    explicit GolfRulesView(const GolfGame::Rules& rules);

protected:
    void DrawRules() override;

private:
    GolfGame::Rules rules_;
};
