// The program's one picture loader: a picture that cannot be drawn greys the area it belongs to
// instead of leaving it black, the first such file is kept for its caller, and the player is told
// of each failed file once.

#include "toolkit/PictureLoader.h"
#include "tests/platform/KitTestSupport.h"
#include "tests/platform/PictureFiles.h"
#include "tests/toolkit/DialogFixture.h"
#include "toolkit/MessageDialog.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Gives the loader whole, cut, garbled and missing files made in a temporary folder, and compares
// what it returns, which failure it keeps and which pixels change. The loader is one shared object
// behind Current(), so both fixtures reset it before and after each test. Buffers are filled with
// a known colour where a test must tell untouched pixels from grey ones. The message tests add a
// dialog script: the listener is queued before the call that opens the box, and the recorded line
// is compared afterwards.
constexpr Pixel kBefore = MakePixel(1, 2, 3); // what the buffer held before the picture

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The size must be below the length of the bytes, since resize would otherwise pad with zeros. An
// 8 x 8 picture of 24 bits needs 192 bytes for its pixels alone, so a cut at 100 or 60 is sure to
// lose some of them.
std::vector<std::uint8_t> CutTo(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// A JPEG whose frame header reads but whose quantisation tables are gone: the kit learns its size,
// then cannot decode it.
std::vector<std::uint8_t> JpegWithoutQuantTables(int width, int height) {
    const std::vector<std::uint8_t> whole = MakeJpeg(width, height, Flat({200, 10, 10}));
    // The start-of-image marker is two bytes with no length after it, so it is copied before the
    // walk over the segments begins.
    std::vector<std::uint8_t> kept(whole.begin(), whole.begin() + 2);
    std::size_t at = 2;
    // Each segment opens with 0xFF, a type and a two-byte length, hence the four bytes that must
    // remain. The walk stops at 0xDA, the start of the scan, because the compressed data behind it
    // is not divided into segments with lengths.
    while (at + 4 <= whole.size() && whole[at] == 0xFF && whole[at + 1] != 0xDA) {
        // The length is stored high byte first and counts its own two bytes but not the marker.
        // Bytes 0x00 0x43 give 67, so that segment takes 69 bytes in all.
        const std::size_t length = (std::size_t{whole[at + 2]} << 8) | whole[at + 3];
        // 0xDB marks a quantisation table. Only these segments are dropped, so the frame header
        // with the picture's size stays.
        if (whole[at + 1] != 0xDB) {
            kept.insert(kept.end(), whole.begin() + static_cast<std::ptrdiff_t>(at),
                        whole.begin() + static_cast<std::ptrdiff_t>(at + 2 + length));
        }
        at += 2 + length;
    }
    // The scan and everything after it are copied unchanged.
    kept.insert(kept.end(), whole.begin() + static_cast<std::ptrdiff_t>(at), whole.end());
    return kept;
}

class PictureLoaderTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        PictureLoader::Current().Reset();
        // At 40 x 30 the last pixel is (39, 29), which the tests read to see whether the grey
        // reaches the far corner.
        buffer = AllocateBuffer(40, 30);
        FillBuffer(buffer, kBefore);
        SetActiveBuffer(buffer);
    }
    void TearDown() override {
        // Clears any failure a test left untaken, so that it cannot turn up in the next one.
        PictureLoader::Current().Reset();
        KitTest::TearDown();
    }

    TempFolder folder;
    int buffer = -1;
};

