// Card drawing: which cell of which strip lands where, stacks of one layer per five cards, fans,
// foundations, banners, the background restore and the dialog frame.

#include "settings/Preferences.h"
#include "tests/platform/KitTestSupport.h"
#include "toolkit/GraphicsManager.h"

#include <vector>

namespace {

// Every strip pixel carries its own strip number and coordinates, so the tests can read a target
// pixel and tell which cell was copied to that place. The card fixture hangs such strips on a
// GraphicsManager and draws into a small target filled with a background value that marks
// untouched pixels. The backdrop fixture runs Init first and then swaps in a pattern backdrop and
// a title strip with known contents. Buffers, the card front index and the dialog art lie outside
// the manager, so each fixture sets up what its tests read before they draw.
constexpr Pixel kBackground = MakePixel(1, 1, 1);

// Strip pixels name their own position and strip, so a target pixel tells where it came from.
Pixel Origin(int strip, int x, int y) {
    // The coordinates get 11 bits each, so x and y must stay below 2048 or they would run into the
    // next field; the widest strip here is 1135. Strip 1 at (55, 168) gives 4194304 + 112640 + 168
    // = 4307112.
    return static_cast<Pixel>(strip) << 22 | static_cast<Pixel>(x) << 11 | static_cast<Pixel>(y);
}

// Fills the buffer row by row with a row length equal to width, and returns the handle so that it
// can take the place of a picture in the manager.
int MakeOriginStrip(int strip, int width, int height) {
    const int handle = AllocateBuffer(width, height);
    BufferView view = GetBufferView(handle);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            view.pixels[y * width + x] = Origin(strip, x, y);
        }
    }
    return handle;
}

// Numbering starts at 1, so a pixel that is still zero can't pass for the origin of a strip.
enum Strip { kFaces = 1, kDarkFaces, kBacks, kJokers, kPlaceholders };

// Each test gets fresh strips and a 300 x 200 target. Positions passed to CellAt need 53 more
// columns and 83 more rows inside that target, because it also reads just past the cell.
class CardDrawingTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // The front index is a global that outlives the test. It is saved before being set to 0,
        // which the joker columns in the face test depend on.
        savedFront_ = CardFrontIndex;
        CardFrontIndex = 0;
        manager_.faceStrip = MakeOriginStrip(kFaces, 702, 336);
        manager_.darkFaceStrip = MakeOriginStrip(kDarkFaces, 702, 336);
        manager_.backsStrip = MakeOriginStrip(kBacks, 1135, 85);
        manager_.jokersStrip = MakeOriginStrip(kJokers, 217, 85);
        manager_.placeholderStrip = MakeOriginStrip(kPlaceholders, 161, 85);
        target_ = AllocateBuffer(300, 200);
        FillBuffer(target_, kBackground);
    }
    void TearDown() override {
        CardFrontIndex = savedFront_;
        KitTest::TearDown();
    }

    // True when the 53 x 83 cell whose top-left is (x1, y1) of the strip lies at (x, y) of the
    // target: both corners match and the pixels just outside are someone else's.
    ::testing::AssertionResult CellAt(int strip, int x1, int y1, int x, int y) const {
        // Two opposite corners fix both the place and the size of the copy; the pixels between
        // them are not compared.
        if (PixelOf(target_, x, y) != Origin(strip, x1, y1) ||
            PixelOf(target_, x + 52, y + 82) != Origin(strip, x1 + 52, y1 + 82)) {
            return ::testing::AssertionFailure()
                   << "cell " << x1 << "," << y1 << " not at " << x << "," << y;
        }
        // A copy one column or row too large would bring the next strip pixel along, so finding
        // that exact origin here means the cell was cut wrongly.
        if (PixelOf(target_, x + 53, y + 82) == Origin(strip, x1 + 53, y1 + 82) ||
            PixelOf(target_, x + 52, y + 83) == Origin(strip, x1 + 52, y1 + 83)) {
            return ::testing::AssertionFailure() << "cell wider than 53 x 83";
        }
        return ::testing::AssertionSuccess();
    }

    // The bottom-right corner of a layer: the part of a lower layer that the next one leaves
    // uncovered.
    Pixel BottomRight(int x, int y) const { return PixelOf(target_, x + 52, y + 82); }

    GraphicsManager manager_;
    int target_ = -1;
    int savedFront_ = 0;
};

