#pragma once
// The rules text "HELP.TXT": one section per game, opened by a line that begins with "[" and the
// game's title and "]" (compared without regard to case), running to the next line that begins
// with "[" or the end of the file. A line that begins with "<BR>" ends a page; a line that begins
// with "+" is a label shown in the left column beside the next line.
//
// Everything read is bounded: file lines are cut at 255 characters (the rest of an overlong line
// is dropped, never taken as a line of its own), kept lines at 99, a page keeps 80 lines and a
// section 20 pages; what lies beyond is left out.

#include <istream>
#include <string>
#include <string_view>
#include <vector>

using HelpPage = std::vector<std::string>;

class HelpText {
public:
    static constexpr size_t MaxFileLine = 255;
    static constexpr size_t MaxLineLength = 99;
    static constexpr size_t MaxLines = 80;
    static constexpr size_t MaxPages = 20;
    static constexpr size_t MaxTitle = 79;

    // The pages of the game's section; none when the section is missing.
    static std::vector<HelpPage> ParseSection(std::istream& in, std::string_view title);
    // The same from a file; none when it cannot be opened.
    static std::vector<HelpPage> LoadSection(const std::string& file, std::string_view title);

    // A label line ("+Label") and the text shown for it.
    static bool IsLabel(std::string_view line) { return !line.empty() && line[0] == '+'; }

private:
    static bool ReadLine(std::istream& in, std::string& line);
    static bool StartsWithNoCase(std::string_view line, std::string_view key);
};