TEST_F(PictureLoaderTest, AFailedPictureGreysItsAreaAndIsKept) {
    struct Point {
        int x, y;
    };
    // The points sit on both sides of the expected edge. A 16 x 8 JPEG with a readable header
    // greys up to (15, 7) and leaves (16, 0) and (0, 8) alone. The other failures grey everything
    // from the drawing position to the buffer's last corner, even for a BMP of 8 x 8 that is only
    // cut short.
    const struct Case {
        const char* name;
        std::optional<std::vector<std::uint8_t>> bytes; // nothing: no such file
        bool jpeg;
        int flags;
        Point cursor;
        int result; // kPictureShown when it draws
        std::vector<Point> grey;
        std::vector<Point> untouched;
    } cases[] = {
        {"a whole BMP draws",
         MakeBmp24(8, 8, Flat({0, 200, 0})),
         false,
         0,
         {},
         kPictureShown,
         {},
         {{8, 8}, {39, 29}}},
        {"a BMP cut short greys the buffer from its top-left",
         CutTo(MakeBmp24(8, 8, Flat({0, 200, 0})), 100),
         false,
         0,
         {},
         kPictureDamaged,
         {{0, 0}, {39, 29}},
         {}},
        {"a BMP cut short at the cursor greys from the cursor",
         CutTo(MakeBmp24(8, 8, Flat({0, 200, 0})), 100),
         false,
         kPictureAtCursor,
         {10, 5},
         kPictureDamaged,
         {{10, 5}, {39, 29}},
         {{9, 5}, {10, 4}}},
        {"text under a JPEG name",
         Bytes("not a picture at all"),
         true,
         0,
         {},
         kPictureDamaged,
         {{0, 0}, {39, 29}},
         {}},
        {"a JPEG that cannot be decoded greys the size its header gives",
         JpegWithoutQuantTables(16, 8),
         true,
         0,
         {},
         kPictureDamaged,
         {{0, 0}, {15, 7}},
         {{16, 0}, {0, 8}}},
        {"a missing BMP", std::nullopt, false, 0, {}, kPictureCannotOpen, {{0, 0}, {39, 29}}, {}},
        {"a missing JPEG", std::nullopt, true, 0, {}, kPictureCannotOpen, {{0, 0}, {39, 29}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillBuffer(buffer, kBefore);
        const std::string file = folder.File(c.jpeg ? "picture.jpg" : "picture.bmp");
        // Rows share two file names, so without this a row for a missing file would find the one
        // written by an earlier row.
        std::filesystem::remove(file);
        if (c.bytes) {
            WriteBytes(file, *c.bytes);
        }
        // Rows that give no cursor put it back at (0, 0), so the position from the row before does
        // not carry over.
        MoveCursor(c.cursor.x, c.cursor.y);
        PictureLoader& loader = PictureLoader::Current();
        const bool shown = c.jpeg ? loader.ShowJpeg(file, c.flags) : loader.ShowBmp(file, c.flags);

        EXPECT_EQ(shown, c.result == kPictureShown);
        // Taking the failure also empties the loader, which lets the next row start with nothing
        // kept.
        const std::optional<PictureFailure> failure = loader.TakeFirstFailure();
        ASSERT_EQ(failure.has_value(), c.result != kPictureShown);
        if (failure) {
            EXPECT_EQ(failure->file, file);
            EXPECT_EQ(failure->result, c.result);
        }
        for (const Point& p : c.grey) {
            EXPECT_EQ(PixelOf(buffer, p.x, p.y), PictureLoader::kFallbackColour)
                << p.x << "," << p.y;
        }
        for (const Point& p : c.untouched) {
            EXPECT_EQ(PixelOf(buffer, p.x, p.y), kBefore) << p.x << "," << p.y;
        }
    }
}

// A small picture is whole when its runs fill the size it is drawn at: the arrow of a spin box,
// 9 x 4, and the same picture cut in half or run on.
const std::vector<std::uint8_t> kWholeArrow = {17, 1, 0, 7, 17, 1, 17, 2, 0, 5, 17, 2,
                                               17, 3, 0, 3, 17, 3, 17, 4, 0, 1, 17, 4};
// The bytes are pairs of a value and a run length: 17,1 0,7 17,1 makes 1 + 7 + 1 = 9 pixels, one
// row. Rows run from the bottom up, so these 12 bytes hold the lower two of the four rows. This
// must stay below kWholeArrow, as globals in one file are set up in the order they are written.
const std::vector<std::uint8_t> kArrowCutInHalf(kWholeArrow.begin(), kWholeArrow.begin() + 12);
// Adds one more run of 9, which makes 45 pixels for a size that holds 36.
std::vector<std::uint8_t> ArrowRunOn() {
    std::vector<std::uint8_t> bytes = kWholeArrow;
    bytes.insert(bytes.end(), {17, 9});
    return bytes;
}

TEST_F(PictureLoaderTest, ASmallPictureThatDoesNotFillItsSizeGreysItsAreaAndIsKept) {
    const struct Case {
        const char* name;
        std::optional<std::vector<std::uint8_t>> bytes; // nothing: no such file
        int result;                                     // kPictureShown when it draws
    } cases[] = {
        {"whole", kWholeArrow, kPictureShown},
        {"cut in half", kArrowCutInHalf, kPictureDamaged},
        {"run on by a row", ArrowRunOn(), kPictureDamaged},
        {"empty", std::vector<std::uint8_t>{}, kPictureDamaged},
        {"missing", std::nullopt, kPictureCannotOpen},
    };
    const std::string file = folder.File("arrow.spr");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillBuffer(buffer, kBefore);
        std::filesystem::remove(file);
        if (c.bytes) {
            WriteBytes(file, *c.bytes);
        }
        MoveCursor(10, 5); // the picture's bottom-left pixel: it covers x 10..18, y 2..5
        PictureLoader& loader = PictureLoader::Current();

        // The size comes from the caller, and the runs have to add up to exactly 9 * 4 pixels.
        EXPECT_EQ(loader.ShowSpr(file, 9, 4), c.result == kPictureShown);
        const std::optional<PictureFailure> failure = loader.TakeFirstFailure();
        ASSERT_EQ(failure.has_value(), c.result != kPictureShown);
        if (failure) {
            EXPECT_EQ(failure->file, file);
            EXPECT_EQ(failure->result, c.result);
        }
        // Every pixel is checked because half a picture must not remain: the cut arrow has two
        // good rows, yet its whole area turns grey.
        for (int y = 2; y <= 5; ++y) {
            for (int x = 10; x <= 18; ++x) {
                const bool grey = PixelOf(buffer, x, y) == PictureLoader::kFallbackColour;
                ASSERT_EQ(grey, c.result != kPictureShown) << x << "," << y;
            }
        }
        // The tip of the arrow, on the top row.
        if (c.result == kPictureShown) {
            // The top row is 17,4 0,1 17,4, so its single pixel of value 0 is the fifth: x is 10 +
            // 4 and y is 5 - 3.
            EXPECT_EQ(PixelOf(buffer, 14, 2), MapPaletteIndex(0));
        }
        // One pixel beyond each side: left, right, above and below.
        for (const auto& [x, y] : {std::pair{9, 5}, {19, 5}, {10, 1}, {18, 6}}) {
            EXPECT_EQ(PixelOf(buffer, x, y), kBefore) << x << "," << y;
        }
    }
}

// A check decodes the whole picture, not only its header, and draws nothing; a small picture is
// checked against the size it is drawn at.
TEST_F(PictureLoaderTest, ACheckDecodesThePictureWholeAndDrawsNothing) {
    // Width and height stay 0 for BMP and JPEG rows. The row of another width uses the whole
    // arrow, whose 36 pixels do not fill 10 * 4 = 40, so a good file still counts as damaged when
    // the size is wrong.
    const struct Case {
        const char* name;
        const char* file;
        std::optional<std::vector<std::uint8_t>> bytes; // nothing: no such file
        std::optional<int> result;                      // nothing: it can be shown
        int width = 0, height = 0;                      // of a small picture
    } cases[] = {
        {"a whole BMP", "a.bmp", MakeBmp24(8, 8, Flat({0, 200, 0})), std::nullopt},
        {"a whole JPEG", "a.jpg", MakeJpeg(16, 8, Flat({200, 10, 10})), std::nullopt},
        {"a BMP cut short", "a.bmp", CutTo(MakeBmp24(8, 8, Flat({0, 200, 0})), 100),
         kPictureDamaged},
        {"a JPEG whose header reads but whose data does not", "a.jpg",
         JpegWithoutQuantTables(16, 8), kPictureDamaged},
        {"a JPEG cut short", "a.jpg", CutTo(MakeJpeg(16, 8, Flat({200, 10, 10})), 200),
         kPictureDamaged},
        {"a missing JPEG", "a.jpg", std::nullopt, kPictureCannotOpen},
        {"a whole small picture", "a.spr", kWholeArrow, std::nullopt, 9, 4},
        {"a small picture cut in half", "a.spr", kArrowCutInHalf, kPictureDamaged, 9, 4},
        {"a small picture run on", "a.spr", ArrowRunOn(), kPictureDamaged, 9, 4},
        {"a small picture of another width", "a.spr", kWholeArrow, kPictureDamaged, 10, 4},
        {"a missing small picture", "a.spr", std::nullopt, kPictureCannotOpen, 9, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder.File(c.file);
        std::filesystem::remove(file);
        if (c.bytes) {
            WriteBytes(file, *c.bytes);
        }
        PictureFile picture(file);
        picture.width = c.width;
        picture.height = c.height;
        // Called on the class and not on Current(), so the returned value is the only place where
        // the failure appears.
        const std::optional<PictureFailure> failure = PictureLoader::CheckWhole(picture);
        ASSERT_EQ(failure.has_value(), c.result.has_value());
        if (failure) {
            EXPECT_EQ(failure->file, file);
            // The result can be read here because the assertion above has shown that both are
            // present.
            EXPECT_EQ(failure->result, *c.result);
        }
        EXPECT_EQ(PixelOf(buffer, 0, 0), kBefore);
        EXPECT_FALSE(PictureLoader::Current().TakeFirstFailure()) << "a check keeps nothing";
    }
}

TEST_F(PictureLoaderTest, TheGreyFillsTheWholeAreaWhateverClipAndColourWereSet) {
    // Pixel (39, 29) lies outside this clip, so it turns grey only if the fill ignores the clip.
    // The clip and the colour must both read as they were set afterwards.
    SetClipRect(0, 5, 0, 5);
    SetColor(MakePixel(9, 9, 9));
    PictureLoader::Current().ShowBmp(folder.File("none.bmp"), 0);
    EXPECT_EQ(PixelOf(buffer, 39, 29), PictureLoader::kFallbackColour);
    EXPECT_EQ(GetColor(), MakePixel(9, 9, 9));
    const ClipRect clip = GetClipRect();
    EXPECT_EQ(clip.x2, 5);
    EXPECT_EQ(clip.y2, 5);
}

TEST_F(PictureLoaderTest, TheFirstFailureIsKeptUntilTakenWithForwardSlashes) {
    PictureLoader& loader = PictureLoader::Current();
    std::filesystem::create_directory(folder.File("art"));
    WriteBytes(folder.File("art/good.bmp"), MakeBmp24(2, 2, Flat({0, 0, 200})));
    WriteBytes(folder.File("art/bad.jpg"), Bytes("garbage"));
    // A picture that draws leaves no failure, so the next one is still the first.
    EXPECT_TRUE(loader.ShowBmp(folder.File("art\\good.bmp"), 0));
    EXPECT_FALSE(loader.ShowJpeg(folder.File("art\\bad.jpg"), 0));
    // This second failure is not queued behind the first: once bad.jpg is taken, nothing is left.
    EXPECT_FALSE(loader.ShowBmp(folder.File("art\\none.bmp"), 0));

    const std::optional<PictureFailure> first = loader.TakeFirstFailure();
    ASSERT_TRUE(first);
    // The loader was given a backslash before the file name but reports a forward slash.
    EXPECT_EQ(first->file, folder.File("art/bad.jpg"));
    EXPECT_EQ(first->Problem(), "is damaged");
    EXPECT_FALSE(loader.TakeFirstFailure()) << "a failure is taken only once";
}

TEST_F(PictureLoaderTest, WithoutAnActiveBufferNothingIsDrawnOrKept) {
    // With no active buffer there is no area to grey, so even missing files leave no failure to
    // take.
    DeselectActiveBuffer();
    EXPECT_FALSE(PictureLoader::Current().ShowBmp(folder.File("none.bmp"), 0));
    EXPECT_FALSE(PictureLoader::Current().ShowJpeg(folder.File("none.jpg"), 0));
    EXPECT_FALSE(PictureLoader::Current().ShowSpr(folder.File("none.spr"), 9, 4));
    EXPECT_FALSE(PictureLoader::Current().TakeFirstFailure());
    EXPECT_EQ(PixelOf(buffer, 0, 0), kBefore);
}

// Shows failed pictures on the fixture's page and collects the text of the message boxes that
// follow.
class PictureMessageTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        PictureLoader::Current().Reset();
    }
    void TearDown() override {
        PictureLoader::Current().Reset();
        DialogFixture::TearDown();
    }
    // The message box that the next Tell shows, if any, adds its line to `told`.
    void ListenForOneMessageBox() {
        Script().Call([this] {
            // The cast gives null when no dialog is open or when the innermost is of another kind.
            // Then nothing is added, and the test sees it in the size of told.
            if (const auto* box = dynamic_cast<MessageDialog*>(Dialog::Innermost())) {
                told.push_back(box->Message());
            }
        });
    }
    void FailToShow(const std::string& name) {
        // The loader keeps a failure only while a buffer is active, so the page is selected before
        // each attempt.
        SetActiveBuffer(page);
        PictureLoader::Current().ShowBmp(folder.File(name), 0);
    }

    TempFolder folder;
    // Grows over the whole test, so the expected sizes count all boxes since the last clear.
    std::vector<std::string> told;
};

