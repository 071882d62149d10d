// The card strips: every card lies in its own cell at the cell's top-left, 52x82 with rounded
// corners and no holes, everything round it the colour key; the two colour classes are red and
// black as the suits demand; the selected forms are darker copies of the same cards.

#include "tests/data/ArtPicture.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace art_test {
namespace {

constexpr int kCardWidth = 52;
constexpr int kCardHeight = 82;
constexpr int kCorner = 4; // the rounded corners may be clear within this square

// The rectangles where cards lie in a strip: (left, top, width).
struct CardBox {
    int left, top, width;
};

std::vector<CardBox> FaceBoxes() {
    std::vector<CardBox> boxes;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 13; ++column) {
            boxes.push_back({54 * column + 1, 84 * row, kCardWidth});
        }
    }
    return boxes;
}

bool InBox(const CardBox& box, int x, int y) {
    return x >= box.left && x < box.left + box.width && y >= box.top && y < box.top + kCardHeight;
}

bool InCorner(const CardBox& box, int x, int y) {
    const int dx = std::min(x - box.left, box.left + box.width - 1 - x);
    const int dy = std::min(y - box.top, box.top + kCardHeight - 1 - y);
    return dx < kCorner && dy < kCorner;
}

// Every pixel outside the cards is the key; every pixel of a card outside its corners is not.
void ExpectCardsInTheirBoxes(const Picture& strip, const std::vector<CardBox>& boxes) {
    int strayOpaque = 0, holes = 0;
    for (int y = 0; y < strip.height; ++y) {
        for (int x = 0; x < strip.width; ++x) {
            const CardBox* owner = nullptr;
            for (const CardBox& box : boxes) {
                if (InBox(box, x, y)) {
                    owner = &box;
                    break;
                }
            }
            if (owner == nullptr) {
                strayOpaque += strip.IsKey(x, y) ? 0 : 1;
            } else if (!InCorner(*owner, x, y)) {
                holes += strip.IsKey(x, y) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(strayOpaque, 0);
    EXPECT_EQ(holes, 0);
    for (const CardBox& box : boxes) {
        EXPECT_TRUE(strip.IsKey(box.left, box.top)) << "square corner at " << box.left;
    }
}

std::set<std::uint64_t> Fingerprints(const Picture& strip, const std::vector<CardBox>& boxes) {
    std::set<std::uint64_t> prints;
    for (const CardBox& box : boxes) {
        prints.insert(
            strip.Hash(box.left, box.left + box.width - 1, box.top, box.top + kCardHeight - 1));
    }
    return prints;
}

bool IsRedInk(Pixel p) {
    return PixelRed(p) > 140 && PixelGreen(p) < 90 && PixelBlue(p) < 110;
}

double AverageOf(const Picture& strip, const CardBox& box) {
    double sum = 0;
    for (int y = box.top + kCorner; y < box.top + kCardHeight - kCorner; ++y) {
        for (int x = box.left + kCorner; x < box.left + box.width - kCorner; ++x) {
            sum += Luminance(strip.At(x, y));
        }
    }
    return sum;
}

const std::vector<std::string> kDecks = {"deck1", "deck1_lg", "deck2", "deck2_lg"};

using CardArtTest = PictureTest;

TEST_F(CardArtTest, EveryFaceSitsInItsCell) {
    for (const std::string& deck : kDecks) {
        for (const std::string& file : {deck + ".bmp", deck + "_dark.bmp"}) {
            SCOPED_TRACE(file);
            const Picture strip(file);
            ASSERT_TRUE(strip.valid);
            ExpectCardsInTheirBoxes(strip, FaceBoxes());
            EXPECT_EQ(Fingerprints(strip, FaceBoxes()).size(), 52u);
        }
    }
}

TEST_F(CardArtTest, SuitRowsFollowTheColourClasses) {
    // Rows from the top hold suits 2, 3, 0 and 1; suits 1 and 3 are the red ones.
    const bool redRow[4] = {false, true, false, true};
    for (const std::string& deck : kDecks) {
        SCOPED_TRACE(deck);
        const Picture strip(deck + ".bmp");
        ASSERT_TRUE(strip.valid);
        for (const CardBox& box : FaceBoxes()) {
            int red = 0;
            // The corner index, where rank and suit are printed.
            for (int y = box.top + 1; y < box.top + 16; ++y) {
                for (int x = box.left + 1; x < box.left + 22; ++x) {
                    red += IsRedInk(strip.At(x, y)) ? 1 : 0;
                }
            }
            if (redRow[box.top / 84]) {
                EXPECT_GT(red, 15) << "card at " << box.left << "," << box.top;
            } else {
                EXPECT_EQ(red, 0) << "card at " << box.left << "," << box.top;
            }
        }
    }
}

// The narrowest fans of the program lay cards 10 pixels apart, so a covered card shows only its
// columns 0 to 9. Where the corner index stands in each front: the rows of the rank's capitals
// (a Q's tail and a J's hook may reach two rows further) and the rows kept for the suit under it.
struct IndexRows {
    const char* deck;
    int capitalsBottom;
    int suitTop, suitBottom;
};

const IndexRows kIndexRows[] = {
    {"deck1", 10, 14, 23},
    {"deck1_lg", 14, 18, 27},
    {"deck2", 10, 14, 23},
    {"deck2_lg", 14, 18, 27},
};

constexpr int kFanStrip = 10;
const char* const kRankNames[13] = {"2", "3",  "4", "5", "6", "7", "8",
                                    "9", "10", "J", "Q", "K", "A"};
const char* const kSuitNames[4] = {"clubs", "diamonds", "spades", "hearts"};

CardBox FaceBox(int suit, int rank) {
    const int row[4] = {2, 3, 0, 1};
    return {54 * (rank == 12 ? 0 : rank + 1) + 1, 84 * row[suit], kCardWidth};
}

// Ink is what stands out from the card's face, sampled in the blank middle of its top row.
int InkIn(const Picture& strip, const CardBox& box, int x1, int x2, int y1, int y2) {
    const Pixel face = strip.At(box.left + kCardWidth / 2, box.top + 1);
    int ink = 0;
    for (int y = box.top + y1; y <= box.top + y2; ++y) {
        for (int x = box.left + x1; x <= box.left + x2; ++x) {
            const Pixel p = strip.At(x, y);
            const int difference = std::max({std::abs(PixelRed(p) - PixelRed(face)),
                                             std::abs(PixelGreen(p) - PixelGreen(face)),
                                             std::abs(PixelBlue(p) - PixelBlue(face))});
            ink += difference > 48 ? 1 : 0;
        }
    }
    return ink;
}

std::uint64_t Print(const Picture& strip, const CardBox& box, int x1, int x2, int y1, int y2) {
    return strip.Hash(box.left + x1, box.left + x2, box.top + y1, box.top + y2);
}

// Every rank reads whole in the strip a fan leaves (the Ten's "0" as well as its "1"), and so
// does its suit under it: nothing of the index crosses into the hidden columns, what lies
// beside the rank there is the same on every rank of the suit, and the strip's suit is the same
// sign on all thirteen cards of a suit and another on each suit.
TEST_F(CardArtTest, RankAndSuitStandInsideTheNarrowestFan) {
    for (const IndexRows& rows : kIndexRows) {
        SCOPED_TRACE(rows.deck);
        const Picture strip(std::string(rows.deck) + ".bmp");
        ASSERT_TRUE(strip.valid);
        std::set<std::uint64_t> suitSigns;
        for (int suit = 0; suit < 4; ++suit) {
            SCOPED_TRACE(kSuitNames[suit]);
            std::set<std::uint64_t> hiddenBesideRank, suitInStrip, rankInStrip;
            for (int rank = 0; rank < 13; ++rank) {
                SCOPED_TRACE(kRankNames[rank]);
                const CardBox box = FaceBox(suit, rank);
                EXPECT_EQ(InkIn(strip, box, kFanStrip, kFanStrip, 1, rows.suitBottom), 0)
                    << "the index crosses the first hidden column";
                EXPECT_GT(InkIn(strip, box, 1, kFanStrip - 1, rows.suitTop, rows.suitBottom), 15)
                    << "no suit under the rank";
                hiddenBesideRank.insert(
                    Print(strip, box, kFanStrip, kCardWidth - 2, 1, rows.capitalsBottom));
                suitInStrip.insert(
                    Print(strip, box, 1, kFanStrip - 1, rows.suitTop, rows.suitBottom));
                rankInStrip.insert(Print(strip, box, 1, kFanStrip - 1, 1, rows.suitTop - 1));
            }
            EXPECT_EQ(hiddenBesideRank.size(), 1u) << "part of a rank lies where a fan hides it";
            EXPECT_EQ(suitInStrip.size(), 1u) << "the suit in the strip differs between ranks";
            EXPECT_EQ(rankInStrip.size(), 13u) << "two ranks look alike in the strip";
            suitSigns.insert(*suitInStrip.begin());
        }
        EXPECT_EQ(suitSigns.size(), 4u) << "two suits look alike in the strip";
    }
}

TEST_F(CardArtTest, SelectedFormIsTheSameCardDarker) {
    for (const std::string& deck : kDecks) {
        SCOPED_TRACE(deck);
        const Picture normal(deck + ".bmp");
        const Picture dark(deck + "_dark.bmp");
        ASSERT_TRUE(normal.valid && dark.valid);
        int keyMismatch = 0;
        for (int y = 0; y < normal.height; ++y) {
            for (int x = 0; x < normal.width; ++x) {
                keyMismatch += normal.IsKey(x, y) != dark.IsKey(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(keyMismatch, 0);
        // Every card is clearly darker as a whole, even where its ink was already near black.
        for (const CardBox& box : FaceBoxes()) {
            EXPECT_LT(AverageOf(dark, box), AverageOf(normal, box) * 0.75)
                << box.left << "," << box.top;
        }
    }
}

TEST_F(CardArtTest, BacksSitInTheirCellsAndAllDiffer) {
    const Picture backs("backs.bmp");
    ASSERT_TRUE(backs.valid);
    std::vector<CardBox> boxes;
    for (int i = 0; i < 21; ++i) {
        boxes.push_back({54 * i + 1, 0, kCardWidth});
    }
    ExpectCardsInTheirBoxes(backs, boxes);
    EXPECT_EQ(Fingerprints(backs, boxes).size(), 21u);
}

TEST_F(CardArtTest, JokersSitInTheirSharedCells) {
    // Cells start every 52 pixels and share their edge columns: the plain decks' joker at 52,
    // the large-index joker at 104 and its selected form at 156, these two a pixel narrower.
    const Picture jokers("jokers.bmp");
    ASSERT_TRUE(jokers.valid);
    const std::vector<CardBox> boxes = {{52, 0, 52}, {105, 0, 51}, {157, 0, 51}};
    ExpectCardsInTheirBoxes(jokers, boxes);
    EXPECT_EQ(Fingerprints(jokers, boxes).size(), 3u);
    EXPECT_LT(AverageOf(jokers, boxes[2]), AverageOf(jokers, boxes[1]));
}

} // namespace
} // namespace art_test
