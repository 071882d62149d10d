// Feeds arbitrary snapshots to the undo of every game. The first byte picks the game, the second
// the moves played afterwards; the rest is the snapshot's payload, wrapped in a valid trailer so
// that the game's own checks, not the file's guard, are what meet the bytes. Whatever they hold,
// the game refuses them or takes a position it can go on playing from, and never reads or writes
// out of bounds. The seeds (make_undo_seeds) hold a fresh deal of every game.

#include "tests/fuzz/UndoReplay.h"

#include <cstdio>
#include <set>

namespace {

// The games this run's inputs were for, and those that some input played on after its undo.
std::set<int32_t> gamesFed;
std::set<int32_t> gamesPlayedOn;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static HeadlessTable table;
    if (size < 2) {
        return 0;
    }
    const int32_t id = 1 + data[0] % GameCount;
    const std::optional<int> made =
        undo_replay::Replay(table, id, data[1], std::vector<uint8_t>(data + 2, data + size));
    if (made) {
        gamesFed.insert(id);
    }
    if (made.value_or(0) > 0) {
        gamesPlayedOn.insert(id);
    }
    return 0;
}

// The replay of the seeds fails unless every game had one, and every game whose moves open no
// dialog was played on from a restored position by one: a game without would never be fuzzed.
extern "C" int FuzzReplayCheck() {
    int missing = 0;
    for (int32_t id = 1; id <= GameCount; ++id) {
        const bool fed = gamesFed.contains(id);
        const bool playedOn = gamesPlayedOn.contains(id) || undo_replay::MovesOpenDialogs(id);
        if (!fed || !playedOn) {
            std::fprintf(stderr, "game %d (%.*s): %s\n", id, static_cast<int>(GameTitle(id).size()),
                         GameTitle(id).data(),
                         fed ? "no input played on after its undo" : "no input");
            ++missing;
        }
    }
    return missing == 0 ? 0 : 1;
}
