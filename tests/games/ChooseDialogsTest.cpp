// The card-naming dialogs of the joker games through the real modal loop: what each offers, what
// a press chooses, what "OK" hands back, and the suit form's nested card dialog.

#include "tests/support/WidgetClicks.h"
#include "tests/toolkit/DialogFixture.h"

#include "games/stock/ChooseCardDialog.h"
#include "games/stock/ChooseSuitDialog.h"
#include "toolkit/SkinButton.h"

namespace {

// Drives the card and suit dialogs with scripted input and checks their layout, press handling and
// result. Clicks and callbacks are queued through Script() first, and RunModal then plays them in
// order, so a test must queue everything before that call. A callback queued between clicks sees
// the dialog as it stands at that point, while ChosenCard after RunModal gives the final result.
// The helpers take positions from the dialog itself, so they follow its layout.
class ChooseDialogsTest : public DialogFixture {
public:
    void ClickOk(const CardChoiceDialog& dialog) { ClickCentre(Script(), dialog.OkButton()); }
    // Pixels are stored row by row with view.width as the stride, so x and y must lie inside the
    // page.
    uint32_t PixelAt(int32_t x, int32_t y) const {
        const BufferView view = GetBufferView(page);
        return view.pixels[y * view.width + x];
    }
    // Aims at the middle of the card, well clear of the edges, which do not count as part of it.
    void ClickCard(const CardChoiceDialog& dialog, int32_t index) {
        const ScreenRect r = dialog.CardRect(index);
        Script().Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
};

TEST_F(ChooseDialogsTest, CardDialogOffersTheSuitAceFirstInRowsOfFiveFourAndFour) {
    ChooseCardDialog dialog(2);
    ASSERT_EQ(dialog.CardCount(), 13);
    struct Case {
        int32_t index;
        Card card;
        int32_t left, top;
    };
    // With the dialog's corner at (180, 90), columns step by 82 and rows by 102. Index 8 is the
    // fourth card of the second row, so its left is 180 + 30 + 3 * 82 = 456. The Ace takes index
    // 0, which shifts the others by one: index 4 holds rank 3.
    const Case cases[] = {
        {0, Card(2, Card::kAce), 180 + 30, 90 + 60},     {1, Card(2, 0), 180 + 112, 90 + 60},
        {4, Card(2, 3), 180 + 30 + 328, 90 + 60},        {5, Card(2, 4), 180 + 30, 90 + 162},
        {8, Card(2, 7), 180 + 30 + 246, 90 + 162},       {9, Card(2, 8), 180 + 30, 90 + 264},
        {12, Card(2, Card::kKing), 180 + 276, 90 + 264},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(dialog.CardAt(c.index), c.card);
        EXPECT_EQ(dialog.CardRect(c.index), (ScreenRect{c.left, c.top, c.left + 52, c.top + 82}));
    }
    EXPECT_EQ(dialog.OkButton()->GetX(), 180 + 170);
    EXPECT_EQ(dialog.OkButton()->GetY(), 90 + 370);
}

TEST_F(ChooseDialogsTest, CardDialogOkAtOnceGivesTheAce) {
    ChooseCardDialog dialog(1);
    ClickOk(dialog);
    EXPECT_EQ(dialog.RunModal(), DialogOk);
    EXPECT_EQ(dialog.ChosenCard(), Card(1, Card::kAce));
}

TEST_F(ChooseDialogsTest, APressStrictlyInsideACardChoosesItAndTheBorderDoesNot) {
    ChooseCardDialog dialog(0);
    const ScreenRect queen = dialog.CardRect(11);
    ClickCard(dialog, 6);
    // Runs between the presses, so it proves that the first one took effect before the edges are
    // tried.
    Script().Call([&] { EXPECT_EQ(dialog.ChosenCard(), Card(0, 5)); });
    // The rectangle's own edges are outside: none of these presses moves the choice.
    for (const auto& [x, y] :
         {std::pair{queen.left, queen.top + 10}, std::pair{queen.right, queen.top + 10},
          std::pair{queen.left + 10, queen.top}, std::pair{queen.left + 10, queen.bottom}}) {
        Script().Click(x, y);
    }
    Script().Call([&] { EXPECT_EQ(dialog.ChosenCard(), Card(0, 5)); });
    // One pixel in from the left and bottom edges is already inside, which pins the limit exactly.
    Script().Click(queen.left + 1, queen.bottom - 1);
    ClickOk(dialog);
    EXPECT_EQ(dialog.RunModal(), DialogOk);
    EXPECT_EQ(dialog.ChosenCard(), Card(0, 10));
}

TEST_F(ChooseDialogsTest, APressFramesTheChosenCardInTheSelectionColour) {
    ChooseCardDialog dialog(3);
    const ScreenRect five = dialog.CardRect(4);
    const ScreenRect ace = dialog.CardRect(0);
    ClickCard(dialog, 4);
    // The start values differ, so the two checks below cannot both pass if the callback never
    // runs.
    uint32_t frameAtFive = 0, frameAtAce = 1;
    Script().Call([&] {
        // Three pixels left of the card falls in the 30-pixel gap between columns, where the frame
        // shows and no card face covers it.
        frameAtFive = PixelAt(five.left - 3, five.top + 20);
        frameAtAce = PixelAt(ace.left - 3, ace.top + 20);
    });
    ClickOk(dialog);
    dialog.RunModal();
    EXPECT_EQ(frameAtFive, Graphics->SelectionColour());
    EXPECT_NE(frameAtAce, Graphics->SelectionColour());
}

TEST_F(ChooseDialogsTest, SuitFormOffersTheAcesAndOpensTheCardDialogForTheChosenSuit) {
    ChooseSuitDialog dialog;
    EXPECT_FALSE(dialog.IsCardForm());
    // The order is 3, 1, 2, 0, so an index is not a suit in general; index 2 happens to hold suit
    // 2.
    const Card aces[4] = {{3, Card::kAce}, {1, Card::kAce}, {2, Card::kAce}, {0, Card::kAce}};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(dialog.CardAt(i), aces[i]);
        EXPECT_EQ(dialog.CardRect(i).left, 220 + 30 + 82 * i);
        EXPECT_EQ(dialog.CardRect(i).top, 190 + 60);
    }
    EXPECT_EQ(dialog.OkButton()->GetX(), 220 + 130);
    EXPECT_EQ(dialog.OkButton()->GetY(), 190 + 170);

