#include "GameDriver.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "Game/EducationManager.h"
#include "GUI/RewardAlertSystemGui.h"
#include "GameApplication.h"
#include "GameEntry.h"
#include "Game/GameInfo.h"
#include "GameGlobals.h"
#include "Game/LevelTaskInfo.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Main.h"
#include "GUI/MapButton.h"
#include "Map.h"
#include "Platform/Clock.h"
#include "Platform/GLGraphicsDevice.h"
#include "Platform/Input.h"
#include "Platform/Window.h"
#include "Profile.h"
#include "Render/RenderSystem.h"
#include "SplashScreen.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "ToolKit/PngFile.h"
#include "UnseenClicks.h"
#include "WindowManager.h"

namespace fs = std::filesystem;
using namespace Corvane;

namespace {

// The driver's clock. The test's thread sees the time the steps have reached. Another thread that reads
// the clock (the loading thread timing its progress frames while the test's thread waits for it) moves
// it on by half a frame a reading: the timer reads twice a frame, so its frames last one frame time too.
std::atomic<int64_t> sNow{0};
std::atomic<int64_t> sHalfFrame{0};
std::thread::id sDriverThread;

int64_t DriverCounter()
{
    if (std::this_thread::get_id() == sDriverThread)
        return sNow.load();
    return sNow.fetch_add(sHalfFrame.load()) + sHalfFrame.load();
}

int sFolderCount = 0;

} // namespace

// The game with one addition: after a frame is drawn, and before it is shown, the test may look at it.
class GameDriver::DrivenGame : public GameApplication {
public:
    void Render() override
    {
        GameApplication::Render();
        if (afterDrawing)
            afterDrawing();
    }
    std::function<void()> afterDrawing;
};

GameDriver::GameDriver() : GameDriver(Options{}) {}

GameDriver::GameDriver(const Options& options) : mOptions(options)
{
    mHome = fs::current_path().string();
    mWorkFolder = mHome + "/game-" + std::to_string(getpid()) + "-" + std::to_string(++sFolderCount);
    mDataHome = mWorkFolder + "/userdata";
    fs::remove_all(mWorkFolder);
    fs::create_directories(mDataHome);
    // The shipped content, seen from the game's own folder.
    const fs::path shipped = CORVANE_RUN_DIR, own = mWorkFolder;
    fs::create_directory_symlink(shipped / "fsdata", own / "fsdata");
    if (!options.levelFolder) {
        fs::create_directory_symlink(shipped / "media", own / "media");
        return;
    }
    // The shipped media file by file, but for the levels the folder holds.
    fs::create_directory(own / "media");
    for (const fs::directory_entry& file : fs::directory_iterator(shipped / "media")) {
        const fs::path name = file.path().filename();
        const fs::path level = fs::path(options.levelFolder) / name;
        fs::create_symlink(fs::exists(level) ? level : file.path(), own / "media" / name);
    }
}

GameDriver::~GameDriver()
{
    // What the test's frame hook sees may be gone already (a test that stopped early never took it off).
    mFrameHook = nullptr;
    if (mRunning)
        Quit();
    Finish();
    std::error_code ignored;
    fs::remove_all(mWorkFolder, ignored);
}

