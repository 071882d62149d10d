// The library's only entry points. Nothing may escape into the host as a C++ exception.
#include "downloader/ferrow.h"

#include "downloader/DownloaderApp.h"

namespace {
const ferrow::DownloaderApp theApp;
}

extern "C" __attribute__((visibility("default"))) int32_t GetDirectXVersion(uint32_t, int32_t,
                                                                            const char*) {
    return theApp.GetDirectXVersion();
}

extern "C" __attribute__((visibility("default"))) int32_t DownloadFile(uint32_t window, int32_t,
                                                                       const char* text) {
    try {
        return theApp.DownloadFile(window, text);
    } catch (...) {
        return 0;
    }
}
