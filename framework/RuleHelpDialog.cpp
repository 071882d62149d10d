#include "framework/RuleHelpDialog.h"

#include "toolkit/Paint.h"
#include "toolkit/SkinButton.h"
#include "toolkit/Toolkit.h"

RuleHelpDialog::RuleHelpDialog(const std::string& gameTitle)
    : Dialog(50, 50, 700, 500, "Rule Help"), title_(gameTitle.substr(0, HelpText::MaxTitle)) {
    LoadSection();
    const int32_t page = DialogArtPage();
    ok_ = std::make_unique<SkinButton>(this, width_ / 2 - 50, height_ - 50, 100, 30, page, "OK");
    if (pages_.size() >= 2) {
        previous_ = std::make_unique<SkinButton>(this, 450, height_ - 50, 30, 30, page, "<<");
        next_ = std::make_unique<SkinButton>(this, 510, height_ - 50, 30, 30, page, ">>");
        previous_->SetDisabled(1);
    }
}

RuleHelpDialog::~RuleHelpDialog() = default;

void RuleHelpDialog::LoadSection() {
    pages_ = HelpText::LoadSection("HELP.TXT", title_);
    page_ = 0;
}

// Labels ("+" lines) stand in the left column on the row of the next line; the text stays
// inside the dialog above its buttons, however long a page is. The first row sits below the
// title bar (rows y + 15 .. y + 38), which a row at y + 40 would run into.
void RuleHelpDialog::DrawPage() {
    if (page_ < 0 || page_ >= PageCount()) {
        return;
    }
    const int32_t clipBottom = y_ + height_ - 55;
    int32_t offset = 52;
    for (const std::string& line : pages_[static_cast<size_t>(page_)]) {
        if (HelpText::IsLabel(line)) {
            paint::TextClipped(x_ + 30, y_ + offset, paint::JustLeft, paint::JustCentre,
                               ThemeDialogTextColour(), std::string_view(line).substr(1), x_ + 10,
                               y_, x_ + 215, clipBottom);
            continue;
        }
        if (!line.empty()) {
            paint::TextClipped(x_ + 220, y_ + offset, paint::JustLeft, paint::JustCentre,
                               ThemeDialogTextColour(), line, x_ + 10, y_, x_ + width_ - 12,
                               clipBottom);
        }
        offset += 16;
    }
}

void RuleHelpDialog::Draw() {
    Dialog::Draw();
    DrawPage();
}

void RuleHelpDialog::TurnTo(int32_t page) {
    page_ = page;
    next_->SetDisabled(page_ == PageCount() - 1);
    previous_->SetDisabled(page_ == 0);
    Draw();
}

void RuleHelpDialog::OnInput() {
    RunInputSteps();
    if (Raised(ok_.get())) {
        result_ = DialogOk;
    } else if (Raised(next_.get()) && page_ + 1 < PageCount()) {
        TurnTo(page_ + 1);
    } else if (Raised(previous_.get()) && page_ > 0) {
        TurnTo(page_ - 1);
    }
}
