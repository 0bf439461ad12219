#pragma once
// The player profiles and every file of a player's progress: the profile list "Users.dat", five files per
// profile ("Save<id>_<kind>.dat": settings, achievements, costs and boards, the level in progress, map and
// medals) and the best times shared by all profiles, "Save0b.dat", all in the per-user folder.
//
// A player's progress is never lost: a file is read whole and checked before any of it is applied, one
// that fails is logged and moved aside as "<name>.bad" (the defaults stay), every write replaces its file
// in one step, and nothing is written over a profile's files unless they were read into the game first.

#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "Game/ProfileFiles.h"
#include "Util/Singleton.h"

namespace Corvane {
class GuiList;
}
class SaveReader;
class SaveWriter;

class ProfileManager : public Corvane::Singleton<ProfileManager> {
public:
    static constexpr int kSlotCount = ProfileFiles::kSlotCount;
    // The window whose list shows the profiles.
    static constexpr uint8_t kProfilesWindow = 8;

    // folder: where the files lie; empty for the player's own per-user folder.
    explicit ProfileManager(std::string folder = "");
    ~ProfileManager() override;

    // Without the single-instance lock another copy of the game may be writing the same files: then nothing
    // in the folder is changed (no save, no file moved aside or deleted) for the whole run.
    void SetReadOnly(bool readOnly) { mReadOnly = readOnly; }
    bool IsReadOnly() const { return mReadOnly; }

    // The profile list.
    bool SaveUsers();
    // Reads "Users.dat"; with withList also fills the profile list and takes the selected player's name.
    bool LoadUsers(bool withList);
    bool IsUsersLoaded() const { return mUsersLoaded; }
    void SetUsersLoaded(bool loaded) { mUsersLoaded = loaded; }

    // Kind 1: volumes, tutorial, window mode, cursor.
    bool SaveSettings();
    // False (nothing applied) for a file that fails; with no file the configured defaults are used.
    bool LoadSettings(bool apply);
    void LoadDefaultSettings(bool apply);
    // Kind 2, written and read by the achievement system.
    bool SaveAchievements();
    bool LoadAchievements();
    // Kind 3: each cost record's shop level and owned flag, then the competitor boards.
    bool SaveCosts();
    bool LoadCosts();
    // Kind 4: the level in progress (only while the level screen is current).
    bool SaveLevel();
    void ContinueLevel();
    void DeleteSavedLevel();
    // The level index of the saved level when it is the current level, else -1.
    int32_t CheckSavedLevel();
    // Kind 5: map, money, reached level, story clips and medals.
    bool SaveProgress();
    bool LoadProgress();
    // "Save0b.dat".
    bool SaveTimeScores();
    bool LoadTimeScores();

    // Every file of the current profile and the shared ones; nothing while a loading thread runs.
    void SaveAll();
    // The story and the player's records (progress first, then achievements, costs, the list and the best
    // times), leaving any saved level as it is: false, and nothing more written, when the progress could
    // not be written or a loading thread runs.
    bool SaveStory();
    // After a level is won: SaveStory, so that the win and its money are on disk before anything else
    // changes, and the saved level deleted last, so that a crash at any instant leaves either the level in
    // progress or the level won. The saved level stays when the progress could not be written, or when it
    // is another level's (the current level: SetCurrentLevel).
    void SaveAfterWin();
    // Makes the profile selected in the list current and reads its files.
    bool LoadAll();
    // The id the name window gives a new player: the next in line, above every id in use; once ids have
    // run out at the top (a stray file named for a huge id is enough), the lowest that neither a listed
    // player nor a file of the folder bears.
    uint32_t NewProfileId();
    // For the item the name window has just appended to the list (value: NewProfileId) and selected; false
    // when nothing was made, and the item is not the new profile's.
    bool CreateProfile();
    // Deletes the profile selected in the list, unless it is the only one.
    void DeleteProfile();
    void UseSelectedProfile();

