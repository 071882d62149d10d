#pragma once
// "Select a player name": the player's name and whether to ask again at start-up.

#include <memory>

#include "toolkit/Dialog.h"

class CheckBox;
class EditBox;
class SkinButton;

class PlayerSelectDialog : public Dialog {
public:
    PlayerSelectDialog();
    ~PlayerSelectDialog() override;

    int32_t Show() override;
    void OnInput() override;
    int32_t AbandonedResult() const override { return DialogCancel; }

    EditBox* NameBox() const { return name_.get(); }
    CheckBox* DontShowBox() const { return dontShow_.get(); }
    SkinButton* OkButton() const { return ok_.get(); }
    SkinButton* CancelButton() const { return cancel_.get(); }

private:
    void Accept();

    std::unique_ptr<EditBox> name_;
    std::unique_ptr<CheckBox> dontShow_;
    std::unique_ptr<SkinButton> ok_;
    std::unique_ptr<SkinButton> cancel_;
};

// Runs the player dialog and makes the chosen name the current player; false when it was
// cancelled (nothing is written then).
bool SelectPlayer();
