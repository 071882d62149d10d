#pragma once
// A presenter without a screen: it keeps the picture it was shown and a record of every
// rectangle presented (a floating picture's moves among them), for tests and benchmarks.

#include "platform/kit/FloatingPicture.h"
#include "platform/kit/Presenter.h"

#include <vector>

class MemoryPresenter : public Presenter {
public:
    struct Presented {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Presented&) const = default;
    };

    // A presenter made with canFloat false refuses to float a picture, as a screen that cannot.
    explicit MemoryPresenter(int width = 800, int height = 600, bool canFloat = true);

    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    void Present(const ScreenCopy& copy) override;
    bool Float(const ScreenCopy& picture, std::span<const Pixel> keys) override;
    void MoveFloating(int x, int y) override;
    void EndFloating() override;

    // The screen's pixel at (x, y); black outside the screen.
    Pixel PixelAt(int x, int y) const;
    const std::vector<Presented>& History() const { return history_; }
    void ClearHistory() { history_.clear(); }

private:
    FloatSurface Surface() { return {screen_.data(), width_, width_, height_}; }
    FloatSurface Composed() {
        return {composed_.data(), floating_.Width(), floating_.Width(), floating_.Height()};
    }
    void Record(const PixelRect& area);

    int width_;
    int height_;
    bool canFloat_;
    std::vector<Pixel> screen_;
    std::vector<Presented> history_;
    FloatingPicture floating_;
    std::vector<Pixel> composed_; // the floating picture over what lies under it
};
