#include "Profile.h"

#include <algorithm>
#include <cmath>

#include "App/Application.h"
#include "Game/EducationManager.h"
#include "Game/Game.h"
#include "Game/GameInfo.h"
#include "Game/Level.h"
#include "Game/ProfileFolder.h"
#include "Game/LevelTaskInfo.h"
#include "Game/TableCost.h"
#include "GameGlobals.h"
#include "GUI/AchievementSystem.h"
#include "GUI/NewCharacterGui.h"
#include "GUI/NoticeGui.h"
#include "GUI/PlayerSelectGui.h"
#include "GUI/ProgressBoardList.h"
#include "GUI/RewardAlertSystemGui.h"
#include "Gui/GuiList.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Map.h"
#include "Platform/DurableFile.h"
#include "Platform/UserFolder.h"
#include "Render/CursorManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Sound/SoundManager.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "WindowManager.h"

using Corvane::LogError;
using Corvane::LogWarning;
using Corvane::LogWrite;

CORVANE_DEFINE_ACCESSOR_TAG(ProfileManager, "Game.exe")

namespace {

constexpr int kKindSettings = 1;
constexpr int kKindAchievements = 2;
constexpr int kKindCosts = 3;
constexpr int kKindLevel = 4;
constexpr int kKindProgress = 5;
// A new profile also clears a sixth name, in case an older game left one.
constexpr int kKindsClearedForNewProfile = 6;

constexpr uint16_t kScreenGame = 0;
constexpr uint8_t kWindowLevelTask = 1;
constexpr uint8_t kWindowRewards = 7;
constexpr uint8_t kWindowNewCharacter = 14;

constexpr uint32_t kMaxProfileId = 0x7FFFFFFF;

const char* kWrongVersion = "Wrong program version";

Main* GetMain() { return Main::GetSingletonPtr(); }

Blank* GetWindow(uint8_t id)
{
    Main* main = GetMain();
    WindowManager* windows = main ? main->GetWindowManager() : nullptr;
    return windows ? windows->GetWindow(id) : nullptr;
}

Map* GetMap()
{
    Main* main = GetMain();
    return main ? dynamic_cast<Map*>(main->GetByName("Map")) : nullptr;
}

EducationManager* GetEducation()
{
    Main* main = GetMain();
    return main ? main->GetEducationManager() : nullptr;
}

AchievementSystem* GetAchievements()
{
    Main* main = GetMain();
    return main ? main->GetAchievementSystem() : nullptr;
}

// The row of the list that holds the profile, or -1.
int32_t IndexOfProfile(const Corvane::GuiList& list, uint32_t id)
{
    Corvane::GuiList::Item item;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        if (list.GetItem(i, item) && item.value >= 0 && uint32_t(item.value) == id)
            return i;
    return -1;
}

} // namespace

ProfileManager::ProfileManager(std::string folder)
    : mFolder(folder.empty() ? Corvane::Platform::UserDataFolder("brambleton") : std::move(folder))
{
    if (mFolder.empty())
        LogWrite("No per-user folder: profiles are neither read nor written");
}

ProfileManager::~ProfileManager() = default;

// ---- Paths and the safe handling of files ----

std::string ProfileManager::GetSavePath(int kind, uint32_t id) const
{
    if (!mUsersLoaded || mFolder.empty())
        return "";
    return mFolder + "/Save" + std::to_string(id) + "_" + std::to_string(kind) + ".dat";
}

std::string ProfileManager::GetUsersPath() const { return mFolder.empty() ? "" : mFolder + "/Users.dat"; }

std::string ProfileManager::GetUsersCopyPath() const { return mFolder.empty() ? "" : mFolder + "/Users.dat.1"; }

std::string ProfileManager::GetTimeScoresPath() const { return mFolder.empty() ? "" : mFolder + "/Save0b.dat"; }

