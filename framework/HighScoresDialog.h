#pragma once
// A game's top-ten table, with "&Play Again" after a game. The row of the score just made is
// shown in the highlight colour.

#include <memory>

#include "framework/HighScores.h"
#include "toolkit/Dialog.h"

class SkinButton;

class HighScoresDialog : public Dialog {
public:
    HighScoresDialog(const std::string& gameTitle, int32_t score, bool withPlayAgain);
    ~HighScoresDialog() override;

    int32_t Show() override { return ShowWithoutSetup(); }
    void Draw() override;
    void OnInput() override;

    const std::vector<HighScoreEntry>& Entries() const { return entries_; }
    // The row drawn highlighted: the first whose score is the one just made; -1 for none.
    int32_t HighlightedRow() const;
    SkinButton* CloseButton() const { return close_.get(); }
    SkinButton* PlayAgainButton() const { return playAgain_.get(); }

private:
    std::string game_;
    int32_t score_;
    std::vector<HighScoreEntry> entries_;
    std::unique_ptr<SkinButton> close_;
    std::unique_ptr<SkinButton> reset_;
    std::unique_ptr<SkinButton> playAgain_;
};
