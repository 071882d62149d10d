#pragma once
// Breaking a message into lines that fit a box, for every message box of the program, whatever
// its letters are measured with.

#include <functional>
#include <string>
#include <vector>

// The text as lines no wider than `widest` by `widthOf`, broken at spaces; a word wider than that
// stays whole on its own line.
std::vector<std::string> BreakAtSpaces(const std::string& text, int widest,
                                       const std::function<int(const std::string&)>& widthOf);