// Rank 12 lies in column 1 and rank r below it at 54 * (r + 1) + 1, so rank 11 gives 649. Rows are
// 84 apart in the suit order 2, 3, 0, 1, and suit 4 with an ordinary rank shares the row of suit
// 1. Rank 13 of suit 4 leaves the face strips for the joker strip, where the dark flag picks
// another cell instead of another strip.
TEST_F(CardDrawingTest, FacesComeFromTheirRankColumnAndSuitRow) {
    const struct {
        Card card;
        bool dark;
        int strip, x1, y1;
    } cases[] = {
        {Card(2, 12), false, kFaces, 1, 0},    {Card(1, 11), false, kFaces, 649, 252},
        {Card(0, 0), false, kFaces, 55, 168},  {Card(3, 8), false, kFaces, 487, 84},
        {Card(4, 5), false, kFaces, 325, 252}, {Card(3, 12), true, kDarkFaces, 1, 84},
        {Card(4, 13), false, kJokers, 52, 0},  {Card(4, 13), true, kJokers, 104, 0},
    };
    for (const auto& c : cases) {
        // Without the refill, a case that draws nothing would be judged on the pixels of the case
        // before it.
        FillBuffer(target_, kBackground);
        manager_.DrawCard(20, 30, c.card, target_, c.dark);
        EXPECT_TRUE(CellAt(c.strip, c.x1, c.y1, 20, 30))
            << "suit " << c.card.GetSuit() << " rank " << c.card.GetRank();
    }
}

// With front index 1 or 3 both joker cells move 52 columns to the right of those for index 0: 52
// becomes 104 and 104 becomes 156. The second draw covers the first completely, so no refill is
// needed between them.
TEST_F(CardDrawingTest, LargeDecksTakeTheirOwnJokers) {
    for (int front : {1, 3}) {
        CardFrontIndex = front;
        manager_.DrawCard(20, 30, Card(4, 13), target_, false);
        EXPECT_TRUE(CellAt(kJokers, 104, 0, 20, 30));
        manager_.DrawCard(20, 30, Card(4, 13), target_, true);
        EXPECT_TRUE(CellAt(kJokers, 156, 0, 20, 30));
    }
}

// Covers both ways of having no picture: the default card with suit and rank -1, and a rank one
// past the joker's 13.
TEST_F(CardDrawingTest, EmptyCardDrawsNothing) {
    manager_.DrawCard(20, 30, Card(), target_, false);
    manager_.DrawCard(20, 30, Card(0, 14), target_, false);
    EXPECT_EQ(PixelOf(target_, 20, 30), kBackground);
}

// One pixel of the cell is turned magenta and must leave the background standing, while its right
// neighbour is copied as usual. This shows that transparency works per pixel and not per cell.
TEST_F(CardDrawingTest, MagentaPartsOfACellShowWhatLiesBeneath) {
    SetTransparentIndex(34, 1);
    BufferView faces = GetBufferView(manager_.faceStrip);
    faces.pixels[0 * 702 + 1] = MapRgb(255, 0, 255); // top-left pixel of the Ace of suit 2
    manager_.DrawCard(20, 30, Card(2, 12), target_, false);
    EXPECT_EQ(PixelOf(target_, 20, 30), kBackground);
    EXPECT_EQ(PixelOf(target_, 21, 30), Origin(kFaces, 2, 0));
}

