#pragma once
// A rule-settings dialog built from a layout row: check boxes for the on/off options and, where
// the game has them, the "&Cards Dealt:" spin box, the "Recycles" radio group and the "Starting
// card" list, above the don't-show box and the two buttons. Games whose dialogs differ only in
// which of these they have and where they sit share this one class; each gives its row as data.
//
// Every value is read from the game's key when the dialog is built (a value outside its range
// reads as its default) and written back on "&Start"/"&Restart"; "Cancel" writes nothing.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/RuleSettingsDialog.h"

class GroupBox;
class MultiLineLabel;
class RadioButton;
class RadioGroup;
class SpinBox;

// One on/off option: its store value, its box's caption and row, and its default.
struct RuleCheckRow {
    const char* option;
    const char* caption;
    int32_t y;
    int32_t defaultValue;
};

struct RuleSettingsLayout {
    static constexpr int32_t kNone = 0;

    const char* title;
    const char* game; // the store key below the settings root, and the don't-show caption's name
    int32_t top;      // every such dialog is 400 wide at x 200
    int32_t height;
    std::span<const RuleCheckRow> checks;
    int32_t cardsDealtY = kNone; // the spin box, 1..3, at (133, y)
    int32_t cardsDealtDefault = 3;
    int32_t recyclesY = kNone; // the group at (30, y)
    int32_t recyclesDefault = 3;
    int32_t startCardY = kNone; // the list at (160, y), its label 5 pixels lower at x 30
    int32_t startCardDefault = 12;
    const char* startCardCaption = "Starting card"; // some games' labels end in a colon
    bool nextCardItem = false; // a fourteenth item, "Next card from deck", stands for -1
    int32_t dontShowY = 0;
    int32_t buttonsY = 0;
};

class RuleLayoutDialog : public RuleSettingsDialog {
public:
    static constexpr int32_t kUnlimitedRecycles = 99999;

    // restart: opened from the game's menu ("&Restart") rather than at launch ("&Start").
    RuleLayoutDialog(const RuleSettingsLayout& layout, bool restart);
    ~RuleLayoutDialog() override;

    int32_t Show() override;

    // The launch form: true when the game is to start, at once when "DontShowAgain" is set.
    static bool RunAtLaunch(const RuleSettingsLayout& layout);
    // The menu form: the dialog's result.
    static int32_t RunFromMenu(const RuleSettingsLayout& layout);

    // The control of an on/off option, null when the layout has none of that name.
    CheckBox* CheckFor(const std::string& option) const;
    SpinBox* CardsDealtSpin() const { return cardsDealt_.get(); }
    RadioGroup* RecyclesGroup() const { return recycles_.get(); }
    RadioButton* RecyclesButton(int32_t index) const;
    DropListBox* StartCardList() const { return startCard_.get(); }
    MultiLineLabel* StartCardLabel() const { return startCardLabel_.get(); }
    bool DontShowAgainRead() const { return dontShowValue_ != 0; }

protected:
    void WriteValues() override;

private:
    struct Check {
        const RuleCheckRow* row;
        int32_t value;
        std::unique_ptr<CheckBox> box;
    };

    void ReadValues();
    void BuildControls();
    void BuildRecycles();
    void PopulateStartCard();
    void ChooseRecycles();
    int32_t ChosenRecycles() const;

    const RuleSettingsLayout& layout_;
    int32_t dontShowValue_ = 0;
    int32_t cardsDealtValue_ = 0;
    int32_t recyclesValue_ = 0;
    int32_t startCardValue_ = 0;
    std::vector<Check> checks_;
    std::unique_ptr<SpinBox> cardsDealt_;
    std::unique_ptr<GroupBox> recyclesFrame_;
    std::unique_ptr<RadioGroup> recycles_;
    std::vector<std::unique_ptr<RadioButton>> recycleButtons_;
    std::unique_ptr<MultiLineLabel> startCardLabel_;
    std::unique_ptr<DropListBox> startCard_;
};