bool GameDriver::Start()
{
    if (mEntry)
        return mRunning;
    mFinished = false;
    // Each driver is a new run of the game, which starts with the developers' level switch off: one an
    // earlier game in this process left on would show every level open and hide what a player sees.
    gAllLevelsOpen = 0;
    gFixedSeed = mOptions.seed;
    mSteps = 0;
    setenv("SDL_VIDEODRIVER", mOptions.videoDriver, 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    if (const char* old = std::getenv("XDG_DATA_HOME"))
        mOldDataHome = old, mHadDataHome = true;
    setenv("XDG_DATA_HOME", mDataHome.c_str(), 1);
    Platform::Window::SetVirtualDisplay(mOptions.width, mOptions.height);
    sDriverThread = std::this_thread::get_id();
    sHalfFrame = int64_t(double(mOptions.frameTime) * double(Platform::PerformanceFrequency()) / 2.0);
    sNow = 0;
    if (mOptions.frameTime > 0.0f)
        Platform::SetCounterSource(&DriverCounter);
    Platform::ResetInput();

    fs::current_path(mWorkFolder);
    auto app = std::make_unique<DrivenGame>();
    mApp = app.get();
    mApp->afterDrawing = [this] { AfterDrawing(); };
    mApp->SetFramePacing(mOptions.paced);
    GameEntryOptions entryOptions;
    entryOptions.crashReport = false;
    entryOptions.contentFolders = {mWorkFolder};
    mEntry = std::make_unique<GameEntry>(std::move(app), entryOptions);
    mRunning = mEntry->Start();
    if (!mRunning)
        Finish();
    return mRunning;
}

bool GameDriver::SkipSplash()
{
    for (int i = 0; i < 10 && mApp; ++i) {
        // Past the splash once it has ended (or gone with a game that has ended since).
        const SplashScreen* splash = mApp->GetSplash();
        if (!splash || !splash->IsRunning())
            return true;
        Click(512.0f, 384.0f);
    }
    return false;
}

bool GameDriver::StartToNameEntry()
{
    return Start() && SkipSplash() && WaitForScreen(kMainMenu) && WaitForWindow(kNameEntry) && StepFor(0.5f);
}

bool GameDriver::StartToMainMenu(const std::string& playerName)
{
    if (!Start() || !SkipSplash() || !WaitForScreen(kMainMenu))
        return false;
    // The menu asks for a name in its first frame when nobody has played yet.
    Step();
    if (CurrentWindow() == kNameEntry) {
        StepFor(0.5f);
        TypeText(playerName);
        if (!ClickElement("TYPENAME_OK_FIRST"))
            return false;
    }
    if (!WaitForWindow(kNoWindow))
        return false;
    if (EducationManager* tutorial = GetMain() ? GetMain()->GetEducationManager() : nullptr)
        tutorial->SetEnabled(mOptions.tips ? 1 : 0);
    return true;
}

bool GameDriver::Step(int frames)
{
    for (int i = 0; i < frames && mRunning; ++i) {
        sNow += 2 * sHalfFrame;
        const int every = mOptions.drawEvery;
        const bool drawn = mCaptureNext || (every > 0 && mSteps % uint64_t(every) == 0);
        ++mSteps;
        mApp->SetFrameDrawing(drawn);
        mRunning = mEntry->Step();
        if (!drawn && mRunning && mFrameHook)
            mFrameHook();
        CheckClicksAreSeen();
    }
    return mRunning;
}

void GameDriver::CheckClicksAreSeen()
{
    Main* main = mRunning ? GetMain() : nullptr;
    if (!main || !mApp->IsStarted() || !main->IsLoaded())
        return;
    for (const std::string& element : FindUnseenClickables(*main))
        if (mUnseenReported.insert(element).second)
            ADD_FAILURE() << element << " takes clicks but is not drawn (screen " << CurrentScreen() << ", window "
                          << CurrentWindow() << ")";
}

bool GameDriver::StepFor(float seconds)
{
    // On the real clock a frame is taken to last a sixtieth of a second.
    const float frame = mOptions.frameTime > 0.0f ? mOptions.frameTime : 1.0f / 60.0f;
    return Step(std::max(1, int(seconds / frame + 0.5f)));
}

bool GameDriver::WaitUntil(const std::function<bool()>& condition, int maxFrames)
{
    // On the real clock frames can take a fraction of a millisecond each (the benchmarks run unpaced): there
    // the wait also lasts as long as its frames would at sixty a second.
    const bool realClock = mOptions.frameTime <= 0.0f;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxFrames / 60.0);
    for (int i = 0;; ++i) {
        if (condition())
            return true;
        if (i >= maxFrames && (!realClock || std::chrono::steady_clock::now() >= end))
            return false;
        if (!Step())
            return condition();
    }
}

bool GameDriver::WaitForScreen(int screen, int maxFrames)
{
    return WaitUntil([this, screen] { return CurrentScreen() == screen; }, maxFrames);
}

