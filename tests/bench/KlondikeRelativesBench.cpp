// The costs of Klondike's relatives: each game's game-over search on the hardest table it can
// meet (long face-up columns, full reserves or a full waste with a recycle left, of which nothing
// fits, so every step runs to its end and finds the table blocked; in Agnes also tables whose
// column moves reach thousands of arrangements), the search on tables whose columns can be
// rearranged past its bound, a check and a score tick, a drag frame with a 13-card run in Agnes
// (the most cards on the table), and a launch to the first frame. Goals: the search on a blocked
// table under 1 ms, a check and a tick at the search's bound at most 5 ms (under 5 ms too for
// the search over column moves), the drag frame under 0.5 ms, the launch under 150 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "games/stock/AgnesGame.h"
#include "games/stock/JokerKlondikeGame.h"
#include "games/stock/QuadrilleGame.h"
#include "platform/registry/RegistryKey.h"
#include "settings/RegistryRoutines.h"
#include "tests/bench/BenchSupport.h"
#include "tests/support/InterleavedChains.h"
#include "tests/support/ThreadTime.h"

namespace {

using bench_support::BenchScreen;
using bench_support::TimeGameOverCheck;
using bench_support::TimeGameOverCheckCountingBlocked;
using bench_support::TimeLaunchToFirstFrame;
using bench_support::TimeThirteenCardDrag;

void UseKlondikeStore() {
    bench_support::UseBenchStore();
    bench_support::DealWithoutJokers();
    // Partial runs and unlimited recycles make the searches look at every card.
    for (const char* game : {"Klondike", "Joker Klondike", "Agnes", "Quadrille"}) {
        const RegistryKey key = RegistryKey::Create(SettingsPath(game));
        RegSetDword(key, "MovePartial", 1);
        RegSetDword(key, "Recycles", 99999);
        RegSetDword(key, "CardsDealt", 1);
        RegSetDword(key, "StartCard", 12);
        RegSetDword(key, "DontShowAgain", 1);
    }
}

// Seven columns of twelve spades from the King down to the Two, face up, the Seven of clubs
// alone on the foundations and no pack: no column card fits another, a foundation or a space.
template <class Game> class BlockedColumns : public Game {
public:
    BlockedColumns(GraphicsManager* art, int32_t id) : Game(art, id) {}
    void LayOutColumns() {
        auto& p = this->piles;
        p = typename Game::Piles();
        p.foundations[0] = Card(2, 5);
        for (int c = 0; c < KlondikeGame::kColumns; ++c) {
            for (int j = 0; j < 12; ++j) {
                p.columns[c][j] = Card(0, 11 - j);
            }
            p.columnCount[c] = 12;
        }
        DrainPack(this->deck);
        this->startRank = Card::kAce;
        this->recyclesUsed = 1;
    }
};

class BlockedJokerKlondike : public BlockedColumns<JokerKlondikeGame> {
public:
    BlockedJokerKlondike() : BlockedColumns(nullptr, kJokerKlondikeId) {}
    void LayOut() {
        LayOutColumns();
        // A full waste of Twos of hearts, which fit nowhere, with a recycle left.
        for (int i = 0; i < kWasteCapacity; ++i) {
            piles.waste[i] = Card(1, 0);
        }
        piles.wasteCount = kWasteCapacity;
    }
};

class BlockedAgnes : public BlockedColumns<AgnesGame> {
public:
    explicit BlockedAgnes(GraphicsManager* art) : BlockedColumns(art, kAgnesId) {}
    void LayOut() {
        LayOutColumns();
        for (int pile = 0; pile < kReserves; ++pile) {
            for (int i = 0; i < kReserveCapacity; ++i) {
                reserves[pile][i] = Card(1, 0);
            }
            reserveCount[pile] = kReserveCapacity;
            reserveLowest[pile] = kReserveCapacity - 1;
        }
    }
    // Column 0 holds a 13-card run of alternate colours.
    void LayOutLongRun() {
        for (int j = 0; j < 13; ++j) {
            piles.columns[0][j] = Card(j % 2, (11 - j + 13) % 13);
        }
        piles.columnCount[0] = 13;
        piles.faceDownCount[0] = 0;
        Redraw(true);
    }
};

class BlockedQuadrille : public QuadrilleGame {
public:
    BlockedQuadrille() : QuadrilleGame(nullptr, kId) {}
    // Every pile started, a full waste of cards none of them takes, a recycle left.
    void LayOut() {
        for (int slot = 0; slot < kSlots; ++slot) {
            downFoundations[slot] = Card(kSlotSuit[slot], 3);
            upFoundations[slot] = Card(kSlotSuit[slot], 4);
        }
        DrainPack(deck);
        waste.Clear();
        for (int i = 0; i < kWasteCapacity; ++i) {
            waste.Push(Card(0, 8));
        }
        recyclesUsed = 1;
    }
};

// The tables of a search that walks far: the largest dead table known (interleaved chains, its
// 1,024 arrangements walked to the end), and a table from a random deal, with empty columns that
// take any card, on which the search walks to its bound before it finds the way on (and leaves
// the deal open).
class FarSearchAgnes : public AgnesGame {
public:
    FarSearchAgnes() : AgnesGame(nullptr, kAgnesId) {}
    void LayOutChains() {
        ClearTable(12);
        LayInterleavedChains(piles.columns, piles.columnCount, {2, 4, 6, 8, 10});
        const std::vector<Card> others = CardsBesideTheChains();
        for (size_t i = 0; i < others.size(); ++i) {
            const size_t pile = i % 7;
            reserves[pile][reserveCount[pile]++] = others[i];
            reserveLowest[pile] = reserveCount[pile] - 1;
        }
    }
    void LayOutWalkToTheBound() {
        ClearTable(1);
        const std::vector<std::vector<Card>> columns = {
            {Card(0, 12), Card(1, 11), Card(0, 10), Card(1, 9), Card(0, 8), Card(3, 7), Card(0, 6),
             Card(3, 5), Card(2, 4), Card(3, 3)},
            {Card(2, 7)},
            {Card(1, 0)},
            {Card(3, 1), Card(1, 6), Card(0, 4), Card(0, 0), Card(3, 12), Card(0, 11), Card(1, 10),
             Card(2, 9), Card(3, 8)},
            {Card(2, 0), Card(1, 12), Card(2, 11), Card(3, 10), Card(0, 9), Card(1, 8), Card(0, 7),
             Card(3, 6), Card(2, 5)},
            {Card(0, 5), Card(3, 4), Card(2, 3), Card(3, 2)},
            {Card(3, 0), Card(2, 12), Card(3, 11), Card(2, 10), Card(3, 9), Card(2, 8), Card(1, 7),
             Card(2, 6)}};
        for (int c = 0; c < kColumns; ++c) {
            LayPile(piles.columns[c], piles.columnCount[c], columns[c]);
        }
        piles.faceDownCount[3] = 3;
        piles.foundations[0] = Card(2, 2);
        piles.foundations[2] = Card(1, 5);
        piles.foundations[3] = Card(0, 3);
    }

private:
    void ClearTable(int rank) {
        piles = Piles();
        ClearExtraPiles();
        DrainPack(deck);
        startRank = rank;
    }
};

template <class Game> void RunSearch(benchmark::State& state, Game& game) {
    game.NewGame(false);
    game.LayOut();
    TimeGameOverCheckCountingBlocked(state, game);
}

void BM_JokerKlondikeCheckGameOver(benchmark::State& state) {
    UseKlondikeStore();
    BlockedJokerKlondike game;
    RunSearch(state, game);
}
void BM_AgnesCheckGameOver(benchmark::State& state) {
    UseKlondikeStore();
    BlockedAgnes game(nullptr);
    RunSearch(state, game);
}
void BM_QuadrilleCheckGameOver(benchmark::State& state) {
    UseKlondikeStore();
    BlockedQuadrille game;
    RunSearch(state, game);
}
void BM_AgnesCheckGameOverLargestDeadTable(benchmark::State& state) {
    UseKlondikeStore();
    FarSearchAgnes game;
    game.NewGame(false);
    game.LayOutChains();
    TimeGameOverCheckCountingBlocked(state, game);
}
void BM_AgnesCheckGameOverWalkToTheBound(benchmark::State& state) {
    UseKlondikeStore();
    RegSetDword(RegistryKey::Create(SettingsPath("Agnes")), "TableauStart", 0);
    FarSearchAgnes game;
    game.NewGame(false);
    game.LayOutWalkToTheBound();
    TimeGameOverCheckCountingBlocked(state, game);
}
BENCHMARK(BM_JokerKlondikeCheckGameOver)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AgnesCheckGameOver)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AgnesCheckGameOverLargestDeadTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AgnesCheckGameOverWalkToTheBound)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuadrilleCheckGameOver)->Unit(benchmark::kMicrosecond);

