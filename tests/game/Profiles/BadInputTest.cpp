// Damaged save files: every reader, fed each good file cut at every length, with every bit flipped and as
// random bytes, neither crashes nor touches any other file; a file it refuses is kept aside unchanged.

#include "ProfileFixture.h"

#include <functional>
#include <random>

#include "Game/Game.h"
#include "Game/SaveableObject.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"

namespace {

// An object of the saved level with a counted list of its own.
class Bag : public SaveableObject {
public:
    void Save(SaveWriter& writer) override
    {
        writer.U32(uint32_t(items.size()));
        for (uint32_t item : items)
            writer.U32(item);
    }
    void Load(SaveReader& reader) override
    {
        uint32_t count = reader.U32();
        if (!reader.CanHold(count, 4))
            return;
        items.assign(count, 0);
        for (uint32_t& item : items)
            item = reader.U32();
    }
    std::vector<uint32_t> items{3, 1, 4};
};

std::vector<std::string> Mutations(const std::string& good, uint32_t seed)
{
    std::vector<std::string> damaged;
    for (size_t length = 0; length < good.size(); ++length)
        damaged.push_back(good.substr(0, length));
    for (size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::string flipped = good;
        flipped[bit / 8] = char(flipped[bit / 8] ^ (1 << (bit % 8)));
        damaged.push_back(flipped);
    }
    std::mt19937 random(seed);
    for (int i = 0; i < 64; ++i) {
        std::string noise(random() % (2 * good.size() + 1), '\0');
        for (char& c : noise)
            c = char(random());
        damaged.push_back(noise);
    }
    return damaged;
}

class BadInput : public ProfileFixture::World {
protected:
    BadInput()
    {
        AddProfile(u"Ann");
        AddProfile(u"Bob");
        gTimeScores[0].name = u"Bob";
        profiles->SaveSettings();
        main.SetCurrent(0);
        game.SetLevelBuilder([this](uint16_t) {
            first = std::make_unique<Bag>();
            second = std::make_unique<Bag>();
        });
        game.StartLevel(3);
        rewards.AddReward(2);
        rewards.AddReward(7);
        profiles->SaveAll();
        profiles->SetCurrentLevel(2);
    }

    // Every damaged form of the file through the reader: nothing else in the folder changes, and the file
    // stays where it was or goes aside, as it was written; with restored, the reader also puts the good file
    // back from what else it keeps.
    // The good file also seeds the fuzzing of its reader, when it has one (scripts/fuzz.sh).
    void Survives(const std::string& name, const std::string& reader, const std::function<void()>& read,
                  bool restored = false)
    {
        const std::string good = Read(name);
        ASSERT_FALSE(good.empty()) << name;
        if (!reader.empty())
            TestSupport::WriteFile(std::string(CORVANE_BINARY_DIR) + "/fuzz-seeds/" + reader + "/" + name, good);
        auto others = Snapshot();
        others.erase(name);
        for (const std::string& damaged : Mutations(good, 17)) {
            Write(name, damaged);
            read();
            const bool aside = Exists(name + ".bad");
            if (restored) {
                ASSERT_TRUE(aside) << name;
                ASSERT_EQ(Read(name + ".bad"), damaged) << name;
                ASSERT_EQ(Read(name), good) << name;
            } else {
                ASSERT_NE(aside, Exists(name)) << name;
                ASSERT_EQ(Read(aside ? name + ".bad" : name), damaged) << name;
            }
            ASSERT_EQ(std::distance(std::filesystem::directory_iterator(ProfileFixture::kFolder),
                                    std::filesystem::directory_iterator()),
                      others.size() + (restored ? 2 : 1)) << name;
            std::filesystem::remove(Path(name + ".bad"));
        }
        auto now = Snapshot();
        now.erase(name);
        EXPECT_EQ(now, others) << name;
        EXPECT_EQ(asserts.Count(), 0u);
    }

    Game& game = *Game::GetSingletonPtr();
    std::unique_ptr<Bag> first, second;
};

} // namespace

TEST_F(BadInput, TheProfileListSurvivesEveryDamage)
{
    // Its copy puts it back each time, the damaged one kept aside.
    Survives("Users.dat", "users", [this] { profiles->LoadUsers(true); }, true);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Ann", u"Bob"}));
}

TEST_F(BadInput, SettingsAndProgressSurviveEveryDamage)
{
    Survives("Save1_1.dat", "settings", [this] { profiles->LoadSettings(true); });
    Survives("Save1_5.dat", "progress", [this] { profiles->LoadProgress(); });
}

TEST_F(BadInput, CostsAndAchievementsSurviveEveryDamage)
{
    Survives("Save1_3.dat", "costs", [this] { profiles->LoadCosts(); });
    Survives("Save1_2.dat", "", [this] { profiles->LoadAchievements(); });
}

TEST_F(BadInput, TheLevelInProgressSurvivesEveryDamage)
{
    Survives("Save1_4.dat", "level", [this] {
        if (profiles->CheckSavedLevel() == 2)
            profiles->ContinueLevel();
    });
    EXPECT_LE(first->items.size(), 64u);
}

TEST_F(BadInput, TheBestTimesSurviveEveryDamage)
{
    Survives("Save0b.dat", "times", [this] { profiles->LoadTimeScores(); });
    // A name length no file could hold is refused before anything is made for it.
    Write("Save0b.dat", ProfileFixture::Golden().U32(877).U32(0xFFFFFFF0).bytes);
    EXPECT_FALSE(profiles->LoadTimeScores());
    EXPECT_EQ(gTimeScores[0].name, u"Bob");
}
