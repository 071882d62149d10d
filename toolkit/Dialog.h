#pragma once
// A framed window drawn from the theme's dialog art, with a title bar, that runs its own modal
// message loop until one of its handlers stores a result. Every dialog and message box derives
// from it. Dialogs are built by their caller, run with RunModal, read and destroyed by it; a
// dialog opened from another's handler runs a nested loop on the same thread.

#include "toolkit/Container.h"

// Results the program's dialogs share.
inline constexpr int32_t DialogOk = 2000;        // OK or Close
inline constexpr int32_t DialogPlayAgain = 2002; // the high-score dialog's "&Play Again"
inline constexpr int32_t DialogCancel = 2004;    // the player and music dialogs' Cancel
// What RunModal answers by default when the input it waits for can never come (the scripted
// input of a headless run has run out).
inline constexpr int32_t DialogAbandoned = -1;

class Dialog : public Container {
public:
    Dialog(int32_t x, int32_t y, int32_t width, int32_t height, const char* title);

    int32_t Show() override;
    void Hide() override;
    void Draw() override;

    // Shows the dialog, feeds it every input message until a handler stores a non-zero result,
    // hides it (the screen under it restored) and answers the result.
    virtual int32_t RunModal();
    // Called once for every message the loop records: the dialog runs the input steps and its
    // own input, then looks at CurrentEvent and CommandId.
    virtual void OnInput() = 0;
    // Copies the dialog art's (x..x+w-1, y..y+h-1) back onto the same place of the dialog, to
    // erase part of the face before redrawing it. Dialog-relative.
    virtual void RestoreFromSkin(int32_t x, int32_t y, int32_t w, int32_t h);
    // The result of a dialog whose input ran out; dialogs whose callers treat results other than
    // their Cancel as an acceptance answer their Cancel.
    virtual int32_t AbandonedResult() const { return DialogAbandoned; }

    // The dialog whose modal loop runs innermost; none while no dialog runs.
    static Dialog* Innermost() { return innermost_; }

    int32_t GetResult() const { return result_; }

    // The input steps and the dialog's own controls; what every OnInput begins with.
    void RunInputSteps();
    // Whether this input step raised the command of the given control.
    static bool Raised(const Widget* control);

protected:
    bool PumpOnce();
    // Shared by the dialogs that need nothing prepared before showing.
    int32_t ShowWithoutSetup() { return Dialog::Show(); }
    void DrawFrame();
    void DrawTitle();
    void DrawTitlePlaque();

    int32_t result_ = 0;
    int32_t titleLeft_ = 0, titleRight_ = 0, titleTop_ = 0, titleBottom_ = 0;
    int32_t border_ = 8;

private:
    static inline Dialog* innermost_ = nullptr;
};
