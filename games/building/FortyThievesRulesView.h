#pragma once
// "View Forty Thieves Rules": the rules in force, read through the game's option readers each
// time the view is drawn.

#include "framework/RulesView.h"

class FortyThievesGame;

class FortyThievesRulesView : public RulesView {
public:
    explicit FortyThievesRulesView(const FortyThievesGame& game);

protected:
    void DrawRules() override;

private:
    const FortyThievesGame& game_;
};
