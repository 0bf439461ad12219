#pragma once
// Stand-in for the profile manager: the profiles, their settings and their clip records live in memory
// for the run (the files come with the profile issue). The list of profiles is "PROFILES_LIST" of
// window 8 as in the game; what SaveUsers keeps, LoadUsers gives back.

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Gui/GuiList.h"
#include "Util/Singleton.h"

// Set once a profile list exists (read back, or a profile was made or chosen).
extern std::atomic<uint8_t> gUsersLoaded;

class ProfileManager : public Corvane::Singleton<ProfileManager> {
public:
    ProfileManager();
    ~ProfileManager() override;

    uint8_t GetWindowMode() const { return mWindowMode; }
    void SetWindowMode(uint8_t windowed) { mWindowMode = windowed; }
    uint32_t GetNextProfileId() const { return mNextProfileId; }
    uint32_t GetCurrentId() const { return mCurrentId; }

    // Keeps the list of window 8 (its items and selection).
    bool SaveUsers();
    // The kept list back into window 8 (withList) and its selected profile as the current one; false
    // while no list was ever kept.
    bool LoadUsers(bool withList);
    // The current profile's volumes, tutorial flag, window mode and cursor choice.
    void SaveSettings();
    // The current profile's settings, or the defaults of "config.cfg" when it has none; applied with apply.
    bool LoadSettings(bool apply);
    void LoadDefaultSettings(bool apply);
    // Nothing while a load runs.
    void SaveAll();
    bool LoadAll();
    // After the name entry appended the new name to the list with GetNextProfileId and selected it.
    void CreateProfile();
    // The profile selected in the list, unless it is the last one.
    void DeleteProfile();
    // The profile selected in the list becomes the current one.
    void UseSelectedProfile();
    bool IsUsersLoaded() const { return gUsersLoaded != 0; }
    void SetUsersLoaded(bool loaded) { gUsersLoaded = loaded ? 1 : 0; }
    // The story clip the profile was last sent to (0..5), -1 while none.
    int32_t GetClipRecord() const { return mSelectedSlot; }
    void SetClipRecord(int32_t slot) { SelectProfile(slot); }
    void SelectProfile(int32_t slot);

private:
    struct Settings {
        float sound = 0.7f;
        float music = 0.7f;
        uint8_t tutorial = 1;
        uint8_t windowed = 0;
        uint8_t softwareCursor = 0;
    };
    static Corvane::GuiList* List();
    Settings DefaultSettings() const;
    void Apply(const Settings& settings) const;

    uint8_t mWindowMode = 0;
    uint32_t mCurrentId = 0;
    uint32_t mNextProfileId = 0;
    int32_t mSelectedSlot = -1;
    bool mUsersKept = false;
    std::vector<Corvane::GuiList::Item> mUsers;
    int32_t mSelected = 0;
    std::map<uint32_t, Settings> mSettings;
};

CORVANE_DECLARE_ACCESSOR(ProfileManager)
