// The rule-settings dialog and rules view of Canfield, also shown by Selective Canfield (which
// edits Canfield's key and plays its own fixed values), and the game's menu commands.

#include "games/stock/CanfieldGame.h"

#include "framework/RuleLayoutDialog.h"
#include "framework/RuleLinesView.h"
#include "toolkit/InputSteps.h"

namespace {

constexpr RuleCheckRow kCanfieldChecks[] = {
    {"MovePartial", "Can move &partial rows.", 60, 0},
    {"FillFromStock", "&Fill from stock only.", 90, 1},
};

constexpr RuleSettingsLayout CanfieldLayout(const char* title, const char* game) {
    return {.title = title,
            .game = game,
            .top = 130,
            .height = 340,
            .checks = kCanfieldChecks,
            .cardsDealtY = 115,
            .cardsDealtDefault = 1,
            .recyclesY = 150,
            .recyclesDefault = 0,
            .dontShowY = 250,
            .buttonsY = 290};
}

constexpr RuleSettingsLayout kCanfieldSettings =
    CanfieldLayout("Canfield Rule Settings", "Canfield");
constexpr RuleSettingsLayout kJokerCanfieldSettings =
    CanfieldLayout("Joker Canfield Rule Settings", "Joker Canfield");

} // namespace

const RuleSettingsLayout& CanfieldGame::SettingsLayout(int32_t id) {
    return id == kJokerCanfieldId ? kJokerCanfieldSettings : kCanfieldSettings;
}

bool CanfieldGame::RunLaunchSettings(GameBase& game) {
    return RuleLayoutDialog::RunAtLaunch(SettingsLayout(game.GameId()));
}

void CanfieldGame::OpenSettings() {
    RunSettingsCommand([this] { return RuleLayoutDialog::RunFromMenu(SettingsLayout(gameId)); });
}

void CanfieldGame::OpenRulesView() {
    // Selective Canfield has Canfield's dialogs, so its view of the rules bears Canfield's title
    // (over Selective Canfield's fixed values); the view's title names the dialogs' game.
    const std::string title = std::string("View ") + variant.optionsKey + " Rules";
    RunDialogCommand(
        [&] { RuleLinesView(title.c_str(), 205, 190, [this] { return RuleLines(); }).RunModal(); });
}

std::vector<std::string> CanfieldGame::RuleLines() const {
    return {RuleLinesView::YesNoLine("Can move partial rows", GetMovePartial()),
            RuleLinesView::YesNoLine("Fill from stock only", GetFillFromStock()),
            RuleLinesView::CardsDealtLine(GetCardsDealt()),
            RuleLinesView::RecyclesLine(GetRecycles())};
}

// Storehouse and Chameleon have no rule menus: their settings and rules commands do nothing.
bool CanfieldGame::HandleInput() {
    if (variant.optionsKey == nullptr) {
        return HandleInputNoRules();
    }
    return HandleInputWithRules([this] { OpenSettings(); }, [this] { OpenRulesView(); });
}
