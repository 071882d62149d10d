/*
 * Paints a fixed page of credits and notices with a single OK button. The text comes from two
 * constant tables, and Draw places it by adding offsets to the dialog's own position. OnInput ends
 * the dialog by setting result_ once the button has been raised.
 */
#include "framework/AboutDialog.h"

#include <array>

#include "toolkit/Paint.h"
#include "toolkit/SkinButton.h"
#include "toolkit/Toolkit.h"

namespace {

struct CreditLine {
    const char* role; // empty on the continuation rows of a role
    const char* name;
    // Pixels down from the dialog's top edge, not a line number; Draw adds y_ to it.
    int32_t row;
};

constexpr std::array<CreditLine, 6> Credits{{
    {"Programmers:", "Ilse Marrow", 100},
    {"", "Tobin Quayle", 120},
    {"", "Renata Vosk", 140},
    {"Producer:", "Aldous Penhallow", 170},
    {"Artist:", "Miren Castellane", 200},
    {"Sound and Music:", "Joram Vedder", 230},
}};

constexpr std::array<const char*, 3> Notices{{
    "Copyright Varnel Software. All rights reserved.",
    "Varnel Solitaire is a trademark of Varnel Software.",
    "This program is protected by copyright law.",
}};

} // namespace

AboutDialog::AboutDialog() : Dialog(145, 90, 510, 400, "About Varnel Solitaire") {
    // Centred: with a width of 510 the button starts at 205 and ends at 305, leaving 205 pixels on
    // its right.
    ok_ = std::make_unique<SkinButton>(this, width_ / 2 - 50, height_ - 50, 100, 30,
                                       DialogArtPage(), "OK");
}

// Defined here because the header only declares SkinButton, and unique_ptr needs the complete type
// to delete it.
AboutDialog::~AboutDialog() = default;

void AboutDialog::Draw() {
    Dialog::Draw();
    const uint32_t colour = ThemeDialogTextColour();
    paint::Text(x_ + 255, y_ + 50, paint::JustCentre, paint::JustCentre, colour,
                "Varnel Solitaire");
    paint::Text(x_ + 240, y_ + 70, paint::JustCentre, paint::JustCentre, colour, "Version 2.0");
    for (const CreditLine& line : Credits) {
        paint::Text(x_ + 20, y_ + line.row, paint::JustLeft, paint::JustCentre, colour, line.role);
        paint::Text(x_ + 225, y_ + line.row, paint::JustLeft, paint::JustCentre, colour, line.name);
    }
    for (size_t i = 0; i < Notices.size(); ++i) {
        // The notices land at 260, 280 and 300, between the last credit at 230 and the button at
        // 350.
        paint::Text(x_ + 20, y_ + 260 + 20 * static_cast<int32_t>(i), paint::JustLeft,
                    paint::JustCentre, colour, Notices[i]);
    }
}

void AboutDialog::OnInput() {
    RunInputSteps();
    if (Raised(ok_.get())) {
        result_ = 1;
    }
}
