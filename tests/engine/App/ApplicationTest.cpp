#include <SDL.h>
#include <gtest/gtest.h>

#include "App/Application.h"
#include "App/InputManager.h"
#include "Gui/FontManager.h"
#include "Particle/ParticleManager.h"
#include "Platform/Events.h"
#include "Platform/RecordingGraphicsDevice.h"
#include "Render/CursorManager.h"
#include "Render/RenderSystem.h"
#include "TestSupport.h"

using namespace Corvane;

namespace {

// Records what the engine calls, in order; frame N's Update answers from a script.
class RecordingApp : public Application {
public:
    std::vector<std::string> calls;
    int frames = 0;
    int stopAtFrame = 3;   // Update returns false on this frame
    int quitAtFrame = -1;  // Update asks Quit on this frame
    std::function<void(RecordingApp&)> onUpdate;
    std::vector<Platform::WindowMessage> messages;

    bool Init() override
    {
        calls.push_back("Init");
        return true;
    }
    bool Update() override
    {
        ++frames;
        calls.push_back("Update");
        if (onUpdate)
            onUpdate(*this);
        if (frames == quitAtFrame)
            Quit();
        return frames != stopAtFrame;
    }
    void Render() override { calls.push_back("Render"); }
    void Shutdown() override { calls.push_back("Shutdown"); }
    int64_t MsgProc(const Platform::WindowMessage& m) override
    {
        messages.push_back(m);
        return Application::MsgProc(m);
    }
};

// Draws on a recording device, so that the frame's device calls fall in line with the hooks' calls.
class DeviceRecordingApp : public RecordingApp {
public:
    Platform::RecordingGraphicsDevice* device = nullptr;
    size_t seen = 0;

    RenderSystem* CreateRenderSystem(Platform::Window*, uint32_t w, uint32_t h, bool windowed) override
    {
        auto owned = std::make_unique<Platform::RecordingGraphicsDevice>();
        device = owned.get();
        return new RenderSystem(std::move(owned), w, h, windowed);
    }
    // Moves the device calls made since the last look into the shared record.
    void Collect()
    {
        const auto& log = device->Calls();
        for (; seen < log.size(); ++seen)
            if (log[seen].rfind("Present", 0) == 0 || log[seen].rfind("SetAlphaTest", 0) == 0)
                calls.push_back(log[seen].rfind("Present", 0) == 0 ? "Present" : "BeginFrame");
    }
    bool Init() override
    {
        seen = device->Calls().size();
        return RecordingApp::Init();
    }
    bool Update() override
    {
        Collect();
        return RecordingApp::Update();
    }
    void Render() override
    {
        Collect();
        RecordingApp::Render();
    }
    void Shutdown() override
    {
        Collect();
        RecordingApp::Shutdown();
    }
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

int Count(const std::vector<std::string>& calls, const std::string& what)
{
    return int(std::count(calls.begin(), calls.end(), what));
}

} // namespace

TEST_F(ApplicationRun, FramesRunUpdateThenRenderUntilUpdateSaysStop)
{
    RecordingApp app;
    EXPECT_EQ(app.Run("Test", 1024, 768, true), 0);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"Init", "Update", "Render", "Update", "Render", "Update", "Shutdown"}));
    EXPECT_TRUE(app.IsRunning()); // a loop ended by Update leaves the running flag as it was
}

TEST_F(ApplicationRun, EachFrameBeginsTheDeviceFrameAfterUpdateAndPresentsAfterRender)
{
    DeviceRecordingApp app;
    app.stopAtFrame = 3;
    EXPECT_EQ(app.Run("Test", 1024, 768, true), 0);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"Init", "Update", "BeginFrame", "Render", "Present", "Update",
                                                   "BeginFrame", "Render", "Present", "Update", "Shutdown"}));
}

TEST_F(ApplicationRun, UpdateFalseOnTheFirstFrameRendersNothing)
{
    RecordingApp app;
    app.stopAtFrame = 1;
    EXPECT_EQ(app.Run("Test", 1024, 768, true), 0);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"Init", "Update", "Shutdown"}));
}

TEST_F(ApplicationRun, QuitEndsBetweenFramesWithOneShutdown)
{
    RecordingApp app;
    app.stopAtFrame = -1;
    app.quitAtFrame = 2;
    EXPECT_EQ(app.Run("Test", 1024, 768, true), 0);
    // The frame that asked finishes; no frame runs after the window is gone.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"Init", "Update", "Render", "Update", "Render", "Shutdown"}));
    EXPECT_FALSE(app.IsRunning());
}

