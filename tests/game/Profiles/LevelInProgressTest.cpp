// The level in progress: each saved object's block followed by its length, the level's header and the
// reward queue, and a level that does not match its save starting afresh instead of half-restored.

#include "ProfileFixture.h"

#include "Game/Game.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Game/SaveableObject.h"
#include "GUI/NewCharacterGui.h"
#include "Gui/GuiText.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "Platform/DurableFile.h"

#include <sys/wait.h>
#include <unistd.h>

using ProfileFixture::Golden;

namespace {

// A field object that saves size bytes 10, 11, ... and reads readSize bytes back.
class Crate : public SaveableObject {
public:
    Crate(std::vector<std::string>& journal, std::string name, uint8_t size, uint8_t readSize)
        : mJournal(journal), mName(std::move(name)), mSize(size), mReadSize(readSize) {}
    void Save(SaveWriter& writer) override
    {
        for (uint8_t i = 0; i < mSize; ++i)
            writer.U8(uint8_t(10 + i));
    }
    void Load(SaveReader& reader) override
    {
        mJournal.push_back("load " + mName);
        for (uint8_t i = 0; i < mReadSize; ++i)
            loaded.push_back(reader.U8());
    }
    std::vector<uint8_t> loaded;

private:
    std::vector<std::string>& mJournal;
    std::string mName;
    uint8_t mSize, mReadSize;
};

class LevelInProgress : public ProfileFixture::World {
protected:
    LevelInProgress()
    {
        // Level 5 brings someone new: continuing it fills the new-character window for it.
        TestSupport::WriteFile("NewCharacterGui.gui",
                               "NewCharacterGui = {{Type = \"text\", Name = \"NC_DESCRIPTION_TEXT\"}}\n");
        TestSupport::WriteFile("MapSettings.lua", "MapSettings = {{}, {}, {}, {}, {newCharacter = {description = "
                                                  "\"NC_FIFTH\"}}}\n");
        character.Load();
        AddProfile(u"Ann");
        main.SetCurrent(0);
        game.SetLevelBuilder([this](uint16_t) { Build(0); });
        game.StartLevel(5); // the level in progress, with its objects
    }
    // The level's objects, built afresh; the second one may read more than its block holds.
    void Build(uint8_t secondReads)
    {
        crates.clear();
        crates.push_back(std::make_unique<Crate>(journal, "a", 3, 3));
        crates.push_back(std::make_unique<Crate>(journal, "b", 0, secondReads));
        crates.push_back(std::make_unique<Crate>(journal, "c", 2, 2));
    }
    using Journal = std::vector<std::string>;

    Game& game = *Game::GetSingletonPtr();
    NewCharacterGui& character = *dynamic_cast<NewCharacterGui*>(main.GetWindowManager()->GetWindow(14));
    Journal journal;
    std::vector<std::unique_ptr<Crate>> crates;
};

} // namespace

TEST_F(LevelInProgress, TheLevelTheRewardsAndTheSalesCounterRoundTrip)
{
    EXPECT_EQ(profiles->CheckSavedLevel(), -1);
    {
        Crate gone(journal, "gone", 1, 1); // destroyed before the save: not part of it
    }
    // The newest reward first in the queue; read back, ids are kept only for defined achievements.
    TestSupport::WriteFile("achievementgui.lua", "AchievementsData = { { Id = 6, MaxProgress = 1 }, "
                                                 "{ Id = 13, MaxProgress = 1 } }\n");
    achievements.LoadData();
    rewards.AddReward(13);
    rewards.AddReward(6);
    profiles->SetSalesCounter(42);
    ASSERT_TRUE(profiles->SaveLevel());
    const std::string saved = Golden()
                                  .U32(877).I32(4).U32(42)
                                  // the level's task info: money, two state bytes (the first: no tutorial's
                                  // record follows), time, no goals, not done
                                  .U32(0).U8(2).U8(0).U32(0).U8(0).U8(0).U32(12)
                                  .U8(10).U8(11).U8(12).U32(3)
                                  .U32(0) // an object that writes nothing still has its length
                                  .U8(10).U8(11).U32(2)
                                  .U32(2).U32(6).U32(13)
                                  .bytes;
    EXPECT_EQ(Read("Save0_4.dat"), saved);
    profiles->SetCurrentLevel(3);
    EXPECT_EQ(profiles->CheckSavedLevel(), -1);
    profiles->SetCurrentLevel(4);
    EXPECT_EQ(profiles->CheckSavedLevel(), 4);

    profiles->SetSalesCounter(250);
    EXPECT_EQ(profiles->GetSalesCounter(), 100u);
    rewards.Init();
    journal.clear();
    profiles->ContinueLevel();
    EXPECT_EQ(game.GetStartedLevels(), (std::vector<uint16_t>{5, 5}));
    EXPECT_EQ(journal, (Journal{"load a", "load b", "load c"}));
    EXPECT_EQ(crates[0]->loaded, (std::vector<uint8_t>{10, 11, 12}));
    EXPECT_EQ(rewards.GetQueue(), (std::vector<uint32_t>{6, 13}));
    EXPECT_EQ(profiles->GetSalesCounter(), 42u);
    EXPECT_EQ(main.GetCurrentWindow(), 14);
    auto* description = dynamic_cast<Corvane::GuiText*>(character.GetWindowGui()->GetByName("NC_DESCRIPTION_TEXT"));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->GetCaption(), "NC_FIFTH");

    main.SetCurrent(1);
    EXPECT_FALSE(profiles->SaveLevel()); // only while the level screen is current
    profiles->DeleteSavedLevel();
    EXPECT_EQ(profiles->CheckSavedLevel(), -1);
}

