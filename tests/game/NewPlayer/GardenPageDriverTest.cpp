// The garden's page, opened by a click on the garden as a player would: the garden's own picture in the
// page's corner (the gardener's on his tab), each crop button showing the picture of the crop it orders
// (the one the goals, the storehouse and the shelves show), a price clear of its icon whether the button
// can be pressed or not, and every crop button greyed while the queue is full.
// Pictures: garden_page_*.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "Entity/EntityTaskManager.h"
#include "Game/GamePanel.h"
#include "Game/GoodsCodes.h"
#include "Game/LevelTaskInfo.h"
#include "Gui/GuiButton.h"
#include "PlayByClicks.h"
#include "Entity/Plant.h"
#include "Render/AnimatedSprite.h"
#include "ToolKit/PngFile.h"

using namespace PlayByClicks;
using Tools::ReadPng;
using Tools::RgbaImage;

namespace {

const char* const kCropButtons[] = {"GARDEN_TASK1", "GARDEN_TASK2", "GARDEN_TASK3", "GARDEN_TASK4", "GARDEN_TASK5"};
// Where the panel draws the shown object's picture, and its size.
constexpr float kObjectPictureX = 42.0f, kObjectPictureY = 684.0f, kObjectPictureSize = 64.0f;
constexpr int kTaskIconSize = 23;
constexpr int kGoodsColumns = 7, kGoodsSize = 40;

Corvane::GuiButton* CropButton(Corvane::GuiContainer& page, int k)
{
    return dynamic_cast<Corvane::GuiButton*>(page.GetByName(kCropButtons[k]));
}

// The garden's page, opened by a click on the garden above its beds.
Corvane::GuiContainer* OpenGardenPage(GameDriver& game, EntityGarden& garden)
{
    const Corvane::Vector2 at = Middle(garden.GetHitRect(), kAboveBeds);
    game.Click(at.x, at.y);
    game.StepFor(0.3f);
    GamePanel* panel = GamePanel::GetSingletonPtr();
    if (!panel || panel->GetTarget() != &garden || panel->GetCurrent() != EntityGarden::kPageGarden)
        return nullptr;
    return panel->GetCurrentPanel();
}

// The icon a crop button draws in its present look, on the screen.
Corvane::Rect IconArea(Corvane::GuiButton& button)
{
    const Corvane::Rect area = ElementAreaOf(button);
    const Corvane::Vector2& offset = button.GetAniSpriteOffset(button.GetLook());
    return Corvane::Rect(area.left + offset.x, area.top + offset.y, area.left + offset.x + kTaskIconSize,
                         area.top + offset.y + kTaskIconSize);
}

// The crop's picture inside an icon's frame, which the button's own face shows around.
Corvane::Rect Inside(const Corvane::Rect& icon)
{
    return Corvane::Rect(icon.left + 2.0f, icon.top + 2.0f, icon.right - 2.0f, icon.bottom - 2.0f);
}

// The letters of a price: white.
bool Lettering(uint32_t p)
{
    const Rgb c = Channels(p);
    return c.r > 245 && c.g > 245 && c.b > 245;
}

// A picture seen coarsely: the mean colour of each of 8 x 8 blocks, and how much of each block the picture
// covers. Two drawings of one picture at nearby sizes look alike so; different crops do not.
struct Blocks {
    static constexpr int kSide = 8;
    std::array<std::array<double, 3>, kSide * kSide> colour{};
    std::array<double, kSide * kSide> cover{};
};

// The picture of width w and height h whose pixel (x, y) is at(x, y) as {r, g, b, a} (a 0 to 1).
template <class At>
Blocks BlocksOf(int w, int h, At at)
{
    Blocks blocks;
    std::array<double, Blocks::kSide * Blocks::kSide> count{};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t n = size_t(y * Blocks::kSide / h * Blocks::kSide + x * Blocks::kSide / w);
            const std::array<double, 4> p = at(x, y);
            for (int c = 0; c < 3; ++c)
                blocks.colour[n][c] += p[c] * p[3];
            blocks.cover[n] += p[3];
            count[n] += 1.0;
        }
    for (size_t n = 0; n < count.size(); ++n) {
        for (double& c : blocks.colour[n])
            c /= std::max(1e-9, blocks.cover[n]);
        blocks.cover[n] /= std::max(1.0, count[n]);
    }
    return blocks;
}

Blocks BlocksOf(const RgbaImage& image, int left, int top, int w, int h)
{
    return BlocksOf(w, h, [&](int x, int y) {
        const uint8_t* p = image.At(left + x, top + y);
        return std::array<double, 4>{double(p[0]), double(p[1]), double(p[2]), p[3] / 255.0};
    });
}

