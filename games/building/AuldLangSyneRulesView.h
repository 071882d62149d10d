#pragma once
// "View Auld Lang Syne Rules": the rules in force, read through the game's options.

#include "framework/RulesView.h"

class AuldLangSyneGame;

class AuldLangSyneRulesView : public RulesView {
public:
    explicit AuldLangSyneRulesView(const AuldLangSyneGame& game);

protected:
    void DrawRules() override;

private:
    const AuldLangSyneGame& game_;
};