bool GameDriver::WaitForWindow(int window, int maxFrames)
{
    return WaitUntil([this, window] { return CurrentWindow() == window; }, maxFrames);
}

int GameDriver::AnswerRewards()
{
    constexpr int kRewardWindow = 7;
    const WindowManager* windows = GetMain() ? GetMain()->GetWindowManager() : nullptr;
    const auto* alerts = windows ? dynamic_cast<const RewardAlertSystemGui*>(windows->GetWindow(kRewardWindow)) : nullptr;
    int answered = 0;
    while (alerts && CurrentWindow() == kRewardWindow) {
        // Rewards waiting together (over the main menu, say) follow each other in the open window: one is
        // answered when the window closes or the next takes its place.
        const size_t waiting = alerts->GetQueue().size();
        if (!StepFor(3.0f) || !ClickElement("REWARD_OK_BUTTON") ||
            !WaitUntil([&] { return CurrentWindow() != kRewardWindow || alerts->GetQueue().size() < waiting; }, 120))
            break;
        ++answered;
        // Another won meanwhile opens at the next frame.
        if (!Step(2))
            break;
    }
    return answered;
}

int GameDriver::Quit()
{
    if (mRunning) {
        SDL_Event close{};
        close.type = SDL_QUIT;
        SDL_PushEvent(&close);
        for (int i = 0; i < 600 && Step(); ++i) {
        }
    }
    return Finish();
}

int GameDriver::Finish()
{
    if (mFinished || !mEntry)
        return mExitCode;
    mFinished = true;
    mRunning = false;
    mExitCode = mEntry->Finish();
    // The developers' level switch, as a test's F5 may have left it: the next case must find it off.
    gAllLevelsOpen = 0;
    mEntry.reset();
    mApp = nullptr;
    Platform::SetCounterSource(nullptr);
    gFixedSeed.reset();
    Platform::Window::SetVirtualDisplay(0, 0);
    Platform::ResetInput();
    mHadDataHome ? setenv("XDG_DATA_HOME", mOldDataHome.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    fs::current_path(mHome);
    return mExitCode;
}

GameApplication* GameDriver::App() const
{
    return mApp;
}

Main* GameDriver::GetMain() const
{
    return mApp ? mApp->GetMain() : nullptr;
}

Vector2 GameDriver::ToWindow(float x, float y) const
{
    const RenderSystem* render = mApp ? mApp->GetRenderSystem() : nullptr;
    if (!render || render->IsWindowed())
        return Vector2(x * float(mOptions.width) / 1024.0f, y * float(mOptions.height) / 768.0f);
    // The inverse of the render system's mapping of the window onto the game's picture.
    const float mx = float(render->GetOffsetX()), my = float(render->GetOffsetY());
    const float shownWidth = float(render->GetScreenWidth()) - 2.0f * mx;
    const float shownHeight = float(render->GetScreenHeight()) - 2.0f * my;
    return Vector2(mx + x * shownWidth / 1024.0f, my + y * shownHeight / 768.0f);
}

void GameDriver::ClickMiddle(const Rect& area)
{
    Click((area.left + area.right) / 2.0f, (area.top + area.bottom) / 2.0f);
}

bool GameDriver::ClickLevel(uint16_t level, int window, int lastWait)
{
    const Rect button = Map::GetLevelPlate(level);
    ClickMiddle(button);
    if (WaitForWindow(window, 60))
        return true;
    ClickMiddle(button);
    return WaitForWindow(window, lastWait);
}

void GameDriver::MoveMouse(float x, float y)
{
    const Vector2 at = ToWindow(x, y);
    mPointer = Vector2(x, y);
    Platform::InjectMouseMove(at.x, at.y);
    Step();
}

void GameDriver::PressAtPointer(float x, float y, const ClickTaker& taker)
{
    char where[48];
    std::snprintf(where, sizeof where, "(%.0f, %.0f)", x, y);
    mLastClick = std::string(where) + " on screen " + std::to_string(CurrentScreen()) + " under window " +
                 std::to_string(CurrentWindow()) + ", taken by " + taker.Describe();
    Platform::InjectMouseButton(0, true);
    Step();
    Platform::InjectMouseButton(0, false);
    Step();
}

void GameDriver::Click(float x, float y)
{
    if (mClickGuard && !mClickGuard())
        return;
    MoveMouse(x, y);
    PressAtPointer(x, y, WhatTakesClick());
}

bool GameDriver::ClickOnField(float x, float y, const std::function<bool(const ClickTaker&)>& wanted)
{
    Main* main = GetMain();
    if (!main || (mClickGuard && !mClickGuard()) || !FindClickTaker(*main, Vector2(x, y)).OnField())
        return false;
    MoveMouse(x, y);
    const ClickTaker taker = WhatTakesClick();
    if (!taker.OnField() || !wanted(taker))
        return false;
    PressAtPointer(x, y, taker);
    return true;
}

ClickTaker GameDriver::WhatTakesClick() const
{
    Main* main = mRunning ? GetMain() : nullptr;
    if (!main || !mApp->IsStarted() || !main->IsLoaded()) {
        ClickTaker none;
        none.gui = "no game";
        return none;
    }
    return FindClickTaker(*main, mPointer);
}

std::string GameDriver::DescribeLastClick() const
{
    return mLastClick.empty() ? "no click yet" : mLastClick;
}

Rect ElementAreaOf(const GuiElement& element)
{
    const Rect& hit = element.GetHitRect();
    const Vector2& at = element.GetAbsPos();
    return Rect(at.x + hit.left, at.y + hit.top, at.x + hit.right, at.y + hit.bottom);
}

Rect GameDriver::ElementArea(const std::string& name) const
{
    const GuiElement* element = FindElement(name);
    return element ? ElementAreaOf(*element) : Rect();
}

bool GameDriver::ClickElement(const std::string& name)
{
    // A window fading in, or a screen coming back after one, takes its clicks a frame or two later; a window
    // sliding in is clicked where it comes to rest, as a player would, not where the button was a frame ago.
    Rect area;
    const bool settled = WaitUntil(
        [this, &name, &area] {
            const Rect now = ElementArea(name);
            const bool same = FindElement(name) && now.left == area.left && now.top == area.top &&
                              now.right == area.right && now.bottom == area.bottom;
            area = now;
            return same;
        },
        60);
    if (!settled || (mClickGuard && !mClickGuard()))
        return false;
    ClickMiddle(area);
    return true;
}

void GameDriver::PressKey(int virtualKey, const char* typed)
{
    Platform::InjectKey(virtualKey, true);
    if (typed)
        Platform::InjectText(typed);
    Step();
    Platform::InjectKey(virtualKey, false);
    Step();
}

void GameDriver::PressAltEnter()
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_RETURN;
    key.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&key);
    Step();
    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    Step();
}

