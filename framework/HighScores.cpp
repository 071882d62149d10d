#include "framework/HighScores.h"

#include <algorithm>

#include "platform/registry/RegistryKey.h"
#include "settings/RegistryRoutines.h"

namespace {

std::string ScoresPath(std::string_view game) {
    return SettingsPath(std::string(game) + "\\Scores");
}

std::string EntryPath(std::string_view game, int32_t n) {
    return ScoresPath(game) + "\\" + std::to_string(n);
}

// A stored text of at most 300 bytes (its terminating zero included); anything else is empty.
std::string ReadName(const RegistryKey& key) {
    return RegReadString(key, "Name").value_or("");
}

int32_t ReadScore(const RegistryKey& key) {
    return static_cast<int32_t>(RegReadDword(key, "Score").value_or(0));
}

bool WriteEntry(std::string_view game, int32_t n, const HighScoreEntry& entry) {
    const RegistryKey key = RegistryKey::Create(EntryPath(game, n));
    const bool named = key.WriteString("Name", entry.name);
    const bool scored = key.WriteDword("Score", static_cast<uint32_t>(entry.score));
    return named && scored;
}

// Sorts the entries, best first, and writes them over the stored ones as 1, 2, ... in one
// transaction: a kill or a failed write midway leaves the table as it was, never half rewritten.
bool WriteSorted(std::string_view game, std::vector<HighScoreEntry> entries) {
    Registry::Transaction group(Registry::Current());
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return CompareScoresDescending(a, b) < 0;
    });
    bool written = true;
    for (size_t i = 0; i < entries.size(); ++i) {
        written = written && WriteEntry(game, static_cast<int32_t>(i) + 1, entries[i]);
    }
    return written && group.Commit();
}

} // namespace

int32_t CountHighScores(std::string_view game) {
    for (int32_t n = 1; n <= HighScoreTableSize; ++n) {
        if (!RegistryKey::OpenForReading(EntryPath(game, n)).IsOpen()) {
            return n - 1;
        }
    }
    return HighScoreTableSize;
}

void ReadHighScore(std::string_view game, int32_t n, std::string& name, int32_t& score) {
    name.clear();
    score = 0;
    const RegistryKey key = RegistryKey::OpenForReading(EntryPath(game, n));
    if (key.IsOpen()) {
        name = ReadName(key);
        score = ReadScore(key);
    }
}

std::vector<HighScoreEntry> ReadHighScores(std::string_view game) {
    std::vector<HighScoreEntry> entries(static_cast<size_t>(CountHighScores(game)));
    for (size_t i = 0; i < entries.size(); ++i) {
        ReadHighScore(game, static_cast<int32_t>(i) + 1, entries[i].name, entries[i].score);
    }
    return entries;
}

int32_t LowestHighScore(std::string_view game) {
    std::string name;
    int32_t score = 0;
    ReadHighScore(game, HighScoreTableSize, name, score);
    return score;
}

bool ScoreEntersTable(std::string_view game, int32_t score) {
    return score > 0 && score > LowestHighScore(game);
}

int CompareScoresDescending(const HighScoreEntry& a, const HighScoreEntry& b) {
    return a.score > b.score ? -1 : (a.score < b.score ? 1 : 0);
}

// The new entry goes into the table read in memory, which is sorted and written back over the
// stored entries: nothing is deleted first, so a write that fails midway cannot lose the table.
bool AddHighScore(std::string_view game, std::string_view playerName, int32_t score) {
    if (playerName.empty() || !ScoreEntersTable(game, score)) {
        return false;
    }
    std::vector<HighScoreEntry> entries = ReadHighScores(game);
    if (static_cast<int32_t>(entries.size()) == HighScoreTableSize) {
        entries.pop_back(); // the lowest makes room
    }
    entries.push_back({std::string(playerName), score});
    return WriteSorted(game, std::move(entries));
}

bool SortHighScores(std::string_view game) {
    return WriteSorted(game, ReadHighScores(game));
}

void DeleteHighScores(std::string_view game) {
    RegistryKey::DeleteTree(ScoresPath(game));
}