ProfileManager::Opened ProfileManager::OpenSave(const std::string& path, SaveReader& reader)
{
    switch (reader.Open(path)) {
    case SaveReader::OpenResult::Ok:
        return Opened::Ok;
    case SaveReader::OpenResult::Missing:
        return Opened::Missing;
    default:
        SetAside(path, "Save file cannot be read");
        return Opened::Failed;
    }
}

bool ProfileManager::Accepted(const std::string& path, ProfileFiles::Verdict verdict, const char* damaged)
{
    if (verdict == ProfileFiles::Verdict::Good)
        return true;
    SetAside(path, verdict == ProfileFiles::Verdict::WrongVersion ? kWrongVersion : damaged);
    return false;
}

void ProfileManager::SetAside(const std::string& path, const char* why, bool levelChanged)
{
    if (mReadOnly) {
        LogWarning("%s: %s, left in place (the game does not save in this run)", why, path.c_str());
        mKeptBadFiles.insert(path);
        return;
    }
    const std::string aside = ProfileFolder::SetAsidePath(path);
    LogWarning("%s: %s, moved to %s", why, path.c_str(), aside.c_str());
    NoticeGui::Post(levelChanged ? NoticeGui::kLevelChanged : NoticeGui::kFileSetAside);
    if (!Corvane::Platform::RenameFile(path, aside)) {
        LogError("Could not move %s aside; it is kept and not written over", path.c_str());
        mKeptBadFiles.insert(path);
    }
}

bool ProfileManager::Commit(const SaveWriter& writer, const std::string& path)
{
    if (path.empty() || mReadOnly)
        return false;
    if (mKeptBadFiles.count(path) != 0) {
        LogWrite("Not written over a damaged file that could not be moved aside: %s", path.c_str());
        return false;
    }
    if (!Corvane::Platform::MakeFolder(mFolder) || !writer.Commit(path)) {
        LogError("Could not write %s", path.c_str());
        NoticeGui::Post(NoticeGui::kSaveFailed);
        return false;
    }
    LogWrite("Saved %s", path.c_str());
    return true;
}

void ProfileManager::AdoptIdsOfFiles() { mNextProfileId = std::max(mNextProfileId, ProfileFolder(mFolder).NextFreeId()); }

bool ProfileManager::ReadUsersFile(const std::string& path, const char* damaged, ProfileFiles::Users& users)
{
    SaveReader reader;
    return OpenSave(path, reader) == Opened::Ok && Accepted(path, ProfileFiles::ReadUsers(reader, users), damaged);
}

bool ProfileManager::AdoptPlayersOfFiles(ProfileFiles::Users& users)
{
    std::set<uint32_t> listed;
    for (const ProfileFiles::UsersEntry& entry : users.entries)
        listed.insert(entry.id);
    bool adopted = false;
    const ProfileFolder folder(mFolder);
    for (const auto& [id, name] : folder.Players()) {
        if (listed.count(id) != 0)
            continue;
        std::u16string shown = name;
        if (shown.empty())
            for (char c : "Player " + std::to_string(id))
                shown.push_back(char16_t(c));
        if (name.empty())
            LogWrite("Player %u is listed again from the files on disk; no name file, so named by the id", id);
        else
            LogWrite("Player %u is listed again from the files on disk, named from %s", id, folder.NamePath(id).c_str());
        users.entries.push_back({shown, id});
        adopted = true;
    }
    return adopted;
}

void ProfileManager::SaveNames(const ProfileFiles::Users& users)
{
    const ProfileFolder folder(mFolder);
    for (const ProfileFiles::UsersEntry& entry : users.entries) {
        SaveWriter writer;
        ProfileFiles::WriteName(writer, entry.name);
        CommitChanged(writer, folder.NamePath(entry.id));
    }
}

bool ProfileManager::CommitChanged(const SaveWriter& writer, const std::string& path)
{
    std::vector<uint8_t> stored;
    if (Corvane::Platform::ReadWholeFile(path, SaveReader::kMaxFileSize, stored) == Corvane::Platform::ReadResult::Ok &&
        stored == writer.GetBytes())
        return true;
    return Commit(writer, path);
}

