#pragma once
// "View Canfield Rules" (and the views of Selective Canfield and Joker Canfield): the four rules
// in force, read through the game's option readers each time the view is drawn.

#include <string>

#include "framework/RulesView.h"

class CanfieldGame;

class CanfieldRulesView : public RulesView {
public:
    CanfieldRulesView(const CanfieldGame& game, const std::string& title);

protected:
    void DrawRules() override;

private:
    const CanfieldGame& game_;
};
