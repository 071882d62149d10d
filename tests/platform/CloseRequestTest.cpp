#include "platform/window/CloseRequest.h"

#include "platform/window/HeadlessPlatform.h"
#include "platform/window/MessageLoop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

namespace {

// The signals a desktop, a terminal or a service manager sends to end a program: each becomes a
// close request instead of ending the process at once.
TEST(CloseRequestTest, EndingSignalsAskForAClose) {
    CloseRequest::InstallSignalHandlers();
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        CloseRequest::Reset();
        EXPECT_FALSE(CloseRequest::Requested());
        ASSERT_EQ(raise(signal), 0);
        EXPECT_TRUE(CloseRequest::Requested());
        EXPECT_TRUE(CloseRequest::Poll());
    }
    CloseRequest::Reset();
}

// The queue hands a request to the main window once, as the system's close command, which the
// default handling turns into the window's destruction.
TEST(CloseRequestTest, TheQueueGivesTheMainWindowOneCloseCommand) {
    HeadlessPlatform platform;
    const WindowHandle window = MessageQueue::Current().CreateWindow(nullptr, "main");
    CloseRequest::Request();
    Message message;
    ASSERT_TRUE(PeekMessage(&message, NoWindow, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.window, window);
    EXPECT_EQ(message.message, WM_SYSCOMMAND);
    EXPECT_EQ(message.wParam, SC_CLOSE);
    EXPECT_FALSE(PeekMessage(&message, NoWindow, 0, 0, PM_REMOVE));
    EXPECT_TRUE(CloseRequest::Requested()) << "the waits still see the request";
    CloseRequest::Reset();
}

// The close box reaches SDL as its quit event: a wait that takes no messages sees it and leaves
// it queued for the message pump, which makes the close command of it.
TEST(CloseRequestTest, AWaitSeesTheWindowsCloseAndLeavesItQueued) {
    CloseRequest::Reset();
    EXPECT_FALSE(CloseRequest::Poll()) << "no video, no window to close";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_FALSE(CloseRequest::Poll());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    SDL_Delay(30); // the wait looks at the window system every 20 ms at most
    EXPECT_TRUE(CloseRequest::Poll());
    SDL_Event queued{};
    EXPECT_EQ(SDL_PeepEvents(&queued, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT), 1);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    CloseRequest::Reset();
}

} // namespace
