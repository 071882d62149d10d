// Seeded random games of Busy Aces, Four Seasons, Rouge Et Noir, Simplicity and Prince Albert,
// played to their end through the mouse, with each end and a sample of the positions the game
// calls open judged by the tests' own exhaustive search over the games' moves, written here from
// the rules: no deal may end while some sequence of moves still gets somewhere, and none may stay
// open once no such sequence is left.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "games/building/PrinceAlbertGame.h"
#include "games/stock/BusyAcesGame.h"
#include "platform/registry/RegistryKey.h"
#include "settings/Preferences.h"
#include "tests/games/RandomEnds.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ProgressJudge.h"

namespace {

// ---- Moves made at random ----------------------------------------------------------------------

struct Drop {
    // Both are mouse points a few pixels inside the card and the target, ready for Drag, and not
    // corners.
    Point from;
    Point to;
    bool useful; // a card home, or one played from the waste or the reserve
};

// `fromSpare(run)`: the run is the waste's top card or a reserve card.
template <class FromSpare> std::vector<Drop> LegalDrops(GameBase& game, FromSpare fromSpare) {
    // Tries each drag source against each drop target and lets the game's own CanDrop decide. The
    // random player therefore follows the game's rules, while the judge below uses rules written
    // separately; a mistake in one is not copied into the other.
    std::vector<Drop> legal;
    for (size_t s = 0; s < game.DragSourceCount(); ++s) {
        // A copy, as is the target, so that anything written through the pointers given to CanDrop
        // would not reach the game's own lists.
        DragSource run = *game.DragSourceByIndex(s);
        for (size_t t = 0; t < game.DropTargetCount(); ++t) {
            DropTarget target = *game.DropTargetByIndex(t);
            if (game.CanDrop(&run, &target)) {
                legal.push_back({{run.x + 5, run.y + 5},
                                 {target.left + 5, target.top + 5},
                                 target.kind == 1 || fromSpare(run)});
            }
        }
    }
    return legal;
}

// A useful drop three times in four when there is one; otherwise the caller's other move (the
// stock, a turn) one time in `otherOdds`, else any legal drop. Nothing means the other move.
template <class FromSpare>
std::optional<Drop> PickDrop(GameBase& game, std::mt19937& random, uint32_t otherOdds,
                             FromSpare fromSpare) {
    // With useful drops at hand and otherOdds 2, three picks in four are useful. The remaining
    // quarter splits evenly: one in eight is the other move and one in eight is any legal drop,
    // which may again be a useful one.
    const std::vector<Drop> legal = LegalDrops(game, fromSpare);
    std::vector<Drop> useful;
    for (const Drop& drop : legal) {
        if (drop.useful) {
            useful.push_back(drop);
        }
    }
    if (!useful.empty() && random() % 4 != 0) {
        return useful[random() % useful.size()];
    }
    // The test for an empty list comes first, which also keeps the modulo below from dividing by
    // zero.
    if (legal.empty() || random() % otherOdds == 0) {
        return std::nullopt;
    }
    return legal[random() % legal.size()];
}

// What the judge said of the positions it was shown.
struct Tally {
    // Totals over the games of one test. Only falseEnds and openWithoutMove come with a test
    // failure; positions too large to judge and games that hit the step limit are merely counted
    // and logged.
    int games = 0;
    int ends = 0;
    int won = 0;
    int openJudged = 0;
    int tooLarge = 0;
    int unfinished = 0;
    int falseEnds = 0;
    int openWithoutMove = 0;

