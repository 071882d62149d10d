#pragma once
// The rules view of the stock-and-waste games that share one settings design: the four options
// as the game reads them now.

#include "framework/RulesView.h"

class BusyAcesGame;

class StockRulesView : public RulesView {
public:
    explicit StockRulesView(const BusyAcesGame& game);

protected:
    void DrawRules() override;

private:
    const BusyAcesGame& game_;
};
