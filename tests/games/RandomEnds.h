#pragma once
// Seeded random legal play to the end of many deals, with every position judged by the test's own
// exhaustive search: a deal the game ends must have no move left, and a deal left without one must
// be declared over within a few of the player's actions.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "framework/MoveSearch.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/CaseNames.h"
#include "tests/support/GameGestures.h"
#include "tests/support/ProgressJudge.h"
#include "tests/support/ThreadTime.h"

struct EndTally {
    int deals = 0;
    int ends = 0; // deals the game ended (won or lost)
    int won = 0;
    int judged = 0;        // positions judged
    int tooLarge = 0;      // deals left at a position the judge could not decide
    int openPastBound = 0; // dead deals left open past all the positions the game's search keeps
    int wentDead = 0;      // deals that reached a position without a move while open or as it ended
    int mostActionsDead = 0; // the most player actions a dead deal stayed open
    int openForGood = 0;     // dead deals still open after the actions a player is given
    // The longest a player action took the game, and a timer tick that left the deal open (the
    // tick that ends it also runs the end of the game, its dialogs and its high scores).
    double slowestActionMs = 0;
    double slowestTickMs = 0;
    std::string slowestAction;
    int falseEnds = 0;
    int cardsLost = 0; // actions after which the table did not hold every card once
    std::string firstFault;

    std::string Summary() const {
        std::ostringstream out;
        out << deals << " deals, " << ends << " ended (" << won << " won), " << judged
            << " positions judged, " << tooLarge << " left too large for the judge, " << wentDead
            << " went dead, declared over at most " << mostActionsDead << " actions later, "
            << openForGood << " left open for good, " << openPastBound
            << " left open past the game's kept search, " << cardsLost
            << " actions that lost a card, slowest action " << slowestActionMs << " ms ("
            << slowestAction << "), slowest tick " << slowestTickMs << " ms";
        return out.str();
    }
};

// The hooks one game gives the play: its judge of the current position, and one random step
// (a flip, a drag or a press on the stock) chosen by `random`. The judge hands `leadToProgress`
// (null for a game without a footing) on to JudgeProgress.
template <class Game> struct EndPlay {
    std::function<JudgeVerdict(const Game&, std::size_t& states, StateNames* leadToProgress)> judge;
    std::function<void(Game&, std::mt19937&)> step;
    int maxSteps = 2000;
    // The positions the game's search keeps at most, over all its checks.
    std::size_t searchBound = kMoveSearchPositions;
    // The player actions after which a deal without a move left must have been declared over.
    int deadActions = 10;
    // The score timer's ticks between two player actions (a tenth of a second each): ten, a
    // second, is a quick player's drag and drop.
    int ticksBetweenActions = 0;
    // What only progress changes (cards on the foundations, in the pack, on the waste), which
    // with the judge's name of a position tells the position whole. Every position the game's
    // moves reach from a position without a move left, on the same footing, has none either, so
    // it need not be judged again, even when the deal comes back to that footing later (a card
    // taken back from a foundation and played home again); and a position on a footing leads to
    // progress if it reaches one that was found to. Empty: every position is judged afresh.
    std::function<int64_t(const Game&)> footing;
    // Whether the table holds every card of the deal exactly once, checked after every action.
    // Empty: not checked.
    std::function<bool(const Game&)> holdsEveryCard = {};
    // Runs before each deal is made, with the deal's number from 0 (to store the rules it is
    // played with), and answers what it chose, for the deal's fault messages.
    std::function<std::string(int deal)> beforeDeal = {};
};

// What the judge found on one footing of a deal.
struct FootingFindings {
    bool noMoveLeft = false;
    std::size_t deadStates = 0; // the arrangements of the position found without a move left
    StateNames leadToProgress;
};

