#include "games/stock/GateGame.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "tests/games/CardsInPlay.h"
#include "tests/games/DealOptions.h"
#include "tests/games/RandomEnds.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ProgressJudge.h"

// The end of a Gate deal, judged by a model of its moves written here from the rules: eight
// piles built down in alternate colours, two posts whose last cards are in play, foundations
// built up in suit from a start rank that wraps, and a stock turned one card at a time onto a
// waste that goes back under the pack as often as the recycles allow. Before the first recycle
// the deal stays open while the pack has cards; otherwise it is over only when no sequence of pile
// moves, stock turns and recycles lets a card go home or a post or waste card be played.

namespace {

using Game = GateGame;

constexpr int kPiles = Game::kPiles;
constexpr int kPileCapacity = Game::kPileCapacity;
constexpr std::size_t kJudgeLimit = 2'000'000;

using Pile = ModelColumn<kPileCapacity>; // never a card face down
using Cards = ModelPile<52>;

struct Model {
    std::array<Pile, kPiles> piles;
    Cards waste; // bottom first
    Cards pack;  // the next card to turn last
    int recyclesUsed = 0;
    // Nothing below changes before something gets somewhere.
    std::array<Card, Game::kFoundations> foundations;
    std::array<Card, 2> postTops; // the empty card for an empty post
    int recycles = 0;             // allowed; Game::kUnlimitedRecycles for no limit
    int startRank = 0;
    bool fillFromWaste = false;
    bool movePartial = false;
};

bool GoesHome(const Model& model, Card card) {
    return std::any_of(model.foundations.begin(), model.foundations.end(),
                       [&](Card top) { return FoundationTakes(top, card, model.startRank); });
}

// A run of `length` cards whose lowest card is `card` may be laid on a pile that holds cards.
bool GoesOnPile(const Model& model, Card card, const Pile& pile, int length) {
    const int n = pile.cards.size();
    if (n == 0 || n + length > kPileCapacity) {
        return false;
    }
    const Card top = pile.cards.back();
    return card.GetRank() != model.startRank && (card.GetRank() + 1) % 13 == top.GetRank() &&
           card.Colour() != top.Colour();
}

bool SomePileEmpty(const Model& model) {
    return std::any_of(model.piles.begin(), model.piles.end(),
                       [](const Pile& pile) { return pile.cards.empty(); });
}

// A post or waste card goes home or onto a pile; an empty pile takes a post card always, a waste
// card with FillFromWaste.
bool Plays(const Model& model, Card card, bool emptyPileTakes) {
    if (GoesHome(model, card) || (emptyPileTakes && SomePileEmpty(model))) {
        return true;
    }
    return std::any_of(model.piles.begin(), model.piles.end(),
                       [&](const Pile& pile) { return GoesOnPile(model, card, pile, 1); });
}

bool RecycleLeft(const Model& model) {
    return model.recycles == Game::kUnlimitedRecycles || model.recyclesUsed < model.recycles;
}

// Progress: a pile card home, a post or waste card played, a turn of the stock before the first
// recycle. Turning the stock after it, recycling and moving runs between piles only rearrange.
template <class Step> void Successors(const Model& model, Step step) {
    const bool firstPass = model.recyclesUsed == 0 && !model.pack.empty();
    bool progress = firstPass;
    for (const Card& post : model.postTops) {
        progress = progress || (post != Card() && Plays(model, post, true));
    }
    progress =
        progress || (!model.waste.empty() && Plays(model, model.waste.back(), model.fillFromWaste));
    for (const Pile& pile : model.piles) {
        progress = progress || (!pile.cards.empty() && GoesHome(model, pile.cards.back()));
    }
    if (progress) {
        step(model, true);
        return;
    }
    if (!model.pack.empty()) {
        Model next = model;
        next.waste.push_back(next.pack.back());
        next.pack.pop_back();
        step(next, false);
    } else if (!model.waste.empty() && RecycleLeft(model)) {
        // The waste goes back under the pack from its top card down: its top card comes first.
        Model next = model;
        next.pack = model.waste;
        next.waste.resize(0);
        next.recyclesUsed = model.recycles == Game::kUnlimitedRecycles ? 1 : model.recyclesUsed + 1;
        step(next, false);
    }
    for (int a = 0; a < kPiles; ++a) {
        const Pile& from = model.piles[a];
        const int n = from.cards.size();
        // The top card alone, and the whole pile or, with partial moves, every run.
        for (int s = n - 1; s >= 0; --s) {
            if (!model.movePartial && s != n - 1 && s != 0) {
                continue;
            }
            for (int b = 0; b < kPiles; ++b) {
                const Pile& to = model.piles[b];
                const bool fits = to.cards.empty() ? model.fillFromWaste
                                                   : GoesOnPile(model, from.cards[s], to, n - s);
                if (b == a || !fits) {
                    continue;
                }
                Model next = model;
                next.piles[b].cards.append(from.cards, s);
                next.piles[a].cards.resize(s);
                step(next, false);
            }
        }
    }
}

Model ModelOf(const Game& game) {
    Model model;
    const Game::Piles& piles = game.GetPiles();
    for (int p = 0; p < kPiles; ++p) {
        model.piles[p].cards.assign(piles.tableau[p], piles.tableau[p] + piles.tableauCount[p]);
    }
    model.waste.assign(piles.waste, piles.waste + piles.wasteCount);
    for (int i = game.GetDeck().Remaining() - 1; i >= 0; --i) {
        model.pack.push_back(game.GetDeck().PeekCard(i));
    }
    model.recyclesUsed = game.RecyclesUsed();
    std::copy(piles.foundations, piles.foundations + Game::kFoundations, model.foundations.begin());
    model.postTops = {piles.leftPostCount > 0 ? piles.leftPost[piles.leftPostCount - 1] : Card(),
                      piles.rightPostCount > 0 ? piles.rightPost[piles.rightPostCount - 1]
                                               : Card()};
    model.recycles = game.GetRecycles();
    model.startRank = game.StartRank();
    model.fillFromWaste = game.GetFillFromWaste();
    model.movePartial = game.GetMovePartial();
    if (model.recycles == Game::kUnlimitedRecycles) {
        model.recyclesUsed = std::min(model.recyclesUsed, 1);
    }
    return model;
}

// The piles are alike, so a state is named by its piles sorted, then its waste, pack and
// recycles used.
std::string KeyOf(const Model& model) {
    std::vector<std::string_view> names;
    for (const Pile& pile : model.piles) {
        names.push_back(pile.cards.Name());
    }
    std::sort(names.begin(), names.end());
    std::string key;
    for (const std::string_view name : names) {
        key += name;
    }
    key += model.waste.Name();
    key += model.pack.Name();
    key += static_cast<char>(std::min(model.recyclesUsed, 100));
    return key;
}

JudgeVerdict Judge(const Game& game, std::size_t& states, StateNames* leadToProgress) {
    return JudgeProgress(
        ModelOf(game), KeyOf, [](const Model& model, auto step) { Successors(model, step); },
        kJudgeLimit, &states, leadToProgress);
}

bool HoldsOnePack(const Game& game) {
    return HoldsWholePacks(CardsInPlay(game), 1);
}

// A step of random play: a drag that plays a post or waste card or sends a card home two times
// in three when there is one, else any drag, or a press on the stock once in about five steps
// (always when nothing can be dragged).
void RandomStep(Game& game, std::mt19937& random) {
    const auto legal = LegalDrags<Point>(game);
    const bool stockActs = game.GetDeck().Remaining() > 0 ||
                           StockWaste::RecycleLeft(game.GetRecycles(), game.RecyclesUsed());
    if (legal.empty() || (stockActs && random() % 5 == 0)) {
        PressStock(game);
    } else {
        std::vector<std::pair<Point, Point>> purposeful;
        for (const auto& drag : legal) {
            if ((game.GetPiles().wasteCount > 0 &&
                 IsDragPointOf(drag.first, game.WasteTopPosition())) ||
                (game.GetPiles().leftPostCount > 0 &&
                 IsDragPointOf(drag.first, game.PostTopPosition(true))) ||
                (game.GetPiles().rightPostCount > 0 &&
                 IsDragPointOf(drag.first, game.PostTopPosition(false))) ||
                EndsOnAFoundation(game, Game::kFoundations, drag)) {
                purposeful.push_back(drag);
            }
        }
        const auto& choices = !purposeful.empty() && random() % 3 != 0 ? purposeful : legal;
        const auto drag = choices[random() % choices.size()];
        Drag(game, drag.first, drag.second);
    }
}

// Cards on the foundations, on the posts, and in the pack and on the waste together, each in a
// field of its own.
int64_t Footing(const Game& game) {
    const Game::Piles& piles = game.GetPiles();
    int64_t onFoundations = 0;
    for (const Card& top : piles.foundations) {
        onFoundations += top == Card() ? 0 : (top.GetRank() - piles.startRank + 13) % 13 + 1;
    }
    return ((game.GetDeck().Remaining() + piles.wasteCount) * 1024 + piles.leftPostCount * 8 +
            piles.rightPostCount) *
               1024 +
           onFoundations;
}

// Each deal with options of its own.
std::string StoreRandomOptions(int deal) {
    return WriteOptionsOfTheDeal("Gate", deal,
                                 {{"StartCard", StartCardChoices()},
                                  {"FilledIn", kOffOrOn},
                                  {"Recycles", {0, 1, 2, 3, 4, Game::kUnlimitedRecycles}},
                                  {"FillFromWaste", kOffOrOn},
                                  {"MovePartial", kOffOrOn}});
}

const DealCase kDealCases[] = {
    {.id = Game::kGateId, .name = "Gate", .deals = 600, .rowDeals = 150},
};

class GateGameEndTest : public GameFixture,
                        public testing::WithParamInterface<DealRow<DealCase>> {};

TEST_P(GateGameEndTest, RandomDealsEndExactlyWhenNoMoveIsLeft) {
    const DealCase& c = *GetParam().endCase;
    const EndPlay<Game> play{.judge = Judge,
                             .step = RandomStep,
                             .maxSteps = 1500,
                             .searchBound = Game::kSearchPositions,
                             .ticksBetweenActions = 10,
                             .footing = Footing,
                             .holdsEveryCard = HoldsOnePack,
                             .beforeDeal = StoreRandomOptions};
    PlayDealsToTheirEnds(c.id, c.name, GetParam().run, kDealClock, play, [](Game&) {});
}

INSTANTIATE_TEST_SUITE_P(Rows, GateGameEndTest, testing::ValuesIn(RowsOf(kDealCases)), NameOfRow());

} // namespace
