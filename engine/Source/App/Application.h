#pragma once
// The engine's application base: owns every engine manager, opens the window, and runs the message loop
// with one frame step whenever no message waits. The game derives from it and overrides the hooks.

#include <cstdint>
#include <memory>
#include <string>

#include "App/FramePacer.h"
#include "Platform/Window.h"

namespace Corvane {

class TimerManager;
class LogManager;
class FileSysManager;
class SpriteManager;
class RenderSystem;
class SoundManager;
class InputManager;
class GuiManager;
class FontManager;
class ParticleManager;
class CursorManager;
class SkeletonManager;
class LocaleManager;

class Application {
public:
    explicit Application(uint32_t logFlags = 0);
    virtual ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual void PreInit() {}
    virtual bool Init() { return true; }
    virtual void Shutdown() {}
    virtual void Render() {}
    virtual bool Update() { return true; }
    // The window's message hook; the default handling of every message type lives here.
    virtual int64_t MsgProc(const Platform::WindowMessage& message);

    // Runs until the window is destroyed or Update returns false: 0, or -1 when the window cannot be made.
    int Run(const std::string& caption, uint32_t width, uint32_t height, bool windowed);

    // Run in three pieces, for a driver that steps frames itself. Start makes the managers and the window
    // and runs Init: false when there is nothing to step (Finish then gives the result). Step handles the
    // waiting messages and runs one frame: false once the loop has ended. Finish gives Run's result.
    bool Start(const std::string& caption, uint32_t width, uint32_t height, bool windowed);
    bool Step();
    int Finish();

    // Dispatches every waiting window message, for a main thread that waits while another thread works.
    // The loop's own end (the quit message) is left for the loop.
    void PumpMessages();

    // Switches between windowed and full screen.
    void ResetDevice(bool windowed);
    // Asks for the end: the window is destroyed between frames, and no frame runs after that.
    void Quit();

    // Paced (the default): when presents do not wait for the display's refresh, or a frame was left out
    // unpresented, each frame step waits out the rest of the refresh period, so that the game does not draw
    // as fast as it can. Unpaced: frames follow each other at once (tests and benchmarks).
    void SetFramePacing(bool paced) { mPaced = paced; }
    bool IsFramePaced() const { return mPaced; }

    void SetIcon(const uint32_t* argb, int width, int height);
    bool IsActive() const { return mActive; }
    // After a wait in which messages were pumped by hand, the program counts as being in front again.
    void SetActive(bool active) { mActive = active; }
    // Quit has been asked for and the window is not destroyed yet.
    bool IsQuitRequested() const { return mQuitRequested && !mDestroyed; }
    // Off: the frames run their update but are neither drawn nor shown (a headless run that only plays).
    void SetFrameDrawing(bool on) { mDrawFrames = on; }
    bool IsWindowed() const { return mWindowed; }
    bool IsRunning() const { return mRunning; }
    int GetFps() const { return mFps; }
    const std::string& GetFpsText() const { return mFpsText; }
    const std::string& GetCaption() const { return mCaption; }
    uint32_t GetWidth() const { return mWidth; }
    uint32_t GetHeight() const { return mHeight; }
    Platform::Window* GetWindow() const { return mWindow.get(); }

    TimerManager* GetTimerManager() const { return mTimerManager; }
    LogManager* GetLogManager() const { return mLogManager; }
    FileSysManager* GetFileSysManager() const { return mFileSysManager; }
    SpriteManager* GetSpriteManager() const { return mSpriteManager; }
    RenderSystem* GetRenderSystem() const { return mRenderSystem; }
    SoundManager* GetSoundManager() const { return mSoundManager; }
    InputManager* GetInputManager() const { return mInputManager; }
    GuiManager* GetGuiManager() const { return mGuiManager; }
    FontManager* GetFontManager() const { return mFontManager; }
    ParticleManager* GetParticleManager() const { return mParticleManager; }
    CursorManager* GetCursorManager() const { return mCursorManager; }
    SkeletonManager* GetSkeletonManager() const { return mSkeletonManager; }
    LocaleManager* GetLocaleManager() const { return mLocaleManager; }

    // The one application of the process.
    static Application* GetCurrent() { return sCurrent; }

protected:
    // True while the game's loading thread holds its loading lock: device resets must wait.
    virtual bool IsLoadingLockHeld() const { return false; }
    // One frame; false ends the loop.
    bool FrameStep();
    // Makes the render system for the new window (tests hand in a recording device here).
    virtual RenderSystem* CreateRenderSystem(Platform::Window* window, uint32_t width, uint32_t height, bool windowed);

private:
    bool CreateAppWindow();
    void ApplyWindowMode();
    void DestroyAppWindow();
    // Deletes what Start makes (the window and the managers that need it), leaving what the constructor
    // made; a start that gave up leaves nothing of itself behind for the next application of the process.
    void ReleaseStarted();
    void AbandonStart();
    void Dispatch(const Platform::WindowMessage& message);
    void PaceFrame();

    std::string mCaption = "Window";
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    std::unique_ptr<Platform::Window> mWindow;
    std::unique_ptr<uint32_t[]> mIconPixels;
    int mIconWidth = 0;
    int mIconHeight = 0;

    TimerManager* mTimerManager = nullptr;
    LogManager* mLogManager = nullptr;
    FileSysManager* mFileSysManager = nullptr;
    SpriteManager* mSpriteManager = nullptr;
    RenderSystem* mRenderSystem = nullptr;
    SoundManager* mSoundManager = nullptr;
    InputManager* mInputManager = nullptr;
    GuiManager* mGuiManager = nullptr;
    FontManager* mFontManager = nullptr;
    ParticleManager* mParticleManager = nullptr;
    CursorManager* mCursorManager = nullptr;
    SkeletonManager* mSkeletonManager = nullptr;
    LocaleManager* mLocaleManager = nullptr;

    bool mWindowed = false;
    bool mRunning = false;
    bool mActive = false;
    bool mQuitRequested = false;
    bool mDestroyed = false;
    bool mLooping = false;
    bool mDrawFrames = true;
    bool mPaced = true;
    FramePacer mPacer;
    int mExitCode = 0;
    int mFps = 0;
    std::string mFpsText;
    uint32_t mFpsFrames = 0;
    float mFpsLastTime = 0.0f;

    static inline Application* sCurrent = nullptr;
};

} // namespace Corvane
