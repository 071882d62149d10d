/*
 * Drives the window message queue through its public calls and checks which messages come out, in
 * what order and when. The fixture gives each test a fresh queue, one window and a clock that
 * moves only when the test changes it, so timer behaviour can be checked to the millisecond.
 * Messages are either drained with TakeAll, which bypasses the window procedure, or dispatched, in
 * which case RecordingProc logs them in the global record. The last test puts a scripted source
 * behind the queue and runs the same kinds of loop a program would.
 */
#include "platform/runtime/Runtime.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/ScriptedMessageSource.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// What the test window procedure saw, and what it should do on WM_USER.
struct Record {
    // In order of arrival, beginning with the WM_CREATE sent while SetUp creates the window.
    std::vector<uint32_t> messages;
    bool destroyOnUser = false;
    // Sampled inside the handler, right after DestroyWindow returns, because the window is gone by
    // the time the test can look.
    bool aliveAfterDestroyCall = false;
    bool failCreate = false;
};
Record record;

LParam RecordingProc(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
    record.messages.push_back(message);
    if (message == WM_CREATE && record.failCreate) {
        // This makes CreateWindow give NoWindow; WM_DESTROY still arrives afterwards.
        return -1;
    }
    if (message == WM_USER && record.destroyOnUser) {
        DestroyWindow(window);
        record.aliveAfterDestroyCall = IsWindow(window);
    }
    if (message == WM_DESTROY) {
        // The code comes back as wParam of the message with which GetMessage returns 0, so 3 shows
        // that it was carried through.
        PostQuitMessage(3);
    }
    return DefWindowProc(window, message, wParam, lParam);
}

class MessageQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before CreateWindow: a failCreate left set would make the creation fail, and
        // old messages would spoil the exact lists compared later.
        record = Record();
        MessageQueue::Current().Reset();
        MessageQueue::Current().SetSource(nullptr);
        SetTickSource([this] { return now; });
        window = CreateWindow(RecordingProc, "test");
        ASSERT_NE(window, NoWindow);
    }
    void TearDown() override {
        MessageQueue::Current().Reset();
        MessageQueue::Current().SetSource(nullptr);
        // The tick source captured this fixture, so it must not outlive it.
        SetTickSource(nullptr);
    }

    // Removes messages without dispatching them. The clock stands still meanwhile, so a timer that
    // has ticked is not due again and the loop ends.
    std::vector<Message> TakeAll() {
        std::vector<Message> taken;
        Message message;
        while (PeekMessage(&message, NoWindow, 0, 0, PM_REMOVE)) {
            taken.push_back(message);
        }
        return taken;
    }

    uint32_t now = 5000;
    WindowHandle window = NoWindow;
};

TEST_F(MessageQueueTest, TimersAreCoalescedAndKeepTheirPeriod) {
    ASSERT_TRUE(SetTimer(window, 2, 100));
    EXPECT_TRUE(TakeAll().empty());
    now += 99;
    EXPECT_TRUE(TakeAll().empty());

    // Three and a half periods late: one tick, not three.
    now += 251;
    std::vector<Message> taken = TakeAll();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].message, WM_TIMER);
    EXPECT_EQ(taken[0].wParam, 2u);
    EXPECT_EQ(taken[0].window, window);

    // The next tick is a full period after the late one.
    now += 99;
    EXPECT_TRUE(TakeAll().empty());
    now += 1;
    EXPECT_EQ(TakeAll().size(), 1u);

    EXPECT_TRUE(KillTimer(window, 2));
    EXPECT_FALSE(KillTimer(window, 2));
    now += 1000;
    EXPECT_TRUE(TakeAll().empty());
}

TEST_F(MessageQueueTest, TheMostOverdueTimerComesFirstAndRestartingResetsATimer) {
    SetTimer(window, 8000, 500);
    SetTimer(window, 2, 100);
    now += 400;
    SetTimer(window, 2, 100); // restarted: due at now + 100
    // Both timers were due at 5500 (5000 + 500 and 5400 + 100) and it is now 5550. Had the restart
    // kept the old due time of 5100, timer 2 would come first.
    now += 150;
    std::vector<Message> taken = TakeAll();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].wParam, 8000u);
    EXPECT_EQ(taken[1].wParam, 2u);
}

TEST_F(MessageQueueTest, TimerTicksAreRightAcrossTheWrapOfTheTickCount) {
    // The due time wraps to 84. The clock then reads 34 and 94, which unsigned subtraction from
    // the start turns into 50 and 110 ms elapsed.
    now = 0xFFFFFFF0u;
    SetTimer(window, 2, 100);
    now += 50; // wrapped past zero
    EXPECT_TRUE(TakeAll().empty());
    now += 60;
    EXPECT_EQ(TakeAll().size(), 1u);
}

