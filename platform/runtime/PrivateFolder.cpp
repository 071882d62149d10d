#include "platform/runtime/PrivateFolder.h"

#include "platform/runtime/Descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>

namespace {

bool IsSingleLevel(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Another user who may write to a level could swap what lies below it after it was checked.
bool IsOwnAndClosedToOthers(int folder) {
    struct stat info {};
    return ::fstat(folder, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// parent/name, made when missing; O_NOFOLLOW refuses a link standing in the folder's place.
Descriptor OpenOwnLevel(int parent, const std::string& name) {
    if (!IsSingleLevel(name) ||
        (::mkdirat(parent, name.c_str(), S_IRWXU) != 0 && errno != EEXIST)) {
        return Descriptor();
    }
    Descriptor level(
        ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!level.IsOpen() || !IsOwnAndClosedToOthers(level.Get())) {
        return Descriptor();
    }
    return level;
}

} // namespace

bool MakePrivateFolder(const std::filesystem::path& base, const std::vector<std::string>& levels) {
    if (levels.empty()) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(base, error);
    Descriptor level(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (const std::string& name : levels) {
        if (!level.IsOpen()) {
            return false;
        }
        level = OpenOwnLevel(level.Get(), name);
    }
    // The mode is set through the open folder, so nothing that took its name meanwhile is changed;
    // a folder left readable by an earlier copy is closed now.
    return level.IsOpen() && ::fchmod(level.Get(), S_IRWXU) == 0;
}
