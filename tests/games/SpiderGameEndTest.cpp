#include "games/building/SpiderGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "tests/games/CraftedPiles.h"
#include "tests/games/RandomEnds.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ProgressJudge.h"

// The end of a deal in the three games, judged by a model of their moves written here from the
// rules: columns built down regardless of suit, runs of one suit moved together, a complete
// suit discarded, a stock that deals a row.

namespace {

// The judge looks well past the game's own search bound before it gives up.
constexpr std::size_t kJudgeLimit = 4 * kMoveSearchPositions;

using Game = SpiderGame;

struct ModelColumn {
    int faceDown = 0;
    std::vector<Card> cards; // bottom first, the face-down ones included
};

struct Model {
    std::vector<ModelColumn> columns;
    int packLeft = 0;
    int startRank = 12;
    bool singlesHome = false;
    std::vector<Card> foundations;
};

Model ModelOf(const Game& game) {
    Model model;
    const Game::Piles& piles = game.GetPiles();
    for (int c = 0; c < game.ColumnCount(); ++c) {
        ModelColumn column;
        column.faceDown = piles.faceDownCount[c];
        column.cards.assign(piles.columns[c], piles.columns[c] + piles.columnCount[c]);
        model.columns.push_back(column);
    }
    model.packLeft = game.GetDeck().Remaining();
    model.startRank = game.StartRank();
    model.singlesHome = !game.SuitAssembled();
    model.foundations.assign(piles.foundations, piles.foundations + game.FoundationCount());
    return model;
}

// The columns are alike, so a state is named by its columns sorted.
std::string KeyOf(const Model& model) {
    std::vector<std::string> columns;
    for (const ModelColumn& column : model.columns) {
        std::string name(1, static_cast<char>(column.faceDown));
        for (const Card& card : column.cards) {
            name += static_cast<char>(card.GetSuit() * 13 + card.GetRank());
        }
        columns.push_back(name + '|');
    }
    std::sort(columns.begin(), columns.end());
    std::string key;
    for (const std::string& name : columns) {
        key += name;
    }
    return key;
}

int Up(int rank) {
    return (rank + 1) % 13;
}

// Cards on top of a column that move together: one suit, each one rank below the card under it.
int RunOnTop(const ModelColumn& column) {
    const int n = static_cast<int>(column.cards.size());
    int run = n > column.faceDown ? 1 : 0;
    while (run > 0 && run < 13 && n - run - 1 >= column.faceDown) {
        const Card upper = column.cards[n - run];
        const Card lower = column.cards[n - run - 1];
        if (lower.GetSuit() != upper.GetSuit() || lower.GetRank() != Up(upper.GetRank())) {
            break;
        }
        ++run;
    }
    return run;
}

bool GoesOnColumn(const Model& model, Card card, const ModelColumn& column) {
    if (column.cards.empty()) {
        return true;
    }
    if (static_cast<int>(column.cards.size()) == column.faceDown) {
        return false;
    }
    const Card top = column.cards.back();
    const int below = (model.startRank + 12) % 13;
    return card.GetRank() != below && top.GetRank() != model.startRank &&
           Up(card.GetRank()) == top.GetRank();
}

bool GoesOnFoundation(const Model& model, Card card) {
    for (const Card& top : model.foundations) {
        if (top == Card()
                ? card.GetRank() == model.startRank
                : card.GetSuit() == top.GetSuit() && card.GetRank() == Up(top.GetRank()) &&
                      card.GetRank() != model.startRank) {
            return true;
        }
    }
    return false;
}

template <class Step> void Successors(const Model& model, Step step) {
    if (model.packLeft > 0) {
        step(model, true); // a row from the stock
        return;
    }
    const int columns = static_cast<int>(model.columns.size());
    for (const ModelColumn& column : model.columns) {
        const int n = static_cast<int>(column.cards.size());
        if (n > 0 && n == column.faceDown) {
            step(model, true); // a card to turn
            return;
        }
        if (RunOnTop(column) == 13 ||
            (n > 0 && model.singlesHome && GoesOnFoundation(model, column.cards.back()))) {
            step(model, true);
            return;
        }
    }
    for (int a = 0; a < columns; ++a) {
        const ModelColumn& from = model.columns[a];
        const int n = static_cast<int>(from.cards.size());
        for (int length = 1; length <= RunOnTop(from); ++length) {
            for (int b = 0; b < columns; ++b) {
                const ModelColumn& to = model.columns[b];
                if (b == a || static_cast<int>(to.cards.size()) + length > 30 ||
                    !GoesOnColumn(model, from.cards[n - length], to)) {
                    continue;
                }
                Model next = model;
                ModelColumn& source = next.columns[a];
                next.columns[b].cards.insert(next.columns[b].cards.end(),
                                             source.cards.end() - length, source.cards.end());
                source.cards.resize(n - length);
                step(next, false);
            }
        }
    }
}

JudgeVerdict Judge(const Game& game, std::size_t& states) {
    return JudgeProgress(
        ModelOf(game), KeyOf, [](const Model& model, auto step) { Successors(model, step); },
        kJudgeLimit, &states);
}

class CraftedGame : public CraftedColumns<SpiderGame> {
public:
    using CraftedColumns::CraftedColumns;
};

// A flip when a column shows only backs; otherwise a drag, or now and then the stock.
void RandomStep(Game& game, std::mt19937& random) {
    const Game::Piles& piles = game.GetPiles();
    for (int c = 0; c < game.ColumnCount(); ++c) {
        const int n = piles.columnCount[c];
        if (n > 0 && n == piles.faceDownCount[c]) {
            Click(game, Inside(game.CardPlace(c, n - 1)));
            return;
        }
    }
    const auto legal = LegalDrags<Point>(game);
    if (legal.empty() || (game.GetDeck().Remaining() > 0 && random() % 8 == 0)) {
        PressStock(game);
        return;
    }
    const auto onFoundation = [&game](const std::pair<Point, Point>& drag) {
        const Point p = drag.second;
        for (int f = 0; f < game.FoundationCount(); ++f) {
            if (game.FoundationPos(f).x + 5 == p.x && game.FoundationPos(f).y + 5 == p.y) {
                return true;
            }
        }
        return false;
    };
    const auto drag = PickPurposefulDrag(game, legal, game.ColumnCount(), random, onFoundation);
    Drag(game, drag.first, drag.second);
}

struct EndCase {
    int32_t id;
    const char* name;
    int deals;
};

const EndCase kEndCases[] = {
    {Game::kSpiderId, "Spider", 30},
    {Game::kSpideretteId, "Spiderette", 60},
    {Game::kWillOTheWispId, "Will o' the Wisp", 60},
};

class SpiderGameEndTest : public GameFixture, public testing::WithParamInterface<EndCase> {};

TEST_P(SpiderGameEndTest, RandomDealsEndExactlyWhenNoMoveIsLeft) {
    {
        const EndCase& c = GetParam();
        SCOPED_TRACE(c.name);
        EndTally tally;
        const EndPlay<Game> play{.judge = Judge, .step = RandomStep, .maxSteps = 1500};
        const int deals = DealsToPlay(c.deals);
        for (int d = 0; d < deals; ++d) {
            const int64_t dealClock = kDealClock + d;
            const uint32_t moveSeed = 2300u + static_cast<uint32_t>(d);
            SetSecondsClock([dealClock] { return dealClock; });
            auto game = Deal<Game>(c.id);
            std::mt19937 random(moveSeed);
            PlayDealToItsEnd(*game, random, play, tally,
                             std::string(c.name) + " deal clock " + std::to_string(dealClock) +
                                 " move seed " + std::to_string(moveSeed));
        }
        std::cout << c.name << ": " << tally.Summary() << "\n";
        EXPECT_EQ(tally.falseEnds, 0) << tally.firstFault;
        EXPECT_EQ(tally.openWithoutMove, 0) << tally.firstFault;
        EXPECT_GE(tally.ends, deals * 2 / 3) << "too few deals came to an end to judge";
    }
}

INSTANTIATE_TEST_SUITE_P(EachGame, SpiderGameEndTest, testing::ValuesIn(kEndCases),
                         [](const testing::TestParamInfo<EndCase>& caseInfo) {
                             std::string name;
                             for (const char* p = caseInfo.param.name; *p != '\0'; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p)) != 0) {
                                     name += *p;
                                 }
                             }
                             return name;
                         });

} // namespace
