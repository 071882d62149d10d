#pragma once
// A presenter without a screen: it keeps the picture it was shown and a record of every
// rectangle presented, for tests and benchmarks.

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

    explicit MemoryPresenter(int width = 800, int height = 600);

    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    void Present(const ScreenCopy& copy) override;

    // The screen's pixel at (x, y); black outside the screen.
    Pixel PixelAt(int x, int y) const;
    const std::vector<Presented>& History() const { return history_; }
    void ClearHistory() { history_.clear(); }

private:
    int width_;
    int height_;
    std::vector<Pixel> screen_;
    std::vector<Presented> history_;
};
