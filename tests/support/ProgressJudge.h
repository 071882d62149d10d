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

// The names of states.
using StateNames = std::unordered_set<std::string>;

// successors(state, step) calls step(next, progress) for every legal move from state: progress is
// true for a move that makes lasting progress (the search then ends), false for one that only
// rearranges. keyOf(state) names a state exactly. A search that meets `limit` states answers
// TooLarge, which a test counts apart rather than as either verdict. `statesSeen`, when given,
// receives the number of states the search named. `leadToProgress`, when given, names states
// that earlier searches found to lead to progress, from starts on the same footing as `start`
// (what only progress changes, which with a state's name tells the state whole): a search that
// meets one of them has found progress, and a start found to lead to progress joins them.
template <typename State, typename KeyOf, typename Successors>
JudgeVerdict JudgeProgress(const State& start, KeyOf keyOf, Successors successors,
                           std::size_t limit = 2'000'000, std::size_t* statesSeen = nullptr,
                           StateNames* leadToProgress = nullptr) {
    const auto known = [leadToProgress](const std::string& key) {
        return leadToProgress != nullptr && leadToProgress->contains(key);
    };
    const std::string startKey = keyOf(start);
    StateNames seen{startKey};
    struct Report {
        const StateNames& seen;
        std::size_t* out;
        ~Report() {
            if (out != nullptr) {
                *out = seen.size();
            }
        }
    } report{seen, statesSeen};
    if (known(startKey)) {
        return JudgeVerdict::MoveLeft;
    }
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
            if (seen.size() < limit) {
                std::string key = keyOf(next);
                if (known(key)) {
                    progress = true;
                } else if (seen.insert(std::move(key)).second) {
                    queue.push_back(std::move(next));
                }
            }
        });
        if (progress) {
            if (leadToProgress != nullptr) {
                leadToProgress->insert(startKey);
            }
            return JudgeVerdict::MoveLeft;
        }
        if (seen.size() >= limit) {
            return JudgeVerdict::TooLarge;
        }
    }
    return JudgeVerdict::NoMoveLeft;
}
