#include <cstdlib>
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

// A newcomer's card ("Someone new", gui/newcharacters.png) shows him as the customers' row does
// (gui/portraits.png): the same coat and the same hat.
TEST(GeneratedMedia, ANewcomersCardWearsWhatHisPortraitWears)
{
    const RgbaImage row = ReadPng(kMedia + "gui/portraits.png"), cards = ReadPng(kMedia + "gui/newcharacters.png");
    ASSERT_EQ(row.width, 14 * 40);
    ASSERT_EQ(cards.width, 8 * 128);
    const auto near = [](const uint8_t* a, const uint8_t* b) {
        return std::abs(a[0] - b[0]) < 40 && std::abs(a[1] - b[1]) < 40 && std::abs(a[2] - b[2]) < 40;
    };
    const struct {
        const char* who;
        int frame, card; // the portrait's frame (his kind less 139), the card's place in the sheet
        int coat[2], hat[2], cardCoat[2], cardHat[2]; // points in the frame and in the card
    } newcomers[] = {{"the general", 4, 3, {14, 38}, {15, 10}, {44, 110}, {48, 22}}};
    for (const auto& n : newcomers) {
        const int x = n.frame * 40, cx = n.card % 8 * 128, cy = n.card / 8 * 128;
        EXPECT_TRUE(near(row.At(x + n.coat[0], n.coat[1]), cards.At(cx + n.cardCoat[0], cy + n.cardCoat[1]))) << n.who << "'s coat";
        EXPECT_TRUE(near(row.At(x + n.hat[0], n.hat[1]), cards.At(cx + n.cardHat[0], cy + n.cardHat[1]))) << n.who << "'s hat";
    }
}

// The task icons (gui/tasklist.png, 23 x 23 frames, eleven a row): the queues show frame 0 on a free slot
// and the padlock of frame 1 on a closed one. The panel's task buttons show the same icons but for frame 0,
// which a button not open yet shows: the padlock (gui/taskbuttons.png). The upgrade buttons' lock strip
// (gui/upgradelock.png) is the padlock, nothing, the padlock.
TEST(GeneratedMedia, ALockedButtonShowsTheQueuesPadlockAndAFreeSlotStaysFree)
{
    constexpr int kIcon = 23, kColumns = 11, kFrames = 43;
    const RgbaImage queue = ReadPng(kMedia + "gui/tasklist.png"), buttons = ReadPng(kMedia + "gui/taskbuttons.png");
    const RgbaImage lock = ReadPng(kMedia + "gui/upgradelock.png");
    ASSERT_EQ(queue.width, kColumns * kIcon);
    ASSERT_EQ(buttons.width, queue.width);
    ASSERT_EQ(buttons.height, queue.height);
    ASSERT_EQ(lock.width, 3 * kIcon);
    ASSERT_EQ(lock.height, kIcon);
    // How many pixels of the icon at (x, y) of one picture differ from the icon at (qx, qy) of another.
    const auto differ = [](const RgbaImage& a, int x, int y, const RgbaImage& b, int bx, int by) {
        int n = 0;
        for (int dy = 0; dy < kIcon; ++dy)
            for (int dx = 0; dx < kIcon; ++dx)
                n += std::memcmp(a.At(x + dx, y + dy), b.At(bx + dx, by + dy), 4) != 0;
        return n;
    };
    const auto at = [](int frame) { return std::pair{frame % kColumns * kIcon, frame / kColumns * kIcon}; };
    const auto [padX, padY] = at(1);
    EXPECT_GT(differ(queue, 0, 0, queue, padX, padY), 100) << "the queues' free slot looks like a closed one";
    EXPECT_EQ(differ(buttons, 0, 0, queue, padX, padY), 0) << "a locked task button shows no padlock";
    for (int frame = 1; frame < kFrames; ++frame) {
        const auto [x, y] = at(frame);
        EXPECT_EQ(differ(buttons, x, y, queue, x, y), 0) << "frame " << frame << " differs from the queues'";
    }
    EXPECT_EQ(differ(lock, 0, 0, queue, padX, padY), 0);
    EXPECT_EQ(differ(lock, 2 * kIcon, 0, queue, padX, padY), 0);
    for (int y = 0; y < kIcon; ++y)
        for (int x = kIcon; x < 2 * kIcon; ++x)
            ASSERT_EQ(lock.At(x, y)[3], 0) << "the open frame of the lock strip shows something at " << x << "," << y;
}
