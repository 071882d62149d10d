#pragma once
// "View Pyramid Rules": the rows, the extra row and the recycles the game plays, so Pyramid II
// shows its fixed rules.

#include "framework/RulesView.h"
#include "games/removal/PyramidGame.h"

class PyramidRulesView : public RulesView {
public:
    explicit PyramidRulesView(const PyramidGame::Rules& rules);

protected:
    void DrawRules() override;

private:
    PyramidGame::Rules rules_;
};
