#include "downloader/DestinationFile.h"

#include "downloader/Format.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace ferrow {

namespace {

constexpr int kNameAttempts = 16;
// Leaves room for the dot and the suffix within the 255 bytes a file name may have.
constexpr size_t kMaxBaseInTemporaryName = 200;

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return base.substr(0, kMaxBaseInTemporaryName);
}

} // namespace

DestinationFile::DestinationFile(std::string path) : path_(std::move(path)) {}

DestinationFile::~DestinationFile() {
    Discard();
}

bool DestinationFile::Create() {
    Discard();
    return DestinationIsWritable() && OpenTemporary();
}

bool DestinationFile::Write(std::span<const std::byte> bytes) {
    while (!bytes.empty() && fd_ >= 0) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return fd_ >= 0;
}

bool DestinationFile::Commit() {
    if (fd_ < 0) {
        return false;
    }
    // The data must be on disk before the name points at it, or a crash could leave an empty
    // file where the old one stood.
    const bool synced = ::fsync(fd_) == 0;
    if (!CloseTemporary() || !synced || ::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
        Discard();
        return false;
    }
    temporaryPath_.clear();
    return true;
}

void DestinationFile::Discard() {
    CloseTemporary();
    if (!temporaryPath_.empty()) {
        ::unlink(temporaryPath_.c_str());
        temporaryPath_.clear();
    }
}

// The old file is replaced by a rename, which would succeed even where the old file itself
// could not be overwritten; refuse those, and folders, as the file cannot be created there.
bool DestinationFile::DestinationIsWritable() const {
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) {
        return errno == ENOENT;
    }
    return !S_ISDIR(info.st_mode) && ::access(path_.c_str(), W_OK) == 0;
}

bool DestinationFile::OpenTemporary() {
    std::random_device entropy;
    const std::string prefix = DirectoryOf(path_) + "/." + BaseNameOf(path_) + ".";
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string candidate = prefix + Format("%08x", entropy()) + ".part";
        // 0666 so that the finished file gets the permissions the user's umask gives new files.
        fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temporaryPath_ = candidate;
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

bool DestinationFile::CloseTemporary() {
    if (fd_ < 0) {
        return true;
    }
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0;
}

} // namespace ferrow
