#include "platform/window/MotionPacer.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

Message Input(uint32_t code, int x, int y) {
    Message message;
    message.window = 1;
    message.message = code;
    message.lParam = MakeLParam(uint16_t(x), uint16_t(y));
    return message;
}

Message Move(int x, int y) {
    return Input(WM_MOUSEMOVE, x, y);
}

// What the pacer hands on, as (message, x) pairs, for a timed sequence of offers.
struct Offer {
    uint32_t at;
    Message message;
};

std::vector<std::pair<uint32_t, int>> HandedOn(MotionPacer& pacer, const std::vector<Offer>& offers,
                                               uint32_t end) {
    std::vector<Message> out;
    uint32_t now = 0;
    std::size_t next = 0;
    for (; now <= end; ++now) {
        while (next < offers.size() && offers[next].at == now) {
            pacer.Offer(offers[next++].message, now, out);
        }
        if (std::optional<Message> due = pacer.TakeDue(now)) {
            out.push_back(*due);
        }
    }
    std::vector<std::pair<uint32_t, int>> seen;
    for (const Message& message : out) {
        seen.emplace_back(message.message, int(LowWord(message.lParam)));
    }
    return seen;
}

} // namespace

TEST(MotionPacerTest, MovesReachTheProgramAtMostOnceAFrameTheLatestPositionFirst) {
    MotionPacer pacer(16);
    // A move every 10 ms (a pointer sending about a hundred a second): the first goes at once,
    // then one a frame, each the newest position at that moment.
    const std::vector<Offer> offers = {{0, Move(1, 0)},  {10, Move(2, 0)}, {20, Move(3, 0)},
                                       {30, Move(4, 0)}, {40, Move(5, 0)}, {50, Move(6, 0)}};
    const std::vector<std::pair<uint32_t, int>> expected = {{WM_MOUSEMOVE, 1},
                                                            {WM_MOUSEMOVE, 2},
                                                            {WM_MOUSEMOVE, 4},
                                                            {WM_MOUSEMOVE, 5},
                                                            {WM_MOUSEMOVE, 6}};
    EXPECT_EQ(HandedOn(pacer, offers, 100), expected);
}

TEST(MotionPacerTest, OtherInputHandsOnTheWaitingMoveFirstAndIsNeverHeld) {
    struct Case {
        const char* name;
        std::vector<Offer> offers;
        std::vector<std::pair<uint32_t, int>> expected;
    };
    const std::vector<Case> cases = {
        {"a release right after a waiting move",
         {{0, Move(1, 0)}, {5, Move(2, 0)}, {6, Input(WM_LBUTTONUP, 2, 0)}},
         {{WM_MOUSEMOVE, 1}, {WM_MOUSEMOVE, 2}, {WM_LBUTTONUP, 2}}},
        {"a press with no move waiting",
         {{0, Move(1, 0)}, {3, Input(WM_LBUTTONDOWN, 1, 0)}},
         {{WM_MOUSEMOVE, 1}, {WM_LBUTTONDOWN, 1}}},
        {"keys between moves",
         {{0, Move(1, 0)}, {2, Move(2, 0)}, {4, Input(WM_KEYDOWN, 0, 0)}, {6, Move(3, 0)}},
         {{WM_MOUSEMOVE, 1}, {WM_MOUSEMOVE, 2}, {WM_KEYDOWN, 0}, {WM_MOUSEMOVE, 3}}},
    };
    for (const Case& c : cases) {
        MotionPacer pacer(16);
        EXPECT_EQ(HandedOn(pacer, c.offers, 40), c.expected) << c.name;
    }
}

TEST(MotionPacerTest, TellsHowLongTheWaitingMoveHasLeft) {
    MotionPacer pacer(16);
    std::vector<Message> out;
    EXPECT_FALSE(pacer.TimeToDue(0).has_value());
    pacer.Offer(Move(1, 0), 100, out);
    EXPECT_FALSE(pacer.TimeToDue(100).has_value()) << "the first move went at once";
    pacer.Offer(Move(2, 0), 104, out);
    EXPECT_EQ(pacer.TimeToDue(104), 12u);
    EXPECT_FALSE(pacer.TakeDue(115).has_value());
    EXPECT_EQ(pacer.TimeToDue(116), 0u);
    EXPECT_TRUE(pacer.TakeDue(116).has_value());
    EXPECT_FALSE(pacer.TimeToDue(116).has_value());
    EXPECT_EQ(out.size(), 1u);
    // The frame of the move just handed on runs to 132, whether or not another move waits.
    EXPECT_EQ(pacer.TimeToFrameEnd(120), 12u);
    EXPECT_FALSE(pacer.TimeToFrameEnd(132).has_value());
}

// While the pointer moves the program sleeps to each frame's end, so a timer due sooner waits
// for it rather than waking the program a second time within the frame.
TEST(MotionPacerTest, AWaitWithinAMovesFrameSleepsToTheFramesEnd) {
    MotionPacer pacer(16);
    std::vector<Message> out;
    EXPECT_FALSE(pacer.SleepInFrame(100, 5).has_value()) << "no move yet";
    pacer.Offer(Move(1, 0), 100, out);
    const std::vector<std::tuple<uint32_t, uint32_t, std::optional<uint32_t>>> cases = {
        {100, 5, 17u}, {104, 100, 13u}, {110, 2, 7u}, {115, 1, 2u}, {104, 0, 0u}, {116, 5, {}}};
    for (const auto& [now, wait, sleep] : cases) {
        EXPECT_EQ(pacer.SleepInFrame(now, wait), sleep) << now << " for " << wait;
    }
}

TEST(MotionPacerTest, TheFrameFollowsTheDisplaysRefreshRate) {
    const std::vector<std::pair<int, uint32_t>> cases = {
        {60, 16}, {144, 6}, {30, 33}, {0, MotionPacer::DefaultFrameTime}, {-5, 16}, {5000, 1}};
    for (const auto& [hertz, frame] : cases) {
        MotionPacer pacer;
        pacer.SetRefreshRate(hertz);
        EXPECT_EQ(pacer.FrameTime(), frame) << hertz << " Hz";
    }
}
