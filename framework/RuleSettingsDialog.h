#pragma once
// The pattern of every game's rule-settings dialog: the values are read from the game's store
// key when the dialog is built, shown in its controls, and written all at once on "&Start" (the
// launch form) or "&Restart" (the in-game form); "Cancel" writes nothing.

#include <memory>
#include <string>

#include "settings/RuleOptions.h"
#include "toolkit/Dialog.h"

class CheckBox;
class DropListBox;
class SkinButton;

class RuleSettingsDialog : public Dialog {
public:
    static constexpr int32_t kStarted = 1;
    static constexpr int32_t kCancelled = 2;
    // The start-card list's last item, "Next card from deck", stands for the stored -1.
    static constexpr int32_t kNextCardItem = 13;

    // game names the store key below the settings root and the don't-show box's caption.
    RuleSettingsDialog(int32_t y, int32_t height, const char* title, bool restart,
                       const char* game);
    ~RuleSettingsDialog() override;

    // The dialog's input step: the controls, then a click on one of the two buttons.
    void OnInput() override;
    int32_t AbandonedResult() const override { return kCancelled; }

    CheckBox* DontShowBox() const { return dontShow_.get(); }
    SkinButton* StartButton() const { return start_.get(); }
    SkinButton* CancelButton() const { return cancel_.get(); }

    // Whether the launch shows the game's dialog: its key's "DontShowAgain" is zero.
    static bool ShowsAtLaunch(const std::string& game);
    // The launch's settings step of a game whose dialog is built from its restart flag alone: the
    // dialog in its "&Start" form unless the player turned it off; false when it was cancelled.
    template <typename SettingsDialog> static bool RunAtLaunch(const std::string& game) {
        return !ShowsAtLaunch(game) || SettingsDialog(false).RunModal() == kStarted;
    }

    // The thirteen rank words "Two" .. "Ace", then, when asked, "Next card from deck".
    static void AddRankItems(DropListBox& list, bool withNextCard);
    // The stored start card of a list selection and back: item 13 is -1.
    static int32_t StartCardOfItem(int32_t item);
    static int32_t ItemOfStartCard(int32_t startCard);

protected:
    // Builds the controls every settings dialog ends with, after its own: the don't-show box at
    // dontShowY ("&Don't show <game> Settings at start again") and the two buttons at buttonsY, a
    // third of the free width apart.
    void AddClosingControls(int32_t dontShowY, int32_t buttonsY,
                            const char* cancelCaption = "Cancel");
    // Opens the key and writes every value the dialog holds.
    virtual void WriteValues() = 0;
    // Runs after the controls' input and before the buttons are looked at.
    virtual void AfterControlsInput() {}

    std::string optionsKey_;
    // The game's key: read once when the dialog is built, written whole on "&Start".
    RuleOptions options_;
    std::string game_;
    bool restart_ = false;

private:
    std::unique_ptr<CheckBox> dontShow_;
    std::unique_ptr<SkinButton> start_;
    std::unique_ptr<SkinButton> cancel_;
};
