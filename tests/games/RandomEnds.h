#pragma once
// Seeded random legal play to the end of many deals, with every position judged by the test's own
// exhaustive search: a deal the game ends must have no move left, and a deal it leaves open must
// still have one.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "framework/MoveSearch.h"
#include "tests/support/GameGestures.h"
#include "tests/support/ProgressJudge.h"

struct EndTally {
    int deals = 0;
    int ends = 0; // deals the game ended (won or lost)
    int won = 0;
    int judged = 0;        // positions judged
    int tooLarge = 0;      // deals left at a position the judge could not decide
    int openPastBound = 0; // deals left open at the game's search bound
    int falseEnds = 0;
    int openWithoutMove = 0;
    std::string firstFault;

    std::string Summary() const {
        std::ostringstream out;
        out << deals << " deals, " << ends << " ended (" << won << " won), " << judged
            << " positions judged, " << tooLarge << " left too large for the judge, "
            << openPastBound << " left open past the game's search bound";
        return out.str();
    }
};

// The hooks one game gives the play: its judge of the current position, and one random step
// (a flip, a drag or a press on the stock) chosen by `random`.
template <class Game> struct EndPlay {
    std::function<JudgeVerdict(const Game&, std::size_t& states)> judge;
    std::function<void(Game&, std::mt19937&)> step;
    int maxSteps = 2000;
};

// Plays one deal from `game` to its end or `play.maxSteps` steps, judging every position.
template <class Game>
void PlayDealToItsEnd(Game& game, std::mt19937& random, const EndPlay<Game>& play, EndTally& tally,
                      const std::string& dealName) {
    ++tally.deals;
    auto fault = [&](int& count, const char* what, int step) {
        ++count;
        if (tally.firstFault.empty()) {
            tally.firstFault = dealName + ", step " + std::to_string(step) + ": " + what;
        }
    };
    for (int step = 0; step <= play.maxSteps; ++step) {
        std::size_t states = 0;
        const JudgeVerdict verdict = play.judge(game, states);
        ++tally.judged;
        if (verdict == JudgeVerdict::TooLarge) {
            // Such a deal would cost the judge as much again at every step; it is left there.
            ++tally.tooLarge;
            return;
        }
        if (game.IsOver()) {
            ++tally.ends;
            if (game.IsWon()) {
                ++tally.won;
            } else if (verdict == JudgeVerdict::MoveLeft) {
                fault(tally.falseEnds, "ended with a move left", step);
            }
            return;
        }
        if (verdict == JudgeVerdict::NoMoveLeft) {
            // The game's search may stop at its bound and leave the deal open, but only in a
            // position whose arrangements outnumber that bound.
            if (states > kMoveSearchPositions) {
                ++tally.openPastBound;
            } else {
                fault(tally.openWithoutMove, "left open without a move", step);
            }
            return;
        }
        if (step < play.maxSteps) {
            play.step(game, random);
        }
    }
}

// Deals that are played in a build with the sanitizers, which run the searches many times slower.
inline int DealsToPlay(int deals) {
#if defined(__SANITIZE_ADDRESS__)
    return deals / 5;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return deals / 5;
#else
    return deals;
#endif
#else
    return deals;
#endif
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
