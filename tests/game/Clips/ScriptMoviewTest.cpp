#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Blank.h"
#include "ClipStage.h"
#include "Game/Game.h"
#include "GUI/ClipScene.h"
#include "GUI/ScriptMoview.h"
#include "Gui/GuiContainer.h"
#include "Main.h"
#include "Platform/NullAudioDevice.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "WindowManager.h"

namespace {

// A screen or window with nothing of its own.
class EmptyScreen : public Blank {
public:
    void Load() override {}
    void Init() override {}
    bool Update(float) override { return true; }
    void Draw() override {}
};

// A clip whose end the test decides: it counts the frames it was given, in a counter that outlives it.
class ProbeScene : public ClipScene {
public:
    ProbeScene(int& updates, bool going) : mUpdates(updates), mGoing(going) {}

protected:
    bool Advance(float) override
    {
        ++mUpdates;
        return mGoing;
    }

private:
    int& mUpdates;
    bool mGoing;
};

// The player with the clips' scenes, or the test's own when it gives one.
class Player : public ScriptMoview {
public:
    std::function<std::unique_ptr<ClipScene>(uint32_t)> make;

protected:
    std::unique_ptr<ClipScene> CreateScene(uint32_t n) override { return make ? make(n) : ScriptMoview::CreateScene(n); }
};

// The screen list with the real level screen (its levels made by nobody), two plain screens and the player,
// window 1 a plain one, and the sound list with the menu's tune.
class ScriptMoviewTest : public ClipStage {
protected:
    ScriptMoviewTest()
    {
        sounds.LoadScript("audiolist1.audio", "audiolist1");
        game = new Game();
        game->SetLevelBuilder([](uint16_t) {});
        main.Add("Game", game, true);
        main.Add("Map", new EmptyScreen(), true);
        main.Add("MainMenu", new EmptyScreen(), true);
        main.Add("ScriptMoview", player, true);
        main.GetWindowManager()->SetWindow(1, new EmptyScreen());
        player->Load();
        main.SetCurrent(2);
    }

    // What a caller does: the clip starts, then the player's screen.
    void Start(uint32_t clip)
    {
        player->StartClip(clip);
        main.SetCurrent(3);
    }
    // One frame of the game: the timer, the screens, and the skip button pressed in it when asked.
    void Frame(bool skip = false)
    {
        Tick(1.0f / 60.0f);
        if (skip)
            gui.SetMessages(player->GetGui()->GetByName("CLIP_SKIP_BUTTON"));
        main.UpdateList(timer->GetFrameTime());
        scene.Capture([&] { main.DrawList(); });
        gui.PopMessage();
    }
    bool ButtonShown() const
    {
        Corvane::GuiContainer* box = player->GetGui();
        return box->IsVisible() && !box->IsDisabled();
    }
    const std::vector<uint16_t>& Started() const { return game->GetStartedLevels(); }

    Corvane::SoundManager sounds{std::make_unique<Corvane::Platform::NullAudioDevice>(), false};
    Main main;
    Game* game = nullptr;
    Player* player = new Player(); // main's
};

} // namespace

TEST_F(ScriptMoviewTest, AfterLoadingNoClipRunsAndTheSkipButtonIsHiddenAndOff)
{
    ASSERT_NE(player->GetGui(), nullptr);
    EXPECT_EQ(player->GetGui()->GetByName("CLIP_SKIP_BUTTON")->GetKind(), "button");
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->GetGui()->IsVisible());
    EXPECT_TRUE(player->GetGui()->IsDisabled());
    EXPECT_EQ(player->GetClipNumber(), 0u);
    EXPECT_EQ(player->GetPendingLevel(), -1);
}

TEST_F(ScriptMoviewTest, AClipNumberPastSixChangesNothingWhileAClipPlaysOrNone)
{
    player->StartClip(7);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->GetGui()->IsVisible());
    EXPECT_EQ(player->GetClipNumber(), 0u);

    Start(2);
    ClipScene* scene = player->GetScene();
    ASSERT_NE(scene, nullptr);
    player->StartClip(7);
    EXPECT_EQ(player->GetClipNumber(), 2u);
    EXPECT_EQ(player->GetScene(), scene);
    EXPECT_TRUE(ButtonShown());
    // Leaving the screen only switches the button off; the clip goes on when the screen comes back.
    main.SetCurrent(2);
    EXPECT_TRUE(player->GetGui()->IsDisabled());
    EXPECT_EQ(player->GetScene(), scene);
    main.SetCurrent(3);
    EXPECT_TRUE(ButtonShown());
}