Blocks BlocksOf(GameDriver& game, const Corvane::Rect& area)
{
    return BlocksOf(int(area.Width()), int(area.Height()), [&](int x, int y) {
        const Rgb c = Channels(game.GamePixel(area.left + float(x), area.top + float(y)));
        return std::array<double, 4>{double(c.r), double(c.g), double(c.b), 1.0};
    });
}

// The mean difference of colour (0 to 255) over the blocks that the first picture mostly covers.
double Apart(const Blocks& a, const Blocks& b)
{
    double sum = 0.0;
    int blocks = 0;
    for (size_t n = 0; n < a.cover.size(); ++n) {
        if (a.cover[n] < 0.9)
            continue;
        for (int c = 0; c < 3; ++c)
            sum += std::abs(a.colour[n][c] - b.colour[n][c]) / 3.0;
        ++blocks;
    }
    return blocks ? sum / blocks : 255.0;
}

// The object's picture in the page's corner: its tile of the colour given (0xRRGGBB) and its name's pale
// label, not the bare bar.
void ExpectCornerPicture(GameDriver& game, uint32_t tileColour, const std::string& where)
{
    const Corvane::Rect corner(kObjectPictureX, kObjectPictureY, kObjectPictureX + kObjectPictureSize,
                               kObjectPictureY + kObjectPictureSize);
    const Rgb want = Channels(tileColour);
    const int tile = game.CountPixels(corner, [&](uint32_t p) {
        const Rgb c = Channels(p);
        return std::abs(c.r - want.r) < 12 && std::abs(c.g - want.g) < 12 && std::abs(c.b - want.b) < 12;
    });
    const int label = game.CountPixels(corner, [](uint32_t p) {
        const Rgb c = Channels(p);
        return c.r > 240 && c.g > 230 && c.b > 200 && c.b < 235;
    });
    EXPECT_GT(tile, 1200) << where << ": the page's corner does not show its object";
    EXPECT_GT(label, 300) << where << ": the corner's picture has no name";
}

// The garden's tile is light green, the gardener's a darker one.
constexpr uint32_t kGardenTile = 0x6aa040, kGardenerTile = 0x4a8a3a;
constexpr float kGardenerTabX = 274.0f, kGardenerTabY = 655.0f;

} // namespace

