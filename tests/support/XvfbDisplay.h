// A private virtual X display for one test process; DISPLAY points at it while it runs.
#pragma once

#include "tests/support/ChildProcess.h"

#include <string>

class XvfbDisplay {
public:
    // A 1024x768 screen of `depth` bits a pixel.
    explicit XvfbDisplay(int depth = 24);
    ~XvfbDisplay() = default;

    bool Running() const { return !name_.empty(); }
    const std::string& Name() const { return name_; }

private:
    ChildProcess process_;
    std::string name_;
};
