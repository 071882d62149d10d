#include "framework/UndoStack.h"

#include "platform/kit/FileBytes.h"
#include "platform/runtime/PrivateFolder.h"
#include "platform/window/InstanceLock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr uint8_t kMagic[4] = {'V', 'S', 'U', 'D'};
constexpr size_t kTrailerBytes = 16;

uint32_t Checksum(const uint8_t* data, size_t size) {
    uint32_t hash = 2166136261u; // FNV-1a
    for (size_t i = 0; i < size; ++i) {
        hash = (hash ^ data[i]) * 16777619u;
    }
    return hash;
}

void AppendUint32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

uint32_t ReadUint32(const uint8_t* data) {
    return static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
           static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
}

std::vector<uint8_t> WithTrailer(int32_t gameId, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> file = payload;
    file.insert(file.end(), std::begin(kMagic), std::end(kMagic));
    AppendUint32(file, static_cast<uint32_t>(gameId));
    AppendUint32(file, static_cast<uint32_t>(payload.size()));
    AppendUint32(file, Checksum(payload.data(), payload.size()));
    return file;
}

std::optional<std::vector<uint8_t>> PayloadOf(std::vector<uint8_t> file, int32_t gameId) {
    if (file.size() < kTrailerBytes) {
        return std::nullopt;
    }
    const size_t payloadSize = file.size() - kTrailerBytes;
    const uint8_t* trailer = file.data() + payloadSize;
    if (!std::equal(std::begin(kMagic), std::end(kMagic), trailer) ||
        ReadUint32(trailer + 4) != static_cast<uint32_t>(gameId) ||
        ReadUint32(trailer + 8) != payloadSize ||
        ReadUint32(trailer + 12) != Checksum(file.data(), payloadSize)) {
        return std::nullopt;
    }
    file.resize(payloadSize);
    return file;
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

std::filesystem::path& FolderOverride() {
    static std::filesystem::path folder;
    return folder;
}

// Two copies of the program run side by side only when each holds the lock of its own settings
// folder, so each copy keeps its snapshots in a folder named after the lock it holds: one copy can
// never overwrite or delete another's. The lock's path is resolved first, so two spellings of one
// settings folder (which share one lock) also share one undo folder.
std::string InstanceFolderName() {
    const std::filesystem::path lock = InstanceLock::DefaultFile();
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(lock, error);
    if (error) {
        resolved = std::filesystem::absolute(lock, error);
    }
    const std::string key = resolved.string();
    char name[24];
    std::snprintf(name, sizeof name, "instance-%08x",
                  Checksum(reinterpret_cast<const uint8_t*>(key.data()), key.size()));
    return name;
}

// Where a copy's snapshots live: a base folder that the user's environment names, and the levels
// below it that the program makes itself.
struct FolderPlan {
    std::filesystem::path base;
    std::vector<std::string> levels;

    std::filesystem::path Folder() const {
        std::filesystem::path folder = base;
        for (const std::string& level : levels) {
            folder /= level;
        }
        return folder;
    }
};

FolderPlan SystemPlan() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime == '/') {
        return {runtime, {"varnel-solitaire", InstanceFolderName()}};
    }
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && *state == '/') {
        return {state, {"varnel-solitaire", "undo", InstanceFolderName()}};
    }
    const char* home = std::getenv("HOME");
    const std::filesystem::path base = home != nullptr && *home == '/'
                                           ? std::filesystem::path(home)
                                           : std::filesystem::temp_directory_path();
    return {base / ".local" / "state", {"varnel-solitaire", "undo", InstanceFolderName()}};
}

// A chosen folder is made as the system's is: its parent is the base, the folder its one level.
FolderPlan ChosenPlan(const std::filesystem::path& folder) {
    return {folder.has_parent_path() ? folder.parent_path() : std::filesystem::path("."),
            {folder.filename().string()}};
}

} // namespace

std::filesystem::path UndoStack::DefaultFolder() {
    const FolderPlan plan = FolderOverride().empty() ? SystemPlan() : ChosenPlan(FolderOverride());
    if (!MakePrivateFolder(plan.base, plan.levels)) {
        std::fprintf(stderr,
                     "Varnel Solitaire: the undo folder %s is a link or not the user's own; "
                     "moves cannot be undone.\n",
                     plan.Folder().c_str());
        return {};
    }
    return plan.Folder();
}

bool UndoStack::IsTrustedFolder(const std::filesystem::path& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid();
}

void UndoStack::SetDefaultFolder(const std::filesystem::path& folder) {
    FolderOverride() = folder;
}

UndoStack::UndoStack(std::filesystem::path folderPath) : folder(std::move(folderPath)) {}

std::filesystem::path UndoStack::FileFor(int32_t position) const {
    return folder / ("UNDO" + std::to_string(position) + ".DAT");
}

bool UndoStack::Push(int32_t gameId, const std::vector<uint8_t>& payload) {
    if (!IsTrustedFolder(folder)) {
        return false;
    }
    const std::filesystem::path path = FileFor(count + 1);
    // Whatever holds the name (an older snapshot, or a link or pipe someone put there) goes
    // first; unlinking never follows a link. The new file is then made afresh, so nothing but
    // this file can ever be written.
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return false;
    }
    const bool written = WriteAll(fd, WithTrailer(gameId, payload));
    const bool closed = ::close(fd) == 0;
    // A failed write leaves the stack as it was; the partial file goes, so that a torn snapshot
    // is never read in its place.
    if (!written || !closed) {
        ::unlink(path.c_str());
        return false;
    }
    ++count;
    return true;
}

std::optional<std::vector<uint8_t>> UndoStack::Pop(int32_t gameId) {
    if (count <= 0) {
        return std::nullopt;
    }
    const std::filesystem::path path = FileFor(count);
    --count;
    if (!IsTrustedFolder(folder)) {
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> file = ReadOwnFileBytes(path, kMaxFileBytes);
    if (!file) {
        return std::nullopt;
    }
    return PayloadOf(std::move(*file), gameId);
}

void UndoStack::Discard() {
    if (count > 0) {
        --count;
    }
}

bool UndoStack::IsUndoFileName(const std::string& name) {
    constexpr std::string_view prefix = "UNDO";
    constexpr std::string_view suffix = ".DAT";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix)) {
        return false;
    }
    const auto digits =
        std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void UndoStack::RemoveAll() {
    count = 0;
    if (!IsTrustedFolder(folder)) {
        return;
    }
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        return;
    }
    std::vector<std::filesystem::path> doomed;
    for (const auto& entry : entries) {
        std::error_code statusError;
        if (entry.is_regular_file(statusError) && !entry.is_symlink(statusError) &&
            IsUndoFileName(entry.path().filename().string())) {
            doomed.push_back(entry.path());
        }
    }
    for (const auto& path : doomed) {
        std::filesystem::remove(path, error);
    }
}
