#pragma once
// The rules view of the grid-scoring games: the reserve settings in force, and for Poker
// Solitaire its scoring table, one line each.

#include <string>
#include <vector>

#include "framework/RulesView.h"

class GridRulesView : public RulesView {
public:
    GridRulesView(const char* title, int32_t y, int32_t height, std::vector<std::string> lines);

protected:
    void DrawRules() override;

private:
    std::vector<std::string> lines_;
};