// The verdict on the deal's position, taken from `findings` where they settle it. `states`
// receives the arrangements the judge named.
template <class Game>
JudgeVerdict JudgePosition(const Game& game, const EndPlay<Game>& play,
                           std::map<int64_t, FootingFindings>& findings, std::size_t& states) {
    states = 0;
    if (!play.footing) {
        return play.judge(game, states, nullptr);
    }
    FootingFindings& found = findings[play.footing(game)];
    if (found.noMoveLeft) {
        states = found.deadStates;
        return JudgeVerdict::NoMoveLeft;
    }
    const JudgeVerdict verdict = play.judge(game, states, &found.leadToProgress);
    if (verdict == JudgeVerdict::NoMoveLeft) {
        found.noMoveLeft = true;
        found.deadStates = states;
    }
    return verdict;
}

// Plays one deal from `game` to its end or `play.maxSteps` steps, judging every position.
template <class Game>
void PlayDealToItsEnd(Game& game, std::mt19937& random, const EndPlay<Game>& play, EndTally& tally,
                      const std::string& dealName) {
    ++tally.deals;
    auto fault = [&](int& count, const std::string& what, int step) {
        ++count;
        if (tally.firstFault.empty()) {
            tally.firstFault = dealName + ", step " + std::to_string(step) + ": " + what;
        }
    };
    int deadSince = -1; // the step from which no move has been left, while the deal stays open
    // From deadSince or later: the step from which the position's own arrangements were known to
    // be no more than the game's search keeps, so that it has to decide.
    int decidableSince = -1;
    std::size_t decidableStates = 0; // that position's arrangements
    std::map<int64_t, FootingFindings> findings;
    for (int step = 0; step <= play.maxSteps; ++step) {
        std::size_t states = 0;
        const JudgeVerdict verdict = JudgePosition(game, play, findings, states);
        ++tally.judged;
        if (verdict == JudgeVerdict::TooLarge) {
            // Such a deal would cost the judge as much again at every step; it is left there.
            ++tally.tooLarge;
            return;
        }
        if (verdict == JudgeVerdict::NoMoveLeft && deadSince < 0) {
            deadSince = step;
            decidableSince = states <= play.searchBound ? step : -1;
            decidableStates = states;
            ++tally.wentDead;
        } else if (verdict == JudgeVerdict::MoveLeft) {
            deadSince = -1; // a card taken back from a foundation may go home again
        }
        if (game.IsOver()) {
            ++tally.ends;
            if (game.IsWon()) {
                ++tally.won;
            } else if (verdict == JudgeVerdict::MoveLeft) {
                fault(tally.falseEnds, "ended with a move left", step);
            }
            if (deadSince >= 0) {
                tally.mostActionsDead = std::max(tally.mostActionsDead, step - deadSince);
            }
            return;
        }
        if (deadSince >= 0 && step - deadSince >= play.deadActions) {
            // The game's search may give up, but only in a position whose arrangements outnumber
            // all the positions it keeps. A footing's verdict tells the arrangements of its first
            // dead position, and the player may since have come to one with fewer: that one is
            // judged on its own, once, and the deal has the same number of actions from there.
            std::size_t own = states;
            if (decidableSince < 0 && play.judge(game, own, nullptr) == JudgeVerdict::NoMoveLeft &&
                own <= play.searchBound) {
                decidableSince = step;
                decidableStates = own;
            }
            if (decidableSince < 0) {
                ++tally.openPastBound;
                return;
            }
            if (step - decidableSince >= play.deadActions) {
                fault(tally.openForGood,
                      "left open without a move (" + std::to_string(decidableStates) +
                          " arrangements)",
                      step);
                return;
            }
        }
        if (step < play.maxSteps) {
            const double actionMs = MillisecondsOf([&] { play.step(game, random); });
            if (actionMs > tally.slowestActionMs) {
                tally.slowestActionMs = actionMs;
                tally.slowestAction = dealName + ", step " + std::to_string(step);
            }
            if (play.holdsEveryCard && !play.holdsEveryCard(game)) {
                fault(tally.cardsLost, "a card was lost or made twice", step);
                return;
            }
            for (int tick = 0; tick < play.ticksBetweenActions && !game.IsOver(); ++tick) {
                const double tickMs = MillisecondsOf([&] { game.OnScoreTick(); });
                if (!game.IsOver()) {
                    tally.slowestTickMs = std::max(tally.slowestTickMs, tickMs);
                }
            }
        }
    }
}

