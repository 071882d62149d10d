#pragma once
// "View Gate Rules": the five rules in force, read through the game's option readers each time
// the view is drawn.

#include "framework/RulesView.h"

class GateGame;

class GateRulesView : public RulesView {
public:
    explicit GateRulesView(const GateGame& game);

protected:
    void DrawRules() override;

private:
    const GateGame& game_;
};
