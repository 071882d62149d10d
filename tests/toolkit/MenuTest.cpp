// Menus driven as a player drives them: by the mouse (press, drag, release, pointing at another
// title), by Alt and a title's letter, by arrows, Enter, Esc and plain letters.

#include "tests/toolkit/ToolkitFixture.h"

#include "tests/audio/EffectLog.h"
#include "tests/audio/SoundScope.h"

#include <array>
#include <memory>

#include "toolkit/BevelButton.h"
#include "toolkit/MenuBar.h"
#include "toolkit/MenuItem.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/ScreenPanel.h"

namespace {

// Four titles 96 x 29 at x 54, 155, 256, 357 on a bar at (54, 2); each popup is 199 wide below
// its title, entries 20 pixels high (system text 12 + 8) from y 35.
class MenuTest : public ToolkitFixture {
protected:
    static constexpr const char* TitleNames[4] = {"&Game", "&Options", "&View", "&Help"};

    void SetUp() override {
        ToolkitFixture::SetUp();
        root = std::make_unique<ScreenPanel>(0, 0, 799, 599);
        bar = std::make_unique<MenuBar>(root.get(), 54, 2, 752, 29, -1);
        const PopupSkin skin{0, 0, 199, 4, 0, 477, 199, 4, -1};
        for (int i = 0; i < 4; ++i) {
            titles[i] = std::make_unique<MenuItem>(bar.get(), MenuTitleArt{0, 0, 97, 0, 96, 23, -1},
                                                   54 + 101 * i, 2, 96, 29, TitleNames[i]);
            popups[i] = std::make_unique<PopupMenu>(titles[i].get(), skin);
        }
        popups[0]->AddEntry("&Undo", 1005);
        popups[0]->AddEntry("&Pause", 1006);
        popups[0]->AddEntry("&New Game", 1000);
        popups[1]->AddEntry("&SFX", 1112, true);
        popups[2]->AddEntry("&High Scores...", 1213);
        popups[3]->AddEntry("&Rules...", 1301);
        popups[3]->AddEntry("&About...", 1300);
        root->Show();
    }
    void TearDown() override {
        button.reset();
        for (int i = 3; i >= 0; --i) {
            popups[i].reset();
            titles[i].reset();
        }
        bar.reset();
        root.reset();
        ToolkitFixture::TearDown();
    }
    int OpenPopup() const {
        for (int i = 0; i < 4; ++i) {
            if (popups[i]->IsShown()) {
                return i;
            }
        }
        return -1;
    }
    void Move(int x, int y) { Mouse(*root, 1, x, y); }
    static int EntryY(int index) { return 35 + 20 * index + 10; }

