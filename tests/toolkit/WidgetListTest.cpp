// The intrusive widget list and the widget base: ids, links, cursor and selection.

#include "tests/toolkit/ToolkitFixture.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "toolkit/BevelButton.h"
#include "toolkit/ScreenPanel.h"
#include "toolkit/WidgetList.h"

namespace {

class WidgetListTest : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        panel = std::make_unique<ScreenPanel>(0, 0, 799, 599);
        for (int i = 0; i < 3; ++i) {
            // Without a parent the buttons register nowhere, so each test decides how they enter
            // the list.
            members.push_back(std::make_unique<BevelButton>(nullptr, 0, 0, 10, 10, "x"));
        }
    }
    void TearDown() override {
        // The widgets go before the base tear-down shuts the toolkit down, because a control
        // destroyed after shutdown no longer unregisters from its parent.
        members.clear();
        panel.reset();
        ToolkitFixture::TearDown();
    }
    // The list takes plain pointers; ownership stays with the members vector.
    void Fill() {
        for (auto& m : members) {
            list.Append(m.get());
        }
    }
    std::vector<Widget*> Order() const { return list.Members(); }

    std::unique_ptr<ScreenPanel> panel;
    std::vector<std::unique_ptr<BevelButton>> members;
    WidgetList list;
};

TEST_F(WidgetListTest, IdsComeFromAGrowingCounterUnlessSet) {
    BevelButton a(nullptr, 0, 0, 1, 1, "");
    BevelButton b(nullptr, 0, 0, 1, 1, "");
    // Ids are compared with each other, not with fixed numbers, as the fixture's own widgets have
    // already drawn from the counter.
    EXPECT_EQ(b.GetId(), a.GetId() + 1);
    a.SetId(1000);
    BevelButton c(nullptr, 0, 0, 1, 1, "");
    EXPECT_EQ(a.GetId(), 1000);
    // Setting 1000 by hand did not move the counter: the next id follows b's.
    EXPECT_EQ(c.GetId(), b.GetId() + 1);
}

TEST_F(WidgetListTest, KeepsInsertionOrderAndTheFirstIsSelected) {
    Fill();
    EXPECT_EQ(Order(),
              (std::vector<Widget*>{members[0].get(), members[1].get(), members[2].get()}));
    // Nothing called Select, so the first widget appended became the selection by itself.
    EXPECT_EQ(list.Selected(), members[0].get());
    ASSERT_TRUE(list.Last());
    EXPECT_FALSE(list.Next()); // the cursor stays on the last
    EXPECT_EQ(list.Current(), members[2].get());
    ASSERT_TRUE(list.First());
    EXPECT_FALSE(list.Prev());
}

// The members a walk takes: those past the ones kept in place come from memory of their own,
// in the same order.
TEST_F(WidgetListTest, MembersOfALongListComeInOrder) {
    std::vector<std::unique_ptr<BevelButton>> many;
    std::vector<Widget*> expected;
    // Three more than the inline count makes the last snapshot outgrow its inline storage.
    for (size_t i = 0; i < WidgetSnapshot::InlineCount + 3; ++i) {
        many.push_back(std::make_unique<BevelButton>(nullptr, 0, 0, 10, 10, "x"));
        list.Append(many.back().get());
        expected.push_back(many.back().get());
        // Exactly InlineCount members is the boundary, where the snapshot is full but has not yet
        // spilled over.
        if (i + 1 == WidgetSnapshot::InlineCount) {
            const WidgetSnapshot full = list.Members();
            EXPECT_EQ(full.size(), WidgetSnapshot::InlineCount);
            EXPECT_EQ(full.back(), many.back().get());
        }
    }
    const WidgetSnapshot taken = list.Members();
    EXPECT_EQ(std::vector<Widget*>(taken.begin(), taken.end()), expected);
    EXPECT_EQ(taken.at(WidgetSnapshot::InlineCount + 2), expected.back());
    EXPECT_THROW(taken.at(expected.size()), std::out_of_range);
    // These buttons die with this function while the fixture's list lives on, so they are unlinked
    // first.
    for (Widget* w : expected) {
        list.Remove(w);
    }
}

TEST_F(WidgetListTest, InsertAfterCursorLinksInThere) {
    list.InsertAfterCursor(members[0].get());
    list.InsertAfterCursor(members[2].get());
    // Each insertion moves the cursor to the new member, which is why 2 landed after 0. Going back
    // to the first puts 1 between them, and the cursor then rests on 1, with 0 before it.
    list.First();
    list.InsertAfterCursor(members[1].get());
    EXPECT_EQ(Order(),
              (std::vector<Widget*>{members[0].get(), members[1].get(), members[2].get()}));
    EXPECT_EQ(list.BeforeCurrent(), members[0].get());
}

