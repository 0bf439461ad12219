#pragma once
// The game's application object: reads the search folders and the string table before the window exists,
// builds the screen list, the splash and the sounds when the engine starts, runs the splash and then the
// screens every frame, and draws each frame into a 1024 x 768 render texture that is shown letterboxed in
// the window, with border strips in the margins and, when chosen, a cursor the game draws itself.

#include <cstdint>
#include <memory>
#include <string>

#include "App/Application.h"

namespace Corvane {
class Sprite;
class Texture;
namespace Platform {
class SingleInstance;
}
} // namespace Corvane
class Main;
class SplashScreen;

class GameApplication : public Corvane::Application {
public:
    static constexpr uint32_t kDesignWidth = 1024;
    static constexpr uint32_t kDesignHeight = 768;
    // Rounds of the screens' update in one frame at most (a screen asks for another round after switching).
    static constexpr int kMaxUpdateRounds = 16;
    // The environment variable that switches the log's trace lines on (anything but empty or "0").
    static constexpr const char* kTraceVariable = "BRAMBLETON_TRACE";

    GameApplication();
    ~GameApplication() override;

    // The search folders "media" and "fsdata", then those "FileSysLocal" of "config.cfg" lists, tracing on
    // when its "Trace" asks, and the string table.
    void PreInit() override;
    bool Init() override;
    void Shutdown() override;
    void Render() override;
    bool Update() override;
    // Alt+Enter toggles the window mode; a paint draws the frame again; closing opens "play.url".
    int64_t MsgProc(const Corvane::Platform::WindowMessage& message) override;

    // A frame's start: the render texture as the target, cleared; the back buffer itself when the window
    // shows the game's pixels one to one (or there is no render texture).
    void BeginRender();
    // A frame's end: the render texture (when drawn into) shown letterboxed in the back buffer, the borders
    // in the margins once the game has started, and the game's own cursor unless noCursor.
    void EndRender(bool noCursor);

    // Lets one copy of the game run per user: false when another copy runs, which was asked to bring its
    // window forward. Without a usable per-user folder the game runs anyway, but saves nothing.
    bool ClaimSingleInstance();
    bool HoldsLock() const { return mInstance != nullptr; }
    // A shipped file the game cannot go on without is missing or damaged: told once, in one message naming
    // it; the game then ends with the code given: kBrokenInstallExit for the string table or the body font,
    // kDamagedLayoutExit for a window's layout.
    void ReportBrokenInstall(const std::string& file, int exitCode = kBrokenInstallExit);
    bool IsBrokenInstall() const { return !mBrokenFile.empty(); }
    const std::string& GetBrokenFile() const { return mBrokenFile; }
    int GetBrokenInstallExit() const { return mBrokenExit; }
    static constexpr int kBrokenInstallExit = 3;
    static constexpr int kDamagedLayoutExit = 4;
    // The window icon from a picture of the content; a missing or broken picture leaves the default.
    void LoadWindowIcon(const std::string& image);

    Main* GetMain() const { return mMain; }
    SplashScreen* GetSplash() const { return mSplash; }
    bool IsStarted() const { return mStarted != 0; }
    // How often a later start asked this one to come forward.
    uint32_t GetRaiseCount() const { return mRaiseCount; }

    // The one web address a ".url" file holds (its "URL=" line, or the address alone); empty when it holds
    // none, more than one, or anything but an http or https address.
    static std::string WebAddressOfUrlFile(const std::string& text);

protected:
    bool IsLoadingLockHeld() const override;

private:
    // The search folders and the trace switch of "config.cfg".
    void ReadConfiguration();
    void PollRaiseRequest();
    void FollowCursorChoice();
    void DrawBorders(float mx, float my, float sx, float sy);
    void OpenExitLinks();

    Main* mMain = nullptr;
    SplashScreen* mSplash = nullptr;
    uint8_t mStarted = 0;
    Corvane::Texture* mRenderTexture = nullptr;
    // This frame is drawn into the back buffer, not the render texture.
    bool mDrawingToWindow = false;
    Corvane::Sprite* mRenderSprite = nullptr; // the sprites are the sprite manager's
    Corvane::Sprite* mTopBorder = nullptr;
    Corvane::Sprite* mLeftBorder = nullptr;

    std::unique_ptr<Corvane::Platform::SingleInstance> mInstance;
    std::string mBrokenFile;
    int mBrokenExit = 0;
    bool mInitDone = false;
    bool mCursorDrawnByGame = false;
    uint32_t mRaiseCount = 0;
};

// A UTF-16 text as UTF-8, every character kept (the window caption).
std::string WideToMultiByte(const std::u16string& text);
