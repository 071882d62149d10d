#include "framework/UndoStack.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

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

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > UndoStack::kMaxFileBytes) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        return std::nullopt;
    }
    return bytes;
}

std::filesystem::path& FolderOverride() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path SystemFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime == '/') {
        return std::filesystem::path(runtime) / "varnel-solitaire";
    }
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && *state == '/') {
        return std::filesystem::path(state) / "varnel-solitaire" / "undo";
    }
    const char* home = std::getenv("HOME");
    const std::filesystem::path base = home != nullptr && *home == '/'
                                           ? std::filesystem::path(home)
                                           : std::filesystem::temp_directory_path();
    return base / ".local" / "state" / "varnel-solitaire" / "undo";
}

// Snapshots describe the player's game; nobody else needs to read them.
void MakePrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
}

} // namespace

std::filesystem::path UndoStack::DefaultFolder() {
    std::filesystem::path folder = FolderOverride().empty() ? SystemFolder() : FolderOverride();
    MakePrivateFolder(folder);
    return folder;
}

void UndoStack::SetDefaultFolder(const std::filesystem::path& folder) {
    FolderOverride() = folder;
}

UndoStack::UndoStack(std::filesystem::path folderPath) : folder(std::move(folderPath)) {}

std::filesystem::path UndoStack::FileFor(int32_t position) const {
    return folder / ("UNDO" + std::to_string(position) + ".DAT");
}

bool UndoStack::Push(int32_t gameId, const std::vector<uint8_t>& payload) {
    const std::filesystem::path path = FileFor(count + 1);
    const std::vector<uint8_t> file = WithTrailer(gameId, payload);
    bool written = false;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        written = out && out.write(reinterpret_cast<const char*>(file.data()),
                                   static_cast<std::streamsize>(file.size()));
        out.close();
        written = written && !out.fail();
    }
    // A failed write leaves the stack as it was; the partial file goes, so that an older
    // snapshot of that name, or a torn one, is never read in its place.
    if (!written) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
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
    std::optional<std::vector<uint8_t>> file = ReadWholeFile(path);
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
    count = 0;
}
