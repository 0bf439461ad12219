#include "App/Application.h"

#include <cstring>

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "App/WindowPlacement.h"
#include "File/FileSysManager.h"
#include "File/LocaleManager.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Log/LogManager.h"
#include "Particle/ParticleManager.h"
#include "Platform/Clock.h"
#include "Platform/Events.h"
#include "Platform/GraphicsDevice.h"
#include "Platform/SystemCursor.h"
#include "Render/CursorManager.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Sound/SoundManager.h"
#include "Util/SkeletonManager.h"

namespace Corvane {

template <typename T>
static void DeleteManager(T*& manager)
{
    delete manager;
    manager = nullptr;
}

Application::Application(uint32_t logFlags)
{
    sCurrent = this;
    mLocaleManager = new LocaleManager();
    mLogManager = new LogManager(logFlags);
    mFileSysManager = new FileSysManager();
}

Application::~Application()
{
    // The shutdown order: input, the file system (no manager reads a file as it goes), what Start made, and
    // last the log and the strings, which the others may still use as they go.
    DeleteManager(mInputManager);
    DeleteManager(mFileSysManager);
    ReleaseStarted();
    DeleteManager(mLogManager);
    DeleteManager(mLocaleManager);
    if (sCurrent == this)
        sCurrent = nullptr;
}

void Application::ReleaseStarted()
{
    DeleteManager(mInputManager);
    DeleteManager(mSkeletonManager);
    DeleteManager(mGuiManager);
    DeleteManager(mFontManager);
    DeleteManager(mParticleManager);
    DeleteManager(mSpriteManager);
    DeleteManager(mCursorManager);
    DeleteManager(mRenderSystem);
    DeleteManager(mSoundManager);
    DeleteManager(mTimerManager);
    mWindow.reset();
}

void Application::AbandonStart()
{
    DestroyAppWindow();
    // The destroyed window's quit message, left waiting, would end the next application's loop at its
    // first step.
    Platform::DiscardWindowMessages();
    ReleaseStarted();
}

int Application::Run(const std::string& caption, uint32_t width, uint32_t height, bool windowed)
{
    if (Start(caption, width, height, windowed))
        while (Step()) {
        }
    return Finish();
}

bool Application::Start(const std::string& caption, uint32_t width, uint32_t height, bool windowed)
{
    mTimerManager = new TimerManager();
    mCaption = caption;
    mWidth = width;
    mHeight = height;
    mWindowed = windowed;
    mQuitRequested = false;
    mDestroyed = false;
    mLooping = false;
    mExitCode = 0;

    if (!CreateAppWindow()) {
        mExitCode = -1;
        ReleaseStarted();
        return false;
    }

    mInputManager = new InputManager(mWindow.get());
    mSpriteManager = new SpriteManager();
    mSoundManager = new SoundManager(mWindow.get());
    mGuiManager = new GuiManager();
    mFontManager = new FontManager();
    mParticleManager = new ParticleManager();
    mCursorManager = new CursorManager();
    mSkeletonManager = new SkeletonManager();

    if (!Init()) {
        AbandonStart();
        return false;
    }

    mTimerManager->Reset();
    mLooping = true;
    return true;
}

// A frame runs only when no message waits, so one step is: every waiting message, then one frame.
bool Application::Step()
{
    if (!mLooping)
        return false;
    Platform::WindowMessage message;
    for (;;) {
        if (mQuitRequested && !mDestroyed) {
            DestroyAppWindow();
            continue;
        }
        if (!Platform::PeekWindowMessage(message))
            break;
        if (message.type == Platform::MessageType::Quit) {
            mRunning = false;
            mLooping = false;
            return false;
        }
        Dispatch(message);
    }
    if (!FrameStep()) {
        DestroyAppWindow();
        Platform::DiscardWindowMessages();
        mLooping = false;
        return false;
    }
    return true;
}

int Application::Finish()
{
    mLooping = false;
    return mExitCode;
}

void Application::PumpMessages()
{
    Platform::WindowMessage message;
    while (Platform::PeekWindowMessage(message)) {
        if (message.type == Platform::MessageType::Quit) {
            Platform::PostWindowMessage(message);
            return;
        }
        Dispatch(message);
    }
}

bool Application::CreateAppWindow()
{
    mWindow = Platform::Window::Create(mCaption, int(mWidth), int(mHeight));
    if (!mWindow)
        return false;
    if (mIconPixels)
        mWindow->SetIcon(mIconPixels.get(), mIconWidth, mIconHeight);
    ApplyWindowMode();
    mRenderSystem = CreateRenderSystem(mWindow.get(), mWidth, mHeight, mWindowed);
    mWindow->Show();
    return true;
}

RenderSystem* Application::CreateRenderSystem(Platform::Window* window, uint32_t width, uint32_t height, bool windowed)
{
    return new RenderSystem(window, width, height, windowed);
}

// The client area at the game's size, or smaller at its aspect ratio where the framed window would not fit
// the work area, centred in it.
static void PlaceWindowed(Platform::Window& window, uint32_t width, uint32_t height)
{
    WindowPlacement p = ComputeWindowedPlacement(int(width), int(height), window.QueryMetrics());
    window.PlaceWindowed(p.x, p.y, p.clientWidth, p.clientHeight);
}

void Application::ApplyWindowMode()
{
    if (!mWindow)
        return;
    if (mWindowed) {
        PlaceWindowed(*mWindow, mWidth, mHeight);
    } else {
        mWindow->PlaceFullscreen();
    }
    MsgProc(Platform::WindowMessage{Platform::MessageType::ActivateApp, 1, 0});
}

// Destroys the window exactly once: the hook sees Destroy (which runs Shutdown) and the loop ends.
void Application::DestroyAppWindow()
{
    if (mDestroyed)
        return;
    mDestroyed = true;
    MsgProc(Platform::WindowMessage{Platform::MessageType::Destroy, 0, 0});
}

void Application::Dispatch(const Platform::WindowMessage& message)
{
    MsgProc(message);
}

void Application::Quit()
{
    mQuitRequested = true;
}

void Application::SetIcon(const uint32_t* argb, int width, int height)
{
    if (!argb || width <= 0 || height <= 0)
        return;
    mIconPixels.reset(new uint32_t[size_t(width) * size_t(height)]);
    std::memcpy(mIconPixels.get(), argb, size_t(width) * size_t(height) * 4);
    mIconWidth = width;
    mIconHeight = height;
    if (mWindow)
        mWindow->SetIcon(mIconPixels.get(), width, height);
}

bool Application::FrameStep()
{
    CORVANE_CHECK(mInputManager != nullptr, "mInputManager==NULL");
    CORVANE_CHECK(mGuiManager != nullptr, "mGuiManager==NULL");
    CORVANE_CHECK(mTimerManager != nullptr, "mTimerManager==NULL");
    if (!mInputManager || !mGuiManager || !mTimerManager)
        return false;

    mTimerManager->Update();

    ++mFpsFrames;
    const float now = mTimerManager->GetTotalTime();
    if (now - mFpsLastTime > 1.0f) {
        mFps = int(float(mFpsFrames) / (now - mFpsLastTime));
        mFpsLastTime = now;
        mFpsFrames = 0;
        mFpsText = "Fps: " + std::to_string(mFps);
    }

    if (mActive) {
        if (mLogManager && mLogManager->HasWatchPanel())
            mLogManager->SetWatch("fdf", "true");
        mInputManager->Update();
    } else {
        if (mLogManager && mLogManager->HasWatchPanel())
            mLogManager->SetWatch("fdf", "false");
        mInputManager->Clear();
    }

    mGuiManager->ProcessInput();
    if (!Update())
        return false;
    mGuiManager->Update();
    mGuiManager->PopMessage();

    if (mDrawFrames) {
        if (mRenderSystem)
            mRenderSystem->BeginFrame(true);
        Render();
        if (mRenderSystem && !mRenderSystem->Present())
            mRenderSystem->SetDeviceLost();
    }
    PaceFrame();

    CORVANE_CHECK(mCursorManager != nullptr, "CursorManager::mSingleton==NULL");
    mRunning = true;
    return true;
}

void Application::PaceFrame()
{
    const Platform::GraphicsDevice* device = mRenderSystem ? mRenderSystem->GetDevice() : nullptr;
    if (!mPaced || !device) {
        mPacer.Reset();
        return;
    }
    // A frame left out presented nothing to wait on: it waits out its refresh period here instead, on the
    // grid of the presents that did wait.
    const bool leftOut = mDrawFrames && mRenderSystem->WasFrameLeftOut();
    if (device->PresentWaitsForRefresh() && !leftOut) {
        mPacer.Restart(Platform::RealSeconds());
        return;
    }
    Platform::SleepSeconds(mPacer.WaitAfterFrame(Platform::RealSeconds(), device->RefreshPeriod()));
}

int64_t Application::MsgProc(const Platform::WindowMessage& message)
{
    using Platform::MessageType;
    switch (message.type) {
    case MessageType::Destroy:
        Shutdown();
        Platform::PostWindowMessage(Platform::WindowMessage{MessageType::Quit, 0, 0});
        return 0;
    case MessageType::Close:
        // Closing the window destroys it, as a request between frames.
        Quit();
        return 0;
    case MessageType::Activate:
        if (message.wParam != 0)
            ApplyWindowMode();
        return 0;
    case MessageType::FrameChanged:
        // A window leaving full screen gets its frame only after it was placed, measured without one: placed
        // again with the frame it has, it fits the work area. A window full screen by its own placing is placed
        // again too: a manager that frames it (twm) or has ended may have moved it.
        if (mWindow && !mWindow->IsMinimised()) {
            if (mWindowed)
                PlaceWindowed(*mWindow, mWidth, mHeight);
            else
                mWindow->PlaceFullscreen();
        }
        return 0;
    case MessageType::KillFocus:
        mActive = false;
        return 0;
    case MessageType::ActivateApp:
        if (message.wParam == 0) {
            if (mActive) {
                mActive = false;
                if (mSoundManager)
                    mSoundManager->SaveAndMuteVolumes();
                if (!mWindowed && mWindow)
                    MsgProc(Platform::WindowMessage{MessageType::SysCommand, Platform::kCommandMinimize, 0});
            }
        } else if (message.wParam == 1) {
            if (!mActive) {
                mActive = true;
                if (mSoundManager)
                    mSoundManager->RestoreVolumes();
            }
        }
        return 0;
    case MessageType::SysCommand:
        if (message.wParam == Platform::kCommandMinimize && mWindow)
            mWindow->Minimise();
        return 0;
    case MessageType::SetCursor:
        if (mCursorManager)
            mCursorManager->UpdateSystemCursor(mActive, message.lParam == Platform::kHitClient);
        else
            Platform::ShowSystemCursor(true);
        return 0;
    default:
        return 0;
    }
}

void Application::ResetDevice(bool windowed)
{
    if (IsLoadingLockHeld())
        return;
    CORVANE_CHECK(mRenderSystem != nullptr, "mRenderSystem==NULL (Application::ResetDevice)");
    if (!mRenderSystem)
        return;
    if (windowed == mWindowed)
        return;
    mWindowed = windowed;
    ApplyWindowMode();
    mRenderSystem->Reset(windowed);
    Platform::SleepMilliseconds(100);
}

} // namespace Corvane