void GameDriver::TypeText(const std::string& utf8)
{
    for (size_t i = 0; i < utf8.size();) {
        // One character: its UTF-8 bytes, typed with the key of its letter or digit (any key for the rest).
        size_t length = 1;
        while (i + length < utf8.size() && (uint8_t(utf8[i + length]) & 0xC0) == 0x80)
            ++length;
        const char c = utf8[i];
        const int key = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? c : 'A';
        PressKey(key, utf8.substr(i, length).c_str());
        i += length;
    }
}

int GameDriver::CurrentScreen() const
{
    const Main* main = GetMain();
    if (!main || !mApp->IsStarted() || !main->IsLoaded())
        return -1;
    return main->GetCurrent();
}

int GameDriver::CurrentWindow() const
{
    const Main* main = GetMain();
    return main ? main->GetCurrentWindow() : kNoWindow;
}

GuiElement* GameDriver::FindElement(const std::string& name) const
{
    const GuiManager* gui = mApp ? mApp->GetGuiManager() : nullptr;
    if (!gui)
        return nullptr;
    for (uint16_t i = 0; i < gui->GetCount(); ++i) {
        const auto* container = dynamic_cast<const GuiContainer*>(gui->GetByIndex(i));
        if (!container || container->IsDisabled() || !container->IsVisible())
            continue;
        if (GuiElement* element = container->GetByName(name); element && element->IsVisible())
            return element;
    }
    return nullptr;
}

