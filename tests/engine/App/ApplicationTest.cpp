/*
 * Tests Application's life cycle through RecordingApp. RecordingApp builds its render system on a
 * recording device and notes each hook it receives, along with the frame calls the device logged
 * since the previous hook. The expected order is Init, then each frame Update, a frame beginning,
 * Render and Present, with one Shutdown at the end. This holds whether the loop ends through
 * Update, Quit, a closed window or a failed Init. Other tests push SDL events to check input,
 * focus, Alt+Enter and the message hook, or watch which manager singletons last until the
 * destructor. Start, Step, PumpMessages and Finish drive the same loop by hand.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "App/Application.h"
#include "App/InputManager.h"
#include "File/FileSysManager.h"
#include "Gui/FontManager.h"
#include "Particle/ParticleManager.h"
#include "Platform/Events.h"
#include "Platform/RecordingGraphicsDevice.h"
#include "Render/RenderSystem.h"
#include "Sound/SoundManager.h"
#include "TestSupport.h"
#include "Util/SkeletonManager.h"

using namespace Corvane;

namespace {

// A recording device that calls back as the render system deletes it.
struct WatchedDevice : Platform::RecordingGraphicsDevice {
    std::function<void()> gone;
    // Called as the render system deletes its device, so a test can see which singletons still
    // exist at that moment.
    ~WatchedDevice() override { gone ? gone() : void(); }
};

// Records the hooks the engine calls and the device's frame calls between them, in order.
class RecordingApp : public Application {
public:
    std::vector<std::string> calls;
    std::function<void()> onDeviceGone; // handed to the device as the render system is made
    int frames = 0;
    int stopAtFrame = 3;  // Update returns false on this frame
    int quitAtFrame = -1; // Update asks Quit on this frame
    bool initGivesUp = false;
    std::function<void(RecordingApp&)> onUpdate;
    std::vector<Platform::WindowMessage> messages;

    RenderSystem* CreateRenderSystem(Platform::Window*, uint32_t w, uint32_t h, bool windowed) override
    {
        auto owned = std::make_unique<WatchedDevice>();
        owned->gone = onDeviceGone;
        // A non-owning pointer kept after ownership moves to the RenderSystem; it is valid only
        // while that render system lives.
        mDevice = owned.get();
        return new RenderSystem(std::move(owned), w, h, windowed);
    }
    bool Init() override
    {
        // The hooks' order shows in the device's calls only while every frame is drawn as it goes.
        GetRenderSystem()->SetLeavingOutFrames(false);
        // Skips the device calls made before Init, so the first calls noted belong to the first
        // frame.
        mSeen = mDevice->Calls().size();
        calls.push_back("Init");
        return !initGivesUp;
    }
    bool Update() override
    {
        Note("Update");
        ++frames;
        if (onUpdate)
            onUpdate(*this);
        // A Quit asked here still lets this frame render and present, whereas a false return from
        // Update skips both.
        if (frames == quitAtFrame)
            Quit();
        return frames != stopAtFrame;
    }
    void Render() override { Note("Render"); }
    void Shutdown() override { Note("Shutdown"); }
    int64_t MsgProc(const Platform::WindowMessage& m) override
    {
        // Every message is recorded before the base handler runs, so handling is unchanged.
        messages.push_back(m);
        return Application::MsgProc(m);
    }

private:
    void Note(const char* hook)
    {
        // Walks the device log from where the last note stopped. A "Present" prefix marks a
        // present and a "SetAlphaTest" prefix marks a frame's beginning; rfind with position 0 is
        // a prefix test.
        for (const auto& log = mDevice->Calls(); mSeen < log.size(); ++mSeen) {
            if (log[mSeen].rfind("Present", 0) == 0)
                calls.push_back("Present");
            else if (log[mSeen].rfind("SetAlphaTest", 0) == 0)
                calls.push_back("BeginFrame");
        }
        calls.push_back(hook);
    }
    Platform::RecordingGraphicsDevice* mDevice = nullptr;
    size_t mSeen = 0;
};

class ApplicationRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::InitEvents();
        Platform::DiscardWindowMessages();
    }
    void TearDown() override { Platform::DiscardWindowMessages(); }
};

// Builds a zeroed event of the given type and queues it with SDL, for the next message pump to
// pick up; the window sub-event is set only for SDL_WINDOWEVENT.
void Push(Uint32 type, SDL_Scancode key = SDL_SCANCODE_UNKNOWN, Uint16 mod = 0, Uint8 windowEvent = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = key;
    e.key.keysym.mod = mod;
    if (type == SDL_WINDOWEVENT)
        e.window.event = windowEvent;
    SDL_PushEvent(&e);
}

} // namespace

TEST_F(ApplicationRun, EachFrameUpdatesBeginsRendersAndPresentsUntilUpdateSaysStop)
{
    RecordingApp app;
    EXPECT_EQ(app.Run("Test", 1024, 768, true), 0);
    // The frame whose Update says stop neither renders nor presents.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"Init", "Update", "BeginFrame", "Render", "Present", "Update",
                                                   "BeginFrame", "Render", "Present", "Update", "Shutdown"}));
    // Still running: a false return from Update ends the loop without the Quit state that the next
    // test checks.
    EXPECT_TRUE(app.IsRunning());
}

TEST_F(ApplicationRun, QuitEndsBetweenFramesWithOneShutdown)
{
    RecordingApp app;
    app.stopAtFrame = -1;
    app.quitAtFrame = 2;
    EXPECT_EQ(app.Run("Test", 1024, 768, true), 0);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"Init", "Update", "BeginFrame", "Render", "Present", "Update",
                                                   "BeginFrame", "Render", "Present", "Shutdown"}));
    EXPECT_FALSE(app.IsRunning());
}

TEST_F(ApplicationRun, ClosingTheWindowShutsDownOnce)
{
    RecordingApp app;
    app.stopAtFrame = 50; // a safety net: the close must end it much sooner
    app.onUpdate = [](RecordingApp& a) {
        // The close is pushed during frame 2's Update and handled before frame 3, so only two
        // frames run.
        if (a.frames == 2)
            Push(SDL_QUIT);
    };
    EXPECT_EQ(app.Run("Test", 1024, 768, true), 0);
    EXPECT_EQ(app.frames, 2);
    EXPECT_EQ(app.calls.back(), "Shutdown");
    // The close and the loop's own end must not shut down twice.
    EXPECT_EQ(std::count(app.calls.begin(), app.calls.end(), "Shutdown"), 1);
}

TEST_F(ApplicationRun, SteppedByHandItRunsOneFrameAStepAndEndsLikeRun)
{
    RecordingApp app;
    app.stopAtFrame = -1;
    // Start runs Init but no frame; each Step then runs one.
    ASSERT_TRUE(app.Start("Test", 1024, 768, true));
    EXPECT_TRUE(app.Step());
    EXPECT_TRUE(app.Step());
    EXPECT_EQ(app.frames, 2);
    // Messages pumped by hand reach the hook; the quit message is left for the loop, which it ends.
    Push(SDL_WINDOWEVENT, SDL_SCANCODE_UNKNOWN, 0, SDL_WINDOWEVENT_EXPOSED);
    app.PumpMessages();
    EXPECT_EQ(app.messages.back().type, Platform::MessageType::Paint);
    Platform::PostWindowMessage(Platform::WindowMessage{Platform::MessageType::Quit, 0, 0});
    app.PumpMessages();
    // The quit left in the queue ends this step; the next step stays false and runs no frame.
    EXPECT_FALSE(app.Step());
    EXPECT_FALSE(app.Step());
    EXPECT_EQ(app.frames, 2);
    EXPECT_EQ(app.Finish(), 0);
}

TEST_F(ApplicationRun, AQuitAskedBetweenStepsShutsDownAtTheNextStep)
{
    RecordingApp app;
    app.stopAtFrame = -1;
    ASSERT_TRUE(app.Start("Test", 1024, 768, true));
    EXPECT_TRUE(app.Step());
    // Asked between steps, the quit is handled by the next Step, which runs no Update, shuts down
    // and clears the request.
    app.Quit();
    EXPECT_TRUE(app.IsQuitRequested());
    EXPECT_FALSE(app.Step());
    EXPECT_FALSE(app.IsQuitRequested());
    EXPECT_EQ(app.frames, 1);
    EXPECT_EQ(app.calls.back(), "Shutdown");
    EXPECT_EQ(app.Finish(), 0);
}

TEST_F(ApplicationRun, InputIsReadBeforeUpdateAndClearedWhileInactive)
{
    RecordingApp app;
    app.stopAtFrame = 4;
    std::vector<bool> keySeen;
    app.onUpdate = [&](RecordingApp& a) {
        // The key pushed in frame 1 is seen in frame 2, so input is read before Update. The focus
        // loss pushed in frame 2 makes frames 3 and 4 read the key as up, though it was never
        // released.
        keySeen.push_back(a.GetInputManager()->IsKeyDown('A'));
        if (a.frames == 1)
            Push(SDL_KEYDOWN, SDL_SCANCODE_A);
        else if (a.frames == 2)
            Push(SDL_WINDOWEVENT, SDL_SCANCODE_UNKNOWN, 0, SDL_WINDOWEVENT_FOCUS_LOST);
    };
    EXPECT_EQ(app.Run("Test", 1024, 768, true), 0);
    EXPECT_EQ(keySeen, (std::vector<bool>{false, true, false, false}));
    EXPECT_FALSE(app.IsActive());
}

TEST_F(ApplicationRun, AltEnterReachesTheMessageHook)
{
    RecordingApp app;
    app.onUpdate = [](RecordingApp& a) {
        // Right Alt with Return reaches MsgProc as a SysCommand whose lParam is kKeyMenuEnter.
        if (a.frames == 1)
            Push(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_RALT);
    };
    app.Run("Test", 1024, 768, true);
    EXPECT_TRUE(std::any_of(app.messages.begin(), app.messages.end(), [](const Platform::WindowMessage& m) {
        return m.type == Platform::MessageType::SysCommand && m.lParam == Platform::kKeyMenuEnter;
    }));
}

TEST_F(ApplicationRun, ManagersLiveFromRunToTheDestructor)
{
    // A skeleton file for CreateSkeleton below to load.
    TestSupport::WriteFile("app_skeleton.lua", "Body = {Name = 'root', {Name = 'arm'}}\n");
    bool filesAtRendererEnd = true, soundAtRendererEnd = false;
    {
        RecordingApp app;
        // Runs as the render system deletes its device, noting which of the two singletons exist
        // at that moment.
        app.onDeviceGone = [&] {
            filesAtRendererEnd = FileSysManager::GetSingletonPtr();
            soundAtRendererEnd = SoundManager::GetSingletonPtr();
        };
        app.stopAtFrame = 1;
        app.onUpdate = [&](RecordingApp& a) {
            // ASSERT_TRUE inside the lambda returns only from the lambda, not from the test.
            ASSERT_TRUE(a.GetFontManager() && a.GetParticleManager() && a.GetSpriteManager());
            // Left alive: the sanitizer build reports the skeleton if the manager does not delete it.
            a.GetSkeletonManager()->CreateSkeleton("app_skeleton.lua", "Body");
        };
        EXPECT_EQ(app.Run("Test", 1024, 768, true), 0);
        EXPECT_NE(FontManager::GetSingletonPtr(), nullptr);
    }
    // After the destructor no font, skeleton, particle or sound singleton is left.
    EXPECT_EQ(FontManager::GetSingletonPtr(), nullptr);
    EXPECT_EQ(SkeletonManager::GetSingletonPtr(), nullptr);
    EXPECT_EQ(ParticleManager::GetSingletonPtr(), nullptr);
    EXPECT_EQ(SoundManager::GetSingletonPtr(), nullptr);
    // The file system goes right after input, before the render system; sound after it.
    EXPECT_FALSE(filesAtRendererEnd);
    EXPECT_TRUE(soundAtRendererEnd);
}

TEST_F(ApplicationRun, AnInitThatGivesUpShutsDownOnceAndTheNextApplicationRunsItsFrames)
{
    {
        RecordingApp failed;
        failed.initGivesUp = true;
        // Start fails and runs exactly Init and Shutdown; no frame follows.
        EXPECT_FALSE(failed.Start("Test", 1024, 768, true));
        EXPECT_EQ(failed.calls, (std::vector<std::string>{"Init", "Shutdown"}));
        // After a failed start, Step runs nothing and Finish still returns 0.
        EXPECT_FALSE(failed.Step());
        EXPECT_EQ(failed.Finish(), 0);
        // Nothing of the start is left to the destructor: no window, no managers, no singleton.
        EXPECT_EQ(failed.GetWindow(), nullptr);
        EXPECT_EQ(failed.GetRenderSystem(), nullptr);
        EXPECT_EQ(failed.GetTimerManager(), nullptr);
        EXPECT_EQ(SoundManager::GetSingletonPtr(), nullptr);
        EXPECT_EQ(FontManager::GetSingletonPtr(), nullptr);
        // The file system manager is still held after the failed start.
        EXPECT_NE(failed.GetFileSysManager(), nullptr);
    }
    // The same process starts again: the given-up start's window messages do not end this one's loop.
    RecordingApp next;
    EXPECT_EQ(next.Run("Test", 1024, 768, true), 0);
    // A fresh application runs its default three frames, so no stale quit from the failed start
    // ends it early.
    EXPECT_EQ(next.frames, 3);
}

TEST_F(ApplicationRun, DeactivationMutesBothSoundGroupsAndReactivationRestoresThem)
{
    RecordingApp app;
    app.stopAtFrame = 1;
    std::vector<std::pair<float, float>> volumes;
    // The same activation sequence as the sound test, but sent from inside the single frame's
    // Update.
    app.onUpdate = [&](RecordingApp& a) {
        SoundManager* sound = a.GetSoundManager();
        ASSERT_NE(sound, nullptr);
        sound->SetVolume(SoundManager::kGroupEffects, 0.7f);
        sound->SetVolume(SoundManager::kGroupMusic, 0.4f);
        for (int active : {0, 0, 1, 1}) {
            a.MsgProc(Platform::WindowMessage{Platform::MessageType::ActivateApp, active, 0});
            volumes.emplace_back(sound->GetVolume(SoundManager::kGroupEffects),
                                 sound->GetVolume(SoundManager::kGroupMusic));
        }
    };
    EXPECT_EQ(app.Run("Test", 1024, 768, true), 0);
    // A second deactivation saves nothing again: the restore brings back the volumes from before the first.
    EXPECT_EQ(volumes, (std::vector<std::pair<float, float>>{{0, 0}, {0, 0}, {0.7f, 0.4f}, {0.7f, 0.4f}}));
}
