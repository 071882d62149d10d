#include "platform/window/MotionPacer.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

constexpr uint64_t kMs = 1000; // the pacer counts microseconds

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

// What the pacer hands on, as (message, x) pairs, for a sequence of offers timed in whole
// milliseconds, looking for a due move every millisecond.
struct Offer {
    uint32_t at;
    Message message;
};

std::vector<std::pair<uint32_t, int>> HandedOn(MotionPacer& pacer, const std::vector<Offer>& offers,
                                               uint32_t end) {
    std::vector<Message> out;
    std::size_t next = 0;
    for (uint32_t now = 0; now <= end; ++now) {
        while (next < offers.size() && offers[next].at == now) {
            pacer.Offer(offers[next++].message, now * kMs, out);
        }
        if (std::optional<Message> due = pacer.TakeDue(now * kMs)) {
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
    MotionPacer pacer(60);
    // A move every 10 ms (a pointer sending about a hundred a second): the first goes at once,
    // then one a frame (16.7 ms), each the newest position at that moment.
    const std::vector<Offer> offers = {{0, Move(1, 0)},  {10, Move(2, 0)}, {20, Move(3, 0)},
                                       {30, Move(4, 0)}, {45, Move(5, 0)}, {55, Move(6, 0)}};
    const std::vector<std::pair<uint32_t, int>> expected = {{WM_MOUSEMOVE, 1},
                                                            {WM_MOUSEMOVE, 2},
                                                            {WM_MOUSEMOVE, 4},
                                                            {WM_MOUSEMOVE, 5},
                                                            {WM_MOUSEMOVE, 6}};
    EXPECT_EQ(HandedOn(pacer, offers, 100), expected);
}

// A pointer that never stops gets exactly the display's frames: a frame's end is counted from
// the schedule's start, so the fraction of a millisecond in the period never adds up, and a
// move taken late does not push the next frame back.
TEST(MotionPacerTest, AMovingPointerGetsTheDisplaysFrameRate) {
    for (const int hertz : {60, 75, 144}) {
        MotionPacer pacer(hertz);
        std::vector<Offer> offers;
        for (uint32_t at = 0; at < 1000; ++at) {
            offers.push_back({at, Move(int(at % 500), 0)});
        }
        EXPECT_EQ(HandedOn(pacer, offers, 999).size(), std::size_t(hertz)) << hertz << " Hz";
    }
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
        MotionPacer pacer(60);
        EXPECT_EQ(HandedOn(pacer, c.offers, 40), c.expected) << c.name;
    }
}

TEST(MotionPacerTest, TellsHowLongTheWaitingMoveHasLeft) {
    MotionPacer pacer(60);
    std::vector<Message> out;
    EXPECT_FALSE(pacer.TimeToDue(0).has_value());
    pacer.Offer(Move(1, 0), 100 * kMs, out);
    EXPECT_FALSE(pacer.TimeToDue(100 * kMs).has_value()) << "the first move went at once";
    pacer.Offer(Move(2, 0), 104 * kMs, out);
    EXPECT_EQ(pacer.TimeToDue(104 * kMs), 12'666u);
    EXPECT_FALSE(pacer.TakeDue(116'665).has_value());
    EXPECT_EQ(pacer.TimeToDue(116'666), 0u);
    // Taken late, the move's frame still ends on the schedule: 100 ms plus two periods.
    EXPECT_TRUE(pacer.TakeDue(117 * kMs).has_value());
    EXPECT_FALSE(pacer.TimeToDue(117 * kMs).has_value());
    EXPECT_EQ(out.size(), 1u);
    EXPECT_EQ(pacer.TimeToFrameEnd(120 * kMs), 13'333u);
    EXPECT_FALSE(pacer.TimeToFrameEnd(133'333).has_value());
    // After a frame without a move the schedule starts again with the next one.
    pacer.Offer(Move(3, 0), 200 * kMs, out);
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(pacer.TimeToFrameEnd(200 * kMs), 16'666u);
}

// While the pointer moves the program sleeps to each frame's end, so a timer due sooner waits
// for it rather than waking the program a second time within the frame.
TEST(MotionPacerTest, AWaitWithinAMovesFrameSleepsToTheFramesEnd) {
    MotionPacer pacer(60);
    std::vector<Message> out;
    EXPECT_FALSE(pacer.SleepInFrame(100 * kMs, 5).has_value()) << "no move yet";
    pacer.Offer(Move(1, 0), 100 * kMs, out);
    const std::vector<std::tuple<uint64_t, uint32_t, std::optional<uint64_t>>> cases = {
        {100 * kMs, 5, 16'666u},
        {104 * kMs, 100, 12'666u},
        {116 * kMs, 1, 666u},
        {104 * kMs, 0, 0u},
        {116'666, 5, {}}};
    for (const auto& [now, wait, sleep] : cases) {
        EXPECT_EQ(pacer.SleepInFrame(now, wait), sleep) << now << " us for " << wait << " ms";
    }
}

TEST(MotionPacerTest, TheFrameFollowsTheDisplaysRefreshRate) {
    const std::vector<std::pair<int, uint64_t>> cases = {{60, 16'666}, {144, 6'944}, {30, 33'333},
                                                         {0, 16'666},  {-5, 16'666}, {5000, 200}};
    for (const auto& [hertz, frame] : cases) {
        MotionPacer pacer;
        pacer.SetRefreshRate(hertz);
        std::vector<Message> out;
        pacer.Offer(Move(1, 0), 0, out);
        EXPECT_EQ(pacer.TimeToFrameEnd(0), frame) << hertz << " Hz";
    }
}