    std::unique_ptr<ScreenPanel> root;
    std::unique_ptr<MenuBar> bar;
    std::array<std::unique_ptr<MenuItem>, 4> titles;
    std::array<std::unique_ptr<PopupMenu>, 4> popups;
    std::unique_ptr<BevelButton> button;
};

TEST_F(MenuTest, PressOpensAtTheNextStepAndAClickLeavesItOpen) {
    Mouse(*root, 2, 100, 15);
    EXPECT_EQ(PopupMode, 1);
    EXPECT_TRUE(MenuBar::IsMenuOpen());
    EXPECT_EQ(OpenPopup(), -1); // asked for, not yet shown
    Mouse(*root, 4, 100, 15);
    EXPECT_EQ(OpenPopup(), 0);
    Move(100, 15);
    EXPECT_EQ(OpenPopup(), 0);
    EXPECT_EQ(popups[0]->GetX(), 54);
    EXPECT_EQ(popups[0]->GetY(), 31);
}

TEST_F(MenuTest, DraggingDownAndReleasingOnAnEntryRaisesItsCommand) {
    Mouse(*root, 2, 100, 15);
    Mouse(*root, 3, 100, 20);
    Mouse(*root, 3, 100, EntryY(2));
    Mouse(*root, 4, 100, EntryY(2));
    EXPECT_EQ(CurrentEvent, 1);
    EXPECT_EQ(CommandId, 1000);
    EXPECT_EQ(PopupMode, 0);
    EXPECT_EQ(OpenPopup(), -1);
}

TEST_F(MenuTest, PointingAtAnotherTitleSwitchesMenus) {
    Mouse(*root, 2, 100, 15);
    Mouse(*root, 4, 100, 15);
    ASSERT_EQ(OpenPopup(), 0);
    Move(300, 15); // onto View
    EXPECT_EQ(OpenPopup(), -1);
    Move(301, 15);
    EXPECT_EQ(OpenPopup(), 2);
    EXPECT_EQ(PopupMode, 1);
}

TEST_F(MenuTest, PressOutsideClosesTheMenu) {
    Mouse(*root, 2, 100, 15);
    Mouse(*root, 4, 100, 15);
    ASSERT_EQ(OpenPopup(), 0);
    Mouse(*root, 2, 600, 400);
    Mouse(*root, 4, 600, 400);
    EXPECT_EQ(OpenPopup(), -1);
    EXPECT_EQ(PopupMode, 0);
    EXPECT_FALSE(titles[0]->IsHighlighted());
}

TEST_F(MenuTest, AltLetterArrowsAndEnter) {
    Move(600, 400);
    AltKey(*root, 0x12); // Alt alone
    AltKey(*root, 'G');
    ClearStep();
    MouseEvent = 1;
    AltKeyEvent = 26; // the letter's key-up: the popup opens at this step
    CurrentEvent = 25;
    root->HandleInput();
    ASSERT_EQ(OpenPopup(), 0);
    Key(*root, 'P', 9);
    EXPECT_EQ(popups[0]->CurrentChild()->GetId(), 1005);
    Key(*root, 'P', 9);
    EXPECT_EQ(popups[0]->CurrentChild()->GetId(), 1006);
    EXPECT_EQ(popups[0]->CurrentChild()->GetFocus(), FocusFocused);
    Key(*root, 13);
    EXPECT_EQ(CurrentEvent, 1);
    EXPECT_EQ(CommandId, 1006);
    EXPECT_EQ(OpenPopup(), -1);
}

// A title that opens, by a press or by Alt and its letter, and an entry pressed each click once.
TEST_F(MenuTest, OpeningATitleAndPressingAnEntryClick) {
    TempFolder folder;
    SoundScope scope(folder, "dummy");
    EffectLog log(folder);
    using Effects = std::vector<std::string>;
    Mouse(*root, 2, 100, 15);
    EXPECT_EQ(log.Take(), Effects{"button.wav"});
    Mouse(*root, 4, 100, 15);
    ASSERT_EQ(OpenPopup(), 0);
    Mouse(*root, 2, 100, 15); // the title is already highlighted
    Mouse(*root, 4, 100, 15);
    EXPECT_EQ(log.Take(), Effects());
    Mouse(*root, 2, 100, EntryY(2));
    EXPECT_EQ(log.Take(), Effects{"button.wav"});
    Mouse(*root, 4, 100, EntryY(2));
    EXPECT_EQ(CommandId, 1000);
    EXPECT_EQ(log.Take(), Effects());

    Move(600, 400);
    AltKey(*root, 'G');
    EXPECT_EQ(log.Take(), Effects{"button.wav"});
}

TEST_F(MenuTest, EscClosesAnOpenMenu) {
    Mouse(*root, 2, 100, 15);
    Mouse(*root, 4, 100, 15);
    ASSERT_EQ(OpenPopup(), 0);
    Key(*root, 27);
    EXPECT_EQ(OpenPopup(), -1);
    EXPECT_EQ(PopupMode, 0);
}

TEST_F(MenuTest, RightAndLeftMoveBetweenMenusAndWrap) {
    Mouse(*root, 2, 400, 15); // Help
    Mouse(*root, 4, 400, 15);
    ASSERT_EQ(OpenPopup(), 3);
    Key(*root, 'M', 17); // Right from Help wraps to Game
    EXPECT_EQ(OpenPopup(), 0);
    Key(*root, 'K', 10); // Left from Game wraps to Help
    EXPECT_EQ(OpenPopup(), 3);
    Key(*root, 'K', 10);
    EXPECT_EQ(OpenPopup(), 2);
}

TEST_F(MenuTest, AnEntryLetterBeatsALaterTitleWithTheSameLetter) {
    Mouse(*root, 2, 300, 15); // View, whose "&High Scores..." shares H with "&Help"
    Mouse(*root, 4, 300, 15);
    ASSERT_EQ(OpenPopup(), 2);
    Key(*root, 'h');
    EXPECT_EQ(CurrentEvent, 1);
    EXPECT_EQ(CommandId, 1213);
    EXPECT_EQ(OpenPopup(), -1);
    // The letter closed the menu through its command: the next press opens a menu again.
    Mouse(*root, 2, 100, 15);
    Mouse(*root, 4, 100, 15);
    EXPECT_EQ(OpenPopup(), 0);
}

TEST_F(MenuTest, APopupThatWouldPassTheRightEdgeMovesLeft) {
    MenuItem farTitle(bar.get(), MenuTitleArt{0, 0, 97, 0, 96, 23, -1}, 700, 2, 96, 29, "&Far");
    PopupMenu farPopup(&farTitle, PopupSkin{0, 0, 199, 4, 0, 477, 199, 4, -1});
    EXPECT_EQ(farPopup.GetX(), 800 - 199);
}

TEST_F(MenuTest, TheBarSleepsAwayFromThePointerWithNoMenuOpen) {
    Move(100, 15);
    EXPECT_TRUE(bar->IsAwake());
    Move(500, 500);
    EXPECT_FALSE(bar->IsAwake());
    Move(100, 15);
    EXPECT_TRUE(bar->IsAwake());
}

TEST_F(MenuTest, WhileAMenuIsOpenOtherControlsDoNotReact) {
    button = std::make_unique<BevelButton>(root.get(), 500, 400, 60, 30, "b");
    button->Show();
    Mouse(*root, 2, 100, 15);
    Mouse(*root, 4, 100, 15);
    Mouse(*root, 2, 520, 410);
    EXPECT_EQ(button->GetFocus(), FocusNone);
}

TEST_F(MenuTest, RebuiltEntriesReplaceTheOldOnes) {
    popups[0]->DeleteItems();
    EXPECT_TRUE(popups[0]->Controls()->IsEmpty());
    popups[0]->AddEntry("&Resume", 1006);
    Mouse(*root, 2, 100, 15);
    Mouse(*root, 4, 100, 15);
    Mouse(*root, 2, 100, EntryY(0));
    Mouse(*root, 4, 100, EntryY(0));
    EXPECT_EQ(CommandId, 1006);
}
} // namespace

