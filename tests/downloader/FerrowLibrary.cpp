/*
 * Loads the library at run time and looks up its two exports by name, keeping the handle until
 * destruction.
 */
#include "tests/downloader/FerrowLibrary.h"

#include <dlfcn.h>

FerrowLibrary::FerrowLibrary() {
    // RTLD_NOW makes unresolved functions fail here, not at a later call.
    handle_ = ::dlopen(FERROW_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        error_ = ::dlerror();
        return;
    }
    getDirectXVersion_ = reinterpret_cast<Function>(::dlsym(handle_, "GetDirectXVersion"));
    downloadFile_ = reinterpret_cast<Function>(::dlsym(handle_, "DownloadFile"));
    if (!Loaded()) {
        error_ = "the library lacks an export";
    }
}

FerrowLibrary::~FerrowLibrary() {
    if (handle_ != nullptr) {
        ::dlclose(handle_);
    }
}