    // An open position the judge was shown.
    void CountOpen(JudgeVerdict verdict, int step) {
        ++openJudged;
        tooLarge += verdict == JudgeVerdict::TooLarge ? 1 : 0;
        if (verdict == JudgeVerdict::NoMoveLeft) {
            ++openWithoutMove;
            ADD_FAILURE() << "open without a move at step " << step;
        }
    }
    // The end of a game, which the judge sees unless it was won.
    template <class Judge> void CountEnd(GameBase& game, Judge judge) {
        // The player gave up at the step limit. The position is still open, so there is no end to
        // judge.
        if (!game.IsOver()) {
            ++unfinished;
            return;
        }
        ++ends;
        if (game.IsWon()) {
            ++won;
            return;
        }
        // The judge is passed as a callable so that the state is built and searched for lost games
        // alone.
        const JudgeVerdict verdict = judge();
        tooLarge += verdict == JudgeVerdict::TooLarge ? 1 : 0;
        if (verdict == JudgeVerdict::MoveLeft) {
            ++falseEnds;
            ADD_FAILURE() << "ended while a move was left";
        }
    }
    void Log(const char* name) const {
        std::cout << name << ": " << games << " games, " << ends << " ends (" << won << " won), "
                  << openJudged << " open positions judged, " << tooLarge << " too large to judge, "
                  << unfinished << " not ended within the step limit; " << falseEnds
                  << " false ends, " << openWithoutMove << " open without a move\n";
    }
};

// ---- Busy Aces and its family, by the rules ----------------------------------------------------

enum class PileRule { SameSuit, AnySuit, OtherColour };

// A position as the judge sees it, copied out of the game so that the search can change it freely.
// In each pile the last card is the one that can be moved.
struct BusyState {
    std::vector<std::vector<Card>> piles;
    std::vector<Card> foundations;
    std::vector<Card> waste; // bottom card first
    std::vector<Card> pack;  // the next card to turn first
    int recyclesLeft = 0;    // -1: without limit
};

struct BusyRules {
    PileRule pileRule = PileRule::SameSuit;
    // Ranks run from 0 to 12 in a circle. A foundation begun at 12 goes on with 0, 1, 2 and is
    // complete at (12 + 12) % 13 = 11.
    int startRank = 12;
    int cardsTurned = 1;
    bool recycleTopFirst = true;

