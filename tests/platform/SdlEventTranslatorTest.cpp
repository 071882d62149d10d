/*
 * Feeds hand-made SDL events through the program's message queue and compares the messages that
 * come out with the expected window messages. Each test builds an event, pushes it into SDL's
 * queue and drains the program's queue with PeekMessage, which reaches SDL through the
 * SdlMessageSource installed for the test. The queue, the key state and the display window are
 * reached through Current(), so what one test leaves in them would be seen by the next; the
 * fixture resets the queue and key state on both sides of a test. Pointer moves also depend on
 * time, because a move may be held back for a frame.
 */
#include "platform/window/DisplayWindow.h"
#include "platform/window/KeyState.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MotionPacer.h"
#include "platform/window/SdlMessageSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Does nothing on purpose: the tests take messages out of the queue and inspect them, and never
// dispatch them to the window.
LParam NoProc(WindowHandle, uint32_t, WParam, LParam) {
    return 0;
}

// SDL events pushed into SDL's own queue under the dummy video driver, taken out again as
// messages through the program's queue.
class SdlEventTranslatorTest : public ::testing::Test {
protected:
    // The order matters: SDL's video part must run before events can be pushed, and the source
    // must be in place before the tests peek for messages. If a check here fails, gtest skips the
    // test body.
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        MessageQueue::Current().Reset();
        MessageQueue::Current().SetSource(std::make_unique<SdlMessageSource>());
        window = MessageQueue::Current().CreateWindow(NoProc, "test");
        KeyState::Current().Reset();
        // Drops whatever SDL has queued during the set-up, so that the first Deliver of a test
        // returns only the messages of its own event.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Takes the message source away before SDL's video part is shut down, so the queue is not left
    // reading from a subsystem that has ended.
    void TearDown() override {
        MessageQueue::Current().Reset();
        MessageQueue::Current().SetSource(nullptr);
        KeyState::Current().Reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Pushes one event and returns every message it leads to, in order. SDL copies the event into
    // its queue, so passing the address of the parameter is enough. The queue is empty afterwards,
    // which lets tests check exact message counts.
    std::vector<Message> Deliver(SDL_Event event) {
        EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        std::vector<Message> messages;
        Message message;
        while (PeekMessage(&message, NoWindow, 0, 0, PM_REMOVE)) {
            messages.push_back(message);
        }
        // Only a motion gets this second chance. For any other event an empty result is an answer
        // in itself, which the middle button check relies on.
        if (event.type == SDL_MOUSEMOTION && messages.empty()) {
            // A move that came within a frame of the last one waits for the next frame.
            MessageQueue::Current().IdleModal(MotionPacer::DefaultFrameTime + 5);
            while (PeekMessage(&message, NoWindow, 0, 0, PM_REMOVE)) {
                messages.push_back(message);
            }
        }
        return messages;
    }

    // The event starts zeroed and the key symbol is left at zero, so the expected messages have to
    // follow from the scancode, the modifiers and the direction alone.
    static SDL_Event Key(bool down, SDL_Scancode scancode, uint16_t mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        return event;
    }

    // The click count is the one SDL would supply: 1 for a single press, 2 for the second press in
    // quick succession, and so on. No timing is involved in the tests.
    static SDL_Event Button(bool down, uint8_t button, uint8_t clicks, int x, int y) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = clicks;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    WindowHandle window = NoWindow;
};

// One key event and the message expected from it. The scancode is SDL's number for the key, while
// scanCode is the PC keyboard code expected in the message; for the letter A the latter is 0x1E.
struct KeyCase {
    const char* name;
    SDL_Scancode scancode;
    uint16_t mod;
    bool down;
    uint32_t message;
    uint32_t virtualKey;
    uint32_t scanCode;
    bool extended;
    bool altBit;
};

// All rows share one fixture, and most keys are pressed without a release. Rows after "Alt itself"
// still expect a clear Alt bit when their modifiers are empty, so the bit has to come from the
// event and not from keys pressed earlier.
TEST_F(SdlEventTranslatorTest, KeysBecomeKeyMessages) {
    // Some rows differ in one detail only. Cursor Home and keypad 7 without Num Lock share VK_HOME
    // and 0x47, and only the extended bit tells them apart. Ctrl+Alt+letter is an ordinary
    // WM_KEYDOWN although its Alt bit is set, whereas Alt+letter is a system key.
    const KeyCase cases[] = {
        {"letter", SDL_SCANCODE_A, KMOD_NONE, true, WM_KEYDOWN, 'A', 0x1E, false, false},
        {"letter up", SDL_SCANCODE_A, KMOD_NONE, false, WM_KEYUP, 'A', 0x1E, false, false},
        {"digit", SDL_SCANCODE_1, KMOD_NONE, true, WM_KEYDOWN, '1', 0x02, false, false},
        {"punctuation", SDL_SCANCODE_SEMICOLON, KMOD_NONE, true, WM_KEYDOWN, VK_OEM_1, 0x27, false,
         false},
        {"escape", SDL_SCANCODE_ESCAPE, KMOD_NONE, true, WM_KEYDOWN, VK_ESCAPE, 0x01, false, false},
        {"F5", SDL_SCANCODE_F5, KMOD_NONE, true, WM_KEYDOWN, VK_F1 + 4, 0x3F, false, false},
        {"F12", SDL_SCANCODE_F12, KMOD_NONE, true, WM_KEYDOWN, VK_F12, 0x58, false, false},
        {"F10 is a system key", SDL_SCANCODE_F10, KMOD_NONE, true, WM_SYSKEYDOWN, VK_F10, 0x44,
         false, false},
        {"F10 up is a system key", SDL_SCANCODE_F10, KMOD_NONE, false, WM_SYSKEYUP, VK_F10, 0x44,
         false, false},
        {"Alt itself", SDL_SCANCODE_LALT, KMOD_NONE, true, WM_SYSKEYDOWN, VK_MENU, 0x38, false,
         true},
        {"Alt+letter", SDL_SCANCODE_G, KMOD_LALT, true, WM_SYSKEYDOWN, 'G', 0x22, false, true},
        {"Alt+letter up", SDL_SCANCODE_G, KMOD_LALT, false, WM_SYSKEYUP, 'G', 0x22, false, false},
        {"Ctrl+Alt+letter", SDL_SCANCODE_G, KMOD_LALT | KMOD_LCTRL, true, WM_KEYDOWN, 'G', 0x22,
         false, true},
        {"cursor Home", SDL_SCANCODE_HOME, KMOD_NONE, true, WM_KEYDOWN, VK_HOME, 0x47, true, false},
        {"cursor Left", SDL_SCANCODE_LEFT, KMOD_NONE, true, WM_KEYDOWN, VK_LEFT, 0x4B, true, false},
        {"keypad 7 without Num Lock", SDL_SCANCODE_KP_7, KMOD_NONE, true, WM_KEYDOWN, VK_HOME, 0x47,
         false, false},
        {"keypad 7 with Num Lock", SDL_SCANCODE_KP_7, KMOD_NUM, true, WM_KEYDOWN, VK_NUMPAD0 + 7,
         0x47, false, false},
        {"keypad period without Num Lock", SDL_SCANCODE_KP_PERIOD, KMOD_NONE, true, WM_KEYDOWN,
         VK_DELETE, 0x53, false, false},
        {"keypad Enter", SDL_SCANCODE_KP_ENTER, KMOD_NONE, true, WM_KEYDOWN, VK_RETURN, 0x1C, true,
         false},
        {"keypad divide", SDL_SCANCODE_KP_DIVIDE, KMOD_NONE, true, WM_KEYDOWN, VK_DIVIDE, 0x35,
         true, false},
        {"keypad multiply", SDL_SCANCODE_KP_MULTIPLY, KMOD_NONE, true, WM_KEYDOWN, VK_MULTIPLY,
         0x37, false, false},
        {"right shift", SDL_SCANCODE_RSHIFT, KMOD_NONE, true, WM_KEYDOWN, VK_SHIFT, 0x36, false,
         false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Message> messages = Deliver(Key(c.down, c.scancode, c.mod));
        // Guards the index below. A failure ends the whole test, so the remaining rows are not
        // run.
        ASSERT_EQ(messages.size(), 1u);
        const Message& m = messages[0];
        EXPECT_EQ(m.window, window);
        EXPECT_EQ(m.message, c.message);
        EXPECT_EQ(m.wParam, c.virtualKey);
        // The scan code sits in bits 16 to 23: for the letter A, lParam holds 0x1E0000 there. The
        // mask cuts off the flags, which are checked one by one below.
        EXPECT_EQ((m.lParam >> 16) & 0xFF, LParam(c.scanCode));
        EXPECT_EQ((m.lParam & KeyExtendedBit) != 0, c.extended);
        EXPECT_EQ((m.lParam & KeyAltBit) != 0, c.altBit);
        EXPECT_EQ((m.lParam & KeyReleaseBit) != 0, !c.down);
    }
}

// Two views of the keyboard are checked: IsKeyDown takes a PC scan code (0x2A is left Shift, 0x0F
// is Tab), GetKeyState a virtual key. Tab is never released here, because the focus check at the
// end needs a key that is still held.
TEST_F(SdlEventTranslatorTest, KeyStateFollowsTheKeys) {
    Deliver(Key(true, SDL_SCANCODE_LSHIFT));
    Deliver(Key(true, SDL_SCANCODE_TAB));
    EXPECT_TRUE(IsKeyDown(0x2A));
    EXPECT_TRUE(IsKeyDown(0x0F));
    // Bit 0x8000 says that the key is down; the lowest bit, used for Caps Lock below, says that it
    // is toggled on.
    EXPECT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);
    Deliver(Key(false, SDL_SCANCODE_LSHIFT));
    EXPECT_FALSE(IsKeyDown(0x2A));
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);