// Back n starts at column 54 * n + 1, so back 20 starts at 1081 and ends at 1133, still inside the
// 1135 wide strip. The five positions don't overlap, which lets all the draws share one target
// without a refill.
TEST_F(CardDrawingTest, BacksAndPlaceholdersComeFromTheirCells) {
    manager_.DrawCardBack(10, 20, 0, target_);
    EXPECT_TRUE(CellAt(kBacks, 1, 0, 10, 20));
    manager_.DrawCardBack(100, 20, 20, target_);
    EXPECT_TRUE(CellAt(kBacks, 1081, 0, 100, 20));
    manager_.DrawEmptyPile(10, 110, target_);
    EXPECT_TRUE(CellAt(kPlaceholders, 0, 0, 10, 110));
    manager_.DrawSpentStock(80, 110, target_);
    EXPECT_TRUE(CellAt(kPlaceholders, 54, 0, 80, 110));
    manager_.DrawRedealableStock(150, 110, target_);
    EXPECT_TRUE(CellAt(kPlaceholders, 107, 0, 150, 110));
}

// Card i of these piles is the Two..Ace of suit 0 by index, so every card has its own cell.
std::vector<Card> Pile(int count) {
    std::vector<Card> cards;
    for (int i = 0; i < count; ++i) {
        // Rank wraps after 13 cards, so card 13 looks like card 0. Neighbouring cards still
        // differ, which is what the layer checks need.
        cards.push_back(Card(0, i % 13));
    }
    return cards;
}

// Repeats the column rule of the face strip for any rank from 0 to 12: rank 12 gives 1, rank 0
// gives 55 and rank 11 gives 649. Callers pair it with row 168, the row of suit 0.
int FaceColumn(const Card& card) {
    return card.GetRank() == 12 ? 1 : 54 * (card.GetRank() + 1) + 1;
}

// The counts sit on both sides of each multiple of five, where a layer is added: 4 cards make one
// layer, 5 and 9 make two, 10 and 14 make three. A position count of -1 with a zero step asks for
// a stack instead of a fan.
TEST_F(CardDrawingTest, StackedPilesShowOneLayerPerFiveCards) {
    const int x = 100, y = 60;
    for (int count : {1, 4, 5, 9, 10, 14}) {
        SCOPED_TRACE("count " + std::to_string(count));
        FillBuffer(target_, kBackground);
        const std::vector<Card> cards = Pile(count);
        manager_.DrawCardPile(x, y, cards, count, target_, -1, 0, 0);
        const int layers = count / 5 + 1;
        // The top card lies on the top layer; each lower layer holds the card below it.
        EXPECT_TRUE(
            CellAt(kFaces, FaceColumn(cards.back()), 168, x - 2 * (layers - 1), y - (layers - 1)));
        for (int i = 0; i < layers - 1; ++i) {
            // For 14 cards in 3 layers the lower layers hold cards 11 and 12 and the top one holds
            // card 13. The index can't go negative, since lower layers first appear at 5 cards,
            // where it is 5 - 2 = 3.
            const Card& card = cards[static_cast<std::size_t>(count - layers + i)];
            // Each layer lies 2 left and 1 up from the one below, so this corner stays visible.
            // Its row 250 is the suit row 168 plus 82.
            EXPECT_EQ(BottomRight(x - 2 * i, y - i), Origin(kFaces, FaceColumn(card) + 52, 250));
        }
        // Nothing above the top layer.
        EXPECT_EQ(PixelOf(target_, x - 2 * layers, y - layers), kBackground);
    }
}

// A fan has a fixed number of positions and is filled from its end. Two cards in three positions
// leave the first one empty, and five cards in three positions show only the last three, cards 2
// to 4. Covered cards are checked by their top-left pixel alone, because the next card starts 15
// columns further on.
TEST_F(CardDrawingTest, FannedPilesFillTheLastPositions) {
    const int x = 50, y = 60;
    const std::vector<Card> cards = Pile(5);
    manager_.DrawCardPile(x, y, cards, 2, target_, 3, 15, 0);
    EXPECT_EQ(PixelOf(target_, x, y), kBackground);
    EXPECT_EQ(PixelOf(target_, x + 15, y), Origin(kFaces, FaceColumn(cards[0]), 168));
    EXPECT_TRUE(CellAt(kFaces, FaceColumn(cards[1]), 168, x + 30, y));

    FillBuffer(target_, kBackground);
    manager_.DrawCardPile(x, y, cards, 5, target_, 3, 15, 0);
    EXPECT_EQ(PixelOf(target_, x, y), Origin(kFaces, FaceColumn(cards[2]), 168));
    EXPECT_EQ(PixelOf(target_, x + 15, y), Origin(kFaces, FaceColumn(cards[3]), 168));
    EXPECT_TRUE(CellAt(kFaces, FaceColumn(cards[4]), 168, x + 30, y));

    // A count beyond the cards given is cut to them.
    FillBuffer(target_, kBackground);
    manager_.DrawCardPile(x, y, std::span(cards).first(2), 9, target_, 3, 15, 0);
    EXPECT_TRUE(CellAt(kFaces, FaceColumn(cards[1]), 168, x + 30, y));
}

