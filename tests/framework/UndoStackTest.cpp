/*
 * Exercises UndoStack against real files: snapshots are pushed and popped newest first, and the
 * n-th one lies in UNDOn.DAT. The early tests cover order, counting, failed writes, damaged
 * contents and the clean-up by name. The later ones choose the default folder through environment
 * variables or plant links, pipes and folders of others in its way, then check that these are
 * refused or replaced and that what they point to stays unchanged. The override set by
 * SetDefaultFolder and the environment are shared by the whole process, so tests that change them
 * put them back.
 */
#include "framework/UndoStack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "tests/support/FifoFile.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <unistd.h>

namespace {

constexpr int32_t kGame = 31;

// A fill value of its own for each snapshot lets a comparison tell which one came back.
std::vector<uint8_t> Payload(uint8_t fill, size_t size = 40) {
    return std::vector<uint8_t>(size, fill);
}

// A file that cannot be opened reads as an empty vector, the same as an empty file.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // Truncating matters when fewer bytes are written back than the file held: no old tail may
    // remain.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// After three pushes and two pops one snapshot is left, so the fill 9 becomes the second one
// again. It must come back before the fill 1, not the old fill 2 that once held that place.
TEST(UndoStackTest, PushesAndPopsNewestFirstReusingPoppedNames) {
    TempFolder folder;
    UndoStack stack(folder.Path());
    for (uint8_t i = 1; i <= 3; ++i) {
        ASSERT_TRUE(stack.Push(kGame, Payload(i)));
    }
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / ("UNDO" + std::to_string(n) + ".DAT")));
    }
    EXPECT_EQ(stack.Pop(kGame), Payload(3));
    EXPECT_EQ(stack.Pop(kGame), Payload(2));
    EXPECT_EQ(stack.Count(), 1);
    ASSERT_TRUE(stack.Push(kGame, Payload(9)));
    EXPECT_EQ(stack.Count(), 2);
    EXPECT_EQ(stack.Pop(kGame), Payload(9));
    EXPECT_EQ(stack.Pop(kGame), Payload(1));
    EXPECT_FALSE(stack.Pop(kGame).has_value());
    EXPECT_EQ(stack.Count(), 0);
}

TEST(UndoStackTest, DiscardDropsTheTopUnread) {
    TempFolder folder;
    UndoStack stack(folder.Path());
    stack.Push(kGame, Payload(1));
    stack.Push(kGame, Payload(2));
    stack.Discard();
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_EQ(stack.Pop(kGame), Payload(1));
    stack.Discard(); // nothing left: stays at zero
    EXPECT_EQ(stack.Count(), 0);
}

TEST(UndoStackTest, FailedWriteDoesNotGrowTheStack) {
    TempFolder folder;
    // The stack is not expected to make the folder it is given, so the write has nowhere to go and
    // the count must stay at zero.
    UndoStack stack(folder.Path() / "missing-folder");
    EXPECT_FALSE(stack.Push(kGame, Payload(1)));
    EXPECT_EQ(stack.Count(), 0);

    UndoStack good(folder.Path());
    ASSERT_TRUE(good.Push(kGame, Payload(1)));
    // A directory in the way of the next file's name makes its write fail.
    std::filesystem::create_directory(folder.Path() / "UNDO2.DAT");
    // One snapshot is held, so this push aims at UNDO2.DAT. Had the count grown anyway, the next
    // pop would look there instead of returning the first snapshot.
    EXPECT_FALSE(good.Push(kGame, Payload(2)));
    EXPECT_EQ(good.Count(), 1);
    EXPECT_EQ(good.Pop(kGame), Payload(1));
}

struct DamageCase {
    const char* name;
    void (*damage)(std::vector<uint8_t>&);
};

// The offsets follow the layout of a snapshot file: index 5 has to fall in the payload and the
// twelfth byte from the end in the game's id. If the layout changes, they must move along, or
// these rows test some other damage than they name.
const DamageCase kDamages[] = {
    {"truncated", [](std::vector<uint8_t>& b) { b.resize(b.size() / 2); }},
    {"emptied", [](std::vector<uint8_t>& b) { b.clear(); }},
    {"one payload byte flipped", [](std::vector<uint8_t>& b) { b[5] ^= 0x40; }},
    {"extra byte appended", [](std::vector<uint8_t>& b) { b.push_back(0); }},
    {"another game's id", [](std::vector<uint8_t>& b) { b[b.size() - 12] = 2; }},
};