bool ProfileManager::HoldsCurrentProfile() const { return mUsersLoaded && mLoadedId == int64_t(mCurrentId); }

Corvane::GuiList* ProfileManager::GetProfileList() const
{
    PlayerSelectGui* select = dynamic_cast<PlayerSelectGui*>(GetWindow(kProfilesWindow));
    return select ? select->GetList() : nullptr;
}

// ---- The profile list ----

bool ProfileManager::SaveUsers()
{
    Corvane::GuiList* list = GetProfileList();
    const std::string path = GetUsersPath();
    if (!list || path.empty())
        return false;
    // Writing a list that was never read from the file would replace the player's profiles with it.
    if (list != mListFromFile && Corvane::Platform::FileExists(path)) {
        LogWrite("The profile list was not read from %s; the file is not written", path.c_str());
        return false;
    }
    ProfileFiles::Users users;
    users.nextProfileId = mNextProfileId;
    users.selected = uint32_t(std::max(list->GetSelectedIndex(), 0));
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        Corvane::GuiList::Item item;
        if (list->GetItem(i, item))
            users.entries.push_back({item.text, uint32_t(item.value)});
    }
    SaveWriter writer;
    ProfileFiles::WriteUsers(writer, users);
    // Never put down a list that would not read back: the file would be set aside with every profile in it.
    SaveReader check(writer.GetBytes());
    ProfileFiles::Users readBack;
    if (ProfileFiles::ReadUsers(check, readBack) != ProfileFiles::Verdict::Good) {
        LogWrite("The profile list holds an invalid profile; %s is not written", path.c_str());
        return false;
    }
    if (!Commit(writer, path))
        return false;
    // A second copy, read when the list is found damaged; a crash between the two leaves the copy one list
    // behind, and the players of the files it lacks are listed again from their name files.
    if (!CommitChanged(writer, GetUsersCopyPath()))
        LogWrite("Could not keep a copy of the profile list as %s", GetUsersCopyPath().c_str());
    mListFromFile = list;
    SaveNames(users);
    return true;
}

bool ProfileManager::LoadUsers(bool withList)
{
    mUsersLoaded = false;
    Corvane::GuiList* list = withList ? GetProfileList() : nullptr;
    if (mFolder.empty())
        return false;
    ProfileFiles::Users users;
    // The list, else the copy of the one before it, else none; then every player with files on disk that
    // neither lists (a list older than the files, or both damaged) is listed again, so no player is lost.
    bool rewrite = false;
    if (!ReadUsersFile(GetUsersPath(), "Damaged profile list", users)) {
        users = {};
        rewrite = ReadUsersFile(GetUsersCopyPath(), "Damaged copy of the profile list", users);
        if (rewrite)
            LogWrite("The profile list is read from its copy %s", GetUsersCopyPath().c_str());
        else
            users = {};
    }
    rewrite = AdoptPlayersOfFiles(users) || rewrite;
    // A new profile must never take the id of one with files here, listed or not.
    mNextProfileId = users.nextProfileId;
    AdoptIdsOfFiles();
    if (!users.entries.empty())
        users.selected = std::min(users.selected, uint32_t(users.entries.size() - 1));
    if (list) {
        list->Clear();
        for (const ProfileFiles::UsersEntry& entry : users.entries)
            list->AddItem(entry.name, int32_t(entry.id), false);
        list->SetSelectedIndex(int32_t(users.selected));
        mListFromFile = list;
    }
    if (users.entries.empty())
        return false; // a list without profiles: the player must make one before any file is written
    const ProfileFiles::UsersEntry& selected = users.entries[users.selected];
    mCurrentId = selected.id;
    mUsersLoaded = true;
    if (list)
        if (GameInfo* info = GameInfo::GetSingletonPtr())
            info->SetPlayerName(selected.name);
    if (list && rewrite)
        SaveUsers();
    return true;
}

