// The value-entry controls: the drop-down list (open, choose, close, PopupMode), the edit box's
// editing keys and limits, and the spin box's clamping, typing and repeat timer.

#include "tests/toolkit/ToolkitFixture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "platform/runtime/Runtime.h"
#include "platform/window/MessageQueue.h"
#include "tests/support/TempFolder.h"
#include "toolkit/BevelButton.h"
#include "toolkit/DropListBox.h"
#include "toolkit/EditBox.h"
#include "toolkit/PictureLoader.h"
#include "toolkit/ScreenPanel.h"
#include "toolkit/SpinBox.h"
#include "toolkit/SpriteButton.h"

namespace {

class ValueControlsTest : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        panel = std::make_unique<ScreenPanel>(0, 0, 799, 599);
    }
    void TearDown() override {
        spin.reset();
        edit.reset();
        list.reset();
        other.reset();
        panel.reset();
        ToolkitFixture::TearDown();
    }
    void Type(const std::string& text) {
        for (char c : text) {
            Key(*panel, c);
        }
    }

    std::unique_ptr<ScreenPanel> panel;
    std::unique_ptr<DropListBox> list;
    std::unique_ptr<EditBox> edit;
    std::unique_ptr<SpinBox> spin;
    std::unique_ptr<BevelButton> other;
};

// ---- Drop-down list: a field at (100, 100), 120 wide; rows of 12 pixels from y 127 ----

TEST_F(ValueControlsTest, EmptyListDoesNotOpenAPressOnlyFocusesIt) {
    list = std::make_unique<DropListBox>(panel.get(), 100, 100, 120, 10, 0);
    panel->Show();
    list->SetFocus(FocusNone);
    Mouse(*panel, 2, 110, 110);
    EXPECT_FALSE(list->IsOpen());
    EXPECT_EQ(PopupMode, 0);
    EXPECT_EQ(CurrentEvent, 4);
}

TEST_F(ValueControlsTest, ChoosingARowCopiesItClosesAndUsesThePressUp) {
    list = std::make_unique<DropListBox>(panel.get(), 100, 100, 120, 10, 0);
    other = std::make_unique<BevelButton>(panel.get(), 100, 130, 100, 60, "under the list");
    for (const char* item : {"Ace", "Two", "Three"}) {
        list->AddItem(item);
    }
    panel->Show();
    Mouse(*panel, 2, 110, 110);
    ASSERT_TRUE(list->IsOpen());
    EXPECT_EQ(PopupMode, -1);
    Mouse(*panel, 4, 110, 110);
    Mouse(*panel, 1, 110, 150); // (150 - 123 - 5) / 12 = row 1
    EXPECT_EQ(list->HoverIndex(), 1);
    Mouse(*panel, 2, 110, 150);
    EXPECT_FALSE(list->IsOpen());
    EXPECT_EQ(PopupMode, 0);
    EXPECT_EQ(list->FieldText(), "Two");
    EXPECT_EQ(list->SelectedIndex(), 1);
    EXPECT_EQ(other->GetFocus(), FocusNone); // the press never reached the button under it
}

TEST_F(ValueControlsTest, OpenListTakesKeysEnterChoosesEscCloses) {
    list = std::make_unique<DropListBox>(panel.get(), 100, 100, 120, 10, 0);
    for (const char* item : {"Ace", "Two", "Three"}) {
        list->AddItem(item);
    }
    list->SelectItem(0);
    panel->Show();
    Mouse(*panel, 2, 110, 110);
    Key(*panel, 'P', 9);
    Key(*panel, 'P', 9);
    Key(*panel, 'P', 9); // stops at the last
    EXPECT_EQ(list->SelectedIndex(), 2);
    Key(*panel, 13);
    EXPECT_FALSE(list->IsOpen());
    EXPECT_EQ(list->FieldText(), "Three");
    Mouse(*panel, 2, 110, 110);
    Key(*panel, 'H', 8);
    Key(*panel, 27);
    EXPECT_FALSE(list->IsOpen());
    EXPECT_EQ(list->FieldText(), "Three"); // Esc keeps the field
    EXPECT_EQ(PopupMode, 0);
}