TEST(UndoStackTest, DamagedOrForeignSnapshotsAreRefusedButStillPopped) {
    for (const DamageCase& c : kDamages) {
        SCOPED_TRACE(c.name);
        // Each row starts with a new folder and stack, so damage from one row cannot reach the
        // next.
        TempFolder folder;
        UndoStack stack(folder.Path());
        ASSERT_TRUE(stack.Push(kGame, Payload(1)));
        ASSERT_TRUE(stack.Push(kGame, Payload(2)));
        const auto path = folder.Path() / "UNDO2.DAT";
        std::vector<uint8_t> bytes = ReadFile(path);
        c.damage(bytes);
        WriteFile(path, bytes);
        EXPECT_FALSE(stack.Pop(kGame).has_value());
        // The refused snapshot is still taken off. If it stayed on top, the intact one below it
        // could never be reached.
        EXPECT_EQ(stack.Count(), 1);
        EXPECT_EQ(stack.Pop(kGame), Payload(1));
    }
}

// The file is intact here, unlike in the damage rows, so only the comparison of the ids, 2 against
// 31, can refuse it.
TEST(UndoStackTest, SnapshotOfAnotherGameIsRefused) {
    TempFolder folder;
    UndoStack stack(folder.Path());
    ASSERT_TRUE(stack.Push(2, Payload(1)));
    EXPECT_FALSE(stack.Pop(kGame).has_value());
}

TEST(UndoStackTest, RemoveAllDeletesOnlyExactUndoNames) {
    TempFolder folder;
    // Near misses of the pattern: no number, a letter or a minus sign in its place, something
    // before or after the name, and lower case.
    const std::vector<std::string> kept = {"UNDO.DAT",   "UNDOx.DAT",  "UNDO1.DAT.bak", "undo1.dat",
                                           "XUNDO1.DAT", "UNDO-1.DAT", "notes.txt"};
    for (const auto& name : kept) {
        WriteFile(folder.Path() / name, Payload(0, 3));
    }
    // The name fits exactly, but it belongs to a folder, which the clean-up must leave standing.
    std::filesystem::create_directory(folder.Path() / "UNDO9.DAT");
    WriteFile(folder.Path() / "UNDO77.DAT", Payload(0, 3)); // left by another run
    UndoStack stack(folder.Path());
    stack.Push(kGame, Payload(1));
    // The stack counts one snapshot at this point, yet UNDO77.DAT must go as well: the clean-up
    // goes by the names found in the folder, not by the count.
    stack.RemoveAll();
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "UNDO1.DAT"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "UNDO77.DAT"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "UNDO9.DAT"));
    for (const auto& name : kept) {
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / name)) << name;
    }
}

TEST(UndoStackTest, DefaultFolderIsPrivateAndOverridable) {
    TempFolder folder;
    const auto chosen = folder.Path() / "undo";
    UndoStack::SetDefaultFolder(chosen);
    EXPECT_EQ(UndoStack::DefaultFolder(), chosen);
    struct stat info {};
    ASSERT_EQ(stat(chosen.c_str(), &info), 0);
    // The mask drops the file type bits from st_mode and leaves only the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // An empty path lifts the override, so later tests get the folder derived from the environment
    // again.
    UndoStack::SetDefaultFolder({});
}