// Backs follow the same layout rules as faces, with one cell repeated. Ten backs make three
// layers, so the top one lies at (100 - 4, 60 - 2) = (96, 58). Two backs in four positions with a
// step of 20 fill only rows 70 and 90, and a count of zero draws nothing.
TEST_F(CardDrawingTest, BackPilesStackOrFan) {
    manager_.DrawBackPile(100, 60, 2, 10, target_, -1, 0, 0);
    EXPECT_TRUE(CellAt(kBacks, 109, 0, 96, 58));
    EXPECT_EQ(PixelOf(target_, 94, 57), kBackground);

    FillBuffer(target_, kBackground);
    manager_.DrawBackPile(20, 30, 0, 2, target_, 4, 0, 20);
    EXPECT_EQ(PixelOf(target_, 20, 30), kBackground);
    EXPECT_EQ(PixelOf(target_, 20, 50), kBackground);
    EXPECT_EQ(PixelOf(target_, 20, 70), Origin(kBacks, 1, 0));
    EXPECT_TRUE(CellAt(kBacks, 1, 0, 20, 90));

    FillBuffer(target_, kBackground);
    manager_.DrawBackPile(20, 60, 0, 0, target_, -1, 0, 0);
    EXPECT_EQ(PixelOf(target_, 20, 60), kBackground);
}

// Five cards make two layers, the lower at (100, 59) and the upper at (98, 58), one row higher
// than an ordinary pile at the same place. With no cards left, a placeholder goes to the unraised
// position and the redeal flag chooses which one.
TEST_F(CardDrawingTest, StockSitsOnePixelHigherAndReportsItsRectangle) {
    const int x = 100, y = 60;
    const ScreenRect covered = manager_.DrawStock(x, y, 4, 5, target_, true);
    EXPECT_EQ(covered, (ScreenRect{x - 2, y - 1, x + 52, y + 82}));
    EXPECT_TRUE(CellAt(kBacks, 54 * 4 + 1, 0, x - 2, y - 2));
    EXPECT_EQ(BottomRight(x, y - 1), Origin(kBacks, 54 * 4 + 53, 82));
    EXPECT_EQ(PixelOf(target_, x - 4, y - 3), kBackground);

    for (const bool canRedeal : {true, false}) {
        FillBuffer(target_, kBackground);
        const ScreenRect empty = manager_.DrawStock(x, y, 4, 0, target_, canRedeal);
        EXPECT_EQ(empty, (ScreenRect{x, y, x + 52, y + 82}));
        EXPECT_TRUE(CellAt(kPlaceholders, canRedeal ? 107 : 54, 0, x, y));
    }
}

// The top moves 2 left and 1 up for each full five cards left, so 12 cards give (100 - 4, 60 - 2)
// = (96, 58) and 52 give (80, 50). Zero to four cards leave the position unchanged.
TEST_F(CardDrawingTest, StockTopFollowsTheLayers) {
    const struct {
        int left, x, y;
    } cases[] = {{0, 100, 60}, {4, 100, 60}, {5, 98, 59}, {12, 96, 58}, {52, 80, 50}};
    for (const auto& c : cases) {
        const Point top = manager_.GetStockTopPosition(100, 60, c.left);
        EXPECT_EQ(top.x, c.x) << c.left;
        EXPECT_EQ(top.y, c.y) << c.left;
    }
}