void ProfileManager::UseSelectedProfile()
{
    Corvane::GuiList* list = GetProfileList();
    Corvane::GuiList::Item item;
    if (!list || !list->GetItem(list->GetSelectedIndex(), item) || item.value < 0)
        return;
    if (GameInfo* info = GameInfo::GetSingletonPtr())
        info->SetPlayerName(item.text);
    mCurrentId = uint32_t(item.value);
    mUsersLoaded = true;
}

void ProfileManager::DeleteProfileFiles(uint32_t id, int lastKind)
{
    if (mReadOnly)
        return;
    for (int kind = 1; kind <= lastKind; ++kind) {
        const std::string path = GetSavePath(kind, id);
        if (!path.empty() && !Corvane::Platform::RemoveFile(path))
            LogWrite("Could not delete %s", path.c_str());
    }
    if (!mFolder.empty() && !Corvane::Platform::RemoveFile(ProfileFolder(mFolder).NamePath(id)))
        LogWrite("Could not delete the name file of player %u", id);
}

uint32_t ProfileManager::NewProfileId()
{
    std::set<uint32_t> taken = ProfileFolder(mFolder).Ids();
    if (Corvane::GuiList* list = GetProfileList()) {
        Corvane::GuiList::Item item;
        for (int32_t i = 0; i < list->GetCount(); ++i)
            if (list->GetItem(i, item) && item.value >= 0)
                taken.insert(uint32_t(item.value));
    }
    if (mNextProfileId >= kMaxProfileId || taken.count(mNextProfileId) != 0) {
        uint32_t id = 0;
        for (uint32_t used : taken) {
            if (used != id)
                break;
            ++id;
        }
        LogWrite("Profile id %u is not free; the new profile takes id %u", mNextProfileId, id);
        mNextProfileId = id;
    }
    return mNextProfileId;
}

bool ProfileManager::CreateProfile()
{
    Corvane::GuiList* list = GetProfileList();
    Corvane::GuiList::Item item;
    const uint32_t newId = mNextProfileId;
    // Everything below acts on the selected item's id: it must be the new profile's, or another profile's
    // files would be cleared.
    if (!list || !list->GetItem(list->GetSelectedIndex(), item) || item.value < 0 || uint32_t(item.value) != newId ||
        newId >= kMaxProfileId) {
        LogWrite("CreateProfile: the new profile is not the selected item; nothing done");
        return false;
    }
    const bool hadProfile = HoldsCurrentProfile();
    mNextProfileId = newId + 1;
    // The profile that was current until now keeps its progress under its own id.
    if (hadProfile)
        SaveAll();
    mUsersLoaded = true;
    UseSelectedProfile();
    // Files an earlier profile of this id left behind must not become the new player's.
    DeleteProfileFiles(mCurrentId, kKindsClearedForNewProfile);
    SaveUsers();
    LoadAll();
    SaveAll();
    return true;
}

void ProfileManager::DeleteProfile()
{
    Corvane::GuiList* list = GetProfileList();
    Corvane::GuiList::Item item;
    const int32_t index = list ? list->GetSelectedIndex() : -1;
    if (!list || !list->GetItem(index, item) || item.value < 0)
        return;
    // The last profile is never deleted.
    if (list->GetCount() < 2)
        return;
    const uint32_t id = uint32_t(item.value);
    // Deleting another player's profile must not cost the current player what is not saved yet. The list
    // written meanwhile still names the current player: a crash before the deletion is done must not bring
    // the game back as the player being deleted.
    if (HoldsCurrentProfile() && id != mCurrentId) {
        list->SetSelectedIndex(IndexOfProfile(*list, mCurrentId));
        SaveAll();
        list->SetSelectedIndex(index);
    }
    list->RemoveItem(index);
    list->SetSelectedIndex(list->GetCount() - 1);
    if (mLoadedId == int64_t(id))
        mLoadedId = -1;
    // The list goes first: should it fail, the profile is still listed on the next start, with its files.
    if (SaveUsers())
        DeleteProfileFiles(id, kKindProgress);
    LoadAll();
}

// ---- Settings ----