// The deals to play of `deals`: a tenth (at least ten, and never more than `deals`) in a build
// with the sanitizers, which run the searches many times slower.
inline int DealsToPlay(int deals) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    constexpr bool kSanitized = true;
#else
    constexpr bool kSanitized = false;
#endif
#else
    constexpr bool kSanitized = false;
#endif
    return kSanitized ? std::min(deals, std::max(10, deals / 10)) : deals;
}

// A press on the top of the first of `columns` columns that shows only backs, if there is one.
template <class Game> bool TurnAColumnOfBacks(Game& game, int columns) {
    const auto& piles = game.GetPiles();
    for (int c = 0; c < columns; ++c) {
        const int n = piles.columnCount[c];
        if (n > 0 && n == piles.faceDownCount[c]) {
            Click(game, Inside(game.CardPlace(c, n - 1)));
            return true;
        }
    }
    return false;
}

// Whether `drag` ends on one of the game's first `foundations` foundations.
template <class Game>
bool EndsOnAFoundation(const Game& game, int foundations, const std::pair<Point, Point>& drag) {
    for (int f = 0; f < foundations; ++f) {
        const Point at = game.FoundationPos(f);
        if (IsDragPointOf(drag.second, at)) {
            return true;
        }
    }
    return false;
}

// A drag of `legal` that starts at the lowest face-up card of a column with cards beneath it
// or that `purposeful` names (a card sent home, a waste card played), if `random` prefers one,
// else any. Random play that never prefers them wanders about for long before a deal ends.
template <class Game>
std::pair<Point, Point>
PickPurposefulDrag(const Game& game, const std::vector<std::pair<Point, Point>>& legal, int columns,
                   std::mt19937& random,
                   const std::function<bool(const std::pair<Point, Point>&)>& purposeful) {
    std::vector<std::pair<Point, Point>> preferred;
    for (const auto& drag : legal) {
        bool uncovers = false;
        for (int c = 0; c < columns && !uncovers; ++c) {
            const int lowest = game.GetPiles().faceDownCount[c];
            const Point at = game.CardPlace(c, lowest);
            uncovers = lowest > 0 && IsDragPointOf(drag.first, at) &&
                       game.GetPiles().columnCount[c] > lowest;
        }
        if (uncovers || purposeful(drag)) {
            preferred.push_back(drag);
        }
    }
    if (!preferred.empty() && random() % 3 != 0) {
        return preferred[random() % preferred.size()];
    }
    return legal[random() % legal.size()];
}

// One random step of play to a deal's end: a press on a column of the first `columns` that shows
// only backs; otherwise a drag picked by PickPurposefulDrag, or a press on the stock when no drag
// is legal or, while `stockActs`, once in about `stockOdds` steps.
template <class Game>
void PlayRandomEndStep(Game& game, std::mt19937& random, int columns, bool stockActs, int stockOdds,
                       const std::function<bool(const std::pair<Point, Point>&)>& purposeful) {
    if (TurnAColumnOfBacks(game, columns)) {
        return;
    }
    const auto legal = LegalDrags<Point>(game);
    if (legal.empty() || (stockActs && random() % stockOdds == 0)) {
        PressStock(game);
        return;
    }
    const auto drag = PickPurposefulDrag(game, legal, columns, random, purposeful);
    Drag(game, drag.first, drag.second);
}

