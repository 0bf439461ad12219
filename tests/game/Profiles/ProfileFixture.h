#pragma once
// The profile tests' world: a save folder of its own, the game's screen list with the level screen and the
// map, the profile window's list built from a small layout, and expected file contents built field by field.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "File/FileSysManager.h"
#include "Game/Game.h"
#include "Game/GameInfo.h"
#include "Game/TableCost.h"
#include "GameGlobals.h"
#include "GUI/AchievementSystem.h"
#include "GUI/PlayerSelectGui.h"
#include "GUI/ProgressBoardList.h"
#include "GUI/RewardAlertSystemGui.h"
#include "Gui/GuiList.h"
#include "Gui/GuiManager.h"
#include "Main.h"
#include "Map.h"
#include "Profile.h"
#include "TestSupport.h"
#include "WindowManager.h"

namespace ProfileFixture {

// The texts of the list's items, in order.
inline std::vector<std::u16string> ListNames(const Corvane::GuiList& list)
{
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        Corvane::GuiList::Item item;
        list.GetItem(i, item);
        names.push_back(item.text);
    }
    return names;
}

// Expected bytes, little-endian, one field at a time.
struct Golden {
    std::string bytes;
    Golden& U8(uint8_t v) { return Put(v, 1); }
    Golden& U16(uint16_t v) { return Put(v, 2); }
    Golden& U32(uint32_t v) { return Put(v, 4); }
    Golden& I32(int32_t v) { return Put(uint32_t(v), 4); }
    Golden& U64(uint64_t v) { return Put(v, 8); }
    Golden& F32(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return U32(bits);
    }
    Golden& Units(const std::u16string& text)
    {
        for (char16_t c : text)
            U16(uint16_t(c));
        return *this;
    }
    Golden& Put(uint64_t v, int size)
    {
        for (int i = 0; i < size; ++i)
            bytes.push_back(char(uint8_t(v >> (8 * i))));
        return *this;
    }
    // The profile list closes with the sum of its bytes.
    Golden& Sum()
    {
        uint64_t sum = 0;
        for (char c : bytes)
            sum += uint8_t(c);
        return U64(sum);
    }
};

// The cost records' ids and built-in owned flags, in id order.
inline const std::vector<std::pair<uint8_t, uint8_t>> kCostFlags = {
    {1, 0},  {5, 1},  {10, 1}, {14, 1}, {17, 1},  {26, 0},  {30, 0},  {34, 0},  {38, 0},  {42, 0},  {46, 0},
    {50, 0}, {54, 0}, {58, 0}, {62, 0}, {66, 0}, {130, 1}, {131, 0}, {132, 1}, {133, 1}, {134, 1}, {138, 1}};

inline const char* kFolder = "saves";

class World : public ::testing::Test {
protected:
    World()
    {
        std::filesystem::remove_all(kFolder);
        gSoftwareCursor = 0; // the flag a settings file sets outlives the profile manager
        gLoading = 0;
        TestSupport::WriteFile("config.cfg", "DefaultSettings = {Music = 0.5, Sound = 0.25}\n");
        TestSupport::WriteFile("Profiles.gui", "Profiles = {{Type = \"List\", Name = \"PROFILES_LIST\", Pos = {0, 0}, "
                                               "ListRect = {0, 0, 200, 100}, Select = {0, 0, 200, 20}}}\n");
        main.Add("Game", new Game(), false);
        main.Add("Map", map, false);
        main.SetCurrent(1); // profiles are made and chosen away from the level screen
        main.GetWindowManager()->GetWindow(ProfileManager::kProfilesWindow)->Load();
        list = PlayerSelectGui::Get()->GetList();
        Start();
    }

    // A new run of the game: nothing in memory but what the files give.
    void Start()
    {
        profiles.reset();
        list->Clear();
        info.SetPlayerName(u"");
        profiles = std::make_unique<ProfileManager>(kFolder);
        profiles->LoadUsers(true);
        profiles->LoadAll();
    }
    // What the name window does with a new name.
    void AddProfile(const std::u16string& name)
    {
        list->AddItem(name, int32_t(profiles->GetNextProfileId()), false);
        list->SetSelectedIndex(list->GetCount() - 1);
        profiles->CreateProfile();
    }
    // What choosing a profile in the list and confirming does.
    void Choose(int32_t index)
    {
        list->SetSelectedIndex(index);
        profiles->SaveAll();
        profiles->LoadAll();
    }
    static std::string Path(const std::string& name) { return std::string(kFolder) + "/" + name; }
    static std::string Read(const std::string& name) { return TestSupport::ReadFile(Path(name)); }
    static void Write(const std::string& name, const std::string& bytes) { TestSupport::WriteFile(Path(name), bytes); }
    static bool Exists(const std::string& name) { return std::filesystem::exists(Path(name)); }
    // Every file of the folder with its contents.
    static std::map<std::string, std::string> Snapshot()
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(kFolder))
            files[entry.path().filename().string()] = TestSupport::ReadFile(entry.path().string());
        return files;
    }
    std::vector<std::u16string> Names() const { return ListNames(*list); }

    TestSupport::AssertRecorder asserts;
    Corvane::FileSysManager files;
    Corvane::GuiManager gui;
    Main main;
    GameInfo& info = *GameInfo::GetSingletonPtr();
    TableCost& table = *TableCost::GetSingletonPtr();
    AchievementSystem& achievements = *main.GetAchievementSystem();
    RewardAlertSystemGui& rewards = *dynamic_cast<RewardAlertSystemGui*>(main.GetWindowManager()->GetWindow(7));
    Map* map = new Map(); // owned by main
    Corvane::GuiList* list = nullptr;
    std::unique_ptr<ProfileManager> profiles;
};

} // namespace ProfileFixture
