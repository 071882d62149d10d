// A fresh folder of the test's own under $VS_TEST_TMP (or /tmp), removed with everything in it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class TestDirectory {
public:
    TestDirectory();
    ~TestDirectory();

    TestDirectory(const TestDirectory&) = delete;
    TestDirectory& operator=(const TestDirectory&) = delete;

    std::string Path(const std::string& name) const { return (path_ / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    // Every entry in the folder, hidden ones included, by name.
    std::vector<std::string> Entries() const;

private:
    std::filesystem::path path_;
};
