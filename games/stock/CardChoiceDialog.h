#pragma once
// The pattern of the dialogs in which the player names a card by clicking it: a row or grid of
// face-up cards, the chosen one framed in the selection colour, and one "OK" button. There is no
// Cancel: the dialog always ends with DialogOk and a chosen card, so a caller never has to
// handle a joker that stands for nothing.

#include <memory>
#include <vector>

#include "toolkit/Card.h"
#include "toolkit/Dialog.h"
#include "toolkit/ScreenRect.h"

class SkinButton;

class CardChoiceDialog : public Dialog {
public:
    ~CardChoiceDialog() override;

    int32_t Show() override { return ShowWithoutSetup(); }
    void Draw() override;
    void OnInput() override;
    // Input that can never come (a headless run out of script) ends the dialog as "OK" does.
    int32_t AbandonedResult() const override { return DialogOk; }

    // The card chosen when the dialog ended; the empty card only when no card was enabled.
    Card ChosenCard() const { return chosen_; }
    int32_t CardCount() const { return static_cast<int32_t>(slots_.size()); }
    Card CardAt(int32_t index) const { return slots_.at(static_cast<size_t>(index)).card; }
    // The card's screen rectangle; a press chooses it only strictly inside.
    ScreenRect CardRect(int32_t index) const { return slots_.at(static_cast<size_t>(index)).rect; }
    SkinButton* OkButton() const { return ok_.get(); }

protected:
    CardChoiceDialog(int32_t x, int32_t y, int32_t width, int32_t height, const char* title);

    // Adds a card at the dialog-relative position; the first enabled card added is chosen.
    void AddCard(Card card, bool enabled, int32_t x, int32_t y);
    // What "OK" does; by default the dialog ends with DialogOk.
    virtual void OnOk();
    void SetChosenCard(Card card) { chosen_ = card; }

private:
    struct Slot {
        Card card;
        bool enabled = true;
        ScreenRect rect;
    };

    // The enabled card whose rectangle holds the point strictly inside; -1 when none does.
    int32_t EnabledSlotAt(int32_t x, int32_t y) const;
    void DrawSlot(const Slot& slot) const;
    void DrawSelection() const;

    std::vector<Slot> slots_;
    Card chosen_;
    std::unique_ptr<SkinButton> ok_;
};