// The worst case of the search: tables whose columns can be rearranged in more ways than the
// search walks, with nothing face down, nothing that goes home and no stock, so that every check
// walks as far as it may and leaves the deal open. Four columns of six cards built down by each
// game's rule from the King, and three empty columns; Klondike with the options that loosen its
// columns most (any card in an empty column, partial runs). Aces Up fills an empty column only
// with a King and has no such table.
class LooseColumns : public KlondikeGame {
public:
    explicit LooseColumns(int32_t id) : KlondikeGame(nullptr, id) {
        NewGame(false);
        LayOut();
    }
    // A Two on the last foundation, or none: no card of the table goes home either way, but the
    // search's rules change, so that the next check walks afresh as after a move.
    void ToggleLastFoundation() {
        Card& top = piles.foundations[kFoundations - 1];
        top = top == Card() ? Card(3, 0) : Card();
    }
    bool SearchUnfinished() const { return endTestUnfinished; }

private:
    void LayOut() {
        piles = Piles();
        DrainPack(deck);
        startRank = Card::kAce; // no Ace lies on the table
        recyclesUsed = 1;
        for (int c = 0; c < 4; ++c) {
            for (int i = 0; i < 6; ++i) {
                piles.columns[c][i] = Card(SuitAt(c, i), 11 - i);
            }
            piles.columnCount[c] = 6;
        }
    }
    // Klondike's cards alternate in colour, Thumb and Pouch's in suit, Whitehead's keep to one
    // suit.
    int SuitAt(int column, int index) const {
        switch (GameId()) {
        case kWhiteheadId:
            return column;
        case kThumbAndPouchId:
            return (column + index) % 4;
        default:
            return (column + index) % 2 == 0 ? column % 4 : (column + 1) % 4;
        }
    }
};

