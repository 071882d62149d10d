/*
 * mkdtemp gives each object a uniquely named folder, Path() hands it out, and the destructor
 * deletes it with everything inside.
 */
#pragma once
// A fresh temporary folder for one test, under $VS_TEST_TMP when ctest sets it; removed again
// when the test ends.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

class TestFolder {
public:
    TestFolder() {
        const char* base = std::getenv("VS_TEST_TMP");
        std::string pattern =
            (base != nullptr && *base != '\0' ? std::filesystem::path(base)
                                              : std::filesystem::temp_directory_path()) /
            "vs-frame-XXXXXX";
        // mkdtemp creates only the last level of the pattern, so the base has to exist before it
        // runs.
        std::filesystem::create_directories(std::filesystem::path(pattern).parent_path());
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~TestFolder() {
        std::error_code ignored;
        // A test may have taken the owner's rights away; without them the folder could not be
        // emptied.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};