TEST_F(ApplicationRun, ClosingTheWindowShutsDownOnce)
{
    RecordingApp app;
    app.stopAtFrame = 50; // a safety net: the close must end it much sooner
    app.onUpdate = [](RecordingApp& a) {
        if (a.frames == 2) {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
    };
    EXPECT_EQ(app.Run("Test", 1024, 768, true), 0);
    EXPECT_EQ(app.frames, 2);
    EXPECT_EQ(Count(app.calls, "Shutdown"), 1);
}

TEST_F(ApplicationRun, InputIsReadBeforeUpdateAndClearedWhileInactive)
{
    RecordingApp app;
    app.stopAtFrame = 4;
    std::vector<bool> keySeen;
    app.onUpdate = [&](RecordingApp& a) {
        keySeen.push_back(a.GetInputManager()->IsKeyDown('A'));
        SDL_Event e{};
        if (a.frames == 1) {
            e.type = SDL_KEYDOWN;
            e.key.keysym.scancode = SDL_SCANCODE_A;
            SDL_PushEvent(&e);
        } else if (a.frames == 2) {
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            SDL_PushEvent(&e);
        }
    };
    EXPECT_EQ(app.Run("Test", 1024, 768, true), 0);
    EXPECT_EQ(keySeen, (std::vector<bool>{false, true, false, false}));
    EXPECT_FALSE(app.IsActive());
}

TEST_F(ApplicationRun, AltEnterReachesTheMessageHook)
{
    RecordingApp app;
    app.onUpdate = [](RecordingApp& a) {
        if (a.frames == 1) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.scancode = SDL_SCANCODE_RETURN;
            e.key.keysym.mod = KMOD_RALT;
            SDL_PushEvent(&e);
        }
    };
    app.Run("Test", 1024, 768, true);
    bool seen = false;
    for (const auto& m : app.messages)
        seen |= m.type == Platform::MessageType::SysCommand && m.lParam == Platform::kKeyMenuEnter;
    EXPECT_TRUE(seen);
}

TEST_F(ApplicationRun, FpsChangesOnlyAfterMoreThanOneSecond)
{
    RecordingApp app;
    app.stopAtFrame = 3;
    app.Run("Test", 1024, 768, true);
    EXPECT_EQ(app.GetFps(), 0);
    EXPECT_EQ(app.GetFpsText(), "");
}

TEST_F(ApplicationRun, ResetDeviceWithTheCurrentModeDoesNothing)
{
    RecordingApp app;
    app.stopAtFrame = 2;
    app.onUpdate = [](RecordingApp& a) {
        if (a.frames == 1)
            a.ResetDevice(true);
    };
    size_t before = 0;
    app.Run("Test", 1024, 768, true);
    for (const auto& m : app.messages)
        before += m.type == Platform::MessageType::ActivateApp;
    EXPECT_EQ(before, 1u); // only the one sent when the window mode was first applied
    EXPECT_TRUE(app.IsWindowed());
}

TEST_F(ApplicationRun, SpriteAndCursorManagersLiveFromInitToTheEnd)
{
    RecordingApp app;
    app.stopAtFrame = 1;
    app.onUpdate = [](RecordingApp& a) {
        EXPECT_NE(a.GetSpriteManager(), nullptr);
        EXPECT_NE(a.GetCursorManager(), nullptr);
    };
    app.Run("Test", 1024, 768, true);
    EXPECT_EQ(app.frames, 1);
}

TEST_F(ApplicationRun, CursorMessageHidesTheArrowOnlyForTheImageCursorOverTheClientArea)
{
    RecordingApp app;
    app.stopAtFrame = 1;
    std::vector<bool> hidden;
    app.onUpdate = [&](RecordingApp& a) {
        CursorManager* cursor = a.GetCursorManager();
        auto message = [&](int64_t hit) {
            a.MsgProc(Platform::WindowMessage{Platform::MessageType::SetCursor, 0, hit});
            hidden.push_back(cursor->IsSystemCursorHidden());
        };
        message(Platform::kHitClient); // the arrow is the default choice
        cursor->SetSystemCursor(false);
        message(Platform::kHitClient);
        message(Platform::kHitNowhere);
        cursor->SetSystemCursor(true);
        cursor->SetDisplay(false);
        message(Platform::kHitClient);
        a.MsgProc(Platform::WindowMessage{Platform::MessageType::KillFocus, 0, 0});
        message(Platform::kHitClient);
    };
    app.Run("Test", 1024, 768, true);
    EXPECT_EQ(hidden, (std::vector<bool>{false, true, false, true, false}));
}

TEST_F(ApplicationRun, FontManagerLivesFromRunToTheDestructor)
{
    {
        RecordingApp app;
        app.stopAtFrame = 1;
        bool fontsDuringUpdate = false;
        app.onUpdate = [&](RecordingApp& a) {
            fontsDuringUpdate = a.GetFontManager() && a.GetFontManager() == FontManager::GetSingletonPtr();
        };
        EXPECT_EQ(app.Run("Test", 1024, 768, true), 0);
        EXPECT_TRUE(fontsDuringUpdate);
        EXPECT_NE(FontManager::GetSingletonPtr(), nullptr);
    }
    EXPECT_EQ(FontManager::GetSingletonPtr(), nullptr);
}

TEST_F(ApplicationRun, ParticleManagerLivesFromRunToTheDestructor)
{
    {
        RecordingApp app;
        app.stopAtFrame = 1;
        bool particlesDuringUpdate = false;
        app.onUpdate = [&](RecordingApp& a) {
            particlesDuringUpdate = a.GetParticleManager() && a.GetParticleManager() == _GetParticleManager();
        };
        EXPECT_EQ(app.Run("Test", 1024, 768, true), 0);
        EXPECT_TRUE(particlesDuringUpdate);
    }
    EXPECT_EQ(ParticleManager::GetSingletonPtr(), nullptr);
}