namespace {
// Arrow keys arrive as letters too (Right 'M', Down 'P', Up 'H'): they move, never choose.
TEST_F(MenuTest, ArrowKeysAreNeverTakenForLetters) {
    popups[0]->AddEntry("&Main Menu", 1003);
    popups[0]->AddEntry("&Help me", 1999);
    Mouse(*root, 2, 100, 15);
    Mouse(*root, 4, 100, 15);
    ASSERT_EQ(OpenPopup(), 0);
    Key(*root, 'P', 9);
    Key(*root, 'H', 8);
    EXPECT_NE(CurrentEvent, 1);
    EXPECT_EQ(OpenPopup(), 0);
    Key(*root, 'M', 17);
    EXPECT_NE(CommandId, 1003);
    EXPECT_EQ(OpenPopup(), 1);
}
} // namespace

namespace {
// Alt and a title's letter with the pointer resting elsewhere: the step reports a move, which
// must not take the opening title's focus as if a hover had ended, or Right and Left would
// reopen the same menu instead of moving on.
TEST_F(MenuTest, RightAndLeftMoveOnFromAMenuOpenedWithAlt) {
    Move(600, 400);
    AltKey(*root, 'O');
    Move(600, 400);
    Move(600, 400);
    ASSERT_EQ(OpenPopup(), 1);
    Key(*root, 'M', 17);
    EXPECT_EQ(OpenPopup(), 2);
    Key(*root, 'K', 10);
    Key(*root, 'K', 10);
    EXPECT_EQ(OpenPopup(), 0);
    EXPECT_FALSE(titles[1]->IsHighlighted());
    EXPECT_FALSE(titles[2]->IsHighlighted());
}
} // namespace
namespace {
// A title's letter typed while a menu is open closes the menus (no entry of that menu has the
// letter): the open popup goes with them and the screen under it comes back, rather than the
// popup staying on screen while the game takes the mouse again.
TEST_F(MenuTest, ATitleLetterTypedWhileAMenuIsOpenTakesThatMenuAway) {
    const Pixel beneath = MapRgb(7, 70, 7);
    for (const char letter : {'v', 'g'}) {
        SCOPED_TRACE(letter);
        SetActiveBuffer(page);
        FillActiveBuffer(beneath);
        Mouse(*root, 2, 100, 15);
        Mouse(*root, 4, 100, 15);
        ASSERT_EQ(OpenPopup(), 0);
        Key(*root, letter);
        Move(600, 400);
        Move(601, 400);
        EXPECT_EQ(OpenPopup(), -1);
        EXPECT_EQ(PopupMode, 0);
        EXPECT_FALSE(titles[0]->IsHighlighted());
        const Pixel* px = GetBufferView(page).pixels;
        int changed = 0;
        for (int y = popups[0]->GetY(); y < popups[0]->GetY() + popups[0]->GetHeight(); ++y) {
            for (int x = popups[0]->GetX(); x < popups[0]->GetX() + 199; ++x) {
                changed += px[y * 800 + x] != beneath ? 1 : 0;
            }
        }
        EXPECT_EQ(changed, 0);
        // The menus work as before afterwards.
        Mouse(*root, 2, 100, 15);
        Mouse(*root, 4, 100, 15);
        EXPECT_EQ(OpenPopup(), 0);
        Key(*root, 27);
        ASSERT_EQ(OpenPopup(), -1);
    }
}
} // namespace

namespace {
// Titles take their ids from the widget counter, which over a long session reaches the fixed
// command ids of the entries. A title's letter closes the menus and must not pass for the
// command that happens to share its id.
TEST_F(MenuTest, ATitleLetterNeverPassesForACommandSharingTheTitlesId) {
    titles[2]->SetId(1005); // "&View" as if the counter had reached Undo's id
    Move(600, 400);
    Key(*root, 'v');
    EXPECT_FALSE(CurrentEvent == 1 && CommandId == 1005);
    Move(600, 400);
    EXPECT_EQ(OpenPopup(), -1);
    EXPECT_EQ(PopupMode, 0);
}
} // namespace
