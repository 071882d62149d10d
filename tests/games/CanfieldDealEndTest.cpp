// The end of a deal in the Canfield family (Canfield, Selective Canfield, Joker Canfield,
// Storehouse, Chameleon), judged independently:
// seeded random legal play, every position afterwards compared with a breadth-first search over a
// model of the games' moves written here from their rules. A deal must end exactly when no
// sequence of moves can make progress (a card sent home, a reserve or waste card played, the
// first pass through the stock), so the game may never end a deal the judge finds a way on from,
// nor keep one open that the judge finds no way on from.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "games/stock/CanfieldGame.h"
#include "games/stock/JokerCanfieldGame.h"
#include "platform/registry/RegistryKey.h"
#include "platform/runtime/Runtime.h"
#include "settings/RegistryRoutines.h"
#include "tests/support/GameFixture.h"
#include "tests/support/GameGestures.h"
#include "tests/support/ProgressJudge.h"

namespace {

constexpr int kUnlimited = 99999;
constexpr int kPileCapacity = 13;
constexpr Card kJoker{4, 13};

enum class Building { AlternatingColours, SameSuit, AnySuit };

// The rules a deal is played with.
struct Rules {
    int cardsDealt = 1;
    int recycles = 0;
    bool movePartial = false;
    bool fillFromStock = true;
    bool joker = false; // Joker Canfield: the joker, and the foundations' rules for it
    Building building = Building::AlternatingColours;
    bool baseRankOffPiles = false;   // a card of the base rank is never built on a pile
    bool recycleBottomFirst = false; // the waste comes back in the order it was first turned
    bool pileZeroOpensLast = false;  // Chameleon: pile 0 takes part once the reserve is gone
};

// A position as the model sees it.
struct Table {
    int base = 0;
    Card foundations[4];
    std::vector<Card> waste;   // bottom first
    std::vector<Card> pack;    // next card first
    std::vector<Card> reserve; // bottom first
    std::vector<Card> piles[4];
    int recyclesUsed = 0;
    Card jokerCard; // the card the joker stands for; empty when none
};

int ColourOf(Card c) {
    return c == kJoker ? 1 : c.GetSuit() % 2;
}

// Built down around the circle, by each game's rule.
bool GoesOnPile(const Rules& rules, const Table& t, Card card, Card onto) {
    if (onto == Card() || onto == kJoker) {
        return false;
    }
    if (rules.baseRankOffPiles && card.GetRank() == t.base) {
        return false;
    }
    if ((card.GetRank() + 1) % 13 != onto.GetRank()) {
        return false;
    }
    switch (rules.building) {
    case Building::AlternatingColours:
        return ColourOf(card) != ColourOf(onto);
    case Building::SameSuit:
        return card.GetSuit() == onto.GetSuit();
    case Building::AnySuit:
        return true;
    }
    return false;
}

bool InPlay(const Rules& rules, const Table& t, int pile) {
    return !(rules.pileZeroOpensLast && pile == 0 && !t.reserve.empty());
}

bool Complete(const Table& t, Card top) {
    return top != Card() && top.GetRank() == (t.base + 12) % 13;
}

// Some foundation still needs a card the joker could stand for.
bool JokerWanted(const Table& t) {
    bool suitTaken[4] = {};
    int emptyFoundations = 0;
    for (const Card& top : t.foundations) {
        if (top == Card()) {
            ++emptyFoundations;
            continue;
        }
        suitTaken[std::clamp(top.GetSuit(), 0, 3)] = true; // a complete suit is taken too
        if (!Complete(t, top)) {
            return true;
        }
    }
    return emptyFoundations > 0 && std::count(suitTaken, suitTaken + 4, false) > 0;
}

bool GoesOnFoundation(const Rules& rules, const Table& t, Card card, Card top) {
    if (rules.joker) {
        if (card == kJoker) {
            return JokerWanted(t);
        }
        if (t.jokerCard != Card() && card == t.jokerCard) {
            return top != Card() && top.GetSuit() == card.GetSuit();
        }
        if (card.GetRank() == t.base) {
            return top == Card() && std::none_of(t.foundations, t.foundations + 4, [&](Card f) {
                       return f != Card() && f.GetSuit() == card.GetSuit();
                   });
        }
    }
    if (top == Card()) {
        return card.GetRank() == t.base;
    }
    return !Complete(t, top) && card.GetSuit() == top.GetSuit() &&
           card.GetRank() == (top.GetRank() + 1) % 13;
}

bool GoesHome(const Rules& rules, const Table& t, Card card) {
    return std::any_of(t.foundations, t.foundations + 4,
                       [&](Card top) { return GoesOnFoundation(rules, t, card, top); });
}

// A single card from the waste (or the reserve, which an empty pile always takes) finds a place.
bool CardPlays(const Rules& rules, const Table& t, Card card, bool fromReserve) {
    if (GoesHome(rules, t, card)) {
        return true;
    }
    const bool emptyTakes = fromReserve || t.reserve.empty() || !rules.fillFromStock;
    for (int p = 0; p < 4; ++p) {
        const auto& pile = t.piles[p];
        if (InPlay(rules, t, p) && (pile.empty() ? emptyTakes
                                                 : pile.size() < kPileCapacity &&
                                                       GoesOnPile(rules, t, card, pile.back()))) {
            return true;
        }
    }
    return false;
}

bool MakesProgress(const Rules& rules, const Table& t) {
    if (t.recyclesUsed == 0 && !t.pack.empty()) {
        return true; // the first pass through the stock
    }
    if (!t.reserve.empty() && CardPlays(rules, t, t.reserve.back(), true)) {
        return true;
    }
    if (!t.waste.empty() && CardPlays(rules, t, t.waste.back(), false)) {
        return true;
    }
    return std::any_of(std::begin(t.piles), std::end(t.piles), [&](const std::vector<Card>& p) {
        return !p.empty() && GoesHome(rules, t, p.back());
    });
}

std::string KeyOf(const Table& t) {
    std::string key;
    auto put = [&key](const std::vector<Card>& cards) {
        for (const Card& c : cards) {
            key += static_cast<char>(c.GetSuit() * 16 + c.GetRank() + 1);
        }
        key += '|';
    };
    put(t.waste);
    put(t.pack);
    for (const auto& p : t.piles) {
        put(p);
    }
    key += static_cast<char>('0' + std::min(t.recyclesUsed, 9));
    return key;
}

// Every move that only rearranges: turning the stock, recycling the waste, moving a run between
// piles (the top card or the whole pile, or any run with partial rows).
template <class Step> void Rearrangements(const Rules& rules, const Table& t, Step step) {
    if (!t.pack.empty()) {
        Table next = t;
        const size_t n = std::min(t.pack.size(), static_cast<size_t>(rules.cardsDealt));
        next.waste.insert(next.waste.end(), next.pack.begin(), next.pack.begin() + n);
        next.pack.erase(next.pack.begin(), next.pack.begin() + n);
        step(next, false);
    } else if (!t.waste.empty() &&
               (rules.recycles == kUnlimited || t.recyclesUsed < rules.recycles)) {
        Table next = t;
        if (rules.recycleBottomFirst) {
            next.pack = t.waste;
        } else {
            next.pack.assign(t.waste.rbegin(), t.waste.rend()); // the former top card first
        }
        next.waste.clear();
        next.recyclesUsed = rules.recycles == kUnlimited ? 1 : t.recyclesUsed + 1;
        step(next, false);
    }
    const bool emptyTakes = t.reserve.empty() || !rules.fillFromStock;
    for (int from = 0; from < 4; ++from) {
        const int n = InPlay(rules, t, from) ? static_cast<int>(t.piles[from].size()) : 0;
        for (int start = n - 1; start >= 0; --start) {
            if (!rules.movePartial && start != n - 1 && start != 0) {
                continue;
            }
            const Card lowest = t.piles[from][static_cast<size_t>(start)];
            const int length = n - start;
            for (int to = 0; to < 4; ++to) {
                const auto& target = t.piles[to];
                const bool fits = target.empty()
                                      ? emptyTakes && start > 0
                                      : static_cast<int>(target.size()) + length <= kPileCapacity &&
                                            GoesOnPile(rules, t, lowest, target.back());
                if (to == from || !InPlay(rules, t, to) || !fits) {
                    continue;
                }
                Table next = t;
                auto& source = next.piles[from];
                next.piles[to].insert(next.piles[to].end(), source.begin() + start, source.end());
                source.resize(static_cast<size_t>(start));
                step(next, false);
            }
        }
    }
}

JudgeVerdict Judge(const Rules& rules, const Table& start) {
    return JudgeProgress(start, KeyOf, [&](const Table& t, auto step) {
        if (MakesProgress(rules, t)) {
            step(t, true);
            return;
        }
        Rearrangements(rules, t, step);
    });
}

Table TableOf(const CanfieldGame& game) {
    const auto& p = game.GetPiles();
    Table t;
    t.base = game.BaseRank();
    std::copy(p.foundations, p.foundations + 4, t.foundations);
    t.waste.assign(p.waste, p.waste + p.wasteCount);
    for (int i = 0; i < game.GetDeck().Remaining(); ++i) {
        t.pack.push_back(game.GetDeck().PeekCard(i));
    }
    t.reserve.assign(p.reserve, p.reserve + p.reserveCount);
    for (int i = 0; i < 4; ++i) {
        t.piles[i].assign(p.tableau[i], p.tableau[i] + p.tableauCount[i]);
    }
    t.recyclesUsed = game.RecyclesUsed();
    if (const auto* joker = dynamic_cast<const JokerCanfieldGame*>(&game)) {
        t.jokerCard = joker->JokerCard();
    }
    return t;
}

// The position in a failure message: suit and rank of every card, pile by pile.
std::string Describe(const Table& t) {
    auto cards = [](const std::vector<Card>& pile) {
        std::string text;
        for (const Card& c : pile) {
            text += " " + std::to_string(c.GetSuit()) + "/" + std::to_string(c.GetRank());
        }
        return text;
    };
    std::string text = "base " + std::to_string(t.base) + ", foundations" +
                       cards({t.foundations, t.foundations + 4}) + ", joker for" +
                       cards({t.jokerCard}) + ", recycles used " + std::to_string(t.recyclesUsed) +
                       "\n  waste" + cards(t.waste) + "\n  pack" + cards(t.pack) + "\n  reserve" +
                       cards(t.reserve);
    for (int i = 0; i < 4; ++i) {
        text += "\n  pile " + std::to_string(i) + cards(t.piles[i]);
    }
    return text;
}

struct Tally {
    int games = 0;
    int positions = 0;
    int ends = 0;
    int won = 0;
    int tooLarge = 0;
    int falseEnds = 0;
    int openWithoutMove = 0;
};

class CanfieldDealEndTest : public GameFixture {
protected:
    static void Store(const char* game, const Rules& rules) {
        const RegistryKey key = RegistryKey::Create(SettingsPath(game));
        RegSetDword(key, "CardsDealt", static_cast<uint32_t>(rules.cardsDealt));
        RegSetDword(key, "Recycles", static_cast<uint32_t>(rules.recycles));
        RegSetDword(key, "MovePartial", rules.movePartial ? 1 : 0);
        RegSetDword(key, "FillFromStock", rules.fillFromStock ? 1 : 0);
    }