    // Caps Lock itself is never pressed. Its toggle has to follow the modifiers carried by another
    // key's event, both on and off.
    Deliver(Key(true, SDL_SCANCODE_Q, KMOD_CAPS));
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    Deliver(Key(true, SDL_SCANCODE_Q, KMOD_NONE));
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);

    // Keys held while the window loses the focus are up when it comes back.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Deliver(focus);
    EXPECT_FALSE(IsKeyDown(0x0F));
}

// The flags are the buttons held after the event, so a press includes its own button and a release
// gives 0.
struct ButtonCase {
    const char* name;
    bool down;
    uint8_t button;
    uint8_t clicks;
    uint32_t message;
    WParam flags;
};

// SDL keeps counting clicks, but the messages know only single and double: presses counted 1, 2
// and 3 become down, double click and down again. Each press is followed by its release, so no
// button is still held when the next row starts.
TEST_F(SdlEventTranslatorTest, ButtonsBecomeMouseMessagesWithDoubleClicks) {
    const ButtonCase cases[] = {
        {"first press", true, SDL_BUTTON_LEFT, 1, WM_LBUTTONDOWN, MK_LBUTTON},
        {"release", false, SDL_BUTTON_LEFT, 1, WM_LBUTTONUP, 0},
        {"second press", true, SDL_BUTTON_LEFT, 2, WM_LBUTTONDBLCLK, MK_LBUTTON},
        {"second release", false, SDL_BUTTON_LEFT, 2, WM_LBUTTONUP, 0},
        {"third press", true, SDL_BUTTON_LEFT, 3, WM_LBUTTONDOWN, MK_LBUTTON},
        {"third release", false, SDL_BUTTON_LEFT, 3, WM_LBUTTONUP, 0},
        {"right press", true, SDL_BUTTON_RIGHT, 1, WM_RBUTTONDOWN, MK_RBUTTON},
        {"right release", false, SDL_BUTTON_RIGHT, 1, WM_RBUTTONUP, 0},
        {"right double", true, SDL_BUTTON_RIGHT, 2, WM_RBUTTONDBLCLK, MK_RBUTTON},
        {"right double release", false, SDL_BUTTON_RIGHT, 2, WM_RBUTTONUP, 0},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Message> messages = Deliver(Button(c.down, c.button, c.clicks, 123, 456));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].message, c.message);
        EXPECT_EQ(messages[0].wParam, c.flags);
        EXPECT_EQ(LowWord(messages[0].lParam), 123u);
        EXPECT_EQ(HighWord(messages[0].lParam), 456u);
    }
    // The middle button produces no message at all, not even one with other flags.
    EXPECT_TRUE(Deliver(Button(true, SDL_BUTTON_MIDDLE, 1, 1, 1)).empty());
}

