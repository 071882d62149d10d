#include "framework/WinLoseScreen.h"

#include "platform/window/CloseRequest.h"
#include "platform/window/HeadlessPlatform.h"
#include "platform/window/MessageLoop.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The picture's wait as the program meets it: the score timer (id 2, every 100 ms) runs all the
// while and nobody takes its ticks, so a tick is always due.
class WinLoseScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = MessageQueue::Current().CreateWindow(nullptr, "main");
        SetTimer(window, 2, 100);
    }

    ScriptedMessageSource& Script() { return platform.Script(); }

    HeadlessPlatform platform;
    WindowHandle window = NoWindow;
};

// Each row scripts the input that follows the picture; the wait must end exactly where the row
// says: at the script time `endsAt` (milliseconds after the picture went up) with `stepsLeft`
// steps of the script not yet taken.
TEST_F(WinLoseScreenTest, StandsUntilAPressAfterTheFirstSecondOrFiveSeconds) {
    struct WaitCase {
        const char* name;
        std::function<void(ScriptedMessageSource&)> script;
        uint32_t endsAt;
        size_t stepsLeft;
    };
    const WaitCase cases[] = {
        {"no input: five seconds",
         [](ScriptedMessageSource& s) {
             for (int i = 0; i < 7; ++i) {
                 s.Advance(1000);
             }
         },
         5000, 2},
        {"a click in the first second is ignored",
         [](ScriptedMessageSource& s) {
             s.Advance(300).Click(400, 300);
             for (int i = 0; i < 6; ++i) {
                 s.Advance(1000);
             }
         },
         5300, 1},
        {"a click at one second ends it at once",
         [](ScriptedMessageSource& s) { s.Advance(1000).Click(400, 300).Advance(1000); }, 1000, 2},
        {"a key after the first second ends it",
         [](ScriptedMessageSource& s) { s.Advance(1500).KeyDown('A', 0x1E).Advance(1000); }, 1500,
         1},
        {"mouse moves and releases do not end it",
         [](ScriptedMessageSource& s) {
             s.Advance(1200).MouseMove(10, 10).LeftUp(10, 10).KeyUp('A', 0x1E);
             s.Advance(4000).Advance(1000);
         },
         5200, 1},
        {"a close request ends it",
         [](ScriptedMessageSource& s) {
             s.Advance(2000).Call([] { CloseRequest::Request(); }).MouseMove(1, 1).Advance(1000);
         },
         2000, 1},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        CloseRequest::Reset();
        c.script(Script());
        const uint32_t shownAt = Script().Now();
        WinLoseScreen(nullptr, true).Show();
        EXPECT_EQ(Script().Now() - shownAt, c.endsAt);
        EXPECT_EQ(Script().StepsLeft(), c.stepsLeft);
        while (Script().StepsLeft() > 0) {
            Script().AwaitInput(MessageQueue::Current(), 0);
        }
        Message leftOver;
        while (PeekMessage(&leftOver, NoWindow, 0, 0, PM_REMOVE) && leftOver.message != WM_TIMER) {
        }
    }
    CloseRequest::Reset();
}

// Presses that came in before the picture went up belong to the game: they never end it.
TEST_F(WinLoseScreenTest, PressesQueuedBeforeThePictureAreDiscarded) {
    PostMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
    PostMessage(window, WM_KEYDOWN, 'A', 0);
    Script().Advance(1500).Advance(1500).Advance(1500).Advance(1500);
    const uint32_t shownAt = Script().Now();
    WinLoseScreen(nullptr, false).Show();
    EXPECT_EQ(Script().Now() - shownAt, 6000u);
}

} // namespace