    // Judges the game's verdict on its current position; answers whether it is over.
    static bool JudgePosition(CanfieldGame& game, const Rules& rules, Tally& tally,
                              const std::string& where) {
        ++tally.positions;
        const Table table = TableOf(game);
        const JudgeVerdict verdict = Judge(rules, table);
        const bool over = game.IsOver();
        if (verdict == JudgeVerdict::TooLarge) {
            ++tally.tooLarge;
        } else if (over && verdict == JudgeVerdict::MoveLeft) {
            if (++tally.falseEnds <= 2) {
                ADD_FAILURE() << where << ": the deal ended with a move left\n" << Describe(table);
            }
        } else if (!over && verdict == JudgeVerdict::NoMoveLeft) {
            if (++tally.openWithoutMove <= 1) {
                ADD_FAILURE() << where << ": the deal stays open without a move\n"
                              << Describe(table);
            }
        }
        return over;
    }

    // Plays `games` seeded deals of the game to their end (or a step limit), judging every
    // position; the rules of each deal are drawn from `choices`.
    template <class Game>
    Tally PlayAndJudge(int32_t id, const char* key, bool fixedRules,
                       const std::vector<Rules>& choices, int games, uint32_t seed) {
        std::mt19937 random(seed);
        Tally tally;
        for (int g = 0; g < games; ++g) {
            const Rules rules = choices[static_cast<size_t>(g) % choices.size()];
            if (!fixedRules) {
                Store(key, rules);
            }
            const int64_t clock = kDealClock + 7919 * g;
            SetSecondsClock([clock] { return clock; });
            auto game = std::make_unique<Game>(nullptr, id);
            game->NewGame(false);
            if (!game->GetPiles().baseChosen) {
                Click(*game, Inside(game->ChoicePos(static_cast<int>(random() % 5))));
            }
            ++tally.games;
            const std::string deal = "deal " + std::to_string(g) + " (clock " +
                                     std::to_string(clock) + ", seed " + std::to_string(seed) + ")";
            bool over = JudgePosition(*game, rules, tally, deal + " at the start");
            for (int step = 0; step < 600 && !over; ++step) {
                PlayRandomStep(*game, random, 4);
                over = JudgePosition(*game, rules, tally,
                                     deal + " after step " + std::to_string(step));
            }
            if (over) {
                ++tally.ends;
                tally.won += game->IsWon() ? 1 : 0;
            }
        }
        return tally;
    }

