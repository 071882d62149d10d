#pragma once
// Up to five static text lines, 14 pixels apart.

#include <array>

#include "toolkit/StaticControl.h"

class MultiLineLabel : public StaticControl {
public:
    MultiLineLabel(Widget* parent, int32_t x, int32_t y, int32_t justify, const char* line1,
                   const char* line2 = nullptr, const char* line3 = nullptr,
                   const char* line4 = nullptr, const char* line5 = nullptr);

    // The text of one of the five lines (empty when it was not given).
    const std::string& Line(size_t index) const { return lines_.at(index); }

    void Draw() override;
    void Erase() override;

private:
    void DrawLines(uint32_t colour);

    std::array<std::string, 5> lines_;
    std::array<bool, 5> present_{};
    int32_t justify_;
    uint32_t colour_;
};