// A count of -1 has the number of cards worked out from the two ranks; another value is used as it
// is. Twelve cards give 12 / 5 + 1 = 3 layers. For -6 the same rule gives -1 + 1 = 0, since
// integer division truncates towards zero.
TEST_F(CardDrawingTest, FoundationLayersFollowTheCountFromTheBaseRank) {
    const struct {
        int topRank, baseRank, count, layers;
    } cases[] = {
        {4, 0, -1, 2},  // Two up to Six: five cards
        {1, 10, -1, 1}, // Queen, King, Ace, Two, Three: four cards
        {7, 7, -1, 1},  // top equal to the base
        {11, 0, -1, 3}, // Two to King: twelve
        {3, 0, 10, 3},  // a count given
        {3, 0, -6, 0},  // no layer at all
    };
    for (const auto& c : cases) {
        FillBuffer(target_, kBackground);
        const Card top(0, c.topRank);
        manager_.DrawFoundation(100, 60, top, target_, c.baseRank, c.count);
        const int last = c.layers - 1;
        // Without layers the top offset would be -1 and the cell check below would look for a card
        // that must not exist, so this case ends here.
        if (c.layers == 0) {
            EXPECT_EQ(PixelOf(target_, 100, 60), kBackground);
            continue;
        }
        EXPECT_TRUE(CellAt(kFaces, FaceColumn(top), 168, 100 - 2 * last, 60 - last))
            << c.topRank << " on " << c.baseRank;
        EXPECT_EQ(PixelOf(target_, 100 - 2 * c.layers, 60 - c.layers), kBackground);
    }
}

// The step of 60 is wider than a 53 pixel card, so no card covers another and each can be checked
// as a whole cell.
TEST_F(CardDrawingTest, CardRowSpacesCardsByTheStep) {
    const std::vector<Card> cards = Pile(3);
    manager_.DrawCardRow(10, 10, cards, target_, 3, 60, 5);
    EXPECT_TRUE(CellAt(kFaces, FaceColumn(cards[0]), 168, 10, 10));
    EXPECT_TRUE(CellAt(kFaces, FaceColumn(cards[1]), 168, 70, 15));
    EXPECT_TRUE(CellAt(kFaces, FaceColumn(cards[2]), 168, 130, 20));
}

TEST_F(CardDrawingTest, SelectionColourBySchemeAndSoundShortcut) {
    EXPECT_EQ(manager_.SelectionColour(), MapRgb(160, 255, 160));
    manager_.selectionScheme = 1;
    EXPECT_EQ(manager_.SelectionColour(), MapRgb(255, 160, 160));
    manager_.selectionScheme = 2;
    EXPECT_EQ(manager_.SelectionColour(), MapRgb(160, 160, 255));
    EXPECT_EQ(manager_.PlaySound(""), 0);
}

// Runs the full Init, which the card fixture leaves out, and then replaces the blank pictures with
// ones whose pixels can be recognised.
class BackdropTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // No artwork lies in the test's folder: Init leaves every picture blank.
        manager_.Init(AllocateBuffer(800, 600), NoWindow, CreateDefaultPalette());
        FreeBuffer(manager_.backdrop);
        FreeBuffer(manager_.titleStrips);
        manager_.backdrop = MakePatternBuffer(800, 600);
        // The last banner row read is 870 + 29 = 899, so 901 rows hold every banner of the cases.
        manager_.titleStrips = MakeOriginStrip(kFaces, 901, 901);
    }
    GraphicsManager manager_;
};

TEST_F(BackdropTest, RestoreBackgroundCopiesTheInclusiveRectangle) {
    FillBuffer(manager_.workingBuffer, kBackground);
    // The arguments run left, right, top, bottom: this restores columns 10 to 20 and rows 30 to
    // 35, both ends included.
    manager_.RestoreBackground(10, 20, 30, 35);
    EXPECT_EQ(GetActiveBuffer(), manager_.workingBuffer);
    EXPECT_EQ(PixelOf(manager_.workingBuffer, 10, 30), PatternPixel(10, 30));
    EXPECT_EQ(PixelOf(manager_.workingBuffer, 20, 35), PatternPixel(20, 35));
    EXPECT_EQ(PixelOf(manager_.workingBuffer, 21, 35), kBackground);
    EXPECT_EQ(PixelOf(manager_.workingBuffer, 20, 36), kBackground);
}

