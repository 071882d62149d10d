#include "framework/MusicOptionsDialog.h"

#include "settings/Preferences.h"
#include "toolkit/CheckBox.h"
#include "toolkit/GroupBox.h"
#include "toolkit/RadioButton.h"
#include "toolkit/RadioGroup.h"
#include "toolkit/SkinButton.h"
#include "toolkit/Toolkit.h"

namespace {

constexpr int32_t Width = 340, Height = 280;
constexpr int32_t NoWrap = 800;

struct SongPlace {
    int32_t x, y;
    const char* caption;
};

// The six song boxes, song 1 first, in two columns inside the frame.
constexpr SongPlace SongPlaces[MusicOptionsDialog::SongCount] = {
    {50, 100, "Fast 1"}, {50, 120, "Slow 1"},  {50, 140, "Fast 2"},
    {180, 100, "Rock"},  {180, 120, "Slow 2"}, {180, 140, "Fast 3"},
};

} // namespace

MusicOptionsDialog::MusicOptionsDialog()
    : Dialog(230, 160, Width, Height, "Choose a music option"), option_(MusicMode) {
    for (int song = 0; song < SongCount; ++song) {
        songs_[song] = SongEnabled[song] != 0 ? 1 : 0;
    }
    // The group keeps its buttons in this order, which Up and Down follow.
    group_ = std::make_unique<RadioGroup>(this, 10, 45);
    disabled_ = std::make_unique<RadioButton>(group_.get(), 10, 155, "Music Disabled", 1, NoWrap);
    enabled_ = std::make_unique<RadioButton>(group_.get(), 10, 15, "Music Enabled", 1, NoWrap);
    eventOnly_ =
        std::make_unique<RadioButton>(group_.get(), 10, 135, "Event Music Only", 1, NoWrap);
    songFrame_ = std::make_unique<GroupBox>(this, 40, 85, 260, 80, "", GroupBoxDouble, 1);
    for (int song = 0; song < SongCount; ++song) {
        const SongPlace& place = SongPlaces[song];
        songBoxes_[song] =
            std::make_unique<CheckBox>(this, place.x, place.y, place.caption, 1, NoWrap);
    }
    const int32_t page = DialogArtPage();
    ok_ = std::make_unique<SkinButton>(this, (Width - 200) / 3, Height - 50, 100, 30, page, "OK");
    cancel_ = std::make_unique<SkinButton>(this, (2 * Width - 400) / 3 + 100, Height - 50, 100, 30,
                                           page, "Cancel");
}

// The controls go before the group that holds some of them.
MusicOptionsDialog::~MusicOptionsDialog() = default;

RadioButton* MusicOptionsDialog::ButtonFor(int32_t option) const {
    switch (option) {
    case 0:
        return disabled_.get();
    case 2:
        return eventOnly_.get();
    default:
        return enabled_.get();
    }
}

int32_t MusicOptionsDialog::Show() {
    for (int song = 0; song < SongCount; ++song) {
        songBoxes_[song]->SetChecked(songs_[song]);
        songBoxes_[song]->SetDisabled(1);
    }
    const int32_t shown = Dialog::Show();
    RadioButton* chosen = ButtonFor(option_);
    group_->MakeCurrent(chosen);
    group_->OnChildCommand(chosen);
    return shown;
}

void MusicOptionsDialog::Accept() {
    option_ = disabled_->IsChecked() ? 0 : enabled_->IsChecked() ? 1 : 2;
    bool anySong = false;
    for (int song = 0; song < SongCount; ++song) {
        songs_[song] = songBoxes_[song]->IsChecked() ? 1 : 0;
        anySong = anySong || songs_[song] != 0;
    }
    // Music without a song to play would be silent during games: only the event music is left.
    if (!anySong && option_ == 1) {
        option_ = 2;
    }
    result_ = DialogOk;
}

// Esc is not among the ways out: only OK and Cancel end the dialog.
void MusicOptionsDialog::OnInput() {
    RunInputSteps();
    if (Raised(ok_.get())) {
        Accept();
    } else if (Raised(cancel_.get())) {
        result_ = DialogCancel;
    }
}