    // Choose the Ace of suit 2, then the Five in the nested dialog.
    ClickCard(dialog, 2);
    ClickOk(dialog);
    // Never run: it only supplies coordinates. The nested dialog opens inside the outer RunModal,
    // so its clicks must be queued behind the first OK.
    ChooseCardDialog layout(2); // the nested dialog's geometry
    ClickCard(layout, 4);
    ClickOk(layout);
    EXPECT_EQ(dialog.RunModal(), DialogOk);
    EXPECT_EQ(dialog.ChosenCard(), Card(2, 3));
}

TEST_F(ChooseDialogsTest, SuitFormOkAtOnceOpensTheCardDialogForSuitThree) {
    ChooseSuitDialog dialog;
    // With no press the choice is still index 0, the Ace of suit 3, and that suit goes to the
    // nested dialog.
    ClickOk(dialog);
    ChooseCardDialog layout(3);
    ClickOk(layout);
    EXPECT_EQ(dialog.RunModal(), DialogOk);
    EXPECT_EQ(dialog.ChosenCard(), Card(3, Card::kAce));
}

TEST_F(ChooseDialogsTest, CardFormNeverChoosesADisabledCard) {
    const Card cards[4] = {{0, 4}, {1, 7}, {2, 2}, {3, 9}};
    const bool enabled[4] = {false, true, false, true};
    {
        ChooseSuitDialog dialog(cards, enabled);
        EXPECT_TRUE(dialog.IsCardForm());
        // Index 0 is disabled, so the starting choice moves on to index 1, the first enabled card.
        // One OK ends this form, with no nested dialog.
        ClickOk(dialog);
        EXPECT_EQ(dialog.RunModal(), DialogOk);
        EXPECT_EQ(dialog.ChosenCard(), Card(1, 7));
    }
    {
        ChooseSuitDialog dialog(cards, enabled);
        // An enabled card is chosen first, so the two disabled presses show that they neither
        // clear the choice nor move it.
        ClickCard(dialog, 3);
        ClickCard(dialog, 2); // disabled: the Ten stays chosen
        ClickCard(dialog, 0);
        ClickOk(dialog);
        EXPECT_EQ(dialog.RunModal(), DialogOk);
        EXPECT_EQ(dialog.ChosenCard(), Card(3, 9));
    }
}

TEST_F(ChooseDialogsTest, CardFormWithNothingEnabledChoosesNoCard) {
    const Card cards[4] = {{0, 4}, {1, 7}, {2, 2}, {3, 9}};
    const bool none[4] = {false, false, false, false};
    ChooseSuitDialog dialog(cards, none);
    ClickCard(dialog, 1);
    ClickOk(dialog);
    EXPECT_EQ(dialog.RunModal(), DialogOk);
    // A default Card stands for no choice, though the dialog still closes with DialogOk.
    EXPECT_EQ(dialog.ChosenCard(), Card());
}

// A dialog whose input runs out still hands back a real card: a joker never stands for nothing.
TEST_F(ChooseDialogsTest, RunningOutOfInputEndsWithTheCardChosenSoFar) {
    ChooseCardDialog cards(0);
    // No OK follows, so the modal loop ends by itself once this press is used up, keeping index 9,
    // which is rank 8.
    ClickCard(cards, 9);
    EXPECT_EQ(cards.RunModal(), DialogOk);
    EXPECT_EQ(cards.ChosenCard(), Card(0, 8));

    // The script is already empty here, so neither the suit form nor its card dialog gets a click,
    // and the starting Ace comes back.
    ChooseSuitDialog suits;
    EXPECT_EQ(suits.RunModal(), DialogOk);
    EXPECT_EQ(suits.ChosenCard(), Card(3, Card::kAce));
}

} // namespace
