/*
 * Supplies what the rule-settings dialogs share: the store key, the closing controls, the input
 * step and the start-card conversions. A derived dialog builds its own controls, calls
 * AddClosingControls and implements WriteValues, which OnInput calls when the start button is
 * raised.
 */
#include "framework/RuleSettingsDialog.h"

#include <climits>

#include "framework/RulesView.h"
#include "settings/RegistryRoutines.h"
#include "toolkit/CheckBox.h"
#include "toolkit/DropListBox.h"
#include "toolkit/SkinButton.h"
#include "toolkit/Toolkit.h"

namespace {

constexpr int32_t kWidth = 400;
constexpr int32_t kWrapWidth = 330;

} // namespace

RuleSettingsDialog::RuleSettingsDialog(int32_t y, int32_t height, const char* title, bool restart,
                                       const char* game)
    : Dialog(200, y, kWidth, height, title), optionsKey_(SettingsPath(game)), options_(game, true),
      game_(game), restart_(restart) {}

void RuleSettingsDialog::AddClosingControls(int32_t dontShowY, int32_t buttonsY,
                                            const char* cancelCaption) {
    const std::string caption = "&Don't show " + game_ + " Settings at start again";
    dontShow_ = std::make_unique<CheckBox>(this, 30, dontShowY, caption.c_str(), 1, kWrapWidth);
    const int32_t page = DialogArtPage();
    // The gaps come out even: 200 / 3 puts this button at 66 to 166, and 400 / 3 + 100 puts the
    // other at 233 to 333, leaving 67 on the right.
    start_ = std::make_unique<SkinButton>(this, (kWidth - 200) / 3, buttonsY, 100, 30, page,
                                          restart_ ? "&Restart" : "&Start");
    cancel_ = std::make_unique<SkinButton>(this, (2 * kWidth - 400) / 3 + 100, buttonsY, 100, 30,
                                           page, cancelCaption);
}

RuleSettingsDialog::~RuleSettingsDialog() = default;

void RuleSettingsDialog::OnInput() {
    RunInputSteps();
    AfterControlsInput();
    // start_ and cancel_ are created together, so this one test covers both until
    // AddClosingControls has run.
    if (start_ == nullptr) {
        return;
    }
    if (Raised(start_.get())) {
        // Values are written before the result is set, while the controls still hold them.
        WriteValues();
        result_ = kStarted;
    } else if (Raised(cancel_.get())) {
        result_ = kCancelled;
    }
}

bool RuleSettingsDialog::ShowsAtLaunch(const std::string& game) {
    const RegistryKey key = RegistryKey::Create(SettingsPath(game));
    return RegGetOption(key, "DontShowAgain", 0, INT_MIN, INT_MAX) == 0;
}

void RuleSettingsDialog::AddRankItems(DropListBox& list, bool withNextCard) {
    for (int32_t rank = 0; rank < 13; ++rank) {
        list.AddItem(RankName(rank).c_str());
    }
    if (withNextCard) {
        list.AddItem("Next card from deck");
    }
}

// Only 13 is translated; a missing selection of -1 passes through and so also means the next card.
int32_t RuleSettingsDialog::StartCardOfItem(int32_t item) {
    return item == kNextCardItem ? -1 : item;
}

int32_t RuleSettingsDialog::ItemOfStartCard(int32_t startCard) {
    return startCard == -1 ? kNextCardItem : startCard;
}