TEST_F(PictureMessageTest, EachFailedFileIsNamedToThePlayerOnce) {
    WriteBytes(folder.File("cut.bmp"), CutTo(MakeBmp24(8, 8, Flat({0, 200, 0})), 60));
    PictureLoader& loader = PictureLoader::Current();

    FailToShow("cut.bmp");
    ListenForOneMessageBox();
    loader.TellPlayerOfFailure();
    // Stops the test when no box was recorded, since the next line reads the first entry.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "The picture " + folder.File("cut.bmp") +
                           " is damaged. A grey area is shown in its place.");

    // Loaded again it still greys its area, but the player is not told twice; another file that
    // fails is named next.
    FailToShow("cut.bmp");
    // cut.bmp failed earlier than this file but has already been told, so it must not take the
    // place of the first failure and hide gone.bmp.
    FailToShow("gone.bmp");
    EXPECT_EQ(PixelOf(page, 799, 599), PictureLoader::kFallbackColour);
    ListenForOneMessageBox();
    loader.TellPlayerOfFailure();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], "The picture " + folder.File("gone.bmp") +
                           " cannot be read. A grey area is shown in its place.");

    FailToShow("cut.bmp");
    // No listener is queued this time, because no box may open: the count stays at 2 and no dialog
    // is left.
    loader.TellPlayerOfFailure();
    EXPECT_EQ(told.size(), 2u);
    EXPECT_EQ(Dialog::Innermost(), nullptr);
}