bool GameDriver::IsSoundPlaying(const std::string& name) const
{
    SoundManager* sounds = mApp ? mApp->GetSoundManager() : nullptr;
    const Sound* sound = sounds ? sounds->GetByName(name, false) : nullptr;
    return sound && sound->IsPlaying();
}

void GameDriver::AfterDrawing()
{
    if (mFrameHook)
        mFrameHook();
    if (!mCaptureNext)
        return;
    mCaptureNext = false;
    // A frame that may be left out is only kept so far: the picture to read must be drawn first.
    mApp->GetRenderSystem()->DrawFrameNow();
    ReadWindow();
}

void GameDriver::ReadWindow()
{
    auto* device = mApp ? dynamic_cast<Platform::GLGraphicsDevice*>(mApp->GetRenderSystem()->GetDevice()) : nullptr;
    int width = 0, height = 0;
    if (device)
        device->GetClientSize(width, height);
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    if (device && width > 0 && device->ReadPixels(0, 0, width, height, pixels.data())) {
        mPixels.swap(pixels);
        mPixelsWidth = width;
        mPixelsHeight = height;
    }
}

const std::vector<uint32_t>& GameDriver::Shown()
{
    mPixels.clear();
    mPixelsWidth = mPixelsHeight = 0;
    ReadWindow();
    return mPixels;
}

void GameDriver::ChangeDisplay(int width, int height)
{
    mOptions.width = width;
    mOptions.height = height;
    Platform::Window::SetVirtualDisplay(width, height);
}

const std::vector<uint32_t>& GameDriver::Capture()
{
    mPixels.clear();
    mPixelsWidth = mPixelsHeight = 0;
    mCaptureNext = true;
    Step();
    mCaptureNext = false;
    return mPixels;
}

uint32_t GameDriver::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= mPixelsWidth || y >= mPixelsHeight || mPixels.empty())
        return 0;
    return mPixels[size_t(y) * size_t(mPixelsWidth) + size_t(x)];
}

uint32_t GameDriver::GamePixel(float x, float y) const
{
    const Vector2 at = ToWindow(x, y);
    return Pixel(int(at.x), int(at.y));
}

int GameDriver::CountPixels(const Rect& area, const std::function<bool(uint32_t)>& test) const
{
    const Vector2 from = ToWindow(area.left, area.top);
    const Vector2 to = ToWindow(area.right, area.bottom);
    int count = 0;
    for (int y = int(from.y); y < int(to.y); ++y)
        for (int x = int(from.x); x < int(to.x); ++x)
            count += x < mPixelsWidth && y < mPixelsHeight && test(Pixel(x, y)) ? 1 : 0;
    return count;
}

float GameDriver::PictureShown(const std::string& media, int sx, int sy, int w, int h, const Vector2& at,
                               const std::function<bool(const uint8_t*)>& counts) const
{
    // Drawn pictures are blended and filtered: a shown pixel is one within this much of the file's.
    constexpr int kTolerance = 40;
    Tools::RgbaImage picture;
    try {
        picture = Tools::ReadPng(std::string(CORVANE_RUN_DIR) + "/media/" + media);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "PictureShown: %s\n", error.what());
        return 0.0f;
    }
    int solid = 0, shown = 0;
    for (int y = std::max(sy, 0); y < sy + h && y < picture.height; ++y)
        for (int x = std::max(sx, 0); x < sx + w && x < picture.width; ++x) {
            const uint8_t* source = picture.At(x, y);
            if (source[3] < 255 || (counts && !counts(source)))
                continue;
            ++solid;
            const Rgb c = Channels(GamePixel(at.x + float(x - sx), at.y + float(y - sy)));
            shown += std::abs(c.r - source[0]) < kTolerance && std::abs(c.g - source[1]) < kTolerance &&
                     std::abs(c.b - source[2]) < kTolerance;
        }
    return solid ? float(shown) / float(solid) : 0.0f;
}