TEST_F(ValueControlsTest, WhileAListIsOpenOtherControlsSitOut) {
    list = std::make_unique<DropListBox>(panel.get(), 100, 100, 120, 10, 0);
    other = std::make_unique<BevelButton>(panel.get(), 400, 400, 60, 30, "b");
    list->AddItem("Ace");
    panel->Show();
    Mouse(*panel, 2, 110, 110);
    Mouse(*panel, 4, 110, 110);
    Mouse(*other, 2, 420, 410);
    EXPECT_EQ(other->GetFocus(), FocusNone);
    EXPECT_FALSE(other->IsActive());
}

TEST_F(ValueControlsTest, ItemsAreBoundedInLengthAndNumber) {
    list = std::make_unique<DropListBox>(panel.get(), 100, 100, 120, 4, 0);
    EXPECT_EQ(list->AddItem("abcdefgh"), 0);
    list->SelectItem(0);
    EXPECT_EQ(list->FieldText(), "abcd");
    for (int i = 1; i < DropListBox::MaxItems; ++i) {
        ASSERT_EQ(list->AddItem("x"), i);
    }
    EXPECT_EQ(list->AddItem("one too many"), -1);
    list->SelectItem(5000);
    EXPECT_EQ(list->SelectedIndex(), 0);
}

// ---- Edit box at (200, 100), 100 wide, no label: text starts at x 206 ----

TEST_F(ValueControlsTest, EditingKeys) {
    edit = std::make_unique<EditBox>(panel.get(), 200, 100, 200, 100, "", 0);
    panel->Show();
    Mouse(*panel, 2, 210, 110);
    Type("abc");
    EXPECT_EQ(edit->GetText(), "abc");
    Key(*panel, 'K', 10); // Left
    Key(*panel, 'K', 10);
    Type("X");
    EXPECT_EQ(edit->GetText(), "aXbc");
    Key(*panel, 'G', 11); // Home
    Key(*panel, 8);       // Backspace at 0 does nothing
    EXPECT_EQ(edit->GetText(), "aXbc");
    Key(*panel, 'S', 15); // Del
    EXPECT_EQ(edit->GetText(), "Xbc");
    Key(*panel, 'O', 12); // End
    Key(*panel, 'S', 15); // Del at the end does nothing
    Key(*panel, 8);
    EXPECT_EQ(edit->GetText(), "Xb");
    Key(*panel, 1);   // below 32: ignored
    Key(*panel, 200); // above 126: ignored
    EXPECT_EQ(edit->GetText(), "Xb");
    EXPECT_EQ(edit->Caret(), 2);
}

TEST_F(ValueControlsTest, TypingStopsAtTheWidthOrAHundredCharacters) {
    edit = std::make_unique<EditBox>(panel.get(), 200, 100, 100, 100, "", 0);
    panel->Show();
    Mouse(*panel, 2, 210, 110);
    Type(std::string(20, 'w'));
    EXPECT_EQ(edit->GetText().size(), 10u); // 8 pixels each: stops once 80 is reached
    auto wide = std::make_unique<EditBox>(panel.get(), 0, 200, 2000, 100, "", 0);
    wide->SetText(std::string(100, 'a'));
    wide->SetText(std::string(101, 'b')); // too long: the content stays
    EXPECT_EQ(wide->GetText(), std::string(100, 'a'));
}

TEST_F(ValueControlsTest, MouseSelectionIsReplacedByTyping) {
    edit = std::make_unique<EditBox>(panel.get(), 200, 100, 200, 100, "", 0);
    panel->Show();
    edit->SetText("abcdef");
    Mouse(*panel, 2, 206 + 8 * 1 + 1, 110); // nearest boundary 1
    EXPECT_EQ(edit->Caret(), 1);
    Mouse(*panel, 3, 206 + 8 * 4 + 3, 110); // at or left of the pointer: 4
    EXPECT_EQ(edit->SelectionStart(), 1);
    EXPECT_EQ(edit->SelectionEnd(), 4);
    Mouse(*panel, 4, 206 + 8 * 4 + 3, 110);
    Type("Z");
    EXPECT_EQ(edit->GetText(), "aZef");
    EXPECT_EQ(edit->Caret(), 2);
}

