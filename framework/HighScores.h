#pragma once
// The top-ten table of each game title, shared by all players, in the settings store under
// "SOFTWARE\Varnel Software\Solitaire\<title>\Scores\<n>" with "Name" and "Score" for n = 1..10.
// The table is the run of entries 1, 2, ... that exist; it is kept sorted, best first.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct HighScoreEntry {
    std::string name;
    int32_t score = 0;
};

inline constexpr int32_t HighScoreTableSize = 10;

int32_t CountHighScores(std::string_view game);
// An empty name and 0 when entry n does not exist.
void ReadHighScore(std::string_view game, int32_t n, std::string& name, int32_t& score);
// The score of entry 10, 0 when there is none.
int32_t LowestHighScore(std::string_view game);
// Whether a score would enter the table: above 0 and above entry 10 (when there is one). The
// scoring games count as won exactly when their final score enters.
bool ScoreEntersTable(std::string_view game, int32_t score);
// Offers a score to the table; true when it entered. False also when the store refused a write,
// in which case the table is left as it was.
bool AddHighScore(std::string_view game, std::string_view playerName, int32_t score);
// Sorts the table in place, best first; false when a write failed.
bool SortHighScores(std::string_view game);
void DeleteHighScores(std::string_view game);
// Negative when a scores higher than b, positive when lower, 0 when equal.
int CompareScoresDescending(const HighScoreEntry& a, const HighScoreEntry& b);
// The whole table, best first.
std::vector<HighScoreEntry> ReadHighScores(std::string_view game);
