/*
 * Ties a uniquely named folder on disk to the life of one object, so that a test's files go when
 * the object leaves scope, also after a failed assertion.
 */
#pragma once
// A private temporary folder for one test, removed again afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

class TempFolder {
public:
    TempFolder() {
        const char* root = std::getenv("VS_TEST_TMP");
        std::filesystem::path base =
            root != nullptr ? root : std::filesystem::temp_directory_path();
        // mkdtemp makes only the last level, so the base must exist first.
        std::filesystem::create_directories(base);
        std::string pattern = (base / "audio-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so path_ can take the text only after this call.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        path_ = pattern;
    }
    ~TempFolder() {
        // Errors land here because an exception leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Destroying a copy would delete the folder under the other object.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Writes a file below the folder, creating its subfolders; returns its full path.
    std::string Write(const std::string& name, std::span<const uint8_t> bytes) const {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }

private:
    std::filesystem::path path_;
};
