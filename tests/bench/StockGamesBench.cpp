// The stock games' costs: the game-over search on the hardest blocked table of each game (a long
// pack and waste with a recycle left, so every candidate is tried on every pile, and full piles)
// and on the table whose piles can be rearranged the most (the search walks to its bound), a drag
// frame on the fullest table (Rouge Et Noir's eight fanned piles of thirteen), and a launch to the
// first frame. Goals: the search under 1 ms on the blocked table and under 5 ms at its bound, a
// drag frame under 0.5 ms, a launch under 150 ms (slides at full speed, so the figure is the
// work, not the animation's pacing).

#include <benchmark/benchmark.h>

#include "games/stock/BusyAcesGame.h"
#include "games/stock/FortunesFavorGame.h"
#include "platform/registry/RegistryKey.h"
#include "settings/RegistryRoutines.h"
#include "tests/bench/BenchSupport.h"

namespace {

using bench_support::AutoGameOver;
using bench_support::BenchScreen;
using bench_support::TimeBlockedGameOverCheck;
using bench_support::TimeLaunchToFirstFrame;
using bench_support::TimeSideDrag;
using bench_support::UseBenchStore;

// Sevens to Nines, Twos on top of every pile, Fives on the foundations: nothing fits anywhere.
Card Filler(int k) {
    return Card(k % 4, 5 + k % 3);
}

class BlockedStockGame : public BusyAcesGame {
public:
    using BusyAcesGame::BusyAcesGame;
    void LayOut() {
        piles = Piles();
        waste.Clear();
        DrainPack(deck);
        const int packs = variant.packs;
        for (int k = 0; k < 40 * packs; ++k) {
            deck.PutBack(Filler(k));
        }
        for (int k = 0; k < 40 * packs && !waste.Full(); ++k) {
            waste.Push(Filler(k + 1));
        }
        for (int i = 0; i < variant.pileTotal; ++i) {
            for (int k = 0; k < kPileCapacity - 1; ++k) {
                piles.tableau[i][k] = Filler(k);
            }
            piles.tableau[i][kPileCapacity - 1] = Card(i % 4, 0);
            piles.tableauCount[i] = kPileCapacity;
        }
        for (int j = 0; j < variant.foundationTotal; ++j) {
            piles.foundations[j] = Card(j % 4, 3);
        }
        startRank = 12;
        recyclesUsed = 1;
    }
    // Runs from the King down to the Three laid by the game's own pile rule, each on a Two, in
    // the first piles, the other piles empty; the Aces are home, so a Two would go home, but it
    // lies under its run, which can be taken apart onto the empty piles in more ways than the
    // end test walks (or, in Four Seasons, in a great many ways that never free it).
    void LayOutRearrangeable(int runs) {
        piles = Piles();
        waste.Clear();
        DrainPack(deck);
        startRank = 12;
        recyclesUsed = 1;
        for (int j = 0; j < variant.foundationTotal; ++j) {
            piles.foundations[j] = Card(j % 4, 12);
        }
        for (int r = 0; r < runs; ++r) {
            SetTop(r, Card(r % 4, 0));
            for (int rank = Card::kKing; rank >= 1; --rank) {
                // In suit for Busy Aces, colours alternating for the others (any suit will do for
                // Four Seasons).
                const int step = Card::kKing - rank;
                const int suit = variant.pileRule == PileRule::SameSuit ? r % 4 : (r + step) % 4;
                SetTop(r, Card(suit, rank));
            }
        }
    }

private:
    void SetTop(int pile, Card card) { piles.tableau[pile][piles.tableauCount[pile]++] = card; }
};

void BM_StockCheckGameOver(benchmark::State& state) {
    UseBenchStore();
    const auto id = static_cast<int32_t>(state.range(0));
    RegSetDword(RegistryKey::Create(SettingsPath(BusyAcesGame::VariantFor(id).optionsKey)),
                "Recycles", 99999);
    BlockedStockGame game(nullptr, id);
    game.NewGame(false);
    game.LayOut();
    TimeBlockedGameOverCheck(state, game);
}
BENCHMARK(BM_StockCheckGameOver)
    ->Arg(BusyAcesGame::kBusyAcesId)
    ->Arg(BusyAcesGame::kFourSeasonsId)
    ->Arg(BusyAcesGame::kRougeEtNoirId)
    ->Arg(BusyAcesGame::kSimplicityId)
    ->Unit(benchmark::kMicrosecond);

void BM_StockCheckGameOverRearrangeable(benchmark::State& state) {
    UseBenchStore();
    const auto id = static_cast<int32_t>(state.range(0));
    BlockedStockGame game(nullptr, id);
    game.NewGame(false);
    game.LayOutRearrangeable(static_cast<int>(state.range(1)));
    bench_support::TimeGameOverCheckCountingBlocked(state, game);
}
// The number of runs that makes each game's search the longest.
BENCHMARK(BM_StockCheckGameOverRearrangeable)
    ->Args({BusyAcesGame::kBusyAcesId, 7})
    ->Args({BusyAcesGame::kFourSeasonsId, 3})
    ->Args({BusyAcesGame::kRougeEtNoirId, 6})
    ->Args({BusyAcesGame::kSimplicityId, 4})
    ->Unit(benchmark::kMicrosecond);

class BlockedFortunesFavor : public FortunesFavorGame {
public:
    using FortunesFavorGame::FortunesFavorGame;
    void LayOut() {
        piles = Piles();
        piles.redealsLeft = 0;
        waste.Clear();
        DrainPack(deck);
        for (int k = 0; k < 36; ++k) {
            waste.Push(Filler(k));
        }
        for (int i = 0; i < kPiles; ++i) {
            for (int k = 0; k < kPileCapacity; ++k) {
                piles.tableau[i][k] = Card(i % 4, 0);
            }
            piles.tableauCount[i] = kPileCapacity;
        }
        for (int j = 0; j < kFoundations; ++j) {
            piles.foundations[j] = Card(j, 3);
        }
    }
};

void BM_FortunesFavorCheckGameOver(benchmark::State& state) {
    UseBenchStore();
    BlockedFortunesFavor game(nullptr, FortunesFavorGame::kFortunesFavorId);
    game.NewGame(false);
    game.LayOut();
    TimeBlockedGameOverCheck(state, game);
}
BENCHMARK(BM_FortunesFavorCheckGameOver)->Unit(benchmark::kMicrosecond);

class FullRougeEtNoir : public BusyAcesGame {
public:
    using BusyAcesGame::BusyAcesGame;
    void LayOutFull() {
        piles = Piles();
        for (int i = 0; i < variant.pileTotal; ++i) {
            for (int k = 0; k < kPileCapacity; ++k) {
                piles.tableau[i][k] = Card((i + k) % 4, 11 - k < 0 ? 12 : 11 - k);
            }
            piles.tableauCount[i] = kPileCapacity;
        }
        Redraw(true);
    }
};

void BM_RougeEtNoirDragFrameOnAFullTable(benchmark::State& state) {
    UseBenchStore(AutoGameOver::Off);
    BenchScreen screen(state);
    if (!screen.ready) {
        return;
    }
    FullRougeEtNoir game(screen.graphics.get(), BusyAcesGame::kRougeEtNoirId);
    game.NewGame(false);
    game.LayOutFull();
    const Point grab = game.PileTopPlace(3);
    TimeSideDrag(state, game, Point{grab.x + 10, grab.y + 10}, 0, "the pile top was not picked up");
}
BENCHMARK(BM_RougeEtNoirDragFrameOnAFullTable)->Unit(benchmark::kMicrosecond);

// A launch to the first frame: the game object built and its first deal dealt and drawn.
void BM_StockGameLaunch(benchmark::State& state) {
    UseBenchStore();
    TimeLaunchToFirstFrame(state, static_cast<int32_t>(state.range(0)));
}
BENCHMARK(BM_StockGameLaunch)
    ->Arg(BusyAcesGame::kBusyAcesId)
    ->Arg(BusyAcesGame::kFourSeasonsId)
    ->Arg(BusyAcesGame::kRougeEtNoirId)
    ->Arg(BusyAcesGame::kSimplicityId)
    ->Arg(FortunesFavorGame::kFortunesFavorId)
    ->Unit(benchmark::kMillisecond);

} // namespace