// A selection goes with Backspace and with Del whichever end the drag started from: the caret
// stays where the press was, at the start or the end of the text.
TEST_F(ValueControlsTest, ASelectionGoesWithBackspaceOrDelFromEitherEnd) {
    struct Case {
        int32_t pressAt, dragTo; // character boundaries
        int32_t key, event;
        const char* left;
    };
    for (const Case& c : {Case{0, 3, 8, 0, "def"}, Case{6, 3, 'S', 15, "abc"},
                          Case{0, 3, 'S', 15, "def"}, Case{6, 3, 8, 0, "abc"}}) {
        SCOPED_TRACE(c.pressAt * 100 + c.key);
        edit = std::make_unique<EditBox>(panel.get(), 200, 100, 200, 100, "", 0);
        panel->Show();
        edit->SetText("abcdef");
        Mouse(*panel, 2, 206 + 8 * c.pressAt + 1, 110);
        Mouse(*panel, 3, 206 + 8 * c.dragTo + 1, 110);
        Mouse(*panel, 4, 206 + 8 * c.dragTo + 1, 110);
        ASSERT_EQ(edit->SelectionEnd() - edit->SelectionStart(), 3);
        Key(*panel, c.key, c.event);
        EXPECT_EQ(edit->GetText(), c.left);
        EXPECT_EQ(edit->Caret(), c.pressAt == 0 ? 0 : 3);
        edit.reset();
    }
}

TEST_F(ValueControlsTest, EnterRaisesTheEditBoxCommandAndFocusedFieldEatsKeys) {
    edit = std::make_unique<EditBox>(panel.get(), 200, 100, 200, 100, "&Name", 0);
    panel->Show();
    Key(*panel, 'n'); // its label's letter focuses it
    EXPECT_EQ(edit->GetFocus(), FocusFocused);
    Key(*panel, 'q');
    EXPECT_EQ(KeyKind, 0);
    Key(*panel, 27);
    EXPECT_EQ(KeyKind, 1); // Esc still reaches the dialog
    Key(*panel, 13);
    EXPECT_EQ(CurrentEvent, 1);
    EXPECT_EQ(CommandId, edit->GetId());
}

// ---- Spin box at (300, 300), 50 wide: up arrow at x 353..367, y 300..309 ----

class SpinBoxTest : public ValueControlsTest {
protected:
    void SetUp() override {
        ValueControlsTest::SetUp();
        MessageQueue::Current().Reset();
        window = MessageQueue::Current().CreateWindow(nullptr, "test");
        InitToolkit(window, page, 0);
        spin = std::make_unique<SpinBox>(panel.get(), 300, 300, 50, "", 0);
        spin->SetRange(0, 3, 1);
        panel->Show();
        spin->SetValue(2);
    }
    void TearDown() override {
        spin.reset();
        MessageQueue::Current().Reset();
        ValueControlsTest::TearDown();
    }
    void PressUp() { Mouse(*panel, 2, 360, 305); }
    void Hold() { Mouse(*panel, 3, 360, 305); }
    void ReleaseUp() { Mouse(*panel, 4, 360, 305); }

    WindowHandle window = NoWindow;
};

TEST_F(SpinBoxTest, ArrowsStepAndClampToTheRange) {
    PressUp();
    EXPECT_EQ(spin->GetValue(), 3);
    ReleaseUp();
    PressUp();
    ReleaseUp();
    EXPECT_EQ(spin->GetValue(), 3); // the maximum holds
    for (int i = 0; i < 5; ++i) {
        Mouse(*panel, 2, 360, 316);
        Mouse(*panel, 4, 360, 316);
    }
    EXPECT_EQ(spin->GetValue(), 0);
}

TEST_F(SpinBoxTest, TypedNumbersPastTheRangeShowTheNearestValueAndAMinusIsUndone) {
    spin->Edit()->SetFocus(FocusFocused);
    spin->SetValue(0);
    Key(*panel, 8);
    Key(*panel, '9');
    EXPECT_EQ(spin->Edit()->GetText(), "3") << "the field shows what the option will be";
    EXPECT_EQ(spin->GetValue(), 3);
    Key(*panel, '-');
    EXPECT_EQ(spin->Edit()->GetText(), "3");
    Key(*panel, 'P', 9); // the Down key steps and clamps
    EXPECT_EQ(spin->GetValue(), 2);
}

// Below the minimum a number may still be on its way to a longer one; once no further digit can
// bring it into the range it shows the minimum.
TEST_F(SpinBoxTest, ANumberBelowTheMinimumStandsOnlyWhileMoreDigitsCanMendIt) {
    spin->SetRange(10, 40, 1);
    spin->Edit()->SetFocus(FocusFocused);
    spin->SetValue(10);
    Key(*panel, 8);
    Key(*panel, 8);
    Key(*panel, '2');
    EXPECT_EQ(spin->Edit()->GetText(), "2") << "20 to 29 are still to come";
    Key(*panel, '5');
    EXPECT_EQ(spin->GetValue(), 25);
    spin->SetRange(10, 15, 1);
    spin->SetValue(10);
    Key(*panel, 8);
    Key(*panel, 8);
    Key(*panel, '2');
    EXPECT_EQ(spin->Edit()->GetText(), "10") << "no number from 20 on fits";
}

