// The Canfield family's costs: each game's game-over search on the hardest tables it can meet (a
// full waste of which nothing fits with a recycle left, and long piles, so every step runs to its
// end and finds the table blocked; piles whose runs can be rearranged in thousands of ways),
// a drag frame with a 13-card run in Gate (the most cards on the table), and a launch to the first
// frame. Goals: the search under 1 ms (under 5 ms with the pile search), the drag frame under 0.5
// ms, the launch under 150 ms.

#include <benchmark/benchmark.h>

#include <vector>

#include "games/stock/CanfieldGame.h"
#include "games/stock/GateGame.h"
#include "games/stock/JokerCanfieldGame.h"
#include "platform/registry/RegistryKey.h"
#include "settings/RegistryRoutines.h"
#include "tests/bench/BenchSupport.h"
#include "tests/support/InterleavedChains.h"

namespace {

using bench_support::BenchScreen;
using bench_support::TimeGameOverCheckCountingBlocked;
using bench_support::TimeLaunchToFirstFrame;
using bench_support::TimeThirteenCardDrag;

void UseCanfieldStore() {
    bench_support::UseBenchStore();
    bench_support::DealWithoutJokers();
    // Partial runs and unlimited recycles make the searches look at every card.
    for (const char* game : {"Canfield", "Joker Canfield", "Gate"}) {
        const RegistryKey key = RegistryKey::Create(SettingsPath(game));
        RegSetDword(key, "MovePartial", 1);
        RegSetDword(key, "Recycles", 99999);
        RegSetDword(key, "DontShowAgain", 1);
    }
}

// Piles of twelve spades from the King down to the Two and a waste of Twos of hearts: with a
// Seven of clubs alone on the foundations none of them fits anywhere.
template <class Piles> void LayOutBlockedPiles(Piles& p, int pileCount) {
    for (int pile = 0; pile < pileCount; ++pile) {
        for (int j = 0; j < 12; ++j) {
            p.tableau[pile][j] = Card(0, 11 - j);
        }
        p.tableauCount[pile] = 12;
    }
    for (int i = 0; i < 34; ++i) {
        p.waste[i] = Card(1, 0);
    }
    p.wasteCount = 34;
}

// Four such piles, a Seven of clubs alone on the foundations, no pack and no reserve: the search
// looks at every waste card, every pile card and finds nothing.
template <class Game> class BlockedCanfield : public Game {
public:
    using Game::Game;
    void LayOut() {
        auto& p = this->piles;
        p = typename Game::Piles();
        p.baseCard = Card(2, 5);
        p.foundations[0] = p.baseCard;
        LayOutBlockedPiles(p, CanfieldGame::kPiles);
        DrainPack(this->deck);
        this->recyclesUsed = 1;
    }
};

// The search on a blocked table of one game of the family.
template <class Blocked> void RunSearch(benchmark::State& state, int32_t id) {
    UseCanfieldStore();
    Blocked game(nullptr, id);
    game.NewGame(false);
    game.LayOut();
    TimeGameOverCheckCountingBlocked(state, game);
}

void BM_CanfieldCheckGameOver(benchmark::State& state) {
    RunSearch<BlockedCanfield<CanfieldGame>>(state, CanfieldGame::kCanfieldId);
}
void BM_ChameleonCheckGameOver(benchmark::State& state) {
    RunSearch<BlockedCanfield<CanfieldGame>>(state, CanfieldGame::kChameleonId);
}
void BM_StorehouseCheckGameOver(benchmark::State& state) {
    RunSearch<BlockedCanfield<CanfieldGame>>(state, CanfieldGame::kStorehouseId);
}
void BM_JokerCanfieldCheckGameOver(benchmark::State& state) {
    RunSearch<BlockedCanfield<JokerCanfieldGame>>(state, CanfieldGame::kJokerCanfieldId);
}
// The hardest end the pile search meets, with partial rows: four piles built down from the Tens
// in alternating colours to the Twos, so that every run can move to the other pile of its colour
// at its rank (4^8 arrangements of the piles), the Queen of clubs that foundation 0 wants under
// the Ten of spades, and the reserve's King fitting nowhere. No arrangement frees the Queen.
template <class Game> class InterleavedRuns : public Game {
public:
    using Game::Game;
    void LayOut() {
        auto& p = this->piles;
        p = typename Game::Piles();
        p.baseCard = Card(2, 9); // the Jack of clubs; the Jack of hearts starts foundation 1
        p.foundations[0] = p.baseCard;
        p.foundations[1] = Card(1, 9);
        for (int pile = 0; pile < 4; ++pile) {
            int n = 0;
            if (pile == 0) {
                p.tableau[0][n++] = Card(2, 10);
            }
            for (int level = 0; level <= 8; ++level) {
                p.tableau[pile][n++] = Card((pile + level) % 4, 8 - level);
            }
            p.tableauCount[pile] = n;
        }
        const Card reserve[] = {Card(0, 12), Card(1, 12), Card(2, 12), Card(3, 12), Card(0, 10),
                                Card(1, 10), Card(3, 10), Card(0, 9),  Card(3, 9),  Card(0, 11),
                                Card(2, 11), Card(3, 11), Card(1, 11)};
        std::copy(std::begin(reserve), std::end(reserve), p.reserve);
        p.reserveCount = 13;
        DrainPack(this->deck);
        this->recyclesUsed = 1;
    }
};

// The longest search found without partial rows: two runs of alternating colours from the Kings
// down to the Fives, a red Four and a black Four beside them, and the Three of clubs that
// foundation 0 wants under the first run. Only top cards and whole piles move, and the Four
// that moves first leaves a pile empty for the top cards to pass through; the search walks a few
// hundred positions before the Three comes free.
class BuriedUnderRuns : public CanfieldGame {
public:
    using CanfieldGame::CanfieldGame;
    void LayOut() {
        piles = Piles();
        piles.baseCard = Card(2, 0);
        piles.foundations[0] = piles.baseCard;
        piles.tableau[0][0] = Card(2, 1);
        constexpr int kRun = 9;
        for (int j = 0; j < kRun; ++j) {
            piles.tableau[0][1 + j] = Card(j % 2 == 0 ? 0 : 1, 11 - j);
            piles.tableau[1][j] = Card(j % 2 == 0 ? 2 : 3, 11 - j);
        }
        piles.tableauCount[0] = 1 + kRun;
        piles.tableauCount[1] = kRun;
        piles.tableau[2][0] = Card(1, 11 - kRun);
        piles.tableau[3][0] = Card(3, 11 - kRun);
        piles.tableauCount[2] = 1;
        piles.tableauCount[3] = 1;
        DrainPack(deck);
        recyclesUsed = 1;
    }
};

void BM_CanfieldCheckGameOverBuriedUnderRuns(benchmark::State& state) {
    UseCanfieldStore();
    RegSetDword(RegistryKey::Create(SettingsPath("Canfield")), "MovePartial", 0);
    BuriedUnderRuns game(nullptr, CanfieldGame::kCanfieldId);
    game.NewGame(false);
    game.LayOut();
    TimeGameOverCheckCountingBlocked(state, game);
}
BENCHMARK(BM_CanfieldCheckGameOverBuriedUnderRuns)->Unit(benchmark::kMicrosecond);

template <class Game> void RunInterleavedSearch(benchmark::State& state, int32_t id) {
    UseCanfieldStore();
    InterleavedRuns<Game> game(nullptr, id);
    game.NewGame(false);
    game.LayOut();
    TimeGameOverCheckCountingBlocked(state, game);
}
void BM_CanfieldCheckGameOverInterleavedRuns(benchmark::State& state) {
    RunInterleavedSearch<CanfieldGame>(state, CanfieldGame::kCanfieldId);
}
void BM_JokerCanfieldCheckGameOverInterleavedRuns(benchmark::State& state) {
    RunInterleavedSearch<JokerCanfieldGame>(state, CanfieldGame::kJokerCanfieldId);
}
BENCHMARK(BM_CanfieldCheckGameOverInterleavedRuns)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JokerCanfieldCheckGameOverInterleavedRuns)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanfieldCheckGameOver)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChameleonCheckGameOver)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StorehouseCheckGameOver)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JokerCanfieldCheckGameOver)->Unit(benchmark::kMicrosecond);