void UseLooseKlondikeStore() {
    UseKlondikeStore();
    RegSetDword(RegistryKey::Create(SettingsPath("Klondike")), "TableauStart", 0);
}

// A check after a move: each one walks afresh.
void BM_CheckGameOverAtTheSearchBound(benchmark::State& state) {
    UseLooseKlondikeStore();
    LooseColumns game(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        game.ToggleLastFoundation();
        benchmark::DoNotOptimize(game.CheckGameOver());
    }
    state.counters["open"] = game.IsOver() ? 0 : 1;
}
BENCHMARK(BM_CheckGameOverAtTheSearchBound)
    ->Arg(KlondikeGame::kKlondikeId)
    ->Arg(KlondikeGame::kThumbAndPouchId)
    ->Arg(KlondikeGame::kWhiteheadId)
    ->Unit(benchmark::kMillisecond);

// A tick of the score timer while the search has not decided: the walk goes on from where the
// check left it, until it gives up at its bound and the deal stays open; then a move starts it
// afresh. The counters: the most ticks one walk took, and the slowest tick (the first of a walk
// makes room for all the positions it may keep).
void BM_ScoreTickAtTheSearchBound(benchmark::State& state) {
    UseLooseKlondikeStore();
    LooseColumns game(static_cast<int32_t>(state.range(0)));
    int ticks = 0;
    int mostTicks = 0;
    double slowest = 0;
    for (auto _ : state) {
        if (!game.SearchUnfinished()) {
            state.PauseTiming();
            mostTicks = std::max(mostTicks, ticks);
            ticks = 0;
            game.ToggleLastFoundation();
            game.CheckGameOver();
            state.ResumeTiming();
        }
        slowest = std::max(slowest, MillisecondsOf([&game] { game.OnScoreTick(); }));
        ++ticks;
    }
    state.counters["open"] = game.IsOver() ? 0 : 1;
    state.counters["ticks"] = std::max(mostTicks, ticks);
    state.counters["slowest ms"] = slowest;
}
BENCHMARK(BM_ScoreTickAtTheSearchBound)
    ->Arg(KlondikeGame::kKlondikeId)
    ->Arg(KlondikeGame::kThumbAndPouchId)
    ->Arg(KlondikeGame::kWhiteheadId)
    ->Unit(benchmark::kMillisecond);

void BM_AgnesDragFrameWithThirteenCards(benchmark::State& state) {
    UseKlondikeStore();
    BenchScreen screen(state);
    if (!screen.ready) {
        return;
    }
    BlockedAgnes game(screen.graphics.get());
    game.NewGame(false);
    game.LayOut();
    game.LayOutLongRun();
    const Point grab = game.CardPlace(0, 0);
    TimeThirteenCardDrag(state, game, Point{grab.x + 10, grab.y + 10});
}
BENCHMARK(BM_AgnesDragFrameWithThirteenCards)->Unit(benchmark::kMicrosecond);

// From the game object to its dealt first frame.
void BM_LaunchToFirstFrame(benchmark::State& state) {
    UseKlondikeStore();
    TimeLaunchToFirstFrame(state, static_cast<int32_t>(state.range(0)));
}
BENCHMARK(BM_LaunchToFirstFrame)
    ->Arg(KlondikeGame::kKlondikeId)
    ->Arg(KlondikeGame::kJokerKlondikeId)
    ->Arg(KlondikeGame::kAgnesId)
    ->Arg(QuadrilleGame::kId)
    ->Unit(benchmark::kMillisecond);

} // namespace