void ProfileManager::ApplySettings(const ProfileFiles::Settings& settings)
{
    mSettings = settings;
    if (Corvane::SoundManager* sound = Corvane::SoundManager::GetSingletonPtr()) {
        sound->SetVolume(Corvane::SoundManager::kGroupMusic, settings.musicVolume);
        sound->SetVolume(Corvane::SoundManager::kGroupEffects, settings.soundVolume);
    }
    if (EducationManager* education = GetEducation())
        education->SetEnabled(settings.tutorial);
    if (Corvane::CursorManager* cursor = Corvane::CursorManager::GetSingletonPtr())
        cursor->SetSystemCursor(settings.softwareCursor == 0);
}

bool ProfileManager::SaveSettings()
{
    const std::string path = GetSavePath(kKindSettings, mCurrentId);
    ProfileFiles::Settings settings = mSettings;
    if (Corvane::SoundManager* sound = Corvane::SoundManager::GetSingletonPtr()) {
        settings.soundVolume = sound->GetVolume(Corvane::SoundManager::kGroupEffects);
        settings.musicVolume = sound->GetVolume(Corvane::SoundManager::kGroupMusic);
    }
    if (EducationManager* education = GetEducation())
        settings.tutorial = education->IsEnabled() ? 1 : 0;
    if (Corvane::Application* application = Corvane::Application::GetCurrent())
        settings.windowMode = application->IsWindowed() ? 1 : 0;
    settings.softwareCursor = gSoftwareCursor != 0 ? 1 : 0;
    SaveWriter writer;
    ProfileFiles::WriteSettings(writer, settings);
    if (!Commit(writer, path)) {
        LogWrite("Failed to save settings file");
        return false;
    }
    mSettings = settings;
    return true;
}

bool ProfileManager::LoadSettings(bool apply)
{
    const std::string path = GetSavePath(kKindSettings, mCurrentId);
    SaveReader reader;
    switch (OpenSave(path, reader)) {
    case Opened::Missing:
        LoadDefaultSettings(apply);
        return true;
    case Opened::Failed:
        return false;
    case Opened::Ok:
        break;
    }
    ProfileFiles::Settings settings;
    if (!Accepted(path, ProfileFiles::ReadSettings(reader, settings), "Damaged settings file"))
        return false;
    gSoftwareCursor = settings.softwareCursor;
    mWindowMode = settings.windowMode;
    mSettings = settings;
    if (apply)
        ApplySettings(settings);
    return true;
}

void ProfileManager::LoadDefaultSettings(bool apply)
{
    if (!apply)
        return;
    // A profile without a settings file starts with the configured volumes and the tutorial on. The window
    // and the cursor stay as they are: a new name typed in a window must not turn the screen over.
    ProfileFiles::Settings settings = mSettings;
    const ProfileFiles::Settings builtIn;
    settings.soundVolume = builtIn.soundVolume;
    settings.musicVolume = builtIn.musicVolume;
    settings.tutorial = builtIn.tutorial;
    settings.softwareCursor = gSoftwareCursor != 0 ? 1 : 0;
    if (Corvane::Application* application = Corvane::Application::GetCurrent())
        settings.windowMode = application->IsWindowed() ? 1 : 0;
    Corvane::LuaScript::ReadTable("config.cfg", "DefaultSettings", [&settings](const Corvane::LuaObject& table) {
        auto volume = [&table](const char* key, float& out) {
            Corvane::LuaObject value = table.GetByName(key);
            if (value.IsNumber() && std::isfinite(value.GetNumber()))
                out = std::clamp(value.GetNumber(), 0.0f, 1.0f);
        };
        volume("Music", settings.musicVolume);
        volume("Sound", settings.soundVolume);
    }, false); // without the file the built-in volumes serve
    ApplySettings(settings);
}

// ---- Achievements, costs and boards ----

bool ProfileManager::SaveAchievements()
{
    AchievementSystem* achievements = GetAchievements();
    if (!achievements || !HoldsCurrentProfile())
        return false;
    SaveWriter writer;
    achievements->Save(writer);
    return Commit(writer, GetSavePath(kKindAchievements, mCurrentId));
}