    static void Report(const char* name, const Tally& t) {
        std::cout << name << ": " << t.games << " deals, " << t.positions << " positions judged, "
                  << t.ends << " ended (" << t.won << " won), " << t.falseEnds << " false ends, "
                  << t.openWithoutMove << " open without a move, " << t.tooLarge
                  << " too large to judge\n";
        EXPECT_EQ(t.falseEnds, 0) << name;
        EXPECT_EQ(t.openWithoutMove, 0) << name;
        EXPECT_LT(t.tooLarge, t.positions / 100 + 1) << name;
        EXPECT_GT(t.ends, t.games / 2) << name << ": most deals should reach their end";
    }
};

// Partial rows on and off, one to three cards a turn, no, some or unlimited recycles.
const std::vector<Rules> kRuleChoices = {
    {.cardsDealt = 1, .recycles = 0, .movePartial = true, .fillFromStock = true},
    {.cardsDealt = 3, .recycles = 2, .movePartial = true, .fillFromStock = true},
    {.cardsDealt = 1, .recycles = kUnlimited, .movePartial = true, .fillFromStock = false},
    {.cardsDealt = 2, .recycles = 1, .movePartial = false, .fillFromStock = true},
    {.cardsDealt = 3, .recycles = kUnlimited, .movePartial = true, .fillFromStock = true},
    {.cardsDealt = 1, .recycles = 0, .movePartial = false, .fillFromStock = true},
};

std::vector<Rules> WithJoker(std::vector<Rules> rules) {
    for (Rules& r : rules) {
        r.joker = true;
        r.baseRankOffPiles = true;
    }
    return rules;
}

TEST_F(CanfieldDealEndTest, CanfieldEndsExactlyWhenNoMoveIsLeft) {
    const uint32_t seed = 11;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Report("Canfield", PlayAndJudge<CanfieldGame>(CanfieldGame::kCanfieldId, "Canfield", false,
                                                  kRuleChoices, 300, seed));
}

TEST_F(CanfieldDealEndTest, SelectiveCanfieldEndsExactlyWhenNoMoveIsLeft) {
    const uint32_t seed = 49;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    const Rules fixed{.cardsDealt = 3, .recycles = kUnlimited};
    Report("Selective Canfield", PlayAndJudge<CanfieldGame>(CanfieldGame::kSelectiveCanfieldId,
                                                            "Canfield", true, {fixed}, 200, seed));
}

TEST_F(CanfieldDealEndTest, JokerCanfieldEndsExactlyWhenNoMoveIsLeft) {
    const uint32_t seed = 28;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Report("Joker Canfield",
           PlayAndJudge<JokerCanfieldGame>(CanfieldGame::kJokerCanfieldId, "Joker Canfield", false,
                                           WithJoker(kRuleChoices), 300, seed));
}

// Storehouse: down in suit from the Twos, one card a turn, two recycles from the bottom card up,
// every empty pile refilled from the reserve at once.
TEST_F(CanfieldDealEndTest, StorehouseEndsExactlyWhenNoMoveIsLeft) {
    const uint32_t seed = 55;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    const Rules fixed{.cardsDealt = 1,
                      .recycles = 2,
                      .fillFromStock = false,
                      .building = Building::SameSuit,
                      .baseRankOffPiles = true,
                      .recycleBottomFirst = true};
    Report("Storehouse",
           PlayAndJudge<CanfieldGame>(CanfieldGame::kStorehouseId, "", true, {fixed}, 200, seed));
}

// Chameleon: down in any suit, runs moved from any card, no recycle, pile 0 in play once the
// reserve is used up.
TEST_F(CanfieldDealEndTest, ChameleonEndsExactlyWhenNoMoveIsLeft) {
    const uint32_t seed = 12;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    const Rules fixed{.cardsDealt = 1,
                      .recycles = 0,
                      .movePartial = true,
                      .fillFromStock = false,
                      .building = Building::AnySuit,
                      .baseRankOffPiles = true,
                      .pileZeroOpensLast = true};
    Report("Chameleon",
           PlayAndJudge<CanfieldGame>(CanfieldGame::kChameleonId, "", true, {fixed}, 200, seed));
}

} // namespace
