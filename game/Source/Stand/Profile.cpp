/*
 * Keeps player profiles in memory: a copy of the profile list's items and selection, per-profile
 * settings keyed by profile id, and the current id. gUsersLoaded decides whether settings are
 * stored and read per profile. SaveUsers snapshots the list widget and LoadUsers puts the snapshot
 * back. CreateProfile and DeleteProfile chain these calls so the list, the current id and the
 * applied settings stay in step, while LoadAll applies the current profile's settings or the
 * defaults of "config.cfg".
 */
#include "Profile.h"

#include <algorithm>

#include "App/Application.h"
#include "Game/Education.h"
#include "Game/GameInfo.h"
#include "GameGlobals.h"
#include "GUI/AchievementSystem.h"
#include "GUI/PlayerSelectGui.h"
#include "Log/LogManager.h"
#include "Main.h"
#include "Render/CursorManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Sound/SoundManager.h"

std::atomic<uint8_t> gUsersLoaded{0};

CORVANE_DEFINE_ACCESSOR_TAG(ProfileManager, "Game.exe")

namespace {

// Null when no Main exists, in which case the tutorial setting is skipped.
EducationManager* Tutorial()
{
    Main* main = Main::GetSingletonPtr();
    return main ? main->GetEducationManager() : nullptr;
}

} // namespace

ProfileManager::ProfileManager()
{
    gUsersLoaded = 0;
}

ProfileManager::~ProfileManager()
{
    gUsersLoaded = 0;
}

// Null while no player select window exists; every caller then returns or skips the list.
Corvane::GuiList* ProfileManager::List()
{
    PlayerSelectGui* select = PlayerSelectGui::Get();
    return select ? select->GetList() : nullptr;
}

bool ProfileManager::SaveUsers()
{
    Corvane::GuiList* list = List();
    if (!list)
        return false;
    mUsers.clear();
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        Corvane::GuiList::Item item;
        // Items the list cannot give are skipped, so the copy may hold fewer than GetCount items.
        if (list->GetItem(i, item))
            mUsers.push_back(item);
    }
    mSelected = list->GetSelectedIndex();
    mUsersKept = true;
    return true;
}

bool ProfileManager::LoadUsers(bool withList)
{
    gUsersLoaded = 0;
    Corvane::GuiList* list = withList ? List() : nullptr;
    // Before any SaveUsers this returns false with gUsersLoaded already reset, so settings are
    // then neither stored nor read per profile.
    if (!mUsersKept)
        return false;
    if (list) {
        list->Clear();
        for (const Corvane::GuiList::Item& item : mUsers)
            list->AddItem(item.text, item.value, false);
        if (!mUsers.empty())
            list->SetSelectedIndex(mSelected);
    }
    // An out-of-range selection leaves mCurrentId as it was.
    if (mSelected >= 0 && size_t(mSelected) < mUsers.size())
        mCurrentId = uint32_t(mUsers[size_t(mSelected)].value);
    gUsersLoaded = 1;
    if (withList && list)
        if (GameInfo* info = GameInfo::GetSingletonPtr())
            info->SetPlayerName(list->GetSelectedText());
    return true;
}

void ProfileManager::SaveSettings()
{
    // With no profile list yet nothing is stored, so settings changed before then are lost.
    if (!gUsersLoaded) {
        Corvane::LogWrite("No profile yet: the settings are not kept");
        return;
    }
    Settings settings;
    if (const Corvane::SoundManager* sounds = Corvane::SoundManager::GetSingletonPtr()) {
        settings.sound = sounds->GetVolume(Corvane::SoundManager::kGroupEffects);
        settings.music = sounds->GetVolume(Corvane::SoundManager::kGroupMusic);
    }
    if (const EducationManager* tutorial = Tutorial())
        settings.tutorial = tutorial->IsEnabled();
    if (const Corvane::Application* app = Corvane::Application::GetCurrent())
        settings.windowed = app->IsWindowed() ? 1 : 0;
    settings.softwareCursor = gSoftwareCursor;
    // Overwrites any earlier record for the same id.
    mSettings[mCurrentId] = settings;
}

