// The check of pictures ahead of their use: it runs beside the caller and names, in the order
// given, every file that cannot be shown, whatever its format.

#include "toolkit/PictureCheck.h"
#include "tests/platform/KitTestSupport.h"
#include "tests/platform/PictureFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PictureCheckTest, NamesEveryFileThatCannotBeShownInTheOrderGiven) {
    TempFolder folder;
    const std::vector<std::uint8_t> jpeg = MakeJpeg(32, 16, Flat({10, 200, 10}));
    WriteBytes(folder.File("good.jpg"), jpeg);
    WriteBytes(folder.File("good.bmp"), MakeBmp24(8, 8, Flat({0, 0, 200})));
    WriteBytes(folder.File("cut.jpg"), {jpeg.begin(), jpeg.begin() + jpeg.size() / 2});
    WriteBytes(folder.File("text.bmp"), {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
    // Small pictures of 3 x 2: one whole, one cut to its bottom row.
    WriteBytes(folder.File("whole.spr"), {0, 3, 15, 3});
    WriteBytes(folder.File("cut.spr"), {0, 3});
    const std::string wholeSpr = folder.File("whole.spr");
    const std::string cutSpr = folder.File("cut.spr");

    PictureCheck check({folder.File("cut.jpg"), folder.File("good.jpg"), folder.File("gone.bmp"),
                        SpritePicture{cutSpr.c_str(), 3, 2}, folder.File("good.bmp"),
                        SpritePicture{wholeSpr.c_str(), 3, 2}, folder.File("text.bmp")});
    const std::vector<PictureFailure> failures = check.TakeFailures();
    ASSERT_EQ(failures.size(), 4u);
    EXPECT_EQ(failures[0].file, folder.File("cut.jpg"));
    EXPECT_EQ(failures[0].result, kPictureDamaged);
    EXPECT_EQ(failures[1].file, folder.File("gone.bmp"));
    EXPECT_EQ(failures[1].result, kPictureCannotOpen);
    EXPECT_EQ(failures[2].file, cutSpr);
    EXPECT_EQ(failures[2].result, kPictureDamaged);
    EXPECT_EQ(failures[3].file, folder.File("text.bmp"));
    EXPECT_EQ(failures[3].result, kPictureDamaged);
    EXPECT_TRUE(check.TakeFailures().empty()) << "taken once";
}

} // namespace
