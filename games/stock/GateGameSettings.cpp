// Gate's rule-settings dialog and rules view, and the game's menu commands.

#include "games/stock/GateGame.h"

#include "framework/RuleLayoutDialog.h"
#include "framework/RuleLinesView.h"
#include "toolkit/InputSteps.h"

namespace {

// The option names, positions and defaults here match those in GateSettingsDialog; a name changed
// in only one of the two places would make them keep separate options.
constexpr RuleCheckRow kGateChecks[] = {
    {"MovePartial", "Can move &partial rows.", 60, 0},
    {"FilledIn", "&Foundation already filled in.", 90, 0},
    {"FillFromWaste", "&Use waste pile to fill in blank tableau.", 120, 0},
};

// Designated initializers must follow the order in which RuleSettingsLayout declares its fields,
// or this no longer compiles. The start card default of -1 lies outside the ranks 0 to 12 and goes
// with the next-card item.
constexpr RuleSettingsLayout kGateSettings = {.title = "Gate Rule Settings",
                                              .game = "Gate",
                                              .top = 107,
                                              .height = 385,
                                              .checks = kGateChecks,
                                              .recyclesY = 150,
                                              .recyclesDefault = 0,
                                              .startCardY = 245,
                                              .startCardDefault = -1,
                                              .startCardCaption = "Starting card:",
                                              .nextCardItem = true,
                                              .dontShowY = 295,
                                              .buttonsY = 335};

} // namespace

const RuleSettingsLayout& GateGame::SettingsLayout() {
    return kGateSettings;
}

// Needs nothing from the game it is handed: the layout alone describes the dialog, and the
// dialog's result goes back unchanged.
bool GateGame::RunLaunchSettings(GameBase& /*game*/) {
    return RuleLayoutDialog::RunAtLaunch(kGateSettings);
}

void GateGame::OpenSettings() {
    RunSettingsCommand([] { return RuleLayoutDialog::RunFromMenu(kGateSettings); });
}

void GateGame::OpenRulesView() {
    RunDialogCommand([this] {
        // The view gets a callable, not finished strings, so it can ask for the lines again and
        // see the options then in force.
        RuleLinesView("View Gate Rules", 195, 210, [this] { return RuleLines(); }).RunModal();
    });
}

std::vector<std::string> GateGame::RuleLines() const {
    return {RuleLinesView::YesNoLine("Can move partial rows", GetMovePartial()),
            RuleLinesView::YesNoLine("Foundation already filled in", GetFilledIn()),
            RuleLinesView::YesNoLine("Use waste pile to fill in blank tableau", GetFillFromWaste()),
            RuleLinesView::StartingCardLine(GetStartCard()),
            RuleLinesView::RecyclesLine(GetRecycles())};
}

bool GateGame::HandleInput() {
    return HandleInputWithRules([this] { OpenSettings(); }, [this] { OpenRulesView(); });
}