// Gate laid out the same way: eight piles of spades from the King down, a waste of cards that
// fit nowhere, no pack and no posts.
class BlockedGate : public GateGame {
public:
    using GateGame::GateGame;
    void LayOut() {
        piles = Piles();
        piles.startRank = 5;
        piles.foundations[0] = Card(2, 5);
        LayOutBlockedPiles(piles, kPiles);
        DrainPack(deck);
        recyclesUsed = 1;
    }
    void LayOutLongRun() {
        piles.tableauCount[0] = 0;
        for (int j = 0; j < 13; ++j) {
            piles.tableau[0][j] = Card(j % 2, (11 - j + 13) % 13);
        }
        piles.tableauCount[0] = 13;
        Redraw(true);
    }
};

void BM_GateCheckGameOver(benchmark::State& state) {
    RunSearch<BlockedGate>(state, GateGame::kGateId);
}
BENCHMARK(BM_GateCheckGameOver)->Unit(benchmark::kMicrosecond);

// The tables of a search that walks far: the largest dead table known (interleaved chains, its
// 4,096 arrangements walked to the end), and a table from a random deal with FillFromWaste, its
// empty piles taking any run and nothing else in play, on which the search walks to its bound
// before it finds the way on (and leaves the deal open).
class FarSearchGate : public GateGame {
public:
    using GateGame::GateGame;
    void LayOutChains() {
        ClearTable(12);
        LayInterleavedChains(piles.tableau, piles.tableauCount, {2, 4, 6, 8, 10, 11});
        const std::vector<Card> others = CardsBesideTheChains();
        std::copy(others.begin(), others.end(), piles.waste);
        piles.wasteCount = static_cast<int32_t>(others.size());
    }
    void LayOutWalkToTheBound() {
        ClearTable(0);
        const std::vector<std::vector<Card>> tableau = {
            {Card(0, 9), Card(1, 8), Card(2, 7), Card(3, 6), Card(2, 5), Card(1, 4), Card(0, 3),
             Card(1, 2)},
            {Card(1, 0), Card(0, 12), Card(3, 11), Card(2, 10), Card(3, 9), Card(0, 8), Card(3, 7),
             Card(2, 6), Card(1, 5), Card(0, 4), Card(1, 3), Card(0, 2), Card(1, 1)},
            {Card(1, 12), Card(0, 11), Card(3, 10)},
            {Card(1, 11), Card(0, 10), Card(1, 9), Card(2, 8), Card(1, 7)},
            {Card(0, 6)},
            {Card(0, 7), Card(1, 6), Card(0, 5)},
            {Card(3, 12), Card(2, 11), Card(1, 10), Card(2, 9), Card(3, 8)},
            {Card(2, 12)}};
        for (int p = 0; p < kPiles; ++p) {
            LayPile(piles.tableau[p], piles.tableauCount[p], tableau[p]);
        }
        piles.foundations[0] = Card(3, 5);
        piles.foundations[2] = Card(0, 1);
        piles.foundations[3] = Card(2, 4);
    }

private:
    // No recycle left, so that only the waste's top card is in play.
    void ClearTable(int rank) {
        piles = Piles();
        piles.startRank = rank;
        DrainPack(deck);
        recyclesUsed = kUnlimitedRecycles;
    }
};

