#include "GameApplication.h"

#include <cstdio>
#include <cstdlib>
#include <lua.hpp>
#include <string>

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "File/LocaleManager.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Platform/Dialog.h"
#include "Game/Game.h"
#include "GameGlobals.h"
#include "GameContent.h"
#include "Gui/GuiManager.h"
#include "GUI/MainMenu.h"
#include "GUI/NoticeGui.h"
#include "GUI/ScriptMoview.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Map.h"
#include "Platform/SingleInstance.h"
#include "Platform/UserFolder.h"
#include "Platform/WebBrowser.h"
#include "Profile.h"
#include "Render/AnimatedSprite.h"
#include "Render/CursorManager.h"
#include "Render/PngDecoder.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/TextureManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "SplashScreen.h"
#include "Util/StringConvert.h"
#include "WindowManager.h"

using namespace Corvane;

namespace {

const char* const kGameFolder = "brambleton";
// Anything longer is no internet shortcut.
constexpr long kMaxUrlFileBytes = 64 * 1024;
// Texels of given-back textures kept for the next load: about two levels' worth of pictures.
constexpr size_t kKeptTextureBytes = size_t(192) << 20;

// Anything but unset, empty or "0" switches tracing on.
bool TraceAsked(const char* value)
{
    return value && *value && std::string(value) != "0";
}

bool FileOpens(const char* path)
{
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

std::string WideToMultiByte(const std::u16string& text)
{
    return Utf16ToUtf8(text);
}

// The log goes to the per-user folder once this copy holds the lock there; warnings and errors also to stderr;
// the trace lines only when the environment asks for them (or "config.cfg", read a little later).
GameApplication::GameApplication()
    : Application(LogManager::LOG_FILE | LogManager::LOG_HELD | LogManager::LOG_WARNINGS |
                  (TraceAsked(std::getenv(kTraceVariable)) ? LogManager::LOG_TRACE : 0u))
{
}

GameApplication::~GameApplication()
{
    // Shutdown runs when the window goes; an application that never ran still owns what Init made.
    delete mMain;
    delete mSplash;
}

void GameApplication::PreInit()
{
    NoticeGui::ResetAll(); // each run tells the player of its own troubles
    GetFileSysManager()->AddPath("media");
    GetFileSysManager()->AddPath("fsdata");
    ReadConfiguration();
    if (!GetLocaleManager()->Load("strings.xml"))
        ReportBrokenInstall("strings.xml");
    // Checked before any window is built: a damaged layout found later would leave a window without the
    // buttons that close it.
    const std::string layout = IsBrokenInstall() ? "" : FirstDamagedLayout(GetFileSysManager()->LocalPath("media"));
    if (!layout.empty())
        ReportBrokenInstall(layout, kDamagedLayoutExit);
}

void GameApplication::ReportBrokenInstall(const std::string& file, int exitCode)
{
    if (IsBrokenInstall())
        return;
    mBrokenFile = file;
    mBrokenExit = exitCode;
    LogError("The game cannot go on without %s, which is missing or damaged", file.c_str());
    Platform::ShowMessage("Brambleton", "The game's file \"" + file +
                                            "\" is missing or damaged, so the game cannot go on. Please install it again.");
}

void GameApplication::ReadConfiguration()
{
    // Further search folders, in order up to the first gap; anything but a text (or a number) is skipped.
    LuaScript config;
    config.LoadFile("config.cfg");
    LuaStackGuard guard(config.GetState());
    ForEachListValue(config.GetScriptGlobal("FileSysLocal"), [this](const LuaObject& entry) {
        if (entry.IsString())
            GetFileSysManager()->AddPath(entry.GetString());
    });
    // "Trace" switches tracing on unless it is nil, false or 0; off it leaves the environment's choice.
    const LuaObject trace = config.GetScriptGlobal("Trace");
    const bool traced = trace.IsNumber() ? trace.GetNumber() != 0.0f
                                         : lua_toboolean(trace.GetState(), trace.GetIndex()) != 0;
    if (traced)
        GetLogManager()->SetTracing(true);
}

bool GameApplication::ClaimSingleInstance()
{
    const std::string folder = Platform::UserDataFolder(kGameFolder);
    switch (Platform::SingleInstance::Acquire(folder, kGameFolder, mInstance)) {
    case Platform::SingleInstance::Claim::Running:
        LogWrite("The game already runs: it was asked to come forward");
        return false;
    case Platform::SingleInstance::Claim::Unavailable: {
        // Another copy could be running unseen: two writers would overwrite each other's saves. The folder
        // is named as tried, also when it could not be made.
        const std::string tried = folder.empty() ? Platform::UserDataPath(kGameFolder) : folder;
        LogWarning("No single-instance lock in \"%s\": running without one, and without saving",
                   tried.empty() ? "(no home folder: neither XDG_DATA_HOME nor HOME is set)" : tried.c_str());
        NoticeGui::Post(NoticeGui::kNoLock);
        return true;
    }
    case Platform::SingleInstance::Claim::First:
        GetLogManager()->OpenFile(folder + "/brambleton.log");
        break;
    }
    return true;
}

void GameApplication::LoadWindowIcon(const std::string& image)
{
    FileData file;
    PngImage icon;
    if (!GetFileSysManager()->FindFileData(image, "rb", file) ||
        !DecodePng(reinterpret_cast<const uint8_t*>(file.GetData()), file.GetSize(), 512, icon)) {
        LogWrite("No window icon: %s is missing or no PNG picture", image.c_str());
        return;
    }
    SetIcon(icon.texels.get(), icon.width, icon.height);
}

bool GameApplication::Init()
{
    gQuitRequested = 0;
    RenderSystem* render = GetRenderSystem();
    TextureManager* textures = render ? render->GetTextureManager() : nullptr;
    // Levels share most of their pictures (buildings, panels, the loading screen): the ones the last level
    // gave back wait for the next instead of being decoded again.
    if (textures)
        textures->SetKeepBudget(kKeptTextureBytes);
    mRenderTexture = textures ? textures->CreateRenderTexture("RenderTexture", kDesignWidth, kDesignHeight) : nullptr;
    SpriteManager* sprites = GetSpriteManager();
    mRenderSprite = sprites->CreateSprite("empty");
    if (mRenderTexture)
        mRenderSprite->SetTexture(mRenderTexture);
    mTopBorder = sprites->CreateSprite("topborder.jpg");
    mTopBorder->SetSrcRect(0, 0, 1024, 60);
    mLeftBorder = sprites->CreateSprite("leftborder.jpg");
    mLeftBorder->SetSrcRect(0, 0, 170, 768);
    GetCursorManager()->SetCursorImage("cursor.png", Vector2(0.0f, 0.0f));
    if (AnimatedSprite* cursor = GetCursorManager()->GetCursorSprite())
        cursor->SetSrcRect(0, 0, 62, 62);

    // Without the body font no text shows, and the first player's name could never be typed.
    const Font* body = GetFontManager() ? GetFontManager()->GetFont("font01.fnt") : nullptr;
    if (!body || !body->HasGlyphs()) {
        ReportBrokenInstall("font01.fnt");
        return false;
    }

    mMain = new Main();
    mMain->Add("Game", new Game(), true);
    mMain->Add("Map", new Map(), true);
    mMain->Add("MainMenu", new MainMenu(), true);
    mMain->Add("ScriptMoview", new ScriptMoview(), true);

    mSplash = new SplashScreen();
    mSplash->Load();
    mSplash->Init();
    mStarted = 0;

    GetSoundManager()->LoadScript("audiolist1.audio", "audiolist1");
    if (ProfileManager* profiles = ProfileManager::GetSingletonPtr()) {
        profiles->LoadUsers(false);
        profiles->LoadSettings(true);
    }
    if (render)
        render->SetClearColour(Colour(0.0f, 0.0f, 0.0f, 0.0f));
    mInitDone = true;
    return true;
}

bool GameApplication::Update()
{
    // A layout found broken only when its window was built (it went missing): the window has no button to
    // close it, so the game ends with one message rather than leave the player stuck.
    if (const GuiManager* gui = GuiManager::GetSingletonPtr(); gui && !gui->GetBrokenLayout().empty()) {
        ReportBrokenInstall(ToLower(gui->GetBrokenLayout()), kDamagedLayoutExit);
        return false;
    }
    PollRaiseRequest();
    FollowCursorChoice();
    const float frameTime = GetTimerManager()->GetFrameTime();
    if (mSplash && mSplash->IsRunning()) {
        mSplash->Update(frameTime);
        return true;
    }
    if (!mMain)
        return false;
    if (!mStarted) {
        mStarted = 1;
        mMain->LoadList();
        // A load stopped by a quit leaves nothing to start: the game ends.
        if (!mMain->IsLoaded())
            return false;
        mMain->InitList();
        mMain->SetCurrent(2);
        Sound* music = GetSoundManager()->GetByName("MainMenu", false);
        mMain->SetCurrentMusic(music);
        if (music)
            music->Play(true);
    }
    // Losing the focus during a level pauses it behind the game menu.
    if (!IsActive() && mMain->GetCurrentWindow() == WindowManager::kNoWindow && mMain->GetCurrent() == 0)
        mMain->ShowWindow(3);
    for (int round = 1;; ++round) {
        if (gQuitRequested)
            return false;
        if (mMain->UpdateList(frameTime))
            return true;
        if (round == kMaxUpdateRounds) {
            LogWrite("The screens asked for more than %i update rounds in one frame", kMaxUpdateRounds);
            return true;
        }
    }
}

void GameApplication::PollRaiseRequest()
{
    if (mInstance && mInstance->TakeRaiseRequest()) {
        ++mRaiseCount;
        if (GetWindow())
            GetWindow()->Raise();
    }
}

void GameApplication::FollowCursorChoice()
{
    // The game's own cursor replaces the window system's pointer, else two cursors would show.
    const bool drawn = gSoftwareCursor != 0;
    if (drawn != mCursorDrawnByGame && GetCursorManager()) {
        mCursorDrawnByGame = drawn;
        GetCursorManager()->SetDrawnByGame(drawn);
    }
}

void GameApplication::Render()
{
    BeginRender();
    if (mSplash && mSplash->IsRunning())
        mSplash->Draw();
    else if (mMain)
        mMain->DrawList();
    EndRender(false);
}

void GameApplication::BeginRender()
{
    RenderSystem* render = GetRenderSystem();
    if (!render)
        return;
    // Unscaled, the render texture's copy into the window would change no pixel: on the software renderer
    // that copy and the window's clear under it were a good part of the frame's work.
    mDrawingToWindow = !mRenderTexture || (render->GetDrawShortcuts() && render->DrawsBackBufferAsGameTexture());
    render->SetRenderTarget(mDrawingToWindow ? nullptr : mRenderTexture, true);
}

void GameApplication::EndRender(bool noCursor)
{
    RenderSystem* render = GetRenderSystem();
    if (!render)
        return;
    const float W = float(render->GetScreenWidth());
    const float H = float(render->GetScreenHeight());
    if (!mDrawingToWindow) {
        render->RestoreRenderTarget();
        if (!(W > 0.0f) || !(H > 0.0f))
            return;
    }
    // The margins in screen pixels, and the same in the design units the frame is drawn in.
    const float sx = W > 0.0f ? float(kDesignWidth) / W : 1.0f;
    const float sy = H > 0.0f ? float(kDesignHeight) / H : 1.0f;
    const float MX = float(render->GetOffsetX());
    const float MY = float(render->GetOffsetY());
    const float mx = MX * sx;
    const float my = MY * sy;

    if (!mDrawingToWindow) {
        render->SetRenderTarget(nullptr, true);
        if (mStarted)
            DrawBorders(mx, my, sx, sy);
        mRenderSprite->DrawStretched(int(mx), int(my), int(1024.0f - 2.0f * mx), int(768.0f - 2.0f * my));
    }
    AnimatedSprite* cursor = GetCursorManager() ? GetCursorManager()->GetCursorSprite() : nullptr;
    if (gSoftwareCursor && !noCursor && cursor && cursor->GetTexture() && W > 0.0f && H > 0.0f) {
        const Vector2 mouse = GetInputManager()->GetMousePos();
        cursor->DrawStretched(int(mouse.x / W * (W - 2.0f * MX) + mx), int(mouse.y / H * (H - 2.0f * MY) + my),
                              int(64.0f * sx), int(64.0f * sy));
    }
    render->RestoreRenderTarget();
}

// The strips fill the margins. One picture serves both: mirrored above (left of) the game's picture and
// plain below (right of) it, so that its first row (column) always meets the picture.
void GameApplication::DrawBorders(float mx, float my, float sx, float sy)
{
    // A strip whose picture is missing is left out: the margin stays black rather than white.
    if (my > 0.0f && mTopBorder->GetTexture()) {
        const int h = int(60.0f * sy);
        mTopBorder->SetMirrorV(true, true);
        mTopBorder->DrawStretched(0, int(my - 60.0f * sy), 1024, h);
        mTopBorder->SetMirrorV(false, true);
        mTopBorder->DrawStretched(0, int((768.0f - 2.0f * my) + my), 1024, h);
    } else if (mx > 0.0f && my <= 0.0f && mLeftBorder->GetTexture()) {
        const int w = int(170.0f * sx);
        mLeftBorder->SetMirrorH(true, true);
        mLeftBorder->DrawStretched(int(mx - 170.0f * sx), 0, w, 768);
        mLeftBorder->SetMirrorH(false, true);
        mLeftBorder->DrawStretched(int((1024.0f - 2.0f * mx) + mx), 0, w, 768);
    }
}

int64_t GameApplication::MsgProc(const Platform::WindowMessage& message)
{
    using Platform::MessageType;
    switch (message.type) {
    case MessageType::Destroy:
        OpenExitLinks();
        break;
    case MessageType::Paint:
        // A repaint shows the frame again, but never while a loading thread has the device.
        if (mInitDone && IsActive() && !gLoading && IsWindowed() && GetRenderSystem()) {
            GetRenderSystem()->BeginFrame();
            Render();
            GetRenderSystem()->Present();
        }
        break;
    case MessageType::SysCommand:
        if (message.lParam == Platform::kKeyMenuEnter && GetRenderSystem())
            ResetDevice(!IsWindowed());
        break;
    default:
        break;
    }
    return Application::MsgProc(message);
}

void GameApplication::OpenExitLinks()
{
    // Beside the content, as the program's own folder was.
    const FileSysManager* files = GetFileSysManager();
    if (FILE* file = std::fopen(files->LocalPath("play.url").c_str(), "rb")) {
        std::string text;
        char buffer[4096];
        size_t n;
        while (long(text.size()) < kMaxUrlFileBytes && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, n);
        std::fclose(file);
        const std::string address = WebAddressOfUrlFile(text);
        if (address.empty())
            LogWrite("play.url holds no single web address: nothing is opened");
        else if (!Platform::OpenWebAddress(address))
            LogWrite("play.url: the browser could not be started");
    }
    // A program found in the working folder is never run.
    if (FileOpens(files->LocalPath("fscommand/wgame.exe").c_str()))
        LogWrite("fscommand/wgame.exe is not run: the game starts no program from its folders");
}

std::string GameApplication::WebAddressOfUrlFile(const std::string& text)
{
    std::string address;
    int found = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '[' || line[0] == ';')
            continue;
        const size_t equals = line.find('=');
        std::string candidate = line;
        if (equals != std::string::npos && line.rfind("http", 0) != 0) {
            // Only the shortcut's URL key names an address; its other keys (icons, ...) are no addresses.
            if (ToLower(Trimmed(line.substr(0, equals))) != "url")
                continue;
            candidate = Trimmed(line.substr(equals + 1));
        }
        address = candidate;
        ++found;
    }
    return found == 1 && Platform::IsWebAddress(address) ? address : "";
}

bool GameApplication::IsLoadingLockHeld() const
{
    if (!gLoadingLock.try_lock())
        return true;
    gLoadingLock.unlock();
    return false;
}

void GameApplication::Shutdown()
{
    // A load still running stops at its next step first; nothing is ever cut short.
    if (mMain)
        mMain->StopLoading();
    if (gLevelLoadThread.joinable())
        gLevelLoadThread.join();
    // A load that was stopped has not read the profiles: saving now would overwrite them with defaults.
    if (mStarted && mMain && mMain->IsLoaded() && !gLoading)
        if (ProfileManager* profiles = ProfileManager::GetSingletonPtr())
            profiles->SaveAll();
    gLoading = 0;
    delete mMain;
    mMain = nullptr;
    delete mSplash;
    mSplash = nullptr;
}
