#pragma once
// "View Spider Rules": Spider's stored rules, read each time the view is drawn; Spiderette and
// Will o' the Wisp show them too.

#include "framework/RulesView.h"

class SpiderRulesView : public RulesView {
public:
    SpiderRulesView();

protected:
    void DrawRules() override;
};
