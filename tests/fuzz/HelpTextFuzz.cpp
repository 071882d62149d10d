// Feeds arbitrary rules texts to the section parser: the first line names the section, the rest
// is the file. Whatever the text, the pages stay within the bounds the rules view draws.

#include "framework/HelpText.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t end = input.find('\n');
    const std::string title = input.substr(0, end);
    std::istringstream file(end == std::string::npos ? std::string() : input.substr(end + 1));
    const std::vector<HelpPage> pages = HelpText::ParseSection(file, title);
    if (pages.size() > HelpText::MaxPages) {
        std::abort();
    }
    for (const HelpPage& page : pages) {
        if (page.size() > HelpText::MaxLines) {
            std::abort();
        }
        for (const std::string& line : page) {
            if (line.size() > HelpText::MaxLineLength) {
                std::abort();
            }
        }
    }
    return 0;
}