// The cards of one pile of a judge's model, one byte a card, so that copying a state costs
// little; it offers the few operations of a vector the models use.
template <int Capacity> class ModelPile {
public:
    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Card operator[](int i) const { return Decode(bytes_[i]); }
    Card back() const { return (*this)[count_ - 1]; }
    void push_back(Card card) { bytes_[count_++] = Encode(card); }
    void pop_back() { --count_; }
    void resize(int n) { count_ = static_cast<uint8_t>(n); }
    void assign(const Card* first, const Card* last) {
        count_ = 0;
        for (; first != last; ++first) {
            push_back(*first);
        }
    }
    // The cards of `from` from index `start` up laid on top of these.
    void append(const ModelPile& from, int start) {
        for (int i = start; i < from.size(); ++i) {
            bytes_[count_++] = from.bytes_[i];
        }
    }
    // The count, then the cards.
    std::string_view Name() const {
        return {reinterpret_cast<const char*>(&count_), static_cast<std::size_t>(1 + count_)};
    }

private:
    static uint8_t Encode(Card card) {
        return static_cast<uint8_t>(card.GetSuit() * 13 + card.GetRank() + 1);
    }
    static Card Decode(uint8_t code) { return Card((code - 1) / 13, (code - 1) % 13); }

    uint8_t count_ = 0;
    uint8_t bytes_[Capacity] = {};
};

// A column of a judge's model: its cards, bottom first, the first `faceDown` of them face down.
template <int Capacity> struct ModelColumn {
    int faceDown = 0;
    ModelPile<Capacity> cards;
};

// The foundation rule of the games built up in suit from a start rank round the circle: an empty
// foundation takes a card of the start rank, a started one the next rank of its suit, until the
// start rank comes round again.
inline bool FoundationTakes(Card top, Card card, int startRank) {
    if (top == Card()) {
        return card.GetRank() == startRank;
    }
    return card.GetSuit() == top.GetSuit() && card.GetRank() == (top.GetRank() + 1) % 13 &&
           card.GetRank() != startRank;
}

// A state's name with its columns, which the rules treat alike, in sorted order, then `rest`.
template <class Column, std::size_t N>
std::string SortedColumnsName(const std::array<Column, N>& columns, int count,
                              std::string_view rest) {
    // Sorted by a hash of each column first, which is cheap to compare; any fixed total order of
    // the columns names the state exactly.
    std::array<int, N> order;
    std::array<uint64_t, N> hashes;
    for (int c = 0; c < count; ++c) {
        order[c] = c;
        uint64_t hash = 1469598103934665603ull ^ static_cast<uint64_t>(columns[c].faceDown);
        for (const char byte : columns[c].cards.Name()) {
            hash = (hash ^ static_cast<uint8_t>(byte)) * 1099511628211ull;
        }
        hashes[c] = hash;
    }
    std::sort(order.begin(), order.begin() + count, [&](int a, int b) {
        if (hashes[a] != hashes[b]) {
            return hashes[a] < hashes[b];
        }
        if (columns[a].faceDown != columns[b].faceDown) {
            return columns[a].faceDown < columns[b].faceDown;
        }
        return columns[a].cards.Name() < columns[b].cards.Name();
    });
    std::string name;
    name.reserve(static_cast<std::size_t>(count) * 8 + rest.size());
    for (int i = 0; i < count; ++i) {
        name += static_cast<char>(columns[order[i]].faceDown);
        name.append(columns[order[i]].cards.Name());
    }
    name.append(rest);
    return name;
}

// Some of a game's deals, by their number among its deal clocks: `count` of them from `first` on.
struct DealRun {
    int first = 0;
    int count = 0;
};

inline void PrintTo(const DealRun& run, std::ostream* out) {
    *out << "deals " << run.first + 1 << " to " << run.first + run.count;
}