    // The story clip the profile was last sent to (0 to 5); other values are ignored.
    void SelectProfile(int32_t slot);
    int32_t GetClipRecord() const { return mSelectedSlot; }
    bool GetSlotFlag(int slot) const { return slot >= 0 && slot < kSlotCount && mSlotFlags[slot] != 0; }
    void SetCurrentLevel(int32_t levelIndex) { mLevelIndex = levelIndex; }
    int32_t GetCurrentLevel() const { return mLevelIndex; }

    // Sales served at the shop counter, counted up to 100; kept with the level in progress.
    uint32_t GetSalesCounter() const { return mSalesCounter; }
    void SetSalesCounter(uint32_t count);

    uint8_t GetWindowMode() const { return mWindowMode; }
    void SetWindowMode(uint8_t mode) { mWindowMode = mode; }
    uint32_t GetCurrentId() const { return mCurrentId; }
    uint32_t GetNextProfileId() const { return mNextProfileId; }
    const std::string& GetFolder() const { return mFolder; }

    // The file of a kind of a profile; empty while no profile list has been read or made.
    std::string GetSavePath(int kind, uint32_t id) const;
    std::string GetUsersPath() const;
    // The second copy of the list, read when "Users.dat" fails.
    std::string GetUsersCopyPath() const;
    std::string GetTimeScoresPath() const;

    // The list the profiles live in: "PROFILES_LIST" of the profile window; null while there is none.
    Corvane::GuiList* GetProfileList() const;

private:
    enum class Opened { Missing, Ok, Failed };

    // Reads a whole file; one that exists but cannot be read is set aside.
    Opened OpenSave(const std::string& path, SaveReader& reader);
    // True for a record that read whole; otherwise the file is set aside with the reason.
    bool Accepted(const std::string& path, ProfileFiles::Verdict verdict, const char* damaged);
    // Logs why the file failed and moves it aside, so that nothing is written over it; the notice tells the
    // player (a damaged file unless another is given).
    void SetAside(const std::string& path, const char* why, bool levelChanged = false);
    bool Commit(const SaveWriter& writer, const std::string& path);
    // Commit, unless the file holds those bytes already.
    bool CommitChanged(const SaveWriter& writer, const std::string& path);
    // Raises the next id above every profile that still has files here.
    void AdoptIdsOfFiles();
    // A list file read whole; one that fails is set aside.
    bool ReadUsersFile(const std::string& path, const char* damaged, ProfileFiles::Users& users);
    // Lists every player with files on disk that the list lacks, by the name in her name file; true when any.
    bool AdoptPlayersOfFiles(ProfileFiles::Users& users);
    // Each listed player's name file, written when it does not hold her name yet.
    void SaveNames(const ProfileFiles::Users& users);
    // True when the current profile's files were read into the game, so writing them loses nothing.
    bool HoldsCurrentProfile() const;
    // Sets the volumes (music first), the tutorial flag and the cursor choice.
    void ApplySettings(const ProfileFiles::Settings& settings);
    void DeleteProfileFiles(uint32_t id, int lastKind);

    uint8_t mWindowMode = 0;
    uint32_t mCurrentId = 0;
    uint32_t mNextProfileId = 0;
    int32_t mSelectedSlot = -1;
    std::array<uint8_t, kSlotCount> mSlotFlags{};
    int32_t mLevelIndex = -1;
    uint32_t mSalesCounter = 0;

    bool mUsersLoaded = false;
    bool mReadOnly = false;
    std::string mFolder;
    // The list that holds what "Users.dat" holds; the file is only written from that list (or when there is
    // no file to lose).
    Corvane::GuiList* mListFromFile = nullptr;
    // The profile whose files were last read into the game; -1 none.
    int64_t mLoadedId = -1;
    bool mTimeScoresRead = false;
    // Files that failed but could not be moved aside: never written over in this run.
    std::set<std::string> mKeptBadFiles;
    // The settings last read or applied, for writing when the managers that hold them are absent.
    ProfileFiles::Settings mSettings;
};

ProfileManager* _GetProfileManager();
