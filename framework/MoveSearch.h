#pragma once
// The bounded look-ahead behind the game-over test of the games whose piles can be rearranged at
// length before anything lasting happens (runs moved between columns, cards parked on empty
// piles). A deal is over only when no sequence of legal moves leads to progress: a card turned
// face up, a card sent to a foundation, a stock deal, a redeal or recycle, a reserve or waste card
// played. Each game describes its own moves; the search walks every position they reach, once
// each, and stops at the first move that makes progress.
//
// When the search meets its bound before it has seen every position, the deal stays open: a
// player is never told "There are no moves left." while a move may still exist.

#include <cstddef>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

enum class MoveSearchResult { ProgressFound, NoProgress, BoundReached };

// Positions a search may visit before it gives up and leaves the deal open.
inline constexpr std::size_t kMoveSearchPositions = 20000;

// keyOf(position) names a position: equal positions must give equal keys (a game may fold
// positions that differ only in ways its rules ignore, such as the order of its columns, into one
// key). expand(position, push) returns true as soon as one legal move from the position makes
// progress; otherwise it calls push(next) with the result of every legal move that only
// rearranges cards and returns false.
template <typename Position, typename KeyOf, typename Expand>
MoveSearchResult SearchForProgress(const Position& start, KeyOf keyOf, Expand expand,
                                   std::size_t maxPositions = kMoveSearchPositions) {
    std::unordered_set<std::string> seen;
    std::vector<Position> frontier;
    seen.insert(keyOf(start));
    frontier.push_back(start);
    bool boundReached = false;
    auto push = [&](Position next) {
        if (seen.size() >= maxPositions) {
            boundReached = true;
            return;
        }
        if (seen.insert(keyOf(next)).second) {
            frontier.push_back(std::move(next));
        }
    };
    // Depth first: a chain of rearranging moves that ends in progress is usually found long
    // before the positions beside it have been walked.
    while (!frontier.empty()) {
        Position position = std::move(frontier.back());
        frontier.pop_back();
        if (expand(position, push)) {
            return MoveSearchResult::ProgressFound;
        }
    }
    return boundReached ? MoveSearchResult::BoundReached : MoveSearchResult::NoProgress;
}

// The one reading of a search's result for the game-over test.
inline bool SearchLeavesDealOpen(MoveSearchResult result) {
    return result != MoveSearchResult::NoProgress;
}
