#include <gtest/gtest.h>

#include "GameApplication.h"
#include "GameDriver.h"
#include "Platform/GLGraphicsDevice.h"
#include "Render/RenderSystem.h"

// The render system's shortcuts on the game's own pictures: the main menu, level 66, a dialog and the map,
// each frame drawn again from the same state with every drawable drawn as it asks (into the render texture,
// then copied into the window), come out the same pixel for pixel as drawn with the shortcuts (straight into
// the window at the game's size, opaque layers unblended). No tolerance: not one channel of one pixel may
// differ.

namespace {

// The game's current frame drawn once more, without any time passing, as the window would show it.
std::vector<uint32_t> DrawAgain(GameDriver& game, bool shortcuts)
{
    Corvane::RenderSystem* render = game.App()->GetRenderSystem();
    auto* device = dynamic_cast<Corvane::Platform::GLGraphicsDevice*>(render->GetDevice());
    std::vector<uint32_t> pixels(size_t(game.Width()) * size_t(game.Height()));
    if (!device)
        return {};
    render->SetDrawShortcuts(shortcuts);
    render->BeginFrame();
    game.App()->Render();
    const bool read = device->ReadPixels(0, 0, game.Width(), game.Height(), pixels.data());
    render->Present();
    render->SetDrawShortcuts(true);
    return read ? pixels : std::vector<uint32_t>();
}

size_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    size_t count = a.size() == b.size() ? 0 : std::max(a.size(), b.size());
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        count += a[i] != b[i] ? 1 : 0;
    return count;
}

void ExpectSameEitherWay(GameDriver& game, const std::string& name)
{
    const std::vector<uint32_t> quicker = DrawAgain(game, true);
    ASSERT_FALSE(quicker.empty());
    EXPECT_EQ(Differing(quicker, DrawAgain(game, true)), 0u) << name << ": the frame drawn twice is the same";
    EXPECT_EQ(Differing(quicker, DrawAgain(game, false)), 0u) << name;
    WriteScreenshot(name, quicker, game.Width(), game.Height());
}

} // namespace

TEST(FrameShortcuts, TheMainMenuAndTheBusiestLevelLookTheSameWithAndWithoutThem)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMainMenu());
    game.StepFor(1.0f);
    ExpectSameEitherWay(game, "shortcuts_main_menu");
    EXPECT_EQ(game.Quit(), 0);

    GameDriver level;
    ASSERT_TRUE(level.StartFirstLevel(66));
    level.StepFor(3.0f);
    ExpectSameEitherWay(level, "shortcuts_level66");
    EXPECT_EQ(level.Quit(), 0);
}

TEST(FrameShortcuts, ADialogOverTheMainMenuAndTheMapLookTheSameWithAndWithoutThem)
{
    constexpr int kOptions = 5;
    GameDriver game;
    ASSERT_TRUE(game.StartToMainMenu());
    ASSERT_TRUE(game.ClickElement("MAINMENU_OPTIONS"));
    ASSERT_TRUE(game.WaitForWindow(kOptions));
    game.StepFor(1.0f); // slid in and settled
    ExpectSameEitherWay(game, "shortcuts_options_dialog");
    EXPECT_EQ(game.Quit(), 0);

    GameDriver map;
    ASSERT_TRUE(map.StartToMap());
    map.StepFor(1.0f);
    ExpectSameEitherWay(map, "shortcuts_map");
    EXPECT_EQ(map.Quit(), 0);
}
