#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

bool HaveTool(const char* name) {
    std::string probe = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

// The real program on a virtual X display: it must show a picture and end cleanly when asked
// to close.
TEST(SmokeTest, TheProgramShowsItsLogoUnderXvfbAndClosesCleanly) {
    for (const char* tool : {"xvfb-run", "import", "convert"}) {
        ASSERT_TRUE(HaveTool(tool)) << tool << " is missing: scripts/setup.sh installs it";
    }
    std::filesystem::path program =
        std::filesystem::path(VS_DATA_DIR).parent_path() / "app" / "KELDRAN";
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    TempFolder temp;
    std::string script = std::string(VS_SOURCE_DIR) + "/tests/app/smoke_under_xvfb.sh";
    std::string command =
        "'" + script + "' '" + program.string() + "' '" + temp.Path().string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::ifstream brightnessFile(temp / "brightness");
    double brightness = -1;
    brightnessFile >> brightness;
    // The logo is a dark picture with bright lettering; a black screen has a mean of 0.
    EXPECT_GT(brightness, 0.03);
    EXPECT_LT(brightness, 0.97);
}

} // namespace