bool ProfileManager::LoadAchievements()
{
    const std::string path = GetSavePath(kKindAchievements, mCurrentId);
    bool result = false;
    if (AchievementSystem* achievements = GetAchievements()) {
        // Whatever happens, the profile starts from reset achievements and an empty reward queue.
        SaveReader reader;
        if (OpenSave(path, reader) == Opened::Ok) {
            result = achievements->Load(reader);
            if (!result)
                SetAside(path, "Damaged achievements file");
        } else {
            achievements->Reset();
        }
    }
    // The menu shows the loaded profile's achievements.
    if (Main* main = GetMain())
        if (Blank* menu = main->GetByName("MainMenu"))
            menu->Init();
    return result;
}

bool ProfileManager::SaveCosts()
{
    TableCost* table = TableCost::GetSingletonPtr();
    if (!table || !HoldsCurrentProfile())
        return false;
    std::vector<ProfileFiles::CostState> costs;
    table->ForEach([&costs](uint8_t, const CostRecord& record) {
        costs.push_back({record.GetLevel(), record.GetFlag()});
    });
    SaveWriter writer;
    ProfileFiles::WriteCosts(writer, costs);
    if (gProgressBoardList)
        gProgressBoardList->Save(writer);
    return Commit(writer, GetSavePath(kKindCosts, mCurrentId));
}

bool ProfileManager::LoadCosts()
{
    TableCost* table = TableCost::GetSingletonPtr();
    if (table)
        table->FillRecords();
    if (gProgressBoardList)
        gProgressBoardList->Reset();
    const std::string path = GetSavePath(kKindCosts, mCurrentId);
    SaveReader reader;
    if (!table || OpenSave(path, reader) != Opened::Ok)
        return false;

    std::vector<uint16_t> maxLevels;
    table->ForEach([&maxLevels](uint8_t, const CostRecord& record) { maxLevels.push_back(record.GetMaxLevel()); });
    std::vector<ProfileFiles::CostState> costs;
    ProfileFiles::Verdict verdict = ProfileFiles::ReadCosts(reader, maxLevels, costs);
    // The boards' block comes last: a damaged block costs the player only the boards' progress (the list
    // logs it), never the upgrades bought.
    if (verdict == ProfileFiles::Verdict::Good && gProgressBoardList) {
        const bool boards = gProgressBoardList->Load(reader);
        if (boards && !reader.Finished()) {
            LogWrite("ProgressBoardList: %zu bytes after the saved boards; both start afresh", reader.Remaining());
            gProgressBoardList->Reset();
        }
        // The file is rewritten without the damaged block at the next save: a copy is kept first.
        if (!boards || !reader.Finished())
            SetAside(path, "Damaged boards in the costs file");
    }
    if (!Accepted(path, verdict, "Damaged costs file"))
        return false;
    size_t i = 0;
    table->ForEach([&costs, &i](uint8_t, CostRecord& record) {
        record.SetLevel(costs[i].level);
        record.SetFlag(costs[i].flag);
        ++i;
    });
    return true;
}

// ---- The level in progress ----

void ProfileManager::SetSalesCounter(uint32_t count) { mSalesCounter = std::min(count, ProfileFiles::kMaxSalesCounter); }

bool ProfileManager::SaveLevel()
{
    Main* main = GetMain();
    Level* level = Level::GetSingletonPtr();
    LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr();
    if (!main || main->GetCurrent() != kScreenGame || !level || !task || !HoldsCurrentProfile())
        return false;
    mLevelIndex = int32_t(task->GetLevelNumber()) - 1;
    if (mLevelIndex < 0 || mLevelIndex > ProfileFiles::kLastLevelIndex)
        return false;
    SaveWriter writer;
    ProfileFiles::WriteLevelHeader(writer, {mLevelIndex, mSalesCounter});
    level->SaveState(writer);
    if (auto* rewards = dynamic_cast<RewardAlertSystemGui*>(GetWindow(kWindowRewards)))
        rewards->Save(writer);
    return Commit(writer, GetSavePath(kKindLevel, mCurrentId));
}