// Level 1 opens with 20 coins: the sunflower (40) and the wheat (80) cannot be ordered yet.
TEST(GardenPage, ThePriceOfAButtonThatCannotBePressedStandsClearOfItsIconAndAFullQueueGreysTheCropButtons)
{
    GameDriver game({.frameTime = 0.05f});
    Yard yard = StartFirstYard(game);
    ASSERT_TRUE(yard.level && yard.garden);
    EntityGarden& garden = *yard.garden;
    Corvane::GuiContainer* page = OpenGardenPage(game, garden);
    ASSERT_NE(page, nullptr) << "a click on the garden did not open its page";
    game.MoveMouse(5, 300);
    game.StepFor(0.3f);
    ASSERT_FALSE(game.Screenshot("garden_page_short_of_money").empty());
    ExpectCornerPicture(game, kGardenTile, "level 1");

    const LevelTaskInfo& task = *yard.level->GetTaskInfo();
    ASSERT_LT(task.GetMoney(), 40u);
    struct Seen {
        Corvane::Rect icon;
        std::vector<uint32_t> pixels;
    };
    std::vector<Seen> shut;
    for (int k : {3, 4}) {
        Corvane::GuiButton* button = CropButton(*page, k);
        ASSERT_NE(button, nullptr) << kCropButtons[k];
        ASSERT_TRUE(button->IsDisabled()) << kCropButtons[k] << " takes an order the money does not pay";
        const Corvane::Rect icon = IconArea(*button), area = ElementAreaOf(*button);
        // The price is drawn, right of the icon, and none of its letters lie on the icon.
        const Corvane::Rect beside(icon.right, area.top, area.right, area.bottom);
        EXPECT_GT(game.CountPixels(beside, Lettering), 10) << kCropButtons[k] << " shows no price";
        EXPECT_EQ(game.CountPixels(icon, Lettering), 0) << kCropButtons[k] << ": the price runs over the icon";
        Seen seen{icon, {}};
        const Corvane::Rect picture = Inside(icon);
        for (float y = picture.top; y < picture.bottom; ++y)
            for (float x = picture.left; x < picture.right; ++x)
                seen.pixels.push_back(game.GamePixel(x, y));
        shut.push_back(seen);
    }

    // Money by the developers' key: the buttons open, and their icons stay where they were.
    game.PressKey(kMoneyKey, "m");
    game.StepFor(0.3f);
    ASSERT_GE(task.GetMoney(), 80u);
    game.Capture();
    for (size_t n = 0; n < shut.size(); ++n) {
        Corvane::GuiButton* button = CropButton(*page, int(n) + 3);
        ASSERT_FALSE(button->IsDisabled());
        const Corvane::Rect icon = IconArea(*button);
        EXPECT_EQ(icon.left, shut[n].icon.left);
        EXPECT_EQ(icon.top, shut[n].icon.top);
        size_t same = 0, i = 0;
        const Corvane::Rect picture = Inside(icon);
        for (float y = picture.top; y < picture.bottom; ++y)
            for (float x = picture.left; x < picture.right; ++x)
                same += game.GamePixel(x, y) == shut[n].pixels[i++];
        EXPECT_GT(same, shut[n].pixels.size() * 95 / 100) << kCropButtons[n + 3] << ": the icon moved as the button opened";
        EXPECT_EQ(game.CountPixels(icon, Lettering), 0) << kCropButtons[n + 3] << ": the price runs over the icon";
    }

    // Orders up to what the queue holds are taken without a word against them; then the full queue greys
    // every crop button, though the money pays them all, and a press on one costs nothing.
    const uint32_t capacity = garden.GetCapacity();
    ASSERT_GE(capacity, 1u);
    for (uint32_t n = 0; n < capacity; ++n) {
        const uint32_t money = task.GetMoney();
        ASSERT_TRUE(game.ClickElement("GARDEN_TASK1"));
        game.Step(2);
        EXPECT_EQ(task.GetMoney(), money - 5u) << "order " << n;
        EXPECT_FALSE(game.IsSoundPlaying("gardener_no")) << "an order taken was refused aloud";
    }
    ASSERT_EQ(garden.GetCount(), capacity);
    for (int k = 0; k < int(std::size(kCropButtons)); ++k)
        EXPECT_TRUE(CropButton(*page, k)->IsDisabled()) << kCropButtons[k] << " looks open on a full queue";
    const uint32_t money = task.GetMoney();
    ASSERT_TRUE(game.ClickElement("GARDEN_TASK2"));
    game.Step(2);
    EXPECT_EQ(garden.GetCount(), capacity);
    EXPECT_EQ(task.GetMoney(), money) << "a full queue took money";
    game.MoveMouse(5, 300);
    ASSERT_FALSE(game.Screenshot("garden_page_queue_full").empty());
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
}

