#pragma once
// A rules view whose lines come from the game at the time of drawing, so it always shows the
// options in force. The line makers below give the texts that several games' views share.

#include <functional>
#include <string>
#include <vector>

#include "framework/RulesView.h"

class RuleLinesView : public RulesView {
public:
    using Lines = std::function<std::vector<std::string>()>;

    RuleLinesView(const char* title, int32_t y, int32_t height, Lines lines);

    // "<label>: Yes" or "<label>: No".
    static std::string YesNoLine(const char* label, bool on);
    // "Cards Dealt: 3".
    static std::string CardsDealtLine(int32_t cardsDealt);
    // "Number of recycles: Infinite" for the unlimited count, else the number.
    static std::string RecyclesLine(int32_t recycles);
    // "Starting Card: <rank word>", or the line for a start rank taken from the pack.
    static std::string StartingCardLine(int32_t startCard);

protected:
    void DrawRules() override;

private:
    Lines lines_;
};