int32_t ProfileManager::CheckSavedLevel()
{
    const std::string path = GetSavePath(kKindLevel, mCurrentId);
    SaveReader reader;
    if (OpenSave(path, reader) != Opened::Ok)
        return -1;
    ProfileFiles::LevelHeader header;
    if (!Accepted(path, ProfileFiles::ReadLevelHeader(reader, header), "Damaged saved level"))
        return -1;
    return header.levelIndex == mLevelIndex ? mLevelIndex : -1;
}

void ProfileManager::ContinueLevel()
{
    Game* game = Game::GetSingletonPtr();
    if (!game || mLevelIndex < 0 || mLevelIndex > ProfileFiles::kLastLevelIndex) {
        LogWrite("ContinueLevel: no level %d to continue", mLevelIndex);
        return;
    }
    const uint16_t levelNumber = uint16_t(mLevelIndex + 1);
    Main* main = GetMain();
    if (main)
        main->ShowWindow(kWindowNewCharacter);
    if (auto* character = dynamic_cast<NewCharacterGui*>(GetWindow(kWindowNewCharacter)))
        character->ShowCharacter(mLevelIndex);
    auto* rewards = dynamic_cast<RewardAlertSystemGui*>(GetWindow(kWindowRewards));
    if (rewards)
        rewards->Init();

    const std::string path = GetSavePath(kKindLevel, mCurrentId);
    SaveReader reader;
    Opened opened = OpenSave(path, reader);
    ProfileFiles::LevelHeader header;
    const bool matches = opened == Opened::Ok &&
                         ProfileFiles::ReadLevelHeader(reader, header) == ProfileFiles::Verdict::Good &&
                         header.levelIndex == mLevelIndex;
    // A level that cannot be built has gone back to the map: there is nothing to read the block into.
    if (!game->StartLevel(levelNumber))
        return;
    // The level's block can only be read into the level it was saved from, once that level is built.
    Level* level = Level::GetSingletonPtr();
    if (matches && level && level->LoadState(reader) && (!rewards || (rewards->Load(reader) && reader.Finished()))) {
        mSalesCounter = header.salesCounter;
        return;
    }
    // What was read cannot be trusted: the level starts afresh from its briefing. A file whose first fault is
    // a whole record of another object than the level's was saved on that level as it was laid out before;
    // one cut short, with a value refused or with bytes past its end is damaged.
    if (opened == Opened::Ok) {
        const bool changed = matches && reader.MetOtherObject();
        SetAside(path, changed ? "Saved level was laid out otherwise than the level now" : "Saved level does not match the level",
                 changed);
    }
    if (matches)
        game->StartLevel(levelNumber);
    if (main)
        main->ShowWindow(kWindowLevelTask);
}

void ProfileManager::DeleteSavedLevel()
{
    if (mReadOnly)
        return;
    const std::string path = GetSavePath(kKindLevel, mCurrentId);
    if (!path.empty() && !Corvane::Platform::RemoveFile(path))
        LogWrite("Could not delete %s", path.c_str());
}

// ---- Progress ----

bool ProfileManager::SaveProgress()
{
    GameInfo* info = GameInfo::GetSingletonPtr();
    if (!info || !HoldsCurrentProfile())
        return false;
    ProfileFiles::Progress progress;
    if (Map* map = GetMap())
        progress.mapHint = map->GetStartHintSeen();
    progress.reachedLevel = info->GetFirstFieldU16();
    progress.money = info->GetMoney();
    progress.selectedSlot = mSelectedSlot;
    progress.slotFlags = mSlotFlags;
    for (size_t i = 0; i < progress.results.size(); ++i)
        progress.results[i] = info->GetLevelResult(uint32_t(i));
    SaveWriter writer;
    ProfileFiles::WriteProgress(writer, progress);
    return Commit(writer, GetSavePath(kKindProgress, mCurrentId));
}

