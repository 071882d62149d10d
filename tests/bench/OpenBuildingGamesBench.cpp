// The costs of the open building games: the game-over tests of Fortress, Scorpion and Prince
// Albert on blocked tables where every check runs to its end (goal: under 1 ms), Prince Albert's
// on a table whose columns can be rearranged past its search's bound (goal: under 5 ms), a drag
// frame of a 13-card run over Scorpion's table, the fullest of these games (goal: under 0.5 ms),
// and each game's launch to its first frame with the deal's slides not waiting (goal: under
// 150 ms).

#include <benchmark/benchmark.h>

#include "games/building/BeleagueredCastleGame.h"
#include "games/building/FortressGame.h"
#include "games/building/KingAlbertGame.h"
#include "games/building/PrinceAlbertGame.h"
#include "games/building/ScorpionGame.h"
#include "tests/bench/BenchSupport.h"

namespace {

using bench_support::BenchScreen;
using bench_support::TimeBlockedGameOverCheck;
using bench_support::TimeGameOverCheck;
using bench_support::TimeLaunchToFirstFrame;
using bench_support::TimeThirteenCardDrag;
using bench_support::UseBenchStore;

// Ten rows of Tens, Fives and Eights in every suit: no end card fits a foundation of Twos or
// another row end, so every pair of piles is asked.
class BlockedFortress : public FortressGame {
public:
    using FortressGame::FortressGame;
    void LayOut() {
        for (int f = 0; f < kFoundations; ++f) {
            foundationTops[f] = Card(f, 0);
        }
        for (int r = 0; r < kRows; ++r) {
            pileCounts[r] = 2;
            piles[r][0] = Card(r % 4, 8);
            piles[r][1] = Card(r % 4, r < 4 ? 3 : r < 8 ? 6 : 9);
        }
    }
};

void BM_FortressCheckGameOverBlocked(benchmark::State& state) {
    UseBenchStore();
    BlockedFortress game(nullptr, FortressGame::kFortressId);
    game.NewGame(false);
    game.LayOut();
    TimeBlockedGameOverCheck(state, game);
}
BENCHMARK(BM_FortressCheckGameOverBlocked)->Unit(benchmark::kMicrosecond);

// Seven face-up columns of every other rank of one suit from the King down: every buried card is
// tried on every other column's end and none fits.
class BlockedScorpion : public ScorpionGame {
public:
    using ScorpionGame::ScorpionGame;
    void LayOut() {
        DrainPack(deck);
        for (int c = 0; c < kColumns; ++c) {
            counts[c] = 6;
            faceDown[c] = 0;
            for (int i = 0; i < 6; ++i) {
                columns[c][i] = Card(c % 4, Card::kKing - 2 * i);
            }
        }
    }
};

void BM_ScorpionCheckGameOverBlocked(benchmark::State& state) {
    UseBenchStore();
    BlockedScorpion game(nullptr, ScorpionGame::kScorpionId);
    game.NewGame(false);
    game.LayOut();
    TimeBlockedGameOverCheck(state, game);
}
BENCHMARK(BM_ScorpionCheckGameOverBlocked)->Unit(benchmark::kMicrosecond);

// Nine face-up runs whose tops each go onto the next column's top, every move exposing a card
// with nowhere to go; no reserve card and no foundation move.
class BlockedPrinceAlbert : public PrinceAlbertGame {
public:
    using PrinceAlbertGame::PrinceAlbertGame;
    void LayOut() {
        for (Card& card : reserve) {
            card = Card();
        }
        for (int c = 0; c < kColumns; ++c) {
            counts[c] = 12;
            faceDown[c] = 0;
            for (int i = 0; i < 12; ++i) {
                // One colour a column: each move exposes a card that fits no other top.
                columns[c][i] = Card(c % 2, Card::kKing - i);
            }
        }
    }
};

void BM_PrinceAlbertCheckGameOverBlocked(benchmark::State& state) {
    UseBenchStore();
    BlockedPrinceAlbert game(nullptr, PrinceAlbertGame::kPrinceAlbertId);
    game.NewGame(false);
    game.LayOut();
    TimeGameOverCheck(state, game);
}
BENCHMARK(BM_PrinceAlbertCheckGameOverBlocked)->Unit(benchmark::kMicrosecond);

// Four runs from the King down to the Three in alternating colours, each on a Two, and five
// empty columns; the Aces are home, so a Two would go home, but it lies under its run, which can
// be taken apart onto the empty columns in more ways than the end test walks: the search runs to
// its bound.
class RearrangeablePrinceAlbert : public PrinceAlbertGame {
public:
    using PrinceAlbertGame::PrinceAlbertGame;
    void LayOut() {
        for (Card& card : reserve) {
            card = Card();
        }
        for (int f = 0; f < kFoundations; ++f) {
            foundations[f] = Card(f, Card::kAce);
        }
        for (int c = 0; c < kColumns; ++c) {
            counts[c] = 0;
            faceDown[c] = 0;
        }
        for (int c = 0; c < 4; ++c) {
            columns[c][counts[c]++] = Card(c, 0);
            for (int rank = Card::kKing; rank >= 1; --rank) {
                columns[c][counts[c]++] = Card((c + Card::kKing - rank) % 4, rank);
            }
        }
    }
};

void BM_PrinceAlbertCheckGameOverRearrangeable(benchmark::State& state) {
    UseBenchStore();
    RearrangeablePrinceAlbert game(nullptr, PrinceAlbertGame::kPrinceAlbertId);
    game.NewGame(false);
    game.LayOut();
    bench_support::TimeGameOverCheckCountingBlocked(state, game);
}
BENCHMARK(BM_PrinceAlbertCheckGameOverRearrangeable)->Unit(benchmark::kMicrosecond);

// Scorpion's dealt table with a 13-card run on top of column 4 picked up and moved.
class LongRunScorpion : public ScorpionGame {
public:
    using ScorpionGame::ScorpionGame;
    void LayOutLongRun() {
        for (int i = 0; i < 13; ++i) {
            columns[4][7 + i] = Card(i % 4, (24 - i) % 13);
        }
        counts[4] = 20;
        Redraw(true);
    }
};

void BM_ScorpionDragFrameWithThirteenCards(benchmark::State& state) {
    UseBenchStore();
    BenchScreen screen(state);
    if (!screen.ready) {
        return;
    }
    LongRunScorpion game(screen.graphics.get(), ScorpionGame::kScorpionId);
    game.NewGame(false);
    game.LayOutLongRun();
    const Point grab = game.CardPlace(4, 7);
    TimeThirteenCardDrag(state, game, Point{grab.x + 10, grab.y + 5});
}
BENCHMARK(BM_ScorpionDragFrameWithThirteenCards)->Unit(benchmark::kMicrosecond);

void BM_LaunchToFirstFrame(benchmark::State& state) {
    UseBenchStore();
    TimeLaunchToFirstFrame(state, static_cast<int32_t>(state.range(0)));
}
BENCHMARK(BM_LaunchToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Arg(BeleagueredCastleGame::kBeleagueredCastleId)
    ->Arg(BeleagueredCastleGame::kCitadelId)
    ->Arg(BeleagueredCastleGame::kStreetsAndAlleysId)
    ->Arg(FortressGame::kChessboardId)
    ->Arg(FortressGame::kFortressId)
    ->Arg(KingAlbertGame::kKingAlbertId)
    ->Arg(PrinceAlbertGame::kPrinceAlbertId)
    ->Arg(ScorpionGame::kScorpionId);

} // namespace
