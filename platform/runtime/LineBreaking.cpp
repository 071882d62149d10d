/*
 * Fills lines greedily: a word joins the current line while the joined text still measures within
 * the limit, and otherwise starts the next line.
 */
#include "platform/runtime/LineBreaking.h"

#include <algorithm>

std::vector<std::string> BreakAtSpaces(const std::string& text, int widest,
                                       const std::function<int(const std::string&)>& widthOf) {
    if (widthOf(text) <= widest) {
        return {text};
    }
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t space = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, space - start);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && widthOf(longer) > widest) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        // After the last word this gives size + 1, which ends the loop.
        start = space + 1;
    }
    lines.push_back(line);
    return lines;
}
