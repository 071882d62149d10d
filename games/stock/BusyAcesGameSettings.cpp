// The rule-settings dialogs of Busy Aces, Four Seasons, Rouge Et Noir and Simplicity: one design,
// a layout row each, with the defaults the game's option readers use.

#include "games/stock/BusyAcesGame.h"

#include "framework/RuleLayoutDialog.h"

namespace {

constexpr RuleCheckRow kFilledInOff[] = {
    {"FilledIn", "&Foundation already filled in.", 60, 0},
};
constexpr RuleCheckRow kFilledInOn[] = {
    {"FilledIn", "&Foundation already filled in.", 60, 1},
};

constexpr RuleSettingsLayout StockLayout(const char* title, const char* game,
                                         const BusyAcesGame::Variant& v) {
    return {.title = title,
            .game = game,
            .top = 120,
            .height = 360,
            .checks = v.defaultFilledIn != 0 ? std::span<const RuleCheckRow>(kFilledInOn)
                                             : std::span<const RuleCheckRow>(kFilledInOff),
            .cardsDealtY = 90,
            .cardsDealtDefault = 1,
            .recyclesY = 125,
            .recyclesDefault = v.defaultRecycles,
            .startCardY = 220,
            .startCardDefault = v.defaultStartCard,
            .startCardCaption = "Starting card:",
            .nextCardItem = true,
            .dontShowY = 270,
            .buttonsY = 310};
}

} // namespace

const RuleSettingsLayout& BusyAcesGame::SettingsLayout(int32_t id) {
    static const RuleSettingsLayout kLayouts[] = {
        StockLayout("Busy Aces Rule Settings", "Busy Aces", VariantFor(kBusyAcesId)),
        StockLayout("Four Seasons Rule Settings", "Four Seasons", VariantFor(kFourSeasonsId)),
        StockLayout("Rouge Et Noir Rule Settings", "Rouge Et Noir", VariantFor(kRougeEtNoirId)),
        StockLayout("Simplicity Rule Settings", "Simplicity", VariantFor(kSimplicityId)),
    };
    for (const RuleSettingsLayout& layout : kLayouts) {
        if (VariantFor(id).optionsKey == std::string_view(layout.game)) {
            return layout;
        }
    }
    return kLayouts[0];
}
