#include "app/PlayerSelectDialog.h"

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryKey.h"
#include "settings/RegistryRoutines.h"

#include "settings/Preferences.h"
#include "toolkit/CheckBox.h"
#include "toolkit/EditBox.h"
#include "toolkit/MessageDialog.h"
#include "toolkit/SkinButton.h"
#include "toolkit/Toolkit.h"

namespace {
constexpr int32_t Width = 400, Height = 180;
}

PlayerSelectDialog::PlayerSelectDialog() : Dialog(200, 210, Width, Height, "Select a player name") {
    // The first control of a window has the focus when it opens: the name field comes first, so
    // a new player can type the name at once and press Enter.
    name_ = std::make_unique<EditBox>(this, 155, 60, 180, 100, "Player Name", 1);
    dontShow_ = std::make_unique<CheckBox>(this, 48, 100, "&Don't show at startup again.", 1, 800);
    const int32_t page = DialogArtPage();
    ok_ = std::make_unique<SkinButton>(this, (Width - 200) / 3, 130, 100, 30, page, "OK");
    cancel_ = std::make_unique<SkinButton>(this, (2 * Width - 400) / 3 + 100, 130, 100, 30, page,
                                           "Cancel");
}

PlayerSelectDialog::~PlayerSelectDialog() = default;

int32_t PlayerSelectDialog::Show() {
    dontShow_->SetChecked(SkipPlayerSelect != 0);
    name_->SetText(PlayerName.substr(0, EditBox::MaxLength));
    return Dialog::Show();
}

// The name is taken as typed. An empty one is refused, and the current player's name stays as
// it was, so cancelling afterwards leaves the player unchanged.
void PlayerSelectDialog::Accept() {
    const std::string typed = name_->GetText();
    if (typed.empty()) {
        MessageDialog box(this, "Player Select", MessageOk, "You must enter a name.");
        box.RunModal();
        return;
    }
    PlayerName = typed;
    SkipPlayerSelect = dontShow_->IsChecked() ? 1 : 0;
    result_ = DialogOk;
}

void PlayerSelectDialog::OnInput() {
    RunInputSteps();
    if (Raised(ok_.get()) || Raised(name_.get())) {
        Accept();
    } else if (Raised(cancel_.get())) {
        result_ = DialogCancel;
    }
}

bool SelectPlayer() {
    PlayerSelectDialog dialog;
    if (dialog.RunModal() == DialogCancel) {
        return false;
    }
    // The new player and the remembered name reach the store together, in one commit.
    Registry::Transaction group(Registry::Current());
    PlayerNumber = FindOrAddPlayer(PlayerName);
    const RegistryKey key = RegistryKey::Create(SettingsPath("Preferences"));
    const bool kept = PlayerNumber >= 0 && RegSetString(key, "HumanName", PlayerName) &&
                      RegSetDword(key, "DontShowAgain", static_cast<uint32_t>(SkipPlayerSelect)) &&
                      group.Commit();
    if (!kept) {
        // The player still plays; what the store could not keep is said, never passed over.
        MessageDialog(nullptr, "", MessageOk,
                      "The player could not be saved. This player's options and scores will "
                      "not be kept.")
            .RunModal();
    }
    return true;
}
