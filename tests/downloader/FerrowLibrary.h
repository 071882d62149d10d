// libferrow.so loaded the way a host program loads it: by file name, with its two functions
// looked up by name.
#pragma once

#include <cstdint>
#include <string>

// Both pointers start null, and the three calling methods use them unchecked, so Loaded() must be
// true before any of them is called.
class FerrowLibrary {
public:
    using Function = int32_t (*)(uint32_t window, int32_t value, const char* text);

    FerrowLibrary();
    ~FerrowLibrary();

    // A copy would hold the same raw handle_ as the original.
    FerrowLibrary(const FerrowLibrary&) = delete;
    FerrowLibrary& operator=(const FerrowLibrary&) = delete;

    bool Loaded() const { return getDirectXVersion_ != nullptr && downloadFile_ != nullptr; }
    const std::string& Error() const { return error_; }

    int32_t GetDirectXVersion(uint32_t window, int32_t value, const char* text) const {
        return getDirectXVersion_(window, value, text);
    }
    int32_t DownloadFile(uint32_t window, const std::string& text) const {
        return downloadFile_(window, 0, text.c_str());
    }
    // Hands the pointer on as it is, so a test can pass null here, which the std::string overload
    // cannot express.
    int32_t DownloadFile(uint32_t window, const char* text) const {
        return downloadFile_(window, 0, text);
    }

private:
    void* handle_ = nullptr;
    Function getDirectXVersion_ = nullptr;
    Function downloadFile_ = nullptr;
    std::string error_;
};
