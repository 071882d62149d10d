/*
 * Opens files only if they are regular and reads them whole under a byte limit. ReadFileBytes
 * passes its path through DataPath, while ReadOwnFileBytes opens its path unchanged with
 * O_NOFOLLOW; both hand the descriptor to ReadAll, which fills its buffer through ReadFully.
 */
#include "platform/kit/FileBytes.h"

#include "platform/runtime/Descriptor.h"
#include "platform/runtime/Runtime.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int OpenRegular(const char* path, int extraFlags) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer that never comes.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | extraFlags);
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    // Asked of the open descriptor, not of the path, so the file checked is the one that gets read
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    // Regular files never block; the flag goes so that later reads behave as plain ones.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<std::vector<std::uint8_t>> ReadAll(int fd, std::size_t maxBytes) {
    const Descriptor file(fd);
    // A failed open arrives here as -1, which lets the callers pass its result on untested.
    if (file.Get() < 0) {
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0 || static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        return std::nullopt;
    }
    // Read in pieces rather than trusting the size reported up front, so a file that grows
    // meanwhile still stops at the limit.
    std::vector<std::uint8_t> bytes;
    constexpr std::size_t kChunk = 64 * 1024;
    for (;;) {
        const std::size_t old = bytes.size();
        // With a limit of 100000, two full chunks make 131072 bytes and the read is given up here.
        if (old > maxBytes) {
            return std::nullopt;
        }
        bytes.resize(old + kChunk);
        const std::optional<std::size_t> got = ReadFully(file.Get(), std::span(bytes).subspan(old));
        if (!got) {
            return std::nullopt;
        }
        bytes.resize(old + *got);
        // ReadFully stops short only at the end of the file. A file of exactly 65536 bytes
        // therefore takes a second pass that reads 0.
        if (*got < kChunk) {
            break;
        }
    }
    // The last, short chunk leaves the loop before the test at its top, so it may have crossed the
    // limit unnoticed.
    if (bytes.size() > maxBytes) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

int OpenRegularFile(std::string_view path) {
    return OpenRegular(DataPath(path).c_str(), 0);
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(std::string_view path,
                                                       std::size_t maxBytes) {
    return ReadAll(OpenRegularFile(path), maxBytes);
}

std::optional<std::vector<std::uint8_t>> ReadOwnFileBytes(const std::filesystem::path& path,
                                                          std::size_t maxBytes) {
    return ReadAll(OpenRegular(path.c_str(), O_NOFOLLOW), maxBytes);
}

std::optional<std::size_t> ReadFully(int fd, std::span<std::uint8_t> into) {
    std::size_t done = 0;
    while (done < into.size()) {
        const ssize_t got = ::read(fd, into.data() + done, into.size() - done);
        // A signal came before any data did: nothing was lost, and the same read is tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        // A read may bring fewer bytes than asked for; the next one continues behind them.
        done += static_cast<std::size_t>(got);
    }
    return done;
}