bool ProfileManager::LoadProgress()
{
    GameInfo* info = GameInfo::GetSingletonPtr();
    Map* map = GetMap();
    if (info) {
        info->ResetLevelResults(LEVEL_PASS_NO_RESULT);
        info->SetReachedLevel(0);
        info->SetMoney(0);
    }
    mSelectedSlot = -1;
    mSlotFlags.fill(0);
    if (map) {
        map->ResetItems();
        map->SetStartHintSeen(0);
    }
    const std::string path = GetSavePath(kKindProgress, mCurrentId);
    SaveReader reader;
    if (OpenSave(path, reader) != Opened::Ok)
        return false;
    ProfileFiles::Progress progress;
    if (!Accepted(path, ProfileFiles::ReadProgress(reader, progress), "Damaged progress file"))
        return false;
    mSelectedSlot = progress.selectedSlot;
    mSlotFlags = progress.slotFlags;
    if (info) {
        info->SetReachedLevel(progress.reachedLevel);
        info->SetMoney(progress.money);
    }
    if (map) {
        map->SetStartHintSeen(progress.mapHint);
        map->RestoreLevelItems();
    }
    if (info)
        for (size_t i = 0; i < progress.results.size(); ++i)
            info->GetLevelResults()[uint32_t(i)] = LevelPassType(progress.results[i]);
    return true;
}

// ---- Best times ----

bool ProfileManager::SaveTimeScores()
{
    const std::string path = GetTimeScoresPath();
    // The shared times are only written once read, or when there is nothing to read.
    if (path.empty() || (!mTimeScoresRead && Corvane::Platform::FileExists(path)))
        return false;
    SaveWriter writer;
    ProfileFiles::WriteTimeScores(writer, gTimeScores.Elements());
    return Commit(writer, path);
}

bool ProfileManager::LoadTimeScores()
{
    const std::string path = GetTimeScoresPath();
    SaveReader reader;
    std::vector<TimeScoreItem> scores;
    const bool read = OpenSave(path, reader) == Opened::Ok &&
                      Accepted(path, ProfileFiles::ReadTimeScores(reader, gTimeScores.size(), scores), "Damaged best times");
    if (read)
        gTimeScores.Elements() = std::move(scores);
    mTimeScoresRead = read || (!path.empty() && !Corvane::Platform::FileExists(path));
    return read;
}

// ---- Everything at once ----

void ProfileManager::SaveAll()
{
    if (gLoading != 0)
        return;
    SaveLevel();
    SaveAchievements();
    SaveCosts();
    SaveUsers();
    SaveTimeScores();
    SaveProgress();
}

bool ProfileManager::SaveStory()
{
    if (gLoading != 0 || !SaveProgress())
        return false;
    SaveAchievements();
    SaveCosts();
    SaveUsers();
    SaveTimeScores();
    return true;
}

void ProfileManager::SaveAfterWin()
{
    if (gLoading != 0)
        return;
    if (!SaveStory()) {
        LogWrite("The won level is not recorded; its saved game is kept");
        return;
    }
    // Only the won level's own saved game goes: another level left half played keeps its own.
    if (CheckSavedLevel() >= 0)
        DeleteSavedLevel();
}

bool ProfileManager::LoadAll()
{
    if (mUsersLoaded) {
        SaveUsers();
        UseSelectedProfile();
    }
    LoadSettings(true);
    LoadProgress();
    LoadAchievements();
    LoadCosts();
    LoadTimeScores();
    mLoadedId = mUsersLoaded ? int64_t(mCurrentId) : -1;
    if (AchievementSystem* achievements = GetAchievements())
        achievements->SetWonCounter(0);
    return true;
}

void ProfileManager::SelectProfile(int32_t slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    if (mSelectedSlot >= 0 && mSelectedSlot < kSlotCount)
        mSlotFlags[mSelectedSlot] = 0;
    mSelectedSlot = slot;
}
