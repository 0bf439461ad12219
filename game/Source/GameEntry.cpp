#include "GameEntry.h"

#include "File/LocaleManager.h"
#include "GameApplication.h"
#include "GameGlobals.h"
#include "Platform/CrashReport.h"
#include "Profile.h"

namespace {
// The caption when the string table has no "game_name".
const char* const kFallbackCaption = "Brambleton";
} // namespace

GameEntry::GameEntry(std::unique_ptr<GameApplication> application, GameEntryOptions options)
    : mApplication(std::move(application)), mOptions(options)
{
}

GameEntry::~GameEntry()
{
    Finish();
}

bool GameEntry::Start()
{
    if (mOptions.crashReport)
        Corvane::Platform::InstallCrashReport("BrevDump.dmp");
    if (!mApplication)
        mApplication = std::make_unique<GameApplication>();
    GameApplication& app = *mApplication;
    app.PreInit();
    if (app.IsBrokenInstall())
        return false;
    std::string caption = WideToMultiByte(app.GetLocaleManager()->getStringByNameAsUtf16("game_name"));
    if (caption.empty())
        caption = kFallbackCaption;
    if (!app.ClaimSingleInstance())
        return false;

    mProfiles = std::make_unique<ProfileManager>();
    mProfiles->SetReadOnly(!app.HoldsLock());
    mProfiles->SetWindowMode(0);
    mProfiles->LoadUsers(false);
    mProfiles->LoadSettings(false);

    gApplication = &app;
    app.LoadWindowIcon("icon.png");
    mEngineStarted = app.Start(caption, GameApplication::kDesignWidth, GameApplication::kDesignHeight,
                               mProfiles->GetWindowMode() != 0);
    return mEngineStarted;
}

bool GameEntry::Step()
{
    return mEngineStarted && !mFinished && mApplication->Step();
}

int GameEntry::Finish()
{
    if (mFinished)
        return mExitCode;
    mFinished = true;
    if (mApplication)
        mExitCode = mApplication->IsBrokenInstall() ? GameApplication::kBrokenInstallExit : mApplication->Finish();
    mProfiles.reset();
    if (gApplication == mApplication.get())
        gApplication = nullptr;
    mApplication.reset();
    if (mOptions.crashReport)
        Corvane::Platform::RemoveCrashReport();
    return mExitCode;
}

int RunGame()
{
    GameEntry entry;
    if (entry.Start())
        while (entry.Step()) {
        }
    return entry.Finish();
}