// Held for 3 seconds of the queue's clock: one step at once, then the timer the spin box set
// ticks every 500 ms, and every 50 ms from the fifth tick on.
TEST_F(SpinBoxTest, HoldingRepeatsSlowlyThenFast) {
    uint32_t now = 1000;
    SetTickSource([&now] { return now; });
    spin->SetRange(0, 1000, 1);
    spin->SetValue(0);
    PressUp();
    EXPECT_TRUE(spin->IsRepeating());
    for (const uint32_t start = now; now < start + 3000;) {
        now += 10;
        Message m;
        while (MessageQueue::Current().Peek(m, NoWindow, WM_TIMER, WM_TIMER, true)) {
            ASSERT_EQ(m.wParam, static_cast<WParam>(SpinRepeatTimerId));
            Timer(*panel, SpinRepeatTimerId);
        }
    }
    SetTickSource({});
    EXPECT_EQ(spin->GetValue(), 1 + 5 + 10);
    Timer(*panel, 2); // another timer does not step
    EXPECT_EQ(spin->GetValue(), 16);
    ReleaseUp();
    EXPECT_FALSE(spin->IsRepeating());
}

TEST_F(SpinBoxTest, HidingWhileAnArrowIsHeldStopsTheTimer) {
    PressUp();
    ASSERT_TRUE(spin->IsRepeating());
    panel->Hide();
    EXPECT_FALSE(spin->IsRepeating());
    // The timer is gone: killing it again reports that there was none.
    EXPECT_FALSE(MessageQueue::Current().KillTimer(window, SpinRepeatTimerId));
}

// An emptied field stays empty when Tab takes the focus away and redraws the spin box: no "-1"
// appears, a sign that typing could never have produced.
TEST_F(SpinBoxTest, AnEmptiedFieldStaysEmptyWhenTabRedrawsIt) {
    other = std::make_unique<BevelButton>(panel.get(), 100, 100, 60, 30, "next");
    spin->Edit()->SetFocus(FocusFocused);
    Key(*panel, 8);
    ASSERT_EQ(spin->Edit()->GetText(), "");
    Key(*panel, 9, 6);
    ASSERT_EQ(spin->Edit()->GetFocus(), FocusNone);
    EXPECT_EQ(spin->Edit()->GetText(), "");
    EXPECT_EQ(spin->GetValue(), 0);
}
// The arrows are drawn from their small pictures. One cut short (half its rows) stands as a grey
// area of the arrow's size, not as a flat bar, and is kept to be named; the other is drawn whole.
TEST_F(ValueControlsTest, ASpinBoxArrowCutShortIsDrawnAsAGreyArea) {
    TempFolder folder;
    for (std::size_t i = 0; i < SpinBox::kArrowPictures.size(); ++i) {
        const SpritePicture& arrow = SpinBox::kArrowPictures[i];
        const bool cut = i == 0; // the upper arrow's enabled look
        const char run = static_cast<char>(arrow.width * arrow.height / (cut ? 2 : 1));
        std::ofstream(folder / arrow.file, std::ios::binary) << '\0' << run; // black
    }
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    PictureLoader::Current().Reset();
    spin = std::make_unique<SpinBox>(panel.get(), 300, 300, 50, "", 0);
    panel->Show();
    spin->Draw();
    std::filesystem::current_path(before);
    const std::optional<PictureFailure> failure = PictureLoader::Current().TakeFirstFailure();
    PictureLoader::Current().Reset();

    // Each arrow is centred in its button: the upper one over x 356..364, y 302..305, the lower
    // one over y 313..316.
    const BufferView view = GetBufferView(page);
    for (int y = 0; y < 4; ++y) {
        for (int x = 356; x <= 364; ++x) {
            EXPECT_EQ(view.pixels[(302 + y) * 800 + x], PictureLoader::kFallbackColour)
                << x << "," << 302 + y;
            EXPECT_EQ(view.pixels[(313 + y) * 800 + x], MapPaletteIndex(0)) << x << "," << 313 + y;
        }
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->file, "icon06w.spr");
    EXPECT_EQ(failure->result, kPictureDamaged);
}

} // namespace