void BM_GateCheckGameOverLargestDeadTable(benchmark::State& state) {
    UseCanfieldStore();
    RegSetDword(RegistryKey::Create(SettingsPath("Gate")), "Recycles", 0);
    FarSearchGate game(nullptr, GateGame::kGateId);
    game.NewGame(false);
    game.LayOutChains();
    TimeGameOverCheckCountingBlocked(state, game);
}
BENCHMARK(BM_GateCheckGameOverLargestDeadTable)->Unit(benchmark::kMicrosecond);

void BM_GateCheckGameOverWalkToTheBound(benchmark::State& state) {
    UseCanfieldStore();
    const RegistryKey key = RegistryKey::Create(SettingsPath("Gate"));
    RegSetDword(key, "Recycles", 0);
    RegSetDword(key, "FillFromWaste", 1);
    FarSearchGate game(nullptr, GateGame::kGateId);
    game.NewGame(false);
    game.LayOutWalkToTheBound();
    TimeGameOverCheckCountingBlocked(state, game);
}
BENCHMARK(BM_GateCheckGameOverWalkToTheBound)->Unit(benchmark::kMicrosecond);

void BM_GateDragFrameWithThirteenCards(benchmark::State& state) {
    UseCanfieldStore();
    BenchScreen screen(state);
    if (!screen.ready) {
        return;
    }
    BlockedGate game(screen.graphics.get(), GateGame::kGateId);
    game.NewGame(false);
    game.LayOutLongRun();
    const Point grab = game.CardPlace(0, 0);
    TimeThirteenCardDrag(state, game, Point{grab.x + 10, grab.y + 10});
}
BENCHMARK(BM_GateDragFrameWithThirteenCards)->Unit(benchmark::kMicrosecond);

// From the game object to its dealt first frame, each game of the family.
void BM_LaunchToFirstFrame(benchmark::State& state) {
    UseCanfieldStore();
    TimeLaunchToFirstFrame(state, static_cast<int32_t>(state.range(0)));
}
BENCHMARK(BM_LaunchToFirstFrame)
    ->Arg(CanfieldGame::kCanfieldId)
    ->Arg(CanfieldGame::kChameleonId)
    ->Arg(GateGame::kGateId)
    ->Arg(CanfieldGame::kJokerCanfieldId)
    ->Arg(CanfieldGame::kSelectiveCanfieldId)
    ->Arg(CanfieldGame::kStorehouseId)
    ->Unit(benchmark::kMillisecond);

} // namespace
