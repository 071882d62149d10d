#pragma once
// A fresh folder for one test, under $VS_TEST_TMP (set by ctest) or the system's temp folder;
// removed with everything in it when the test ends.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

class TempFolder {
public:
    TempFolder() {
        const char* base = std::getenv("VS_TEST_TMP");
        std::filesystem::path parent = base != nullptr && base[0] != '\0'
                                           ? std::filesystem::path(base)
                                           : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(parent);
        std::string pattern = (parent / "vs-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder under " + parent.string());
        }
        folder = pattern;
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return folder; }
    std::filesystem::path operator/(const std::string& name) const { return folder / name; }

private:
    std::filesystem::path folder;
};
