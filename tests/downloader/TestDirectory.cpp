/*
 * Keeps a test's files in one uniquely named folder, whose path the constructor sets and every
 * other method relies on.
 */
#include "tests/downloader/TestDirectory.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

TestDirectory::TestDirectory() {
    const char* base = std::getenv("VS_TEST_TMP");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/ferrow-XXXXXX";
    // mkdtemp overwrites the X's in place; if it fails, path_ stays empty and the destructor
    // removes nothing.
    if (::mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
}

TestDirectory::~TestDirectory() {
    std::error_code ignored;
    if (!path_.empty()) {
        std::filesystem::remove_all(path_, ignored);
    }
}

void TestDirectory::Write(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes as the statement ends, so the bytes can be read back at once.
    std::ofstream(Path(name), std::ios::binary) << bytes;
}

std::string TestDirectory::Read(const std::string& name) const {
    // A missing file reads as an empty string.
    std::ifstream in(Path(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> TestDirectory::Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order.
    std::sort(names.begin(), names.end());
    return names;
}
