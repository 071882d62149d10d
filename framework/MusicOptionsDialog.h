#pragma once
// "Choose a music option": music enabled, event music only (the win and lose pieces alone) or no
// music. The six game songs are shown as they stand but cannot be changed here.

#include "toolkit/Dialog.h"

#include <array>
#include <memory>

class CheckBox;
class GroupBox;
class RadioButton;
class RadioGroup;
class SkinButton;

class MusicOptionsDialog : public Dialog {
public:
    static constexpr int SongCount = 6;

    // Takes the current MusicMode and SongEnabled flags.
    MusicOptionsDialog();
    ~MusicOptionsDialog() override;

    int32_t Show() override;
    void OnInput() override;
    int32_t AbandonedResult() const override { return DialogCancel; }

    // What the player chose, valid after OK: 0 no music, 1 music, 2 event music only.
    int32_t Option() const { return option_; }
    const std::array<int32_t, SongCount>& Songs() const { return songs_; }

    RadioButton* DisabledButton() const { return disabled_.get(); }
    RadioButton* EnabledButton() const { return enabled_.get(); }
    RadioButton* EventOnlyButton() const { return eventOnly_.get(); }
    CheckBox* SongBox(int song) const { return songBoxes_[song].get(); }
    SkinButton* OkButton() const { return ok_.get(); }
    SkinButton* CancelButton() const { return cancel_.get(); }

private:
    RadioButton* ButtonFor(int32_t option) const;
    void Accept();

    int32_t option_;
    std::array<int32_t, SongCount> songs_{};
    std::unique_ptr<RadioGroup> group_;
    std::unique_ptr<RadioButton> disabled_;
    std::unique_ptr<RadioButton> enabled_;
    std::unique_ptr<RadioButton> eventOnly_;
    std::unique_ptr<GroupBox> songFrame_;
    std::array<std::unique_ptr<CheckBox>, SongCount> songBoxes_;
    std::unique_ptr<SkinButton> ok_;
    std::unique_ptr<SkinButton> cancel_;
};
