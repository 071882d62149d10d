/*
 * Provides the base of the rules views: a dialog with a centred OK button and a drawing hook. Draw
 * paints the dialog and then calls DrawRules, whose implementations place text by row through
 * DrawRuleLine.
 */
#include "framework/RulesView.h"

#include <array>

#include "toolkit/GraphicsManager.h"
#include "toolkit/InputSteps.h"
#include "toolkit/Paint.h"
#include "toolkit/SkinButton.h"
#include "toolkit/Toolkit.h"

// Rank 0 is "Two" and 12 is "Ace"; callers can test for the empty string to detect -1 or 13.
std::string RankName(int32_t rank) {
    static constexpr std::array<const char*, 13> Names = {"Two",   "Three", "Four", "Five", "Six",
                                                          "Seven", "Eight", "Nine", "Ten",  "Jack",
                                                          "Queen", "King",  "Ace"};
    if (rank < 0 || rank >= static_cast<int32_t>(Names.size())) {
        return {};
    }
    return Names[static_cast<size_t>(rank)];
}

RulesView::RulesView(const char* title, int32_t y, int32_t height)
    : Dialog(200, y, 400, height, title) {
    ok_ = std::make_unique<SkinButton>(this, width_ / 2 - 50, height_ - 50, 100, 30,
                                       DialogArtPage(), "OK");
}

RulesView::~RulesView() = default;

// Returns true only on the pass that ends the view, so an overriding OnInput can tell.
bool RulesView::CloseRulesViewOnOk() {
    RunInputSteps();
    if (Raised(ok_.get())) {
        result_ = DialogOk;
        return true;
    }
    return false;
}

void RulesView::Draw() {
    // The base goes first so that the lines land on top of it.
    Dialog::Draw();
    DrawRules();
}

void RulesView::DrawRuleLine(int32_t row, const std::string& text, int32_t spacing) {
    // Row 2 at the default spacing is centred on y_ + 100.
    paint::TextInFont(RulesViewFont(), x_ + 20, y_ + 60 + spacing * row, paint::JustLeft,
                      paint::JustCentre, ThemeDialogTextColour(), text, x_ + 8, y_, x_ + width_ - 9,
                      y_ + height_ - 9);
}