std::string WriteScreenshot(const std::string& name, const std::vector<uint32_t>& pixels, int width, int height)
{
    Tools::RgbaImage image(width, height);
    for (size_t i = 0; i < pixels.size() && i < size_t(width) * size_t(height); ++i) {
        const uint32_t p = pixels[i];
        uint8_t* out = &image.pixels[i * 4];
        out[0] = uint8_t(p >> 16), out[1] = uint8_t(p >> 8), out[2] = uint8_t(p), out[3] = 255;
    }
    const std::string folder = std::string(CORVANE_BINARY_DIR) + "/screenshots";
    fs::create_directories(folder);
    const std::string path = folder + "/" + name + ".png";
    // Tests run in processes of their own, possibly at once: the file is replaced whole.
    const std::string part = path + "." + std::to_string(getpid());
    Tools::WritePng(part, image);
    fs::rename(part, path);
    return path;
}

std::string GameDriver::Screenshot(const std::string& name)
{
    if (Capture().empty())
        return "";
    return WriteScreenshot(name, mPixels, mPixelsWidth, mPixelsHeight);
}

bool GameDriver::StartToMap(const std::string& playerName)
{
    if (!StartToMainMenu(playerName))
        return false;
    // A player who has seen the first clip goes from Play to the map.
    if (ProfileManager* profiles = ProfileManager::GetSingletonPtr())
        profiles->SelectProfile(0);
    if (!ClickElement("MAINMENU_PLAY") || !WaitForScreen(kMap))
        return false;
    StepFor(0.2f);
    return true;
}

bool GameDriver::StartFirstLevel(uint16_t level, Briefing briefing)
{
    return StartToMap() && StartLevelFromMap(level, briefing);
}

bool GameDriver::StartLevelFromMap(uint16_t level, Briefing briefing)
{
    constexpr int kBriefing = 1;
    constexpr int kStartQuestion = 12;
    constexpr int kNewcomer = 14;
    // A press and a release on the level's button, then yes to the question that starts it.
    const Corvane::Rect button = Map::GetLevelPlate(level);
    if (button.right <= button.left)
        return false;
    // Rewards won before (a player given the levels below, say) are announced over the map first.
    Step(2);
    AnswerRewards();
    // A level the player has not reached, or whose upgrades she lacks, opens as the developers' F5 opens
    // every level (without the achievements the key also gives).
    Map* map = dynamic_cast<Map*>(GetMain()->GetByName("Map"));
    if (map && level >= 1 && level <= map->GetButtonCount()) {
        const uint32_t state = map->GetButton(level - 1u).GetState();
        if (state == MapButton::Locked || state == MapButton::NeedsUpgrades) {
            // Past the reached level, since a reached one whose upgrades are missing sends her to the shop.
            if (GameInfo* info = GameInfo::GetSingletonPtr(); info && info->GetFirstFieldU16() < level)
                info->SetReachedLevel(level);
            gAllLevelsOpen = 1;
            map->Init();
            Step(2);
        }
    }
    if (!ClickLevel(level, kStartQuestion, 600) || !ClickElement("STARTNEW_OK"))
        return false;
    // A level that opens with a clip plays it first: skipped.
    if (!WaitUntil([this] { return CurrentScreen() == kGame || CurrentScreen() == kClips; }))
        return false;
    if (CurrentScreen() == kClips && (!ClickElement("CLIP_SKIP_BUTTON") || !WaitForScreen(kGame)))
        return false;
    // A level that brings someone new introduces him first; past him, the level's briefing.
    if (!WaitUntil([this] { return CurrentWindow() == kNewcomer || CurrentWindow() == kBriefing; }))
        return false;
    if (CurrentWindow() == kNewcomer && (!ClickElement("NC_OK_BUTTON") || !WaitForWindow(kBriefing)))
        return false;
    if (!LevelTaskInfo::GetSingletonPtr() || LevelTaskInfo::GetSingletonPtr()->GetLevelNumber() != level)
        return false;
    if (briefing == Briefing::kKeepOpen)
        return true;
    // The briefing takes its OK once it has slid in; it holds the level's clock until it has gone.
    return ClickElement("TASKLEVEL_OK_BUTTON") && WaitForWindow(kNoWindow);
}
