#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

std::filesystem::path ProgramPath() {
    return std::filesystem::path(VS_DATA_DIR).parent_path() / "app" / "KELDRAN";
}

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
    const std::filesystem::path program = ProgramPath();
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

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// On a display of 8 bits a pixel SDL can draw no window: the program says in a box of the X
// server's that it needs more colours, keeps the line on standard error, and ends with a failure
// once the box is answered.
TEST(SmokeTest, OnAnEightBitDisplayTheProgramShowsWhyItCannotStart) {
    for (const char* tool : {"xvfb-run", "xdotool", "import", "convert"}) {
        ASSERT_TRUE(HaveTool(tool)) << tool << " is missing: scripts/setup.sh installs it";
    }
    const std::filesystem::path program = ProgramPath();
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    TempFolder temp;
    const std::string script =
        std::string(VS_SOURCE_DIR) + "/tests/app/shallow_display_under_xvfb.sh";
    const std::string command =
        "'" + script + "' '" + program.string() + "' '" + temp.Path().string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    EXPECT_EQ(Contents(temp / "status"), "1\n");
    EXPECT_NE(Contents(temp / "said")
                  .find("Varnel Solitaire: Varnel Solitaire requires 16-bit color or higher\n"),
              std::string::npos)
        << Contents(temp / "said");
    // A light box on the black root window: something is lit, most of the screen is not.
    double brightness = -1;
    std::ifstream(temp / "brightness") >> brightness;
    EXPECT_GT(brightness, 0.02);
    EXPECT_LT(brightness, 0.5);
}

// Without a display SDL falls back to a video driver that shows nothing: the program would run
// on unseen for ever. It says that it found no display, not that its colours are too few, and
// ends with a failure.
TEST(SmokeTest, WithoutADisplayTheProgramSaysItNeedsOneAndEnds) {
    const std::filesystem::path program = ProgramPath();
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    TempFolder temp;
    const std::string suppressions =
        std::string(VS_SOURCE_DIR) + "/tests/app/lsan_suppressions.txt";
    // Ten seconds is far beyond what the start-up takes; a program still running then is one
    // that went on without a screen.
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_CONFIG_HOME='" +
        temp.Path().string() + "' SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions='" +
        suppressions + "' timeout -s KILL 10 '" + program.string() + "' 2>'" +
        (temp / "said").string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "killed: it ran on without a display";
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string said = Contents(temp / "said");
    EXPECT_NE(said.find("Varnel Solitaire: No graphical display was found. Varnel Solitaire needs "
                        "one to show its window.\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("16-bit"), std::string::npos) << said;
}

} // namespace