// The first move lies off the screen on both axes: 900 becomes 799, the last column, and -5
// becomes 0.
TEST_F(SdlEventTranslatorTest, PointerPositionsStayOnTheScreenAndInsideTheConfinement) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 900;
    motion.motion.y = -5;
    std::vector<Message> messages = Deliver(motion);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(LowWord(messages[0].lParam), 799u);
    EXPECT_EQ(HighWord(messages[0].lParam), 0u);

    // The edges are left, top, right and bottom, with right and bottom outside the area. So x 50
    // is raised to 100, and y 500 is lowered to 399, not 400.
    WindowRect area{100, 200, 300, 400};
    DisplayWindow::Current().ClipCursor(&area);
    motion.motion.x = 50;
    motion.motion.y = 500;
    messages = Deliver(motion);
    // Lifted before the checks, because a failed ASSERT returns at once and would leave the shared
    // display window confined for later tests.
    DisplayWindow::Current().ClipCursor(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(LowWord(messages[0].lParam), 100u);
    EXPECT_EQ(HighWord(messages[0].lParam), 399u);
}

// SDL's queue may hold many moves at one wake-up (a pointer sends a hundred or more a second):
// the program draws the first at once and then only the latest, a frame later.
TEST_F(SdlEventTranslatorTest, ABurstOfPointerMovesReachesTheProgramAsItsFirstAndLatest) {
    SDL_Delay(MotionPacer::DefaultFrameTime + 1); // no move of an earlier test within a frame
    // All five moves are pushed before the first peek. Deliver would not do here, since it drains
    // the queue after each event.
    for (int x = 10; x <= 50; x += 10) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = x;
        motion.motion.y = 20;
        ASSERT_EQ(SDL_PushEvent(&motion), 1) << SDL_GetError();
    }
    std::vector<uint32_t> positions;
    Message message;
    while (PeekMessage(&message, NoWindow, 0, 0, PM_REMOVE)) {
        positions.push_back(LowWord(message.lParam));
    }
    // Only the move to 10 is out so far; those to 20, 30, 40 and 50 have been taken in but held
    // back.
    EXPECT_EQ(positions, std::vector<uint32_t>{10});
    MessageQueue::Current().IdleModal(MotionPacer::DefaultFrameTime + 5);
    while (PeekMessage(&message, NoWindow, 0, 0, PM_REMOVE)) {
        positions.push_back(LowWord(message.lParam));
    }
    // After the wait a single move follows, with the latest position; 20, 30 and 40 are never
    // seen.
    EXPECT_EQ(positions, (std::vector<uint32_t>{10, 50}));
}

// Losing and gaining the focus each give two messages, with the activation first; its wParam is 0
// for leaving and 1 for coming back.
TEST_F(SdlEventTranslatorTest, WindowEventsBecomeActivationAndTheCloseCommand) {
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    std::vector<Message> messages = Deliver(focus);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].message, WM_ACTIVATEAPP);
    EXPECT_EQ(messages[0].wParam, 0u);

    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    messages = Deliver(focus);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].message, WM_ACTIVATEAPP);
    EXPECT_EQ(messages[0].wParam, 1u);
    EXPECT_EQ(messages[1].message, WM_SETFOCUS);

    focus.window.event = SDL_WINDOWEVENT_EXPOSED;
    messages = Deliver(focus);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_PAINT);

    // A quit request arrives as the system menu's Close command, so the program gets to handle it
    // like any other message.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    messages = Deliver(quit);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_SYSCOMMAND);
    EXPECT_EQ(messages[0].wParam, SC_CLOSE);
}

} // namespace
