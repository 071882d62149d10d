#pragma once
// The rule-settings dialog of the grid-scoring games: how many reserve piles there are and how
// many cards each may hold, and for Poker Solitaire the American or English scoring table. The
// two games' dialogs differ only in the parameters of their form.

#include <memory>

#include "framework/RuleSettingsDialog.h"

class GroupBox;
class RadioButton;
class RadioGroup;
class SpinBox;

class ReserveSettingsDialog : public RuleSettingsDialog {
public:
    static constexpr int32_t kMaxReservePiles = 3;
    static constexpr int32_t kMaxCardsPerPile = 5;

    struct Form {
        const char* title;
        int32_t y;
        int32_t height;
        const char* game;    // the store key and the don't-show box's name of the game
        int32_t cardsSpinX;  // the x of the cards-per-pile spin box
        bool choosesScoring; // the American or English table
        int32_t dontShowY;
        int32_t buttonsY;
        bool alwaysStart; // the first button says "&Start" from the menu too
    };
    static const Form kCribbage;
    static const Form kPoker;

    ReserveSettingsDialog(const Form& form, bool restart);
    ~ReserveSettingsDialog() override;

    int32_t Show() override;

    SpinBox* ReservePilesSpin() const { return reservePiles_.get(); }
    SpinBox* CardsPerPileSpin() const { return cardsPerPile_.get(); }
    RadioButton* AmericanButton() const { return american_.get(); }
    RadioButton* EnglishButton() const { return english_.get(); }

protected:
    void WriteValues() override;

private:
    const Form& form_;
    // The values read when the dialog was built.
    int32_t reservePilesValue_ = 0;
    int32_t cardsPerPileValue_ = 1;
    int32_t dontShowValue_ = 0;
    bool americanValue_ = true;

    std::unique_ptr<SpinBox> reservePiles_;
    std::unique_ptr<SpinBox> cardsPerPile_;
    std::unique_ptr<GroupBox> scoringFrame_;
    std::unique_ptr<RadioGroup> scoringGroup_;
    std::unique_ptr<RadioButton> american_;
    std::unique_ptr<RadioButton> english_;
};