// Level 4, whose goals ask for carrots: each crop button shows the picture of the crop it puts in the queue,
// and the carrot's button looks like the carrot of the goals.
TEST(GardenPage, EachCropButtonShowsThePictureOfTheCropItOrders)
{
    const RgbaImage icons = ReadPng(std::string(CORVANE_RUN_DIR) + "/media/gui/tasklist.png");
    const RgbaImage goods = ReadPng(std::string(CORVANE_RUN_DIR) + "/media/goods/goods.png");
    ASSERT_GT(icons.width, 0);
    ASSERT_GT(goods.width, 0);
    const auto goodsPicture = [&](uint8_t code) {
        const uint32_t cell = GoodsCodeToIndex(code);
        return BlocksOf(goods, int(cell % kGoodsColumns) * kGoodsSize, int(cell / kGoodsColumns) * kGoodsSize, kGoodsSize,
                        kGoodsSize);
    };

    GameDriver game({.frameTime = 0.05f});
    Level* level = StartLevel(game, 4);
    ASSERT_NE(level, nullptr);
    auto* garden = Find<EntityGarden>(*level);
    ASSERT_NE(garden, nullptr);
    Corvane::GuiContainer* page = OpenGardenPage(game, *garden);
    ASSERT_NE(page, nullptr) << "a click on the garden did not open its page";
    game.MoveMouse(5, 300);
    game.StepFor(0.3f);
    ASSERT_FALSE(game.Screenshot("garden_page").empty());
    ExpectCornerPicture(game, kGardenTile, "level 4");

    const int iconColumns = icons.width / kTaskIconSize;
    std::vector<uint8_t> crops;
    for (int k = 0; k < int(std::size(kCropButtons)); ++k) {
        SCOPED_TRACE(kCropButtons[k]);
        Corvane::GuiButton* button = CropButton(*page, k);
        ASSERT_NE(button, nullptr);
        ASSERT_FALSE(button->IsDisabled());
        const Corvane::AnimatedSprite* sprite = button->GetAniSprite(Corvane::GuiButton::LOOK_NORMAL);
        ASSERT_NE(sprite, nullptr);
        const int frame = int(sprite->GetFrame());
        // What the button orders: the task it puts at the queue's end.
        const uint32_t money = level->GetTaskInfo()->GetMoney();
        ASSERT_TRUE(game.ClickElement(kCropButtons[k]));
        ASSERT_TRUE(game.WaitUntil([&] { return level->GetTaskInfo()->GetMoney() < money; }, 20)) << "no order taken";
        ASSERT_GT(garden->GetCount(), 0u);
        const uint8_t crop = garden->GetTask(uint8_t(garden->GetCount() - 1));
        crops.push_back(crop);
        // Its picture, inside the icon's frame, is nearest to that crop's own picture of all the crops'.
        const Blocks shown = BlocksOf(icons, (frame % iconColumns) * kTaskIconSize + 2,
                                      (frame / iconColumns) * kTaskIconSize + 2, kTaskIconSize - 4, kTaskIconSize - 4);
        double nearest = std::numeric_limits<double>::max();
        uint8_t like = 0;
        for (uint8_t other = Plant::kCarrot; other <= Plant::kWheat; ++other) {
            const double d = Apart(goodsPicture(other), shown);
            if (d < nearest)
                nearest = d, like = other;
        }
        EXPECT_EQ(like, crop) << "the icon of frame " << frame << " looks like crop " << char(like) << ", the button orders "
                              << char(crop);
        EXPECT_LT(nearest, 30.0);
        // The order is taken back by a click on its place in the queue's row, freeing the queue for the next.
        const Corvane::Vector2 slot = garden->GetSlotCorner(garden->GetCount() - 1, float(EntityTaskManager::kSlotStep));
        game.Click(slot.x + EntityTaskManager::kSlotStep / 2.0f, slot.y + EntityTaskManager::kSlotStep / 2.0f);
        game.StepFor(0.2f);
        game.MoveMouse(5, 300);
        game.StepFor(0.2f);
    }
    std::vector<uint8_t> everyCrop;
    for (uint8_t code = Plant::kCarrot; code <= Plant::kWheat; ++code)
        everyCrop.push_back(code);
    EXPECT_EQ(crops, everyCrop) << "the buttons do not order the five crops in turn";

    // On the screen, the carrot of the goal row looks most like the carrot's button of the five. The row has
    // no money goal: a goal's icon stands 87 pixels after the one before it, its picture 2 pixels in.
    const LevelTaskInfo& task = *level->GetTaskInfo();
    uint16_t carrot = 0;
    while (carrot < task.GetGoalCount() && task.GetGoal(carrot)->type != Plant::kCarrot)
        ++carrot;
    ASSERT_LT(carrot, task.GetGoalCount()) << "level 4 asks for no carrots";
    game.Capture();
    const float goalX = 21.0f + 87.0f * carrot;
    const Blocks goal = BlocksOf(game, Corvane::Rect(goalX, 6.0f, goalX + 20.0f, 26.0f));
    double nearest = std::numeric_limits<double>::max();
    int like = -1;
    for (int k = 0; k < int(std::size(kCropButtons)); ++k) {
        const double d = Apart(goal, BlocksOf(game, Inside(IconArea(*CropButton(*page, k)))));
        if (d < nearest)
            nearest = d, like = k;
    }
    EXPECT_EQ(like, 0) << "the carrot goal looks like the picture of " << kCropButtons[std::max(like, 0)];

    // The gardener's tab shows the gardener in the corner.
    game.Click(kGardenerTabX, kGardenerTabY);
    game.MoveMouse(5, 300);
    game.StepFor(0.3f);
    ASSERT_EQ(GamePanel::GetSingletonPtr()->GetCurrent(), EntityGarden::kPageGardener);
    ASSERT_FALSE(game.Screenshot("garden_page_gardener").empty());
    ExpectCornerPicture(game, kGardenerTile, "the gardener's tab");
    // Its dots count the gardener's levels, not the garden's.
    const GamePanel& panel = *GamePanel::GetSingletonPtr();
    ASSERT_EQ(panel.GetTarget(), garden);
    ASSERT_NE(garden->GetPers(), nullptr);
    EXPECT_EQ(panel.GetDotCount(), int32_t(garden->GetPers()->GetCostRecord().GetStepCount()));
    EXPECT_EQ(panel.GetDotLevel(), garden->GetPers()->GetUpgradeLevel());
    EXPECT_NE(panel.GetDotCount(), int32_t(garden->GetUpgradeCount()));
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
}