// The deals of a case of `deals` deals (those DealsToPlay keeps), cut into rows of at most
// `mostInARow` deals whose lengths differ by one at most. Each row is a test of its own, so that
// ctest runs the rows of a slow game side by side and none of them runs long.
inline std::vector<DealRun> CutIntoRows(int deals, int mostInARow) {
    const int kept = DealsToPlay(deals);
    const int rows = (kept + mostInARow - 1) / mostInARow;
    std::vector<DealRun> runs;
    int first = 0;
    for (int r = 0; r < rows; ++r) {
        const int count = kept / rows + (r < kept % rows ? 1 : 0);
        runs.push_back({first, count});
        first += count;
    }
    return runs;
}

// A game's random deals, which RowsOf cuts into rows: `deals` deals of game `id`, at most
// `rowDeals` of them in one test, so that the rows of a game whose ends take long to judge run
// side by side.
struct DealCase {
    int32_t id;
    const char* name;
    int deals;
    int rowDeals = 300;
    // Where the case's deals start among the game's deal clocks.
    int firstDeal = 0;
};

// A row's name in the test list: its case's name, then its deals counted from 1, as
// "Emperor_Deals1To15".
inline std::string RowName(std::string_view caseName, DealRun run) {
    return LettersAndDigits(caseName) + "_Deals" + std::to_string(run.first + 1) + "To" +
           std::to_string(run.first + run.count);
}

// One test of a table of cases: the deals `run` of `endCase`.
template <class Case> struct DealRow {
    const Case* endCase;
    DealRun run;
};

template <class Case> void PrintTo(const DealRow<Case>& row, std::ostream* out) {
    *out << row.endCase->name << ", ";
    PrintTo(row.run, out);
}

// The tests of a table of cases, each case's `deals` cut into rows of at most its `rowDeals`.
template <class Case, std::size_t N> std::vector<DealRow<Case>> RowsOf(const Case (&cases)[N]) {
    std::vector<DealRow<Case>> rows;
    for (const Case& c : cases) {
        for (const DealRun& run : CutIntoRows(c.deals, c.rowDeals)) {
            rows.push_back({&c, run});
        }
    }
    return rows;
}

// A row's name for the test list.
struct NameOfRow {
    template <class Info> std::string operator()(const Info& rowInfo) const {
        return RowName(rowInfo.param.endCase->name, rowInfo.param.run);
    }
};

// Plays the deals `run` of game `id`, deal d from deal clock firstDealClock + d and its moves from
// seed 2300 + d (both logged with any fault), and checks the tally: no false end, no deal left
// open without a move, and enough deals that came to an end. `dealt` runs on every fresh deal
// before its play.
template <class Game, class Dealt>
void PlayDealsToTheirEnds(int32_t id, const std::string& name, DealRun run, int64_t firstDealClock,
                          const EndPlay<Game>& play, Dealt dealt) {
    EndTally tally;
    for (int d = run.first; d < run.first + run.count; ++d) {
        const int64_t dealClock = firstDealClock + d;
        const auto moveSeed = static_cast<uint32_t>(2300 + d);
        const std::string chosen = play.beforeDeal ? play.beforeDeal(d) : std::string();
        SetSecondsClock([dealClock] { return dealClock; });
        auto game = std::make_unique<Game>(nullptr, id);
        game->NewGame(false);
        dealt(*game);
        std::mt19937 random(moveSeed);
        PlayDealToItsEnd(*game, random, play, tally,
                         name + " deal clock " + std::to_string(dealClock) + " move seed " +
                             std::to_string(moveSeed) + chosen);
    }
    std::cout << name << ", ";
    PrintTo(run, &std::cout);
    std::cout << ": " << tally.Summary() << "\n";
    EXPECT_EQ(tally.falseEnds, 0) << tally.firstFault;
    EXPECT_EQ(tally.openForGood, 0) << tally.firstFault;
    EXPECT_EQ(tally.cardsLost, 0) << tally.firstFault;
    EXPECT_GE(tally.ends, run.count / 2) << "too few deals came to an end to judge";
}