    bool GoesOnFoundation(Card card, Card top) const {
        if (top == Card()) {
            return card.GetRank() == startRank;
        }
        // The first condition closes a complete foundation. Without it the circle would go on and
        // the starting rank would fit on top again.
        return top.GetRank() != (startRank + 12) % 13 && card.GetSuit() == top.GetSuit() &&
               card.GetRank() == (top.GetRank() + 1) % 13;
    }
    bool GoesOnPile(Card card, const std::vector<Card>& pile) const {
        if (pile.empty()) {
            return true;
        }
        const Card top = pile.back();
        // A pile holds at most 13 cards and is built downwards, round the circle: a 4 goes on a 5,
        // and a 12 goes on a 0 because (12 + 1) % 13 is 0.
        if (pile.size() >= 13 || (card.GetRank() + 1) % 13 != top.GetRank()) {
            return false;
        }
        switch (pileRule) {
        case PileRule::SameSuit:
            return card.GetSuit() == top.GetSuit();
        case PileRule::AnySuit:
            return true;
        case PileRule::OtherColour:
            return card.Colour() != top.Colour();
        }
        return false;
    }
    bool GoesHome(Card card, const BusyState& s) const {
        for (const Card& top : s.foundations) {
            if (GoesOnFoundation(card, top)) {
                return true;
            }
        }
        return false;
    }
};

std::string CardsKey(const std::vector<Card>& cards) {
    std::string key;
    for (const Card& card : cards) {
        // One character for each card: with suits 0 to 3 and ranks 0 to 12 the sum runs from 0 to
        // 51, so suit 2 rank 5 gives 31. The characters end at 't', clear of the digits, '/' and
        // '|' that the keys use around them.
        key += static_cast<char>('A' + card.GetSuit() * 13 + card.GetRank());
    }
    return key;
}

// Names a position for the search. The foundations are left out because they cannot differ within
// one search: a card that could go home counts as progress and is never actually moved. Any new
// part of BusyState that a rearranging move can change must be added here.
std::string BusyKey(const BusyState& s) {
    std::string key =
        std::to_string(s.recyclesLeft) + "|" + CardsKey(s.waste) + "|" + CardsKey(s.pack) + "|";
    for (const auto& pile : s.piles) {
        key += CardsKey(pile) + "/";
    }
    return key;
}

// Progress: a card home, or the waste's top card played. Turning the stock, recycling the waste
// and moving a card between piles only rearrange.
JudgeVerdict JudgeBusy(const BusyState& start, const BusyRules& rules) {
    // The callback lists the moves from one position, passing true to `step` for progress and
    // false for a rearrangement. It stops at the first progress found, since one way forward
    // settles the question.
    return JudgeProgress(start, BusyKey, [&rules](const BusyState& s, auto step) {
        for (const auto& pile : s.piles) {
            if (!pile.empty() && rules.GoesHome(pile.back(), s)) {
                // The position is handed over unchanged: that the move exists is the answer, so
                // what it leads to is not built.
                step(s, true);
                return;
            }
        }
        if (!s.waste.empty()) {
            const Card top = s.waste.back();
            // Only the top of the waste can be played. An empty pile takes any card, so a waste
            // with cards and one empty pile are enough for progress.
            bool placed = rules.GoesHome(top, s);
            for (const auto& pile : s.piles) {
                placed = placed || rules.GoesOnPile(top, pile);
            }
            if (placed) {
                step(s, true);
                return;
            }
        }
        for (size_t a = 0; a < s.piles.size(); ++a) {
            for (size_t b = 0; b < s.piles.size() && !s.piles[a].empty(); ++b) {
                if (a != b && rules.GoesOnPile(s.piles[a].back(), s.piles[b])) {
                    // Each move starts from its own copy, so the moves tried after it still begin
                    // at the same position.
                    BusyState next = s;
                    next.piles[b].push_back(next.piles[a].back());
                    next.piles[a].pop_back();
                    step(std::move(next), false);
                }
            }
        }
        if (!s.pack.empty()) {
            BusyState next = s;
            // The last turn may be short: with cardsTurned 3 and two cards left, two are turned.
            // The card turned last ends up on top of the waste.
            for (int k = 0; k < rules.cardsTurned && !next.pack.empty(); ++k) {
                next.waste.push_back(next.pack.front());
                next.pack.erase(next.pack.begin());
            }
            step(std::move(next), false);
        } else if (s.recyclesLeft != 0) {
            // The waste is recycled only once the pack is empty. The value -1 passes the test for
            // recycles left and is not counted down below, so it never runs out.
            BusyState next = s;
            next.pack = s.waste;
            // The waste is stored bottom card first. A waste of a, b, c is turned again as c, b, a
            // when reversed, and as a, b, c, the order of the pass before, when not.
            if (rules.recycleTopFirst) {
                std::reverse(next.pack.begin(), next.pack.end());
            }
            next.waste.clear();
            if (next.recyclesLeft > 0) {
                --next.recyclesLeft;
            }
            step(std::move(next), false);
        }
    });
}

struct BusyOptions {
    // All four are unsigned 32-bit values because that is how the registry stores them.
    uint32_t cardsDealt;
    uint32_t recycles;
    uint32_t filledIn;
    uint32_t startCard;
};

class DealEndJudgedTest : public GameFixture {
protected:
    // Must run before the game object is made, so that the deal is played with these options. A
    // failed ASSERT leaves this function only; the calling test records the failure and goes on.
    static void WriteBusyOptions(int32_t id, const BusyOptions& o) {
        const RegistryKey key =
            RegistryKey::Create(std::string("SOFTWARE\\Varnel Software\\Solitaire\\") +
                                BusyAcesGame::VariantFor(id).optionsKey);
        ASSERT_TRUE(key.WriteDword("CardsDealt", o.cardsDealt));
        ASSERT_TRUE(key.WriteDword("Recycles", o.recycles));
        ASSERT_TRUE(key.WriteDword("FilledIn", o.filledIn));
        ASSERT_TRUE(key.WriteDword("StartCard", o.startCard));
    }
};

BusyState StateOf(const BusyAcesGame& game) {
    BusyState s;
    const auto& v = game.GetVariant();
    const auto& p = game.GetPiles();
    for (int i = 0; i < v.pileTotal; ++i) {
        // Takes just the first tableauCount cards of the fixed array; the places after them are
        // not part of the pile.
        s.piles.emplace_back(p.tableau[i], p.tableau[i] + p.tableauCount[i]);
    }
    s.foundations.assign(p.foundations, p.foundations + v.foundationTotal);
    s.waste.assign(game.GetWaste().Cards(), game.GetWaste().Cards() + game.GetWaste().Count());
    // PeekCard(0) is the next card to be turned, so it becomes the front of `pack`, where the
    // search takes cards from.
    for (int k = 0; k < game.GetDeck().Remaining(); ++k) {
        s.pack.push_back(game.GetDeck().PeekCard(k));
    }
    const int allowed = game.GetRecycles();
    // The limit at 0 matters: a difference of -1 would be read by the search as recycling without
    // limit.
    s.recyclesLeft = allowed == BusyAcesGame::kUnlimitedRecycles
                         ? -1
                         : std::max(allowed - game.RecyclesUsed(), 0);
    return s;
}

BusyRules RulesOf(const BusyAcesGame& game) {
    BusyRules rules;
    switch (game.GameId()) {
    case BusyAcesGame::kBusyAcesId:
        rules.pileRule = PileRule::SameSuit;
        break;
    case BusyAcesGame::kFourSeasonsId:
        rules.pileRule = PileRule::AnySuit;
        break;
    // Rouge Et Noir and Simplicity both build in alternate colours. A game added to the test with
    // another rule needs its own case here.
    default:
        rules.pileRule = PileRule::OtherColour;
    }
    rules.recycleTopFirst = game.GameId() != BusyAcesGame::kSimplicityId;
    // The start rank and the number turned are asked of the game and not taken from the options
    // written, so they are the values this deal is really played with.
    rules.startRank = game.StartRank();
    rules.cardsTurned = game.GetCardsDealt();
    return rules;
}

// All but Four Seasons stay open through the first pass of the pack whatever lies in it.
bool InFirstPass(const BusyAcesGame& game) {
    // The judge may find no move in such a position although the game rightly stays open, so the
    // test does not show it these. Once a recycle is used or the pack runs out, open positions are
    // judged.
    return game.GameId() != BusyAcesGame::kFourSeasonsId && game.RecyclesUsed() == 0 &&
           game.GetDeck().Remaining() > 0;
}

// Each game's deals, by seed from 1 on, in rows that run side by side.
class BusyAcesEndJudgedTest : public DealEndJudgedTest,
                              public testing::WithParamInterface<std::tuple<int32_t, DealRun>> {};

TEST_P(BusyAcesEndJudgedTest, EndsExactlyWhenNothingGetsSomewhere) {
    constexpr int kStepLimit = 500;
    constexpr uint32_t kRecycleChoices[] = {0, 1, 2, 99999};
    const auto [id, deals] = GetParam();
    Tally tally;
    // Rows count deals from 0 and seeds from 1: a row with first 50 and count 50 plays seeds 51 to
    // 100.
    for (auto seed = static_cast<uint32_t>(deals.first + 1);
         seed <= static_cast<uint32_t>(deals.first + deals.count); ++seed) {
        // The game's id is mixed in so that the same seed leads to different options and choices
        // in each of the four games.
        std::mt19937 random(seed * 7919u + static_cast<uint32_t>(id));
        auto pick = [&random](uint32_t n) { return static_cast<uint32_t>(random() % n); };
        // The calls to `pick` inside the braces are evaluated from left to right, so a seed gives
        // the same options with each compiler. Changing their order or adding one changes the game
        // that each seed stands for.
        const BusyOptions options{1 + pick(3), kRecycleChoices[pick(4)], pick(2),
                                  pick(3) == 0 ? 0xFFFFFFFFu : pick(13)};
        SCOPED_TRACE(testing::Message()
                     << "game " << id << " seed " << seed << " (deal clock " << kDealClock
                     << " + seed): " << options.cardsDealt << " dealt, " << options.recycles
                     << " recycles, filled in " << options.filledIn << ", start card "
                     << static_cast<int32_t>(options.startCard));
        WriteBusyOptions(id, options);
        // The deal depends on the clock, so a fixed second for each seed makes it repeatable. It
        // has to be set before NewGame deals.
        SetSecondsClock([seed] { return kDealClock + seed; });
        BusyAcesGame game(nullptr, id);
        game.NewGame(false);
        ++tally.games;
        for (int step = 0; step < kStepLimit && !game.IsOver(); ++step) {
            // The search is too slow to run after each move, so steps 0, 25, 50 and so on are
            // sampled, at most 20 in a game.
            if (step % 25 == 0 && !InFirstPass(game)) {
                const JudgeVerdict verdict = JudgeBusy(StateOf(game), RulesOf(game));
                tally.CountOpen(verdict, step);
            }
            const Point wasteTop = game.WasteTopPosition();
            // A drag source does not say where it comes from, so the waste's card is recognised by
            // its position. The count is checked because the position can be asked for even when
            // the waste is empty.
            auto fromWaste = [&game, wasteTop](const DragSource& run) {
                return game.GetWaste().Count() > 0 && run.x == wasteTop.x && run.y == wasteTop.y;
            };
            if (const auto drop = PickDrop(game, random, 2, fromWaste)) {
                Drag(game, drop->from, drop->to);
            } else {
                // No drop was picked, so the stock is clicked, which turns cards or recycles the
                // waste.
                Click(game, Inside(game.StockTopPosition()));
            }
        }
        tally.CountEnd(game, [&game] { return JudgeBusy(StateOf(game), RulesOf(game)); });
    }
    tally.Log(BusyAcesGame::VariantFor(id).optionsKey);
    // Keeps the test from passing without judging much: in a row of 50 deals at least 26 must
    // reach an end within the step limit.
    EXPECT_GT(tally.ends, deals.count / 2);
}

std::string BusyAcesRowName(const testing::TestParamInfo<BusyAcesEndJudgedTest::ParamType>& row) {
    return RowName(BusyAcesGame::VariantFor(std::get<0>(row.param)).optionsKey,
                   std::get<1>(row.param));
}

// Each pairing of a game and a row of deals becomes a test of its own, named after both, so one
// failing row can be run again alone.
INSTANTIATE_TEST_SUITE_P(
    EachGame, BusyAcesEndJudgedTest,
    testing::Combine(testing::Values(BusyAcesGame::kBusyAcesId, BusyAcesGame::kFourSeasonsId,
                                     BusyAcesGame::kRougeEtNoirId, BusyAcesGame::kSimplicityId),
                     testing::ValuesIn(CutIntoRows(300, 50))),
    BusyAcesRowName);

// ---- Prince Albert, by the rules ---------------------------------------------------------------

struct Column {
    std::vector<Card> cards; // from the lowest up
    // How many cards, counted from the lowest, lie face down. It equals the size when the top card
    // still has to be turned.
    int faceDown = 0;
};

struct AlbertState {
    std::vector<Column> columns;
    std::vector<Card> reserve; // the cards still in it
    std::vector<Card> foundations;
};

constexpr size_t kAlbertColumnCapacity = 20;

bool AlbertGoesHome(Card card, const AlbertState& s) {
    for (const Card& top : s.foundations) {
        // An empty foundation takes an Ace of any suit. Elsewhere the Ace is ruled out, because
        // (rank + 1) % 13 leads from the King back to the Ace and a complete foundation would
        // otherwise go on.
        if (top == Card() ? card.GetRank() == Card::kAce
                          : card.GetRank() != Card::kAce && card.GetSuit() == top.GetSuit() &&
                                card.GetRank() == (top.GetRank() + 1) % 13) {
            return true;
        }
    }
    return false;
}

// An empty column takes any card; otherwise a card one rank lower of the other colour (a King on
// an Ace, never an Ace on a Two).
bool AlbertGoesOnColumn(Card card, const Column& column) {
    if (column.cards.empty()) {
        return true;
    }
    const Card top = column.cards.back();
    return column.cards.size() < kAlbertColumnCapacity && card.GetRank() != Card::kAce &&
           (card.GetRank() + 1) % 13 == top.GetRank() && card.Colour() != top.Colour();
}

// The foundations are left out for the same reason as in BusyKey: within one search no card
// actually goes home.
std::string AlbertKey(const AlbertState& s) {
    std::string key = CardsKey(s.reserve) + "|";
    for (const Column& column : s.columns) {
        key += std::to_string(column.faceDown) + CardsKey(column.cards) + "/";
    }
    return key;
}

// Progress: a face-down card turned, a card home or a reserve card played. Moving a column top
// onto another column only rearranges.
JudgeVerdict JudgeAlbert(const AlbertState& start) {
    return JudgeProgress(start, AlbertKey, [](const AlbertState& s, auto step) {
        for (const Column& column : s.columns) {
            // False for an empty column too, which is why the next condition asks separately
            // whether there are cards. A column of three with faceDown 3 has a card to turn, and
            // that is progress.
            const bool faceUpTop = static_cast<int>(column.cards.size()) > column.faceDown;
            if ((!column.cards.empty() && !faceUpTop) ||
                (faceUpTop && AlbertGoesHome(column.cards.back(), s))) {
                step(s, true);
                return;
            }
        }
        // Each reserve card can be played at any time, so all are tried, unlike a waste where only
        // the top counts.
        for (const Card& spare : s.reserve) {
            bool placed = AlbertGoesHome(spare, s);
            for (const Column& column : s.columns) {
                placed = placed || AlbertGoesOnColumn(spare, column);
            }
            if (placed) {
                step(s, true);
                return;
            }
        }
        for (size_t a = 0; a < s.columns.size(); ++a) {
            const Column& from = s.columns[a];
            // Skips empty columns and those with a face-down top, so that back() below is a card
            // that may be moved.
            if (static_cast<int>(from.cards.size()) <= from.faceDown) {
                continue;
            }
            for (size_t b = 0; b < s.columns.size(); ++b) {
                if (a != b && AlbertGoesOnColumn(from.cards.back(), s.columns[b])) {
                    AlbertState next = s;
                    next.columns[b].cards.push_back(from.cards.back());
                    // faceDown stays as it is. When the last face-up card leaves, the size drops
                    // to faceDown, and the search sees the card to turn as progress when it looks
                    // at that position.
                    next.columns[a].cards.pop_back();
                    step(std::move(next), false);
                }
            }
        }
    });
}

AlbertState StateOf(const PrinceAlbertGame& game) {
    AlbertState s;
    for (int c = 0; c < PrinceAlbertGame::kColumns; ++c) {
        Column column;
        for (int k = 0; k < game.ColumnSize(c); ++k) {
            column.cards.push_back(game.ColumnCard(c, k));
        }
        column.faceDown = game.FaceDown(c);
        s.columns.push_back(column);
    }
    for (int slot = 0; slot < PrinceAlbertGame::kReserveSize; ++slot) {
        // Empty places are dropped: which slot a reserve card lies in makes no difference to where
        // it can go.
        if (game.ReserveCard(slot) != Card()) {
            s.reserve.push_back(game.ReserveCard(slot));
        }
    }
    for (int f = 0; f < PrinceAlbertGame::kFoundations; ++f) {
        s.foundations.push_back(game.FoundationTop(f));
    }
    return s;
}

// A column whose cards all lie face down, or -1.
int FaceDownTop(const PrinceAlbertGame& game) {
    for (int c = 0; c < PrinceAlbertGame::kColumns; ++c) {
        // An empty column also has as many face-down cards as cards, so it is excluded by its
        // size.
        if (game.ColumnSize(c) > 0 && game.FaceDown(c) == game.ColumnSize(c)) {
            return c;
        }
    }
    return -1;
}

TEST_F(DealEndJudgedTest, PrinceAlbertEndsExactlyWhenNothingGetsSomewhere) {
    const auto games = static_cast<uint32_t>(DealsToPlay(600));
    constexpr int kStepLimit = 400;
    Tally tally;
    for (uint32_t seed = 1; seed <= games; ++seed) {
        SCOPED_TRACE(testing::Message()
                     << "seed " << seed << " (deal clock " << kDealClock << " + seed)");
        SetSecondsClock([seed] { return kDealClock + seed; });
        PrinceAlbertGame game(nullptr, PrinceAlbertGame::kPrinceAlbertId);
        game.NewGame(false);
        std::mt19937 random(seed);
        ++tally.games;
        for (int step = 0; step < kStepLimit && !game.IsOver(); ++step) {
            // Judged at each step and not sampled: there is no pack to turn here, so the search
            // only has column moves to follow.
            tally.CountOpen(JudgeAlbert(StateOf(game)), step);
            auto fromReserve = [&game](const DragSource& run) {
                for (int slot = 0; slot < PrinceAlbertGame::kReserveSize; ++slot) {
                    if (run.x == game.ReservePos(slot).x && run.y == game.ReservePos(slot).y) {
                        return true;
                    }
                }
                return false;
            };
            const int turn = FaceDownTop(game);
            // With a card to turn, the other move comes up half the time when no useful drop is
            // taken. Without one it would be a step that does nothing, so the odds of 1000 make it
            // rare.
            if (const auto drop = PickDrop(game, random, turn >= 0 ? 2 : 1000, fromReserve)) {
                Drag(game, drop->from, drop->to);
            } else if (turn >= 0) {
                // Clicks the top card, at index size - 1, to turn it face up.
                Click(game, Inside(game.CardPlace(turn, game.ColumnSize(turn) - 1)));
            }
        }
        tally.CountEnd(game, [&game] { return JudgeAlbert(StateOf(game)); });
    }
    tally.Log("Prince Albert");
    // As in the test above, more than half of the deals must end, so that enough ends are there to
    // be judged.
    EXPECT_GT(tally.ends, static_cast<int>(games) / 2);
}

} // namespace
