#pragma once
// Seeded random play of a game through mouse gestures, and the newest snapshot's bytes. `Place`
// is any type with public x and y.

#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/GameBase.h"
#include "tests/support/GameMoves.h"
#include "toolkit/CardGeometry.h"

template <class Place> Place Inside(Place p) {
    return {p.x + 10, p.y + 10};
}

// One step of a seeded random game: one of the legal drags, picked by `random`, unless nothing
// can be dragged or `random` picks the stock instead (one time in `stockOdds`).
template <class Place>
std::optional<std::pair<Place, Place>> PickRandomDrag(GameBase& game, std::mt19937& random,
                                                      uint32_t stockOdds) {
    const auto legal = LegalDrags<Place>(game);
    if (!legal.empty() && random() % stockOdds != 0) {
        return legal[random() % legal.size()];
    }
    return std::nullopt;
}

// A click 10 pixels into the stock's top card, for games that show one.
template <class Game> void PressStock(Game& game) {
    Click(game, Inside(game.StockTopPosition()));
}

// The whole step for a game with a stock: the random drag, or else a press on the stock.
template <class Game> void PlayRandomStep(Game& game, std::mt19937& random, uint32_t stockOdds) {
    if (const auto drag = PickRandomDrag<Point>(game, random, stockOdds)) {
        Drag(game, drag->first, drag->second);
    } else {
        PressStock(game);
    }
}

// A seeded random game: steps until `enoughMoves` undo steps were made, `attempts` ran out or the
// game ended.
struct RandomPlay {
    int attempts = 200;
    int enoughMoves = 40;
    uint32_t stockOdds = 3;
    // Each step makes one undo step or none (games whose automatic turns are no steps of their
    // own).
    bool oneSnapshotPerStep = false;
};

// Plays it, running `afterStep` after every step; answers the undo steps the steps made.
template <class Game, class AfterStep>
int PlayRandomMoves(Game& game, std::mt19937& random, const RandomPlay& play, AfterStep afterStep) {
    int moves = 0;
    for (int attempt = 0; attempt < play.attempts && moves < play.enoughMoves && !game.IsOver();
         ++attempt) {
        const int undos = game.UndoCount();
        PlayRandomStep(game, random, play.stockOdds);
        afterStep();
        const int made = game.UndoCount() - undos;
        if (play.oneSnapshotPerStep && made != 0 && made != 1) {
            ADD_FAILURE() << "one move, one snapshot: a step made " << made;
            return moves;
        }
        moves += made;
    }
    return moves;
}

// Takes back `moves` undo steps, running `afterUndo` after each.
template <class Game, class AfterUndo> void UndoMoves(Game& game, int moves, AfterUndo afterUndo) {
    for (int i = 0; i < moves; ++i) {
        game.Undo();
        afterUndo();
    }
}

inline std::vector<uint8_t> NewestSnapshotFile(const GameBase& game) {
    std::ifstream in(game.Undos().FileFor(game.UndoCount()), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
