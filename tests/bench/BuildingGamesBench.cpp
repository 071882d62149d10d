// The costs of the two-pack building games: the game-over search of the Forty Thieves and Spider
// families on crafted end-game tables where the search walks every arrangement the moves reach
// and finds nothing (goal: under 5 ms); the search they keep from check to check on tables whose
// arrangements outnumber its bound, each check and each tick of the score timer (goal: under 5 ms)
// and the ticks it walks on after a move (goal: at most 150, the program at rest within 15
// seconds); a drag frame of a 13-card run over Spider's full table (goal: under 0.5 ms) and each
// game's launch to its first frame with the deal's slides not waiting (goal: under 150 ms).

#include <benchmark/benchmark.h>

#include "games/building/AuldLangSyneGame.h"
#include "games/building/CalculationGame.h"
#include "games/building/FortyThievesGame.h"
#include "games/building/SirTommyGame.h"
#include "games/building/SpiderGame.h"
#include "platform/registry/RegistryKey.h"
#include "tests/bench/BenchSupport.h"

namespace {

// The games of each family, as benchmark arguments.
void EveryFortyThievesGame(benchmark::internal::Benchmark* benchmark) {
    for (const int32_t id : {FortyThievesGame::kFortyThievesId, FortyThievesGame::kEmperorId,
                             FortyThievesGame::kIndianId, FortyThievesGame::kLimitedId,
                             FortyThievesGame::kLucasId, FortyThievesGame::kMariaId,
                             FortyThievesGame::kMidshipmanId, FortyThievesGame::kNumberTenId,
                             FortyThievesGame::kOctaveId, FortyThievesGame::kRankAndFileId}) {
        benchmark->Arg(id);
    }
}

void EverySpiderGame(benchmark::internal::Benchmark* benchmark) {
    for (const int32_t id :
         {SpiderGame::kSpiderId, SpiderGame::kSpideretteId, SpiderGame::kWillOTheWispId}) {
        benchmark->Arg(id);
    }
}

using bench_support::BenchScreen;
using bench_support::TimeBlockedGameOverCheck;
using bench_support::TimeKeptSearchPastItsBound;
using bench_support::TimeLaunchToFirstFrame;
using bench_support::TimeThirteenCardDrag;
using bench_support::UseBenchStore;

// Each game of the Forty Thieves family at the end of a deal: the pack dealt and no redeal left, a
// waste of cards that fit nowhere, and every column (or Forty Thieves' ten, with partial moves)
// a run from the King down to a Seven or an Eight built by the game's own rule, so that every
// Seven can go onto another column's Eight without uncovering anything useful. Octave's reserve
// is full of Fours.
class EndGameFortyThieves : public FortyThievesGame {
public:
    using FortyThievesGame::FortyThievesGame;
    void LayOut() {
        piles = Piles();
        DrainPack(deck);
        for (int f = 0; f < kFoundations; ++f) {
            piles.foundations[f][0] = Card(f % 4, 12);
            piles.foundationCount[f] = 1;
        }
        const bool oneSuit = GetBuildRule() == BuildRule::SameSuit;
        for (int c = 0; c < ColumnCount(); ++c) {
            const int length = c % 2 == 0 ? 7 : 6; // King .. Seven, or King .. Eight
            for (int i = 0; i < length; ++i) {
                piles.columns[c][i] = Card(oneSuit ? 0 : i % 2, 11 - i);
            }
            piles.columnCount[c] = length;
        }
        for (int i = 0; i < 40; ++i) {
            piles.waste[i] = Card(2 + i % 2, 1 + i % 3); // Threes, Fours and Fives
        }
        piles.wasteCount = HasReserve() ? 1 : 40;
        for (Card& slot : piles.reserve) {
            slot = HasReserve() ? Card(2, 2) : Card();
        }
    }
};

void BM_FortyThievesFamilyCheckGameOverEndGame(benchmark::State& state) {
    UseBenchStore();
    const RegistryKey key =
        RegistryKey::Create("SOFTWARE\\Varnel Software\\Solitaire\\Forty Thieves");
    key.WriteDword("MovePartial", 1);
    EndGameFortyThieves game(nullptr, static_cast<int32_t>(state.range(0)));
    game.NewGame(false);
    game.LayOut();
    TimeBlockedGameOverCheck(state, game);
    key.WriteDword("MovePartial", 0);
}
BENCHMARK(BM_FortyThievesFamilyCheckGameOverEndGame)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(EveryFortyThievesGame);

// Each Spider game with its pack dealt: long columns of alternating suits, so every run is one
// card, half of them topped by Sixes that can go onto the other half's Sevens, uncovering nothing.
class EndGameSpider : public SpiderGame {
public:
    using SpiderGame::SpiderGame;
    void LayOut() {
        piles = Piles();
        DrainPack(deck);
        for (int c = 0; c < ColumnCount(); ++c) {
            const int length = c % 2 == 0 ? 8 : 7; // King .. Six, or King .. Seven
            for (int i = 0; i < length; ++i) {
                piles.columns[c][i] = Card((i + c) % 2, 11 - i);
            }
            piles.columnCount[c] = length;
        }
    }
};

void BM_SpiderCheckGameOverEndGame(benchmark::State& state) {
    UseBenchStore();
    EndGameSpider game(nullptr, static_cast<int32_t>(state.range(0)));
    game.NewGame(false);
    game.LayOut();
    TimeBlockedGameOverCheck(state, game);
}
BENCHMARK(BM_SpiderCheckGameOverEndGame)->Unit(benchmark::kMicrosecond)->Apply(EverySpiderGame);

// The worst case of both searches: tables whose arrangements outnumber the bound of the search
// that each game keeps from check to check, timed as the player meets them (see
// TimeKeptSearchPastItsBound). Spider: seven columns of six cards in alternating suits (no run
// ever completes, nothing lies face down) and three empty columns; Forty Thieves with partial
// moves: the same on ten columns of the same suit rule, with no waste.
class SpiderPastTheBound : public EndGameSpider {
public:
    using EndGameSpider::EndGameSpider;
    void LayOutLoose() {
        LayOut();
        for (int c = 0; c < kMaxColumns; ++c) {
            piles.columnCount[c] = c < 7 ? 6 : 0;
            for (int i = 0; i < 6 && c < 7; ++i) {
                piles.columns[c][i] = Card((i + c) % 2, (11 - i - c) % 13);
            }
        }
    }
    bool SearchUnfinished() const { return endTestUnfinished; }
};

void BM_SpiderKeptSearchPastItsBound(benchmark::State& state) {
    UseBenchStore();
    SpiderPastTheBound game(nullptr, static_cast<int32_t>(state.range(0)));
    game.NewGame(false);
    TimeKeptSearchPastItsBound(state, game, [&game] { game.LayOutLoose(); });
}
BENCHMARK(BM_SpiderKeptSearchPastItsBound)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Apply(EverySpiderGame);

class FortyThievesPastTheBound : public EndGameFortyThieves {
public:
    using EndGameFortyThieves::EndGameFortyThieves;
    void LayOutLoose() {
        LayOut();
        piles.wasteCount = 0;
        for (int c = 0; c < kColumns; ++c) {
            piles.columnCount[c] = c < 7 ? 4 : 0;
            for (int i = 0; i < 4 && c < 7; ++i) {
                piles.columns[c][i] = Card(0, (10 - i - c) % 12);
            }
        }
    }
    bool SearchUnfinished() const { return endTestUnfinished; }
};

void BM_FortyThievesKeptSearchPastItsBound(benchmark::State& state) {
    UseBenchStore();
    const RegistryKey key =
        RegistryKey::Create("SOFTWARE\\Varnel Software\\Solitaire\\Forty Thieves");
    key.WriteDword("MovePartial", 1);
    FortyThievesPastTheBound game(nullptr, static_cast<int32_t>(state.range(0)));
    game.NewGame(false);
    TimeKeptSearchPastItsBound(state, game, [&game] { game.LayOutLoose(); });
    key.WriteDword("MovePartial", 0);
}
// Forty Thieves with partial moves, then every game of the family with its own rules on the same
// table ("open" 0 where its rules end the walk before the bound).
BENCHMARK(BM_FortyThievesKeptSearchPastItsBound)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Apply(EveryFortyThievesGame);

// A Spider table with a 13-card run of one suit on top of column 0 and every column long.
class FullSpider : public SpiderGame {
public:
    using SpiderGame::SpiderGame;
    void LayOutLongRun() {
        piles = Piles();
        for (int c = 0; c < kMaxColumns; ++c) {
            for (int i = 0; i < 13; ++i) {
                piles.columns[c][i] = Card(c % 4, (24 - i) % 13);
            }
            piles.columnCount[c] = 13;
            piles.faceDownCount[c] = c == 0 ? 0 : 5;
        }
        Redraw(true);
    }
};

void BM_SpiderDragFrameWithThirteenCards(benchmark::State& state) {
    UseBenchStore();
    BenchScreen screen(state);
    if (!screen.ready) {
        return;
    }
    FullSpider game(screen.graphics.get(), SpiderGame::kSpiderId);
    game.NewGame(false);
    game.LayOutLongRun();
    const Point grab = game.CardPlace(0, 0);
    TimeThirteenCardDrag(state, game, Point{grab.x + 10, grab.y + 5});
}
BENCHMARK(BM_SpiderDragFrameWithThirteenCards)->Unit(benchmark::kMicrosecond);

// From the game object's creation to the dealt table presented, for every game of the issue.
void BM_LaunchToFirstFrame(benchmark::State& state) {
    UseBenchStore();
    TimeLaunchToFirstFrame(state, static_cast<int32_t>(state.range(0)));
}
BENCHMARK(BM_LaunchToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Arg(AuldLangSyneGame::kAuldLangSyneId)
    ->Arg(CalculationGame::kCalculationId)
    ->Arg(CalculationGame::kFourKingsId)
    ->Arg(FortyThievesGame::kEmperorId)
    ->Arg(FortyThievesGame::kFortyThievesId)
    ->Arg(FortyThievesGame::kLucasId)
    ->Arg(FortyThievesGame::kOctaveId)
    ->Arg(SirTommyGame::kPussInCornerId)
    ->Arg(SirTommyGame::kSirTommyId)
    ->Arg(SpiderGame::kSpiderId)
    ->Arg(SpiderGame::kSpideretteId)
    ->Arg(SpiderGame::kWillOTheWispId);

} // namespace
