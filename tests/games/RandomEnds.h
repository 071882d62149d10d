#pragma once
// Seeded random legal play to the end of many deals, with every position judged by the test's own
// exhaustive search: a deal the game ends must have no move left, and a deal left without one must
// be declared over within a few of the player's actions.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "framework/MoveSearch.h"
#include "platform/runtime/Runtime.h"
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
// (a flip, a drag or a press on the stock) chosen by `random`.
template <class Game> struct EndPlay {
    std::function<JudgeVerdict(const Game&, std::size_t& states)> judge;
    std::function<void(Game&, std::mt19937&)> step;
    int maxSteps = 2000;
    // The positions the game's search keeps at most, over all its checks.
    std::size_t searchBound = kMoveSearchPositions;
    // The player actions after which a deal without a move left must have been declared over.
    int deadActions = 10;
    // The score timer's ticks between two player actions (a tenth of a second each): ten, a
    // second, is a quick player's drag and drop.
    int ticksBetweenActions = 0;
    // What only progress changes (cards on the foundations, in the pack, on the waste): every
    // position the game's moves reach from a position without a move left, on the same footing,
    // has none either, so it need not be judged again. Empty: every position is judged.
    std::function<int64_t(const Game&)> footing;
    // Whether the table holds every card of the deal exactly once, checked after every action.
    // Empty: not checked.
    std::function<bool(const Game&)> holdsEveryCard = {};
    // Runs before each deal is made, with the deal's number from 0 (to store the rules it is
    // played with), and answers what it chose, for the deal's fault messages.
    std::function<std::string(int deal)> beforeDeal = {};
};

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
    int64_t deadFooting = 0;
    std::size_t deadStates = 0;
    for (int step = 0; step <= play.maxSteps; ++step) {
        std::size_t states = deadStates;
        const bool stillDead = deadSince >= 0 && play.footing && play.footing(game) == deadFooting;
        const JudgeVerdict verdict =
            stillDead ? JudgeVerdict::NoMoveLeft : play.judge(game, states);
        ++tally.judged;
        if (verdict == JudgeVerdict::TooLarge) {
            // Such a deal would cost the judge as much again at every step; it is left there.
            ++tally.tooLarge;
            return;
        }
        if (verdict == JudgeVerdict::NoMoveLeft && deadSince < 0) {
            deadSince = step;
            deadFooting = play.footing ? play.footing(game) : 0;
            deadStates = states;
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
            // all the positions it keeps.
            if (states > play.searchBound) {
                ++tally.openPastBound;
            } else {
                fault(tally.openForGood,
                      "left open without a move (" + std::to_string(states) + " arrangements)",
                      step);
            }
            return;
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

// The deals to play of `deals`: a tenth (at least ten) in a build with the sanitizers, which run
// the searches many times slower.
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
    return kSanitized ? std::max(10, deals / 10) : deals;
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
        if (at.x + 5 == drag.second.x && at.y + 5 == drag.second.y) {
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
            uncovers = lowest > 0 && at.x + 5 == drag.first.x && at.y + 5 == drag.first.y &&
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

// Plays `deals` deals of game `id`, each from its own deal clock and move seed (both logged with
// any fault), and checks the tally: no false end, no deal left open without a move, and enough
// deals that came to an end. `dealt` runs on every fresh deal before its play.
template <class Game, class Dealt>
void PlayDealsToTheirEnds(int32_t id, const std::string& name, int deals, int64_t firstDealClock,
                          const EndPlay<Game>& play, Dealt dealt) {
    EndTally tally;
    for (int d = 0; d < deals; ++d) {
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
    std::cout << name << ": " << tally.Summary() << "\n";
    EXPECT_EQ(tally.falseEnds, 0) << tally.firstFault;
    EXPECT_EQ(tally.openForGood, 0) << tally.firstFault;
    EXPECT_EQ(tally.cardsLost, 0) << tally.firstFault;
    EXPECT_GE(tally.ends, deals / 2) << "too few deals came to an end to judge";
}

// One row of a game's random deals, of the rows that run side by side: `deals` deals from the
// deal clock `firstDeal` after the fixture's.
struct DealRow {
    const char* name;
    int deals;
    int firstDeal;
};

inline void PrintTo(const DealRow& row, std::ostream* out) {
    *out << row.name;
}

// A parameterised case's name for the test list: the letters and digits of its `name`.
struct NameOfCase {
    template <class Info> std::string operator()(const Info& caseInfo) const {
        std::string name;
        for (const char* p = caseInfo.param.name; *p != '\0'; ++p) {
            if (std::isalnum(static_cast<unsigned char>(*p)) != 0) {
                name += *p;
            }
        }
        return name;
    }
};