ProfileManager::Settings ProfileManager::DefaultSettings() const
{
    // The built-in volumes give way to those of "config.cfg": the content's defaults win.
    Settings settings;
    Corvane::LuaScript config;
    config.LoadFile("config.cfg");
    Corvane::LuaStackGuard guard(config.GetState());
    Corvane::LuaObject defaults = config.GetScriptGlobal("DefaultSettings");
    Corvane::LuaObject music = defaults.GetByName("Music");
    // A missing or non-numeric entry keeps the built-in 0.7; a number is clamped into 0..1, so a
    // Music of 1.5 gives 1.0.
    if (music.IsNumber())
        settings.music = std::clamp(music.GetNumber(), 0.0f, 1.0f);
    Corvane::LuaObject sound = defaults.GetByName("Sound");
    if (sound.IsNumber())
        settings.sound = std::clamp(sound.GetNumber(), 0.0f, 1.0f);
    return settings;
}

bool ProfileManager::LoadSettings(bool apply)
{
    const auto stored = mSettings.find(mCurrentId);
    // Either no list yet or no record for the id: the defaults are applied when asked, and the
    // cursor and window mode stay as they were.
    if (!gUsersLoaded || stored == mSettings.end()) {
        LoadDefaultSettings(apply);
        return true;
    }
    gSoftwareCursor = stored->second.softwareCursor;
    mWindowMode = stored->second.windowed;
    if (apply)
        Apply(stored->second);
    return true;
}

void ProfileManager::LoadDefaultSettings(bool apply)
{
    if (apply)
        Apply(DefaultSettings());
}

void ProfileManager::Apply(const Settings& settings) const
{
    if (Corvane::SoundManager* sounds = Corvane::SoundManager::GetSingletonPtr()) {
        sounds->SetVolume(Corvane::SoundManager::kGroupMusic, settings.music);
        sounds->SetVolume(Corvane::SoundManager::kGroupEffects, settings.sound);
    }
    if (EducationManager* tutorial = Tutorial())
        tutorial->SetEnabled(settings.tutorial);
    if (Corvane::CursorManager* cursor = Corvane::CursorManager::GetSingletonPtr())
        cursor->SetSystemCursor(gSoftwareCursor == 0);
}

void ProfileManager::SaveAll()
{
    if (gLoading)
        return;
    SaveUsers();
}

bool ProfileManager::LoadAll()
{
    // With a list in place it is snapshotted and its selection becomes the current profile before
    // that profile's settings are applied.
    if (gUsersLoaded) {
        SaveUsers();
        UseSelectedProfile();
    }
    LoadSettings(true);
    if (Main* main = Main::GetSingletonPtr())
        if (AchievementSystem* achievements = main->GetAchievementSystem())
            achievements->SetWonCounter(0);
    return true;
}

void ProfileManager::UseSelectedProfile()
{
    Corvane::GuiList* list = List();
    Corvane::GuiList::Item item;
    if (!list || !list->GetItem(list->GetSelectedIndex(), item))
        return;
    if (GameInfo* info = GameInfo::GetSingletonPtr())
        info->SetPlayerName(item.text);
    mCurrentId = uint32_t(item.value);
    SetUsersLoaded(true);
}

void ProfileManager::CreateProfile()
{
    ++mNextProfileId;
    SetUsersLoaded(true);
    // Snapshots the list, which already holds the new name, before the selected entry becomes the
    // current profile.
    SaveAll();
    UseSelectedProfile();
    // Nothing an earlier profile of the same id left may survive.
    mSettings.erase(mCurrentId);
    SaveUsers();
    // With the record erased, LoadAll finds none for the new id and applies the config defaults.
    LoadAll();
    SaveAll();
}

void ProfileManager::DeleteProfile()
{
    Corvane::GuiList* list = List();
    Corvane::GuiList::Item item;
    if (!list || !list->GetItem(list->GetSelectedIndex(), item))
        return;
    // mCurrentId is set even when the delete is then refused.
    mCurrentId = uint32_t(item.value);
    // The last profile is never deleted.
    if (list->GetCount() <= 1)
        return;
    mSettings.erase(mCurrentId);
    list->RemoveItem(list->GetSelectedIndex());
    // The selection moves to the last remaining item, which LoadAll then makes current and whose
    // settings it applies.
    list->SetSelectedIndex(list->GetCount() - 1);
    SaveUsers();
    LoadAll();
}

void ProfileManager::SelectProfile(int32_t slot)
{
    // Only slots 0 to 5 are taken; any other value leaves the clip record unchanged, so once set
    // it never returns to -1.
    if (slot < 0 || slot >= 6)
        return;
    mSelectedSlot = slot;
}
