#pragma once
// What the undo-snapshot fuzz target does with one input, shared with the maker of its seeds: the
// game deals, its newest snapshot is replaced by the input's payload and undone, a few moves are
// played from whatever position that left, and the position is saved and undone once more.

#include "framework/GameBase.h"
#include "framework/GameTitles.h"
#include "framework/UndoStack.h"
#include "games/GameFactory.h"
#include "platform/runtime/Runtime.h"
#include "tests/fuzz/HeadlessTable.h"
#include "tests/support/GameMoves.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace undo_replay {

constexpr int kMovesAfterTheUndo = 6;

// Games whose moves open a modal dialog: the joker games ask what a joker stands for, and
// Cribbage Solitaire II and Poker Solitaire run the end of the game, with its dialogs, inside the
// last move. Their restored positions are only saved and undone again.
constexpr std::string_view kGamesWhoseMovesOpenDialogs[] = {
    "Cribbage Solitaire II", "Joker Canfield", "Joker Klondike", "Poker Solitaire"};

inline bool MovesOpenDialogs(int32_t id) {
    return std::ranges::find(kGamesWhoseMovesOpenDialogs, GameTitle(id)) !=
           std::end(kGamesWhoseMovesOpenDialogs);
}

struct Place {
    int x;
    int y;
};

// Moves as a player makes them, chosen by `choice`: a drag the game accepts, a drag from any
// registered source onto any registered target (the game's drop test refuses most), a click or a
// double-click on a source, a click anywhere on the table (a stock, a card to select, a grid
// square). The records are looked up afresh before every move, since each move registers them
// anew. Answers the moves made: the undo steps they left.
inline int PlayOn(GameBase& game, std::uint8_t choice) {
    std::minstd_rand pick(choice + 1u);
    const int32_t before = game.UndoCount();
    for (int move = 0; move < kMovesAfterTheUndo && !game.IsOver(); ++move) {
        const std::size_t sources = game.DragSourceCount();
        const std::size_t targets = game.DropTargetCount();
        const unsigned kind = pick() % 5;
        if (kind == 0) {
            const auto legal = LegalDrags<Place>(game);
            if (!legal.empty()) {
                const auto& [from, to] = legal[pick() % legal.size()];
                Drag(game, from, to);
                continue;
            }
        }
        if (kind == 4 || sources == 0) {
            Click(game, Place{static_cast<int>(pick() % 800), static_cast<int>(pick() % 600)});
            continue;
        }
        const DragSource& source = *game.DragSourceByIndex(pick() % sources);
        const Place from{source.x + 5, source.y + 5};
        if (kind <= 1 && targets > 0) {
            const DropTarget& target = *game.DropTargetByIndex(pick() % targets);
            Drag(game, from, Place{target.left + 5, target.top + 5});
        } else if (kind == 2) {
            DoubleClickAt(game, from);
        } else {
            Click(game, from);
        }
    }
    return game.UndoCount() - before;
}

// Game `id` on a new deal with its first snapshot taken, or nothing when the game is not built.
// The random state is seeded from the id, so the same input plays the same way whatever ran
// before it.
inline std::unique_ptr<GameBase> FreshDeal(HeadlessTable& table, int32_t id) {
    SeedRandom(static_cast<uint32_t>(id));
    std::unique_ptr<GameBase> game = GameFactory::Create(&table.graphics, id);
    if (game) {
        game->NewGame(false);
        game->SaveUndo();
    }
    return game;
}

// The whole input for game `id`; the moves made after the undo, nothing when the game is not
// built.
inline std::optional<int> Replay(HeadlessTable& table, int32_t id, std::uint8_t moves,
                                 const std::vector<uint8_t>& payload) {
    std::unique_ptr<GameBase> game = FreshDeal(table, id);
    if (!game) {
        return std::nullopt;
    }
    // The game's newest snapshot file is replaced by the payload.
    UndoStack(game->Undos().Folder()).Push(id, payload);
    game->Undo();
    const int made = MovesOpenDialogs(id) ? 0 : PlayOn(*game, moves);
    // Whatever was taken must stand up to the next move's snapshot and another undo.
    game->SaveUndo();
    game->Undo();
    return made;
}

} // namespace undo_replay
