#pragma once
// The tests' own judge of a deal's end: a plain breadth-first search over a model of a game's
// moves that the test writes from the rules, independent of the game's look-ahead. It answers
// whether some sequence of moves from a position reaches a move that makes progress.

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_set>
#include <utility>

enum class JudgeVerdict { MoveLeft, NoMoveLeft, TooLarge };

// successors(state, step) calls step(next, progress) for every legal move from state: progress is
// true for a move that makes lasting progress (the search then ends), false for one that only
// rearranges. keyOf(state) names a state exactly. A search that meets `limit` states answers
// TooLarge, which a test counts apart rather than as either verdict. `statesSeen`, when given,
// receives the number of states the search named.
template <typename State, typename KeyOf, typename Successors>
JudgeVerdict JudgeProgress(const State& start, KeyOf keyOf, Successors successors,
                           std::size_t limit = 2'000'000, std::size_t* statesSeen = nullptr) {
    std::unordered_set<std::string> seen{keyOf(start)};
    struct Report {
        const std::unordered_set<std::string>& seen;
        std::size_t* out;
        ~Report() {
            if (out != nullptr) {
                *out = seen.size();
            }
        }
    } report{seen, statesSeen};
    std::deque<State> queue{start};
    while (!queue.empty()) {
        const State state = std::move(queue.front());
        queue.pop_front();
        bool progress = false;
        successors(state, [&](State next, bool makesProgress) {
            if (progress || makesProgress) {
                progress = true;
                return;
            }
            if (seen.size() < limit && seen.insert(keyOf(next)).second) {
                queue.push_back(std::move(next));
            }
        });
        if (progress) {
            return JudgeVerdict::MoveLeft;
        }
        if (seen.size() >= limit) {
            return JudgeVerdict::TooLarge;
        }
    }
    return JudgeVerdict::NoMoveLeft;
}
