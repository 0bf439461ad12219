#include "GameEntry.h"

#include "File/FileSysManager.h"
#include "File/LocaleManager.h"
#include "GameApplication.h"
#include "GameContent.h"
#include "GameGlobals.h"
#include "Log/ReportAssert.h"
#include "Platform/CrashReport.h"
#include "Platform/Dialog.h"
#include "Platform/SessionBus.h"
#include "Platform/UserFolder.h"
#include "Profile.h"

namespace {
// The caption when the string table has no "game_name".
const char* const kFallbackCaption = "Brambleton";

// The reports of a fatal check and of a crash go where the saves are, never into the folder the game was
// started from. Without that folder the game runs all the same: each report is then tried where the folder
// should be, and stderr says why it could not be written (with no home at all, that there is no folder).
void PlaceReports(bool crashReport, bool crashBox)
{
    std::string folder = Corvane::Platform::UserDataFolder("brambleton");
    if (folder.empty())
        folder = Corvane::Platform::UserDataPath("brambleton");
    Corvane::SetAssertReportFile(folder.empty() ? "" : folder + "/Assert.txt");
    if (crashReport)
        Corvane::Platform::InstallCrashReport(folder.empty() ? "" : folder + "/BrevDump.dmp", crashBox);
}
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
    PlaceReports(mOptions.crashReport, mOptions.crashBox);
    if (!mApplication)
        mApplication = std::make_unique<GameApplication>();
    GameApplication& app = *mApplication;
    const ContentSearch content =
        FindGameContent(mOptions.contentFolders.empty() ? ProgramContentFolders() : mOptions.contentFolders);
    if (content.folder.empty()) {
        Corvane::Platform::ShowMessage(kFallbackCaption, NoContentMessage(content));
        mStartFailure = kNoContentExitCode;
        return false;
    }
    app.GetFileSysManager()->SetWorkDirectory(content.folder);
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
    if (mApplication) {
        // The engine ends its run whatever the code is to be.
        const int engineCode = mApplication->Finish();
        mExitCode = mStartFailure                    ? mStartFailure
                    : mApplication->IsBrokenInstall() ? mApplication->GetBrokenInstallExit()
                                                      : engineCode;
    }
    mProfiles.reset();
    if (gApplication == mApplication.get())
        gApplication = nullptr;
    mApplication.reset();
    if (mOptions.crashReport)
        Corvane::Platform::RemoveCrashReport();
    Corvane::SetAssertReportFile("Assert.txt");
    return mExitCode;
}

int RunGame(int argc, char** argv)
{
    Corvane::Platform::KeepFromStartingASessionBus();
    if (Corvane::Platform::ShowCrashBoxIfAsked(argc, argv))
        return 0;
    GameEntryOptions options;
    options.crashBox = true;
    GameEntry entry(nullptr, options);
    if (entry.Start())
        while (entry.Step()) {
        }
    return entry.Finish();
}