// The banners lie in two columns 450 apart, with 30 rows of height 30 in each: banner 60 is the
// last of the second column, at (450, 870). A width of 279 gives left = 400 - 139 = 261 and a last
// column of 540.
TEST_F(BackdropTest, BannersAreCentredIntoTheBackdrop) {
    const struct {
        int id, width, stripX, stripY;
    } cases[] = {{1, 279, 0, 0}, {30, 306, 0, 870}, {31, 265, 450, 0}, {60, 374, 450, 870}};
    for (const auto& c : cases) {
        manager_.DrawGameTitle(c.id);
        const int left = 400 - c.width / 2;
        // Rows 39..68, the full banner width w + 1 columns.
        EXPECT_EQ(PixelOf(manager_.backdrop, left, 39), Origin(kFaces, c.stripX, c.stripY)) << c.id;
        EXPECT_EQ(PixelOf(manager_.backdrop, left + c.width, 68),
                  Origin(kFaces, c.stripX + c.width, c.stripY + 29))
            << c.id;
        EXPECT_EQ(PixelOf(manager_.backdrop, left - 1, 39), PatternPixel(left - 1, 39)) << c.id;
        EXPECT_EQ(PixelOf(manager_.backdrop, left, 69), PatternPixel(left, 69)) << c.id;
        // A fresh pattern keeps the cases apart. Otherwise the pixel left of the 265 wide banner
        // would still show the 306 wide one drawn before it.
        manager_.backdrop = MakePatternBuffer(800, 600);
    }
    // The working buffer got the backdrop as it was before the banner.
    EXPECT_EQ(PixelOf(manager_.workingBuffer, 400, 50), PatternPixel(400, 50));
}

// The frame is put together from the outer parts of the 800 x 600 art, so the border keeps its
// thickness at any dialog size. For a 100 x 50 frame at (10, 20) the right edge takes the last 8
// columns, the bottom edge the last 8 rows, and the corner is 9 wide and 8 high.
TEST_F(BackdropTest, DialogFrameTakesBodyEdgesAndCornerFromTheDialogArt) {
    BufferView art = GetBufferView(DialogArt);
    // Has to stop the test on failure, since the loop below writes through this pointer.
    ASSERT_NE(art.pixels, nullptr);
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            art.pixels[y * art.width + x] = Origin(kDarkFaces, x, y);
        }
    }
    const int target = AllocateBuffer(200, 200);
    GraphicsManager::DrawDialogFrame(10, 20, 100, 50, target);
    EXPECT_EQ(PixelOf(target, 10, 20), Origin(kDarkFaces, 0, 0));
    EXPECT_EQ(PixelOf(target, 101, 20), Origin(kDarkFaces, 91, 0));   // body up to x + w - 9
    EXPECT_EQ(PixelOf(target, 102, 20), Origin(kDarkFaces, 792, 0));  // right edge
    EXPECT_EQ(PixelOf(target, 109, 61), Origin(kDarkFaces, 799, 41)); // right edge above the corner
    EXPECT_EQ(PixelOf(target, 10, 62), Origin(kDarkFaces, 0, 592));   // bottom edge
    EXPECT_EQ(PixelOf(target, 100, 69), Origin(kDarkFaces, 90, 599));
    EXPECT_EQ(PixelOf(target, 101, 62), Origin(kDarkFaces, 791, 592)); // corner
    EXPECT_EQ(PixelOf(target, 109, 69), Origin(kDarkFaces, 799, 599));
    // The frame ends at x + w - 1 and y + h - 1, so the first pixels beyond it keep the zero of
    // the new buffer.
    EXPECT_EQ(PixelOf(target, 110, 69), 0u);
    EXPECT_EQ(PixelOf(target, 109, 70), 0u);
}

} // namespace