TEST_F(LevelInProgress, ALevelThatDoesNotMatchItsSaveStartsAfreshAndNothingMoreIsRead)
{
    rewards.AddReward(13);
    ASSERT_TRUE(profiles->SaveLevel());
    game.SetLevelBuilder([this](uint16_t) { Build(1); });
    journal.clear();
    rewards.Init();
    profiles->SetCurrentLevel(4);
    profiles->ContinueLevel();
    EXPECT_EQ(journal, (Journal{"load a", "load b"}));
    EXPECT_EQ(game.GetStartedLevels(), (std::vector<uint16_t>{5, 5, 5}));
    EXPECT_EQ(main.GetCurrentWindow(), 1);
    EXPECT_TRUE(rewards.GetQueue().empty());
    EXPECT_EQ(profiles->CheckSavedLevel(), -1);

    // A counter past its cap reads as the cap; a file of another version is not offered, and kept aside.
    std::string file = Read("Save0_4.dat.bad");
    file[8] = char(250);
    Write("Save0_4.dat", file);
    game.SetLevelBuilder([this](uint16_t) { Build(0); });
    profiles->ContinueLevel();
    EXPECT_EQ(profiles->GetSalesCounter(), 100u);
    EXPECT_EQ(main.GetCurrentWindow(), 14);
    file[0] = char(0x6C);
    Write("Save0_4.dat", file);
    EXPECT_EQ(profiles->CheckSavedLevel(), -1);
    EXPECT_EQ(Read("Save0_4.dat.bad.1"), file); // the first copy stays
}

TEST_F(LevelInProgress, AProcessEndedBeforeAnyChangeOfTheSaveAfterAWinLeavesTheLevelInProgressOrItsWin)
{
    ASSERT_TRUE(profiles->SaveLevel());
    const int32_t money = info.GetMoney();
    const auto before = Snapshot();
    size_t changes = 0;
    for (int kill = 0;; ++kill) {
        SCOPED_TRACE("ended before change " + std::to_string(kill));
        std::filesystem::remove_all(ProfileFixture::kFolder);
        std::filesystem::create_directories(ProfileFixture::kFolder);
        for (const auto& [name, bytes] : before)
            Write(name, bytes);
        Start();
        // The win as the results' OK records it, away from the level screen.
        info.SetLevelResult(4, LEVEL_PASS_GOLD);
        info.AddMoney(700);
        main.SetCurrent(1);
        profiles->SetCurrentLevel(4);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int seen = 0;
            Corvane::Platform::SetChangeSeam([&seen, kill](const std::string&) {
                if (seen++ == kill)
                    _exit(99);
            });
            profiles->SaveAfterWin();
            _exit(seen);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const bool ended = WEXITSTATUS(status) == 99;
        if (!ended)
            changes = size_t(WEXITSTATUS(status));

        // The next run of the game.
        Start();
        profiles->SetCurrentLevel(4);
        const bool won = info.GetLevelResult(4) == LEVEL_PASS_GOLD && info.GetMoney() == money + 700;
        const bool inProgress = profiles->CheckSavedLevel() == 4 && info.GetLevelResult(4) == LEVEL_PASS_NO_RESULT;
        EXPECT_TRUE(won || inProgress);
        EXPECT_EQ(won, kill > 0);
        if (!ended)
            break;
    }
    // The progress, the achievements, the costs, the list, the best times, and the saved level deleted.
    EXPECT_EQ(changes, 6u);
}