// Pictures found damaged ahead are named together, and none of them again when it fails to load.
TEST_F(PictureMessageTest, PicturesFoundAheadAreNamedInOneBoxAndNotAgain) {
    // Files are grouped by problem and not listed in the order given: in the second case b.bmp
    // stands between two damaged files but gets a sentence of its own. A group of one is worded in
    // the singular, and "and" joins the last two names of a longer group.
    const struct {
        const char* name;
        std::vector<PictureFailure> failures;
        std::string message;
    } cases[] = {
        {"two damaged",
         {{"art/a.jpg", kPictureDamaged}, {"art/b.bmp", kPictureDamaged}},
         "The pictures art/a.jpg and art/b.bmp are damaged. Grey areas are shown in their place."},
        {"damaged and unreadable",
         {{"art/a.jpg", kPictureDamaged},
          {"art/b.bmp", kPictureCannotOpen},
          {"art/c.bmp", kPictureDamaged}},
         "The pictures art/a.jpg and art/c.bmp are damaged. The picture art/b.bmp cannot be read. "
         "Grey areas are shown in their place."},
        {"three unreadable",
         {{"a.bmp", kPictureCannotOpen},
          {"b.bmp", kPictureCannotOpen},
          {"c.bmp", kPictureCannotOpen}},
         "The pictures a.bmp, b.bmp and c.bmp cannot be read. Grey areas are shown in their "
         "place."},
    };
    PictureLoader& loader = PictureLoader::Current();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        // Also forgets which files were told. The first two cases both name art/a.jpg, which would
        // otherwise be left out the second time.
        loader.Reset();
        ListenForOneMessageBox();
        loader.TellPlayerOf(c.failures);
        // Comparing the whole list also shows that exactly one box was opened.
        EXPECT_EQ(told, std::vector<std::string>{c.message});
    }
    told.clear();
    loader.TellPlayerOf({});
    EXPECT_EQ(Dialog::Innermost(), nullptr) << "nothing to name: no box";

    // Told ahead, a file that then fails to load greys its area without being named again.
    loader.Reset();
    ListenForOneMessageBox();
    // The name is the full path that FailToShow loads next, so that the loader can recognise the
    // file as already told.
    loader.TellPlayerOf({{folder.File("gone.bmp"), kPictureCannotOpen}});
    FailToShow("gone.bmp");
    EXPECT_EQ(PixelOf(page, 0, 0), PictureLoader::kFallbackColour);
    loader.TellPlayerOfFailure();
    // The one entry is the box shown ahead; the later failure added none.
    EXPECT_EQ(told.size(), 1u);
}

} // namespace