TEST_F(ScriptMoviewTest, TheSkipInTheFirstClipsFirstFrameStartsLevelOneWithItsTaskWindow)
{
    const size_t drawables = sprites.GetCount();
    Start(1);
    ASSERT_NE(player->GetScene(), nullptr);
    EXPECT_TRUE(ButtonShown());
    Frame(true);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->GetScene(), nullptr);
    EXPECT_EQ(Started(), std::vector<uint16_t>({1}));
    EXPECT_EQ(main.GetCurrentWindow(), 1);
    EXPECT_EQ(player->GetPendingLevel(), -1);
    EXPECT_FALSE(player->GetGui()->IsVisible());
    EXPECT_TRUE(player->GetGui()->IsDisabled());
    // What the clip made is given back.
    EXPECT_EQ(sprites.GetCount(), drawables);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(ScriptMoviewTest, ASkipAndTheClipsOwnEndInOneFrameEndItOnceAndTheSceneIsNotRunAfterTheSkip)
{
    int updates = 0;
    player->make = [&](uint32_t) { return std::make_unique<ProbeScene>(updates, false); };
    player->SetPendingLevel(10);
    Start(3);
    Frame(true);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(Started(), std::vector<uint16_t>({10}));
    EXPECT_EQ(player->GetPendingLevel(), -1);
    // A second end in the same frame finds nothing to end.
    player->EndClip();
    EXPECT_EQ(Started(), std::vector<uint16_t>({10}));

    // Without the skip the scene's own end ends the clip, once.
    player->SetPendingLevel(22);
    Start(4);
    Frame();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Started(), std::vector<uint16_t>({10, 22}));
    Frame();
    EXPECT_EQ(updates, 1);
}

TEST_F(ScriptMoviewTest, AWaitingLevelStartsAfterItsClipWithItsTaskWindowAndOnlyOnce)
{
    player->SetPendingLevel(3);
    Start(2);
    for (int frame = 0; frame < 60 && player->IsPlaying(); ++frame)
        Frame();
    ASSERT_TRUE(player->IsPlaying());
    Frame(true);
    EXPECT_EQ(Started(), std::vector<uint16_t>({3}));
    EXPECT_EQ(main.GetCurrentWindow(), 1);
    EXPECT_EQ(player->GetPendingLevel(), -1);

    // The next clip has no level waiting for it: the main menu follows.
    main.ShowWindow(WindowManager::kNoWindow);
    Start(3);
    Frame(true);
    EXPECT_EQ(Started(), std::vector<uint16_t>({3}));
    EXPECT_EQ(main.GetCurrent(), 2);
}

TEST_F(ScriptMoviewTest, TheFinaleRunsUnderTheMenusTuneToItsEndAndThenTheMainMenu)
{
    Corvane::Sound* tune = sounds.GetByName("MainMenu", false);
    ASSERT_NE(tune, nullptr);
    player->SetPendingLevel(-1);
    Start(6);
    EXPECT_EQ(main.GetCurrentMusic(), tune);
    EXPECT_TRUE(tune->IsPlaying());
    int frames = 0;
    while (player->IsPlaying() && frames < 60 * 50) {
        Frame();
        ++frames;
    }
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(frames / 60.0f, 43.0f, 0.05f);
    EXPECT_EQ(main.GetCurrent(), 2);
    EXPECT_TRUE(Started().empty());
    EXPECT_EQ(player->GetPendingLevel(), -1);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(ScriptMoviewTest, ClipNoughtShowsOnlyTheSkipButtonUntilItIsPressedAndThenTheMainMenu)
{
    Start(0);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->GetScene(), nullptr);
    EXPECT_TRUE(ButtonShown());
    for (int frame = 0; frame < 120; ++frame)
        Frame();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(main.GetCurrent(), 3);
    Frame(true);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(main.GetCurrent(), 2);
    EXPECT_FALSE(player->GetGui()->IsVisible());
    EXPECT_TRUE(player->GetGui()->IsDisabled());
}