TEST_F(MessageQueueTest, PostedMessagesComeBeforePaintAndPaintBeforeTimers) {
    // The timer is due and the window invalid before anything is posted, so the expected order
    // can't come from the order of the calls.
    SetTimer(window, 2, 100);
    now += 100;
    InvalidateWindow(window, true);
    PostMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 6));
    std::vector<Message> taken = TakeAll();
    ASSERT_EQ(taken.size(), 4u);
    EXPECT_EQ(taken[0].message, WM_KEYDOWN);
    EXPECT_EQ(taken[1].message, WM_LBUTTONDOWN);
    EXPECT_EQ(taken[2].message, WM_PAINT);
    EXPECT_EQ(taken[3].message, WM_TIMER);
}

TEST_F(MessageQueueTest, PeekingByRangeTakesOnlyMatchingMessages) {
    PostMessage(window, WM_MOUSEMOVE, 0, 0);
    PostMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    PostMessage(window, WM_KEYDOWN, 'A', 0);
    PostMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);

    Message message;
    // Finds the key behind two other messages; equal bounds select a single message code, while 0,
    // 0 as in TakeAll selects everything.
    EXPECT_TRUE(PeekMessage(&message, NoWindow, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));
    EXPECT_EQ(message.wParam, WParam('A'));
    while (PeekMessage(&message, NoWindow, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE)) {
    }
    while (PeekMessage(&message, NoWindow, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
    }
    std::vector<Message> left = TakeAll();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].message, WM_MOUSEMOVE);
}

TEST_F(MessageQueueTest, DestructionAskedForInsideAHandlerWaitsUntilItReturns) {
    record.destroyOnUser = true;
    PostMessage(window, WM_USER, 0, 0);
    Message message;
    ASSERT_EQ(GetMessage(&message, NoWindow, 0, 0), 1);
    DispatchMessage(&message);
    // The handle has to stay valid until the handler ends, since RecordingProc still passes it to
    // DefWindowProc.
    EXPECT_TRUE(record.aliveAfterDestroyCall);
    EXPECT_FALSE(IsWindow(window));
    ASSERT_FALSE(record.messages.empty());
    EXPECT_EQ(record.messages.back(), WM_DESTROY);
    // The quit message posted by WM_DESTROY ends the loop with its code.
    EXPECT_EQ(GetMessage(&message, NoWindow, 0, 0), 0);
    EXPECT_EQ(message.wParam, 3u);
}

TEST_F(MessageQueueTest, TheSystemCloseCommandDestroysTheWindowByDefault) {
    PostMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    Message message;
    while (GetMessage(&message, NoWindow, 0, 0) != 0) {
        DispatchMessage(&message);
    }
    EXPECT_EQ(record.messages,
              (std::vector<uint32_t>{WM_CREATE, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
}

TEST_F(MessageQueueTest, AFailedCreationStillDestroysTheWindow) {
    // Drops the WM_CREATE of the fixture's own window, so the list below belongs to the failing
    // window alone.
    record = Record();
    record.failCreate = true;
    EXPECT_EQ(CreateWindow(RecordingProc, "failing"), NoWindow);
    EXPECT_EQ(record.messages, (std::vector<uint32_t>{WM_CREATE, WM_DESTROY}));
}

TEST_F(MessageQueueTest, AScriptFeedsOneStepWhenTheQueueIsEmptyAndEndsLoopsWhenItRunsOut) {
    auto owned = std::make_unique<ScriptedMessageSource>();
    // The queue takes ownership of the source, so this reference is good only while the source
    // stays installed.
    ScriptedMessageSource& script = *owned;
    MessageQueue::Current().SetSource(std::move(owned));
    SetTimer(window, 2, 100);
    // The advance covers the timer's whole period, which is why WM_TIMER is expected between the
    // click and the key.
    script.Click(10, 20).Advance(100).Post(WM_KEYDOWN, VK_ESCAPE);

    Message message;
    // A look for particular messages does not take the script's next step early.
    EXPECT_FALSE(PeekMessage(&message, NoWindow, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
    std::vector<uint32_t> codes;
    // ModalLoopIdle is asked only when the queue has nothing to give; once it returns false the
    // loop is over.
    while (PeekMessage(&message, NoWindow, 0, 0, PM_REMOVE) || ModalLoopIdle()) {
        if (message.message != 0) {
            codes.push_back(message.message);
            EXPECT_EQ(message.window, window);
        }
        // A pass entered through ModalLoopIdle brings no message, so without this the previous one
        // would be counted again.
        message = Message();
    }
    EXPECT_EQ(codes, (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_TIMER, WM_KEYDOWN}));
    EXPECT_TRUE(script.Exhausted());

    // The main loop closes the window once the script is over, so the program ends in order.
    while (GetMessage(&message, NoWindow, 0, 0) != 0) {
        DispatchMessage(&message);
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(record.messages.back(), WM_DESTROY);
}

} // namespace
