// The saved level: every object of a level, of every kind, writes its record and reads it back to the same
// bytes; a record cut short is refused, and through the player's files the level then starts afresh.

#include "LevelFixture.h"

#include "../Profiles/ProfileFixture.h"
#include "Entity/EntityManager.h"
#include "Game/Game.h"
#include "Pers/Pers.h"
#include "Pers/ThiefBag.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {

AsciiLevel Played()
{
    AsciiLevel farm = LevelFixture::Farm();
    farm.Contents().thieves = {{{1, 30, 4, 5}}, {{2, 0, 11, 5}}};
    return farm;
}

class LevelSave : public LevelFixture::World {
protected:
    std::vector<uint8_t> Saved()
    {
        SaveWriter writer;
        level->SaveState(writer);
        return writer.GetBytes();
    }
    // What play changes: money and time, queued tasks, upgrades, the workers' state, a loot bag.
    void Play()
    {
        Task().SetMoney(5000);
        Task().SetTime(75.5f);
        EntityManager& entities = *level->GetEntityManager();
        ASSERT_TRUE(entities.GetByType(5)->AddTask(84));
        // The well's free pails of the start make room for the orders of play.
        for (int k = 0; k < 3; ++k)
            entities.GetByType(14)->CancelTask(0, false);
        ASSERT_TRUE(entities.GetByType(14)->AddTask(127));
        ASSERT_TRUE(entities.GetByType(14)->AddTask(126));
        entities.GetByType(26)->SetCurrentUpgrade(2);
        entities.GetByType(10)->SetBusy(1);
        Pers* gardener = entities.GetByType(5)->GetPers();
        gardener->SetGoodsCode(85);
        gardener->SetWaiting(1);
        gardener->SetAnimation("drip", Pers::kRight);
        dynamic_cast<ThiefBag*>(level->GetByName("ThiefBagList"))->AddBag(Corvane::Vector2(300, 400));
    }
};

} // namespace

TEST_F(LevelSave, ALevelWithEveryKindOfObjectReadsBackItsOwnBytes)
{
    Build(Played());
    const std::vector<uint8_t> fresh = Saved();
    Play();
    const std::vector<uint8_t> played = Saved();
    EXPECT_NE(played, fresh);

    Build(Played());
    SaveReader reader(played);
    ASSERT_TRUE(level->LoadState(reader));
    EXPECT_TRUE(reader.Finished());
    EXPECT_EQ(Saved(), played);
    EXPECT_EQ(Task().GetMoney(), 5000u - 5 - 26 - 15); // what the tasks queued in play cost
    EXPECT_EQ(level->GetEntityManager()->GetByType(14)->GetTask(1), 126);
    EXPECT_EQ(level->GetEntityManager()->GetByType(5)->GetPers()->GetGoodsCode(), 85);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(LevelSave, ARecordCutShortOrOfAnotherLevelIsRefused)
{
    Build(Played());
    Play();
    const std::vector<uint8_t> played = Saved();
    for (size_t length = 0; length < played.size(); length += 5) {
        SaveReader cut(std::vector<uint8_t>(played.begin(), played.begin() + std::ptrdiff_t(length)));
        EXPECT_FALSE(level->LoadState(cut)) << length;
    }
    // Without its thieves the level has other objects than the record.
    AsciiLevel other = Played();
    other.Contents().thieves.clear();
    Build(other);
    SaveReader reader(played);
    EXPECT_FALSE(level->LoadState(reader));
}

namespace {

class LevelContinued : public ProfileFixture::World {
protected:
    LevelContinued()
    {
        const std::vector<uint8_t> bytes = Played().Bytes();
        TestSupport::WriteFile("lev05.lev", std::string(bytes.begin(), bytes.end()));
        AddProfile(u"Ann");
        game.StartLevel(5);
    }
    Game& game = *Game::GetSingletonPtr();
};

} // namespace

TEST_F(LevelContinued, ASavedLevelGoesOnAndOneCutShortStartsAfresh)
{
    ASSERT_EQ(main.GetCurrent(), 0);
    ASSERT_NE(Level::GetSingletonPtr(), nullptr);
    _GetLevelTaskInfo()->SetMoney(777);
    ASSERT_TRUE(profiles->SaveLevel());
    const std::string saved = Read("Save0_4.dat");

    profiles->SetCurrentLevel(4);
    profiles->ContinueLevel();
    EXPECT_EQ(_GetLevelTaskInfo()->GetMoney(), 777u);
    EXPECT_EQ(game.GetStartedLevels(), (std::vector<uint16_t>{5, 5}));

    // Cut inside the level's objects: the level is built again from its file, with its briefing.
    main.ShowWindow(16);
    Write("Save0_4.dat", saved.substr(0, saved.size() / 2));
    profiles->ContinueLevel();
    EXPECT_EQ(game.GetStartedLevels(), (std::vector<uint16_t>{5, 5, 5, 5}));
    EXPECT_EQ(_GetLevelTaskInfo()->GetMoney(), 500u);
    EXPECT_EQ(main.GetCurrentWindow(), 1);
    EXPECT_TRUE(Exists("Save0_4.dat.bad"));
}

TEST_F(LevelContinued, ALevelThatCannotBePlayedLeadsBackToTheMap)
{
    // The window that led to it (the newcomer's) goes too: none is left over the map.
    main.ShowWindow(14);
    EXPECT_FALSE(game.StartLevel(99));
    EXPECT_EQ(main.GetCurrent(), 1);
    EXPECT_EQ(main.GetCurrentWindow(), 16);
    EXPECT_EQ(game.GetStartedLevels(), (std::vector<uint16_t>{5, 99}));
    ASSERT_NE(Level::GetSingletonPtr(), nullptr);
    EXPECT_EQ(Level::GetSingletonPtr()->Count(), 0u);
    EXPECT_FALSE(profiles->SaveLevel());
}
