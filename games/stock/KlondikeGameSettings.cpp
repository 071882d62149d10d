// Klondike's and Joker Klondike's rule-settings dialog and rules view: one design, two rows.

#include "games/stock/KlondikeGame.h"

#include "framework/RuleLayoutDialog.h"
#include "framework/RuleLinesView.h"

namespace {

// Both games share these rows. They stand at 60 to 150, above the cards-dealt setting at 175, so a
// further row means moving the positions in KlondikeLayout as well.
constexpr RuleCheckRow kKlondikeChecks[] = {
    {"MovePartial", "Can move &partial rows.", 60, 0},
    {"AutoFlip", "F&lip face down cards when available.", 90, 0},
    {"FilledIn", "&Foundation already filled in.", 120, 0},
    {"TableauStart", "&Only King may fill in blank tableau.", 150, 1},
};

// Builds either game's layout at compile time, so that the positions and defaults the two have in
// common are kept once; the titles, the game names and the start card default are what differs, 12
// for Klondike and -1 for Joker Klondike.
constexpr RuleSettingsLayout KlondikeLayout(const char* title, const char* game,
                                            int32_t startCardDefault) {
    return {.title = title,
            .game = game,
            .top = 95,
            .height = 440,
            .checks = kKlondikeChecks,
            .cardsDealtY = 175,
            .cardsDealtDefault = 3,
            .recyclesY = 210,
            .recyclesDefault = 3,
            .startCardY = 305,
            .startCardDefault = startCardDefault,
            .dontShowY = 350,
            .buttonsY = 390};
}

constexpr RuleSettingsLayout kKlondikeSettings =
    KlondikeLayout("Klondike Rule Settings", "Klondike", 12);
constexpr RuleSettingsLayout kJokerKlondikeSettings =
    KlondikeLayout("Joker Klondike Rule Settings", "Joker Klondike", -1);

} // namespace

// Any id other than Joker Klondike's gets the Klondike layout. The reference is to a constant, so
// callers may keep it.
const RuleSettingsLayout& KlondikeGame::SettingsLayout(int32_t id) {
    return id == kJokerKlondikeId ? kJokerKlondikeSettings : kKlondikeSettings;
}

// Takes the id from the game passed in, as a static function has no gameId of its own to read.
bool KlondikeGame::RunSettingsAtLaunch(GameBase& game) {
    return RuleLayoutDialog::RunAtLaunch(SettingsLayout(game.GameId()));
}

void KlondikeGame::RunSettingsDialog() {
    RunSettingsCommand([this] { return RuleLayoutDialog::RunFromMenu(SettingsLayout(gameId)); });
}

void KlondikeGame::ShowRulesView() {
    const std::string title = "View " + GetName() + " Rules";
    // The outer lambda holds title by reference and passes on its characters, so the dialog has to
    // run before this function returns.
    RunDialogCommand(
        [&] { RuleLinesView(title.c_str(), 185, 250, [this] { return RuleLines(); }).RunModal(); });
}

// Only the games with rule options have the menu entries that raise 1114 and 1210.
bool KlondikeGame::HandleInput() {
    return HandleInputWithRules([this] { RunSettingsDialog(); }, [this] { ShowRulesView(); });
}

// Reads the options anew on each call, so the view shows the settings in force when it asks for
// its lines.
std::vector<std::string> KlondikeGame::RuleLines() const {
    return {RuleLinesView::YesNoLine("Can move partial rows", GetMovePartial()),
            RuleLinesView::YesNoLine("Flip face down cards when available", GetAutoFlip()),
            RuleLinesView::YesNoLine("Foundation already filled in", GetFilledIn()),
            RuleLinesView::YesNoLine("Only King may fill in blank tableau", GetTableauStart()),
            RuleLinesView::CardsDealtLine(GetCardsDealt()),
            RuleLinesView::RecyclesLine(GetRecycles()),
            RuleLinesView::StartingCardLine(GetStartCard())};
}