// Sets an environment variable for one scope (unset with null) and puts the old value back.
class ScopedVariable {
public:
    // The old value is copied before Set runs, because the pointer from getenv may no longer be
    // valid once the variable changes.
    ScopedVariable(const char* variableName, const char* value) : name(variableName) {
        const char* old = std::getenv(name);
        had = old != nullptr;
        if (had) {
            before = old;
        }
        Set(value);
    }
    ~ScopedVariable() { Set(had ? before.c_str() : nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

    // Can be called again within the scope; the value to put back stays the one found at
    // construction.
    void Set(const char* value) const {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

private:
    // Not copied: the string must outlive the object, as the literals passed in here do.
    const char* name;
    // Tells a variable that was unset from one that was empty, so each is restored as it was.
    bool had = false;
    std::string before;
};

struct SystemFolderCase {
    const char* name;
    bool runtimeFolder; // $XDG_RUNTIME_DIR set; otherwise only $XDG_STATE_HOME
};

const SystemFolderCase kSystemFolders[] = {
    {"the session's runtime folder", true},
    {"the state folder", false},
};

// Copies of the program with different settings folders each hold the one-copy lock of their own
// and run side by side: each needs its own undo folder, or the second overwrites the first's
// snapshots and deletes them when it leaves its game.
TEST(UndoStackTest, EachSettingsFolderHasAPrivateUndoFolderOfItsOwn) {
    for (const SystemFolderCase& c : kSystemFolders) {
        SCOPED_TRACE(c.name);
        TempFolder base;
        const auto settingsA = base / "settings-a";
        const auto settingsB = base / "settings-b";
        // The temporary path lives to the end of this declaration, which is long enough because
        // setenv copies the value.
        ScopedVariable runtime("XDG_RUNTIME_DIR",
                               c.runtimeFolder ? (base / "runtime").c_str() : nullptr);
        // Set in both rows, so the first one also shows that the runtime folder is preferred when
        // both are there.
        ScopedVariable state("XDG_STATE_HOME", (base / "state").c_str());
        ScopedVariable config("XDG_CONFIG_HOME", settingsA.c_str());
        UndoStack::SetDefaultFolder({});

        UndoStack first(UndoStack::DefaultFolder());
        // The first stack keeps the folder it was built with; the change affects only later calls
        // of DefaultFolder.
        config.Set(settingsB.c_str());
        UndoStack second(UndoStack::DefaultFolder());
        config.Set(settingsA.c_str());
        // The same settings folder must lead back to the same undo folder, not to a new one on
        // each call.
        EXPECT_EQ(UndoStack::DefaultFolder(), first.Folder());
        EXPECT_NE(first.Folder(), second.Folder());
        for (const UndoStack* stack : {&first, &second}) {
            // Below the runtime folder there are two levels, the program's and the instance's. The
            // state folder has an "undo" level between them, so two steps up end at the program's
            // folder instead.
            EXPECT_EQ(stack->Folder().parent_path().parent_path(),
                      c.runtimeFolder ? base / "runtime" : base / "state" / "varnel-solitaire");
            struct stat info {};
            ASSERT_EQ(stat(stack->Folder().c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0700u);
        }

        // Both stacks write their first snapshot as UNDO1.DAT, so a shared folder would show at
        // once in the last pop.
        ASSERT_TRUE(first.Push(kGame, Payload(1)));
        ASSERT_TRUE(second.Push(kGame, Payload(2)));
        second.RemoveAll(); // the second copy leaves its game
        EXPECT_EQ(first.Pop(kGame), Payload(1));
    }
}

// What may stand at one of the levels the program makes below the base folder before it starts.
enum class Planted {
    LinkToAnEmptyFolder,
    LinkToAnEarlierUndoFolder, // the user's own, moved elsewhere: only its path would look right
    Folder,                    // of the user, with the row's mode
    FolderOfAnotherUser,
};

struct PlantedLevelCase {
    const char* name;
    bool runtimeFolder; // below $XDG_RUNTIME_DIR; otherwise below $XDG_STATE_HOME
    // Relative to the base folder. The levels above it are made beforehand in the ordinary way, so
    // only this one is in question.
    const char* level;
    Planted planted;
    unsigned mode; // of a planted folder
    bool accepted;
};

const PlantedLevelCase kPlantedLevels[] = {
    {"a link in the runtime folder", true, "varnel-solitaire", Planted::LinkToAnEmptyFolder, 0,
     false},
    {"a link to an earlier undo folder", true, "varnel-solitaire",
     Planted::LinkToAnEarlierUndoFolder, 0, false},
    {"a folder anyone may change", true, "varnel-solitaire", Planted::Folder, 0777, false},
    {"a folder the group may change", true, "varnel-solitaire", Planted::Folder, 0770, false},
    {"a folder of another user", true, "varnel-solitaire", Planted::FolderOfAnotherUser, 0700,
     false},
    {"a link one level further down", false, "varnel-solitaire/undo", Planted::LinkToAnEmptyFolder,
     0, false},
    // As an earlier copy may have left it: only the snapshots' own folder is closed to reading.
    {"a folder others may only read", true, "varnel-solitaire", Planted::Folder, 0755, true},
};

// Everything below a folder, links not followed.
std::vector<std::string> Listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        names.push_back(std::filesystem::relative(entry.path(), folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Returns void because the ASSERT macros leave the function with a plain return. The environment
// must already point at the base, since one case asks for the default folder.
void Plant(const PlantedLevelCase& c, const std::filesystem::path& level,
           const std::filesystem::path& elsewhere) {
    switch (c.planted) {
    case Planted::LinkToAnEmptyFolder:
        std::filesystem::create_symlink(elsewhere, level);
        break;
    case Planted::LinkToAnEarlierUndoFolder:
        // The call makes a genuine undo folder, which is then moved and linked back. Owner and
        // modes are right at every level, so only noticing the link itself can lead to a refusal.
        ASSERT_FALSE(UndoStack::DefaultFolder().empty());
        std::filesystem::rename(level, elsewhere / "earlier");
        std::filesystem::create_symlink(elsewhere / "earlier", level);
        break;
    case Planted::Folder:
    case Planted::FolderOfAnotherUser:
        std::filesystem::create_directory(level);
        // Set separately because the umask filters the mode of a new folder: with a umask of 022,
        // 0777 would become 0755, which is the accepted row.
        std::filesystem::permissions(level, std::filesystem::perms(c.mode));
        if (c.planted == Planted::FolderOfAnotherUser) {
            ASSERT_EQ(::chown(level.c_str(), 4242, 4242), 0);
        }
        break;
    }
}

// The levels below the base are made and opened one by one, never through a link, and each must
// be the user's own and closed to others' changes: otherwise whoever planted it decides where the
// snapshots go, or can swap them. A refused folder keeps nothing, is named, and nothing is made
// or written where the planted level points.
TEST(UndoStackTest, APlantedLevelAboveTheUndoFolderIsRefusedAndNothingIsMadeThrough) {
    for (const PlantedLevelCase& c : kPlantedLevels) {
        SCOPED_TRACE(c.name);
        if (c.planted == Planted::FolderOfAnotherUser && ::geteuid() != 0) {
            continue; // giving a folder to another user needs root
        }
        TempFolder temp;
        const auto base = temp / (c.runtimeFolder ? "runtime" : "state");
        const auto level = base / c.level;
        const auto elsewhere = temp / "elsewhere";
        ScopedVariable runtime("XDG_RUNTIME_DIR", c.runtimeFolder ? base.c_str() : nullptr);
        ScopedVariable state("XDG_STATE_HOME", (temp / "state").c_str());
        ScopedVariable config("XDG_CONFIG_HOME", (temp / "settings").c_str());
        UndoStack::SetDefaultFolder({});
        std::filesystem::create_directories(level.parent_path());
        std::filesystem::create_directory(elsewhere);
        Plant(c, level, elsewhere);
        // For a link the folder it points to is watched, otherwise the planted folder itself. The
        // listing is taken after planting, so any later difference comes from the stack.
        const auto watched = std::filesystem::is_symlink(level) ? elsewhere : level;
        const std::vector<std::string> before = Listing(watched);

        // Only the choice of the folder and the constructor are captured; the push comes after and
        // adds nothing to the compared text.
        testing::internal::CaptureStderr();
        UndoStack stack(UndoStack::DefaultFolder());
        const std::string said = testing::internal::GetCapturedStderr();
        const bool pushed = stack.Push(kGame, Payload(1));

        if (c.accepted) {
            EXPECT_TRUE(pushed);
            EXPECT_EQ(stack.Folder().parent_path(), level);
            EXPECT_EQ(said, "");
            continue;
        }
        EXPECT_FALSE(pushed);
        EXPECT_TRUE(stack.Folder().empty()) << stack.Folder();
        // The message has to name the full undo folder, not just the level at fault. What follows
        // "instance-" is left out of the comparison.
        EXPECT_NE(said.find("the undo folder " + level.string() + "/instance-"), std::string::npos)
            << said;
        EXPECT_NE(said.find(" is a link or not the user's own; moves cannot be undone.\n"),
                  std::string::npos)
            << said;
        EXPECT_EQ(Listing(watched), before);
    }
}

// A file outside the undo folder, and a valid snapshot kept there by someone else.
struct PlantedFiles {
    TempFolder undo;
    TempFolder outside;
    std::filesystem::path victim = outside / "victim.txt";
    std::filesystem::path forged = outside / "forged.dat";

    PlantedFiles() {
        WriteFile(victim, Payload('v', 10));
        TempFolder scratch;
        UndoStack other(scratch.Path());
        // Written by a real stack for the same game, so its contents would load. A refusal of a
        // link to it can then only be due to the link.
        other.Push(kGame, Payload(7));
        std::filesystem::copy_file(scratch / "UNDO1.DAT", forged);
    }
};

TEST(UndoStackTest, ALinkAtTheNextNameIsReplacedNeverWrittenThrough) {
    PlantedFiles planted;
    UndoStack stack(planted.undo.Path());
    std::filesystem::create_symlink(planted.victim, planted.undo / "UNDO1.DAT");
    ASSERT_TRUE(stack.Push(kGame, Payload(1)));
    // Writing through the link would have replaced these ten bytes with a snapshot.
    EXPECT_EQ(ReadFile(planted.victim), Payload('v', 10));
    EXPECT_FALSE(std::filesystem::is_symlink(planted.undo / "UNDO1.DAT"));
    EXPECT_EQ(stack.Pop(kGame), Payload(1));
}

// From the top down the stack then holds a link to a loadable snapshot, a pipe and an intact file.
// Both refusals must still take their entry off, so that the third pop reaches the fill 1.
TEST(UndoStackTest, ALinkOrPipeInTheTopSnapshotsPlaceIsRefusedAtOnce) {
    PlantedFiles planted;
    UndoStack stack(planted.undo.Path());
    ASSERT_TRUE(stack.Push(kGame, Payload(1)));
    ASSERT_TRUE(stack.Push(kGame, Payload(2)));
    ASSERT_TRUE(stack.Push(kGame, Payload(3)));
    std::filesystem::remove(planted.undo / "UNDO3.DAT");
    std::filesystem::create_symlink(planted.forged, planted.undo / "UNDO3.DAT");
    std::filesystem::remove(planted.undo / "UNDO2.DAT");
    const FifoFile fifo(planted.undo / "UNDO2.DAT");
    ASSERT_TRUE(fifo.Made());
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does here; the time limit turns such a wait into a failure.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(stack.Pop(kGame).has_value()) << "the linked snapshot was loaded";
    EXPECT_FALSE(stack.Pop(kGame).has_value()) << "the pipe was read";
    EXPECT_LT(std::chrono::steady_clock::now() - started, FifoFile::kGrace);
    EXPECT_EQ(stack.Pop(kGame), Payload(1));
}

// Opening a pipe for writing waits for a reader in the same way. The push has to put a regular
// file in its place, not send the snapshot into it.
TEST(UndoStackTest, APipeAtTheNextNameNeitherBlocksNorStays) {
    TempFolder folder;
    const FifoFile fifo(folder / "UNDO1.DAT");
    ASSERT_TRUE(fifo.Made());
    UndoStack stack(folder.Path());
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(stack.Push(kGame, Payload(1)));
    EXPECT_LT(std::chrono::steady_clock::now() - started, FifoFile::kGrace);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "UNDO1.DAT"));
    EXPECT_EQ(stack.Pop(kGame), Payload(1));
}

// A linked folder would pass a change of mode and the clean-up on to its target.
TEST(UndoStackTest, ALinkedFolderIsRefusedAndItsTargetLeftAlone) {
    PlantedFiles planted;
    WriteFile(planted.outside / "UNDO1.DAT", Payload(0, 3));
    // Differs from the 0700 an undo folder gets, so a change of mode passed through the link would
    // show.
    std::filesystem::permissions(planted.outside.Path(), std::filesystem::perms(0755));
    const auto link = planted.undo / "linked";
    std::filesystem::create_symlink(planted.outside.Path(), link);
    // The override is needed only until the stack has taken its folder, and is lifted right after.
    UndoStack::SetDefaultFolder(link);
    UndoStack stack(UndoStack::DefaultFolder());
    UndoStack::SetDefaultFolder({});
    struct stat info {};
    ASSERT_EQ(stat(planted.outside.Path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    EXPECT_FALSE(stack.Push(kGame, Payload(1)));
    // The target holds a file whose name fits the pattern exactly, so a clean-up that followed the
    // link would delete it.
    stack.RemoveAll();
    EXPECT_TRUE(std::filesystem::exists(planted.outside / "UNDO1.DAT"));
    EXPECT_EQ(ReadFile(planted.outside / "UNDO1.DAT"), Payload(0, 3));
}

TEST(UndoStackTest, AFolderOfAnotherUserIsRefused) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a folder to another user needs root";
    }
    TempFolder folder;
    const auto foreign = folder / "foreign";
    std::filesystem::create_directory(foreign);
    WriteFile(foreign / "UNDO1.DAT", Payload(0, 3));
    // Root can write here whoever owns the folder, so the failed push must come from a check of
    // the owner, not from the system denying access.
    ASSERT_EQ(::chown(foreign.c_str(), 4242, 4242), 0);
    EXPECT_FALSE(UndoStack::IsTrustedFolder(foreign));
    // The folder goes straight to the constructor, so the refusal cannot depend on DefaultFolder
    // having looked at it.
    UndoStack stack(foreign);
    EXPECT_FALSE(stack.Push(kGame, Payload(1)));
    stack.RemoveAll();
    EXPECT_TRUE(std::filesystem::exists(foreign / "UNDO1.DAT"));
}

} // namespace
