#include "framework/HelpText.h"

#include <cctype>
#include <sstream>

#include "platform/kit/FileBytes.h"

namespace {

// Far above the sixty games' rules; a larger "rules text" is not one.
constexpr size_t kMaxHelpFileBytes = 4 << 20;

} // namespace

bool HelpText::StartsWithNoCase(std::string_view line, std::string_view key) {
    if (line.size() < key.size()) {
        return false;
    }
    for (size_t i = 0; i < key.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(line[i])) !=
            std::tolower(static_cast<unsigned char>(key[i]))) {
            return false;
        }
    }
    return true;
}

// One line, ended by a carriage return or line feed (a CR LF pair counts once), cut to
// MaxFileLine characters.
bool HelpText::ReadLine(std::istream& in, std::string& line) {
    line.clear();
    int c = in.get();
    if (c == EOF) {
        return false;
    }
    while (c != EOF && c != '\n' && c != '\r') {
        if (line.size() < MaxFileLine) {
            line.push_back(static_cast<char>(c));
        }
        c = in.get();
    }
    if (c == '\r' && in.peek() == '\n') {
        in.get();
    }
    return true;
}

std::vector<HelpPage> HelpText::ParseSection(std::istream& in, std::string_view title) {
    // Built by appending: GCC 12 at -O3 takes "[" + std::string(...) for an overlapping copy
    // (a false -Wrestrict), which breaks the optimised build with warnings as errors.
    std::string key = "[";
    key += title.substr(0, MaxTitle);
    key += ']';
    std::string line;
    bool found = false;
    while (!found && ReadLine(in, line)) {
        found = StartsWithNoCase(line, key);
    }
    if (!found) {
        return {};
    }
    std::vector<HelpPage> pages(1);
    bool overflow = false; // more pages than kept: the rest of the section is left out
    while (ReadLine(in, line) && !(!line.empty() && line[0] == '[')) {
        if (StartsWithNoCase(line, "<BR>")) {
            if (pages.size() < MaxPages) {
                pages.emplace_back();
            } else {
                overflow = true;
            }
            continue;
        }
        if (!overflow && pages.back().size() < MaxLines) {
            pages.back().push_back(line.substr(0, MaxLineLength));
        }
    }
    return pages;
}

std::vector<HelpPage> HelpText::LoadSection(const std::string& file, std::string_view title) {
    const auto bytes = ReadFileBytes(file, kMaxHelpFileBytes);
    if (!bytes) {
        return {};
    }
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    return ParseSection(in, title);
}