TEST_F(WidgetListTest, RemovingTheSelectedMovesTheSelectionOnAndUnfocusesIt) {
    Fill();
    list.Select(members[2].get());
    // The focus is set by hand so that the check after the removal can show that Remove cleared
    // it.
    members[2]->SetFocus(FocusFocused);
    EXPECT_TRUE(list.Remove(members[2].get()));
    EXPECT_EQ(members[2]->GetFocus(), FocusNone);
    EXPECT_EQ(list.Selected(), members[0].get()); // wraps to the first
    EXPECT_EQ(list.Current(), members[0].get());
    // Removing a widget that is no longer a member is allowed and answers false.
    EXPECT_FALSE(list.Remove(members[2].get()));
    EXPECT_FALSE(list.Contains(members[2].get()));
}

TEST_F(WidgetListTest, RemovingTheOnlyMemberEmptiesTheList) {
    list.Append(members[0].get());
    list.Remove(members[0].get());
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.Selected(), nullptr);
    // On an empty list, moving the cursor or the selection answers false.
    EXPECT_FALSE(list.First());
    EXPECT_FALSE(list.SelectNext());
}

TEST_F(WidgetListTest, SelectionWrapsBothWays) {
    Fill();
    list.Select(members[2].get());
    EXPECT_TRUE(list.SelectNext());
    EXPECT_EQ(list.Selected(), members[0].get());
    EXPECT_TRUE(list.SelectPrev());
    EXPECT_EQ(list.Selected(), members[2].get());
    BevelButton outsider(nullptr, 0, 0, 1, 1, "");
    EXPECT_FALSE(list.Select(&outsider));
}

TEST_F(WidgetListTest, ControlsRegisterAndUnregisterWithTheirParent) {
    auto button = std::make_unique<BevelButton>(panel.get(), 10, 20, 30, 40, "b");
    EXPECT_TRUE(panel->Controls()->Contains(button.get()));
    // The constructor has already registered the button, so adding it again reports success
    // without a second entry; the list is empty once the button is gone.
    EXPECT_EQ(panel->AddControl(button.get()), 1); // already a member
    button.reset();
    EXPECT_TRUE(panel->Controls()->IsEmpty());
}

TEST_F(WidgetListTest, AfterShutdownDestroyedControlsLeaveTheParentAlone) {
    auto button = std::make_unique<BevelButton>(panel.get(), 0, 0, 5, 5, "b");
    Widget* raw = button.get();
    // Shutdown comes before the button's destruction on purpose, the reverse of the usual order.
    // The fixture's tear-down calls it a second time, so it must bear being repeated.
    ShutdownToolkit();
    button.reset();
    // The old pointer is only compared, never followed, since its button no longer exists.
    EXPECT_EQ(panel->Controls()->FirstMember(), raw); // untouched: the list is never walked again
    panel.reset();
}

TEST_F(WidgetListTest, DisablingClearsFocusWithoutMarkingDirty) {
    BevelButton b(nullptr, 0, 0, 5, 5, "");
    b.SetFocus(FocusFocused);
    // Setting the focus may mark the widget dirty, so the mark is cleared here and only
    // SetDisabled can account for one later.
    b.ClearDirty();
    b.SetDisabled(1);
    EXPECT_EQ(b.GetFocus(), FocusNone);
    EXPECT_FALSE(b.IsDirty());
    // A null caption counts as an empty text.
    EXPECT_EQ(BevelButton(nullptr, 0, 0, 1, 1, nullptr).GetTextLength(), 0);
}

TEST_F(WidgetListTest, RestoreWithoutSaveLeavesTheScreen) {
    SetActiveBuffer(page);
    SetColor(MapRgb(1, 2, 3));
    FillRectangle(0, 799, 0, 599);
    BevelButton b(nullptr, 5, 5, 10, 10, "");
    // Neither form of restore has a saved area to draw from, so the pixel at the button's corner
    // must keep the fill colour.
    b.RestoreUnder();
    b.RestoreUnderKeep();
    EXPECT_EQ(GetBufferView(page).pixels[5 * 800 + 5], MapRgb(1, 2, 3));
}

TEST_F(WidgetListTest, SaveUnderPutsTheScreenBack) {
    SetActiveBuffer(page);
    SetColor(MapRgb(9, 9, 9));
    FillRectangle(0, 799, 0, 599);
    BevelButton b(nullptr, 100, 100, 20, 10, "");
    // The save has to come before the drawing, or the button itself would be what is kept.
    b.SaveUnder();
    b.Draw();
    const Pixel* px = GetBufferView(page).pixels;
    // This proves that Draw changed the screen; without it the loop below would pass even if
    // nothing had been drawn or restored.
    EXPECT_NE(px[100 * 800 + 100], MapRgb(9, 9, 9));
    b.RestoreUnder();
    // The button covers x 100 to 119 and y 100 to 109, and each of those 200 pixels must be back.
    for (int y = 100; y < 110; ++y) {
        for (int x = 100; x < 120; ++x) {
            ASSERT_EQ(px[y * 800 + x], MapRgb(9, 9, 9)) << x << "," << y;
        }
    }
}
} // namespace
