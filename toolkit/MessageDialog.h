#pragma once
// The toolkit's message box: a dialog 100 pixels high, centred, with a title, one centred line of
// text and the buttons of its style. A text too wide for the screen is broken at its spaces into
// lines that fit, and the box grows by a line's height for each line after the first.

#include <memory>
#include <string>
#include <vector>

#include "toolkit/Dialog.h"

class SkinButton;

inline constexpr int32_t MessageOk = 0x10;
inline constexpr int32_t MessageClose = 0x20;
inline constexpr int32_t MessageOkCancel = 0x40;
inline constexpr int32_t MessageYesNo = 0x100;

// What RunModal answers.
inline constexpr int32_t MessageResultOk = 1;
inline constexpr int32_t MessageResultClose = 2;
inline constexpr int32_t MessageResultCancel = 3;
inline constexpr int32_t MessageResultYes = 5;
inline constexpr int32_t MessageResultNo = 6;

class MessageDialog : public Dialog {
public:
    // The parent is not used: the box is a top-level window like every dialog.
    MessageDialog(Widget* parent, const char* title, int32_t style, const char* text);
    ~MessageDialog() override;

    int32_t Show() override;
    void Hide() override;
    void Draw() override;
    void OnInput() override;

    SkinButton* FirstButton() const { return first_.get(); }
    SkinButton* SecondButton() const { return second_.get(); }
    const std::string& Message() const { return message_; }

private:
    bool EscPressed() const;

    std::unique_ptr<SkinButton> first_;
    std::unique_ptr<SkinButton> second_;
    std::string message_;
    std::vector<std::string> lines_;
    int32_t lineStep_ = 0;
};
