/*
 * Shows a game's stored scores from a copy read once at construction. The new score is only
 * matched against those rows, so it must be in the table before the dialog is built. Draw marks
 * the matching row, and OnInput turns a raised button into result_.
 */
#include "framework/HighScoresDialog.h"

#include "toolkit/Paint.h"
#include "toolkit/SkinButton.h"
#include "toolkit/Toolkit.h"

HighScoresDialog::HighScoresDialog(const std::string& gameTitle, int32_t score, bool withPlayAgain)
    : Dialog(200, 100, 360, 360, (gameTitle + " High Scores").c_str()), game_(gameTitle),
      score_(score), entries_(ReadHighScores(gameTitle)) {
    const int32_t page = DialogArtPage();
    // With Play Again the upper buttons move up: 280 + 30 ends at 310, clear of the third button
    // at 317.
    const int32_t row = withPlayAgain ? 280 : 310;
    close_ = std::make_unique<SkinButton>(this, 53, row, 90, 30, page, "Close");
    reset_ = std::make_unique<SkinButton>(this, 216, row, 90, 30, page, "&Reset");
    if (withPlayAgain) {
        playAgain_ = std::make_unique<SkinButton>(this, 120, 317, 120, 30, page, "&Play Again");
    }
}

// Defined here because the header only declares SkinButton, and unique_ptr needs the full type to
// delete it.
HighScoresDialog::~HighScoresDialog() = default;

int32_t HighScoresDialog::HighlightedRow() const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].score == score_) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void HighScoresDialog::Draw() {
    Dialog::Draw();
    const uint32_t text = ThemeDialogTextColour();
    const int32_t right = x_ + width_ - 9;
    paint::TextClipped(x_ + 205, y_ + 60, paint::JustLeft, paint::JustCentre, text, "Score", x_, y_,
                       right, y_ + height_ - 1);
    const int32_t highlighted = HighlightedRow();
    for (size_t i = 0; i < entries_.size() && i < HighScoreTableSize; ++i) {
        const int32_t rowY = y_ + 85 + 20 * static_cast<int32_t>(i);
        // A highlighted row of -1 equals no index, so then every row keeps the plain colour.
        const uint32_t colour =
            static_cast<int32_t>(i) == highlighted ? ThemeHighlightedMenuTextColour() : text;
        const std::string place = std::to_string(i + 1) + ". " + entries_[i].name;
        // Long names stop before the score column.
        paint::TextClipped(x_ + 35, rowY, paint::JustLeft, paint::JustCentre, colour, place, x_, y_,
                           x_ + 212, y_ + height_ - 1);
        paint::TextClipped(x_ + 220, rowY, paint::JustLeft, paint::JustCentre, colour,
                           std::to_string(entries_[i].score), x_, y_, right, y_ + height_ - 1);
    }
}

void HighScoresDialog::OnInput() {
    RunInputSteps();
    if (Raised(close_.get())) {
        result_ = DialogOk;
    } else if (Raised(playAgain_.get())) {
        result_ = DialogPlayAgain;
    } else if (Raised(reset_.get())) {
        // Only the stored table goes; entries_ keeps its rows. The result is the same as for
        // Close, so a caller cannot tell the two apart by it.
        DeleteHighScores(game_);
        result_ = DialogOk;
    }
}
