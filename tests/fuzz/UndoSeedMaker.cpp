// make_undo_seeds <folder>: the undo-snapshot fuzz target's seeds, one for every game: the game's
// byte, a move byte that plays on from the restored deal, and the snapshot of a fresh deal as the
// game itself writes it. Fails when a game cannot be made, writes no snapshot, or (unless its
// moves open dialogs) cannot be played on from it.

#include "tests/fuzz/UndoReplay.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The snapshot of a fresh deal: the newest payload, read through a copy of the game's stack.
std::optional<std::vector<uint8_t>> FreshDealSnapshot(HeadlessTable& table, int32_t id) {
    std::unique_ptr<GameBase> game = undo_replay::FreshDeal(table, id);
    if (!game) {
        return std::nullopt;
    }
    UndoStack copy = game->Undos();
    return copy.Pop(id);
}

// The first move byte whose moves play on from the restored snapshot.
std::optional<uint8_t> MovesThatPlayOn(HeadlessTable& table, int32_t id,
                                       const std::vector<uint8_t>& payload) {
    for (int moves = 0; moves <= 255; ++moves) {
        if (undo_replay::Replay(table, id, static_cast<uint8_t>(moves), payload).value_or(0) > 0) {
            return static_cast<uint8_t>(moves);
        }
    }
    return std::nullopt;
}

bool WriteSeed(const std::filesystem::path& file, int32_t id, uint8_t moves,
               const std::vector<uint8_t>& payload) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.put(static_cast<char>(id - 1)).put(static_cast<char>(moves));
    out.write(reinterpret_cast<const char*>(payload.data()),
              static_cast<std::streamsize>(payload.size()));
    return static_cast<bool>(out);
}

// Writes game `id`'s seed into the folder; false when there is none.
bool MakeSeed(HeadlessTable& table, int32_t id, const std::filesystem::path& folder) {
    const std::optional<std::vector<uint8_t>> payload = FreshDealSnapshot(table, id);
    if (!payload) {
        return false;
    }
    uint8_t moves = 0;
    if (!undo_replay::MovesOpenDialogs(id)) {
        const std::optional<uint8_t> playingOn = MovesThatPlayOn(table, id, *payload);
        if (!playingOn) {
            return false;
        }
        moves = *playingOn;
    }
    return WriteSeed(folder / ("game-" + std::to_string(id)), id, moves, *payload);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_undo_seeds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    HeadlessTable table;
    int failures = 0;
    for (int32_t id = 1; id <= GameCount; ++id) {
        if (!MakeSeed(table, id, folder)) {
            std::fprintf(stderr, "make_undo_seeds: no seed for game %d (%.*s)\n", id,
                         static_cast<int>(GameTitle(id).size()), GameTitle(id).data());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
