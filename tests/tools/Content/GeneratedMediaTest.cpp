#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "ToolKit/PngFile.h"

// The sample content the build generates into the run folder: each source in data/ gave its file, and the
// files are what the engine expects of them.

using namespace Tools;

namespace {

const std::string kMedia = std::string(CORVANE_RUN_DIR) + "/media/";
// The repository's data folder, beside tests/ (tests/data itself may not exist).
const std::string kData = std::filesystem::path(CORVANE_TEST_DATA).parent_path().parent_path().string() + "/data/";

} // namespace

TEST(GeneratedMedia, EverySourceGaveItsFile)
{
    namespace fs = std::filesystem;
    int sources = 0;
    for (const char* kind : {"images", "sounds"})
        for (const auto& entry : fs::recursive_directory_iterator(kData + kind)) {
            fs::path name = fs::relative(entry.path(), kData + kind);
            // "images/gui/button.png.txt" gives "gui/button.png", "sounds/click.txt" gives "sounds/click.ogg".
            name = kind == std::string("images") ? name.replace_extension() : "sounds" / name.replace_extension(".ogg");
            EXPECT_TRUE(!entry.is_regular_file() || fs::exists(kMedia + name.generic_string())) << name;
            sources += entry.is_regular_file();
        }
    EXPECT_GE(sources, 10);
}

TEST(GeneratedMedia, ButtonsHaveFourRoundedLooksAndTheFrameAPlainMiddle)
{
    RgbaImage buttons = ReadPng(kMedia + "gui/button.png");
    ASSERT_EQ(buttons.width, 160);
    ASSERT_EQ(buttons.height, 4 * 48);
    for (int look = 0; look < 4; ++look) {
        EXPECT_EQ(buttons.At(0, look * 48)[3], 0) << "look " << look << " has a rounded corner";
        EXPECT_EQ(buttons.At(80, look * 48 + 24)[3], 255) << "look " << look << " is solid inside";
    }
    RgbaImage frame = ReadPng(kMedia + "gui/window.png");
    ASSERT_EQ(frame.width, 96);
    EXPECT_EQ(frame.At(0, 0)[3], 0);
    // The middle, which nine-slice drawing stretches, is one colour.
    for (int y = 30; y < 66; ++y)
        for (int x = 30; x < 66; ++x)
            ASSERT_EQ(std::memcmp(frame.At(x, y), frame.At(48, 48), 4), 0) << x << "," << y;
}
