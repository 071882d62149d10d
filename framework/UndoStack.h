#pragma once
// The stack of undo snapshots of one game object: numbered files "UNDO<n>.DAT" in a private
// folder. Each file carries a trailer naming its game and guarding its bytes, so a file that is
// short, damaged or left by another game is refused instead of being loaded. Only regular files
// are read or written, never through a link, and only in a folder that is the user's own and not
// a link: otherwise there is simply nothing to undo.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class UndoStack {
public:
    static constexpr uintmax_t kMaxFileBytes = 1 << 20;

    explicit UndoStack(std::filesystem::path folder);

    // The folder new game objects keep their snapshots in: private to the user (mode 0700),
    // under $XDG_RUNTIME_DIR, else $XDG_STATE_HOME (or ~/.local/state), one for each settings
    // folder (the one-copy lock's), so copies of the program with different settings folders
    // never share one; created when missing. Every level below the base is made and opened
    // without following a link; when one is a link, another user's or writable by others, the
    // answer is an empty path, in which a stack keeps nothing, and a message says so.
    static std::filesystem::path DefaultFolder();
    // Makes `folder` the default (tests); an empty path returns to the system's choice.
    static void SetDefaultFolder(const std::filesystem::path& folder);

    // Writes the snapshot one above the top; the stack grows only when the file was written whole.
    bool Push(int32_t gameId, const std::vector<uint8_t>& payload);
    // Takes the top snapshot off the stack. The stack shrinks even when the file is missing or
    // refused, so the next push reuses its name.
    std::optional<std::vector<uint8_t>> Pop(int32_t gameId);
    // Takes the top snapshot off unread (a refused drop).
    void Discard();

    int32_t Count() const { return count; }
    const std::filesystem::path& Folder() const { return folder; }
    std::filesystem::path FileFor(int32_t position) const;

    // Deletes every file named exactly UNDO<digits>.DAT in the folder, and nothing else.
    void RemoveAll();
    static bool IsUndoFileName(const std::string& name);
    // A real folder (not a link to one) owned by the user running the program.
    static bool IsTrustedFolder(const std::filesystem::path& folder);

private:
    std::filesystem::path folder;
    int32_t count = 0;
};
