// Exact replays of shipped levels: a player's clicks and keys, recorded with the frame each came in, played
// again from the same seed give the same level-in-progress save and the same money, in the same process
// and in another, whether frames are drawn or not; another seed plays differently.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Entity/EntityBuilding.h"
#include "Entity/EntityGarden.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "GameDriver.h"
#include "LevelState.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunThief.h"
#include "Pers/PersThiefManager.h"
#include "PlayByClicks.h"
#include "Profile.h"
#include "Util/Random.h"

namespace {

constexpr float kFrame = 0.05f;
constexpr int kPlayedFrames = int(5.0f * 60.0f / kFrame); // five simulated minutes
constexpr int kMoneyKey = 'M';
// Set in a second copy of this program: the script to replay and where to write what it gave.
constexpr const char* kChildScript = "BRAMBLETON_REPLAY_SCRIPT";
constexpr const char* kChildResult = "BRAMBLETON_REPLAY_RESULT";

// One input: a key press (key != 0) or a click at a game point, in the given frame after the level began.
struct Input {
    int frame = 0;
    int key = 0;
    float x = 0.0f, y = 0.0f;
};
using Script = std::vector<Input>;

// What a replay is judged by: the level's save as the game wrote it, the money, and every character.
struct Outcome {
    std::string save;
    uint32_t money = 0;
    std::string characters;
    int nextDraw = -1; // the play sequence's next value: a replay has drawn exactly as often
};

// Equal outcomes, or where they first part.
testing::AssertionResult Same(const Outcome& a, const Outcome& b)
{
    if (a.nextDraw != b.nextDraw)
        return testing::AssertionFailure() << "the random source was drawn from a different number of times";
    if (a.money != b.money)
        return testing::AssertionFailure() << "money " << a.money << " against " << b.money;
    if (a.save != b.save) {
        size_t at = 0;
        while (at < a.save.size() && at < b.save.size() && a.save[at] == b.save[at])
            ++at;
        return testing::AssertionFailure() << "the saves (" << a.save.size() << " and " << b.save.size()
                                           << " bytes) part at byte " << at;
    }
    if (a.characters != b.characters)
        return testing::AssertionFailure() << "the characters differ:\n" << a.characters << "against\n" << b.characters;
    return testing::AssertionSuccess();
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The level in play: its save is written by the game menu's way back to the map (which saves first); the
// question that follows is left unanswered, so the level stays to be read.
class Session {
public:
    Session(uint32_t seed, int drawEvery) : game({.frameTime = kFrame, .seed = seed, .drawEvery = drawEvery}) {}

    bool Start(uint16_t level)
    {
        if (!game.StartFirstLevel(level))
            return false;
        start = game.Frames();
        return true;
    }
    int Now() const { return int(game.Frames() - start); }

    void Apply(const Input& input)
    {
        game.Step(input.frame - Now());
        input.key ? game.PressKey(input.key) : game.Click(input.x, input.y);
    }
    void Replay(const Script& script)
    {
        for (const Input& input : script)
            Apply(input);
        game.Step(10);
    }

    Outcome Result()
    {
        Outcome outcome;
        ProfileManager* profiles = ProfileManager::GetSingletonPtr();
        if (profiles)
            outcome.save = ReadFile(profiles->GetSavePath(4, profiles->GetCurrentId()));
        if (const LevelTaskInfo* task = LevelTaskInfo::GetSingletonPtr())
            outcome.money = task->GetMoney();
        outcome.characters = LevelState::Characters();
        // Last, since it draws.
        outcome.nextDraw = Corvane::Random();
        return outcome;
    }

    GameDriver game;
    uint64_t start = 0;
};

// Plays as a player might and keeps every input with its frame: each object of the yard clicked in turn
// and its first order placed (a pail at the well), the storehouse's goods moved onto the shop's shelves
// now and then (unless the goods of a goal are among them: the level must still be in play at the end),
// thieves in sight clicked, the money key now and then, and at the end the way back to the map.
class Recorder {
public:
    explicit Recorder(Session& session) : s(session) {}

    void Click(float x, float y) { Do({s.Now(), 0, x, y}); }
    void Key(int key) { Do({s.Now(), key}); }
    // The element once it stands still (a panel page slides in); false when it does not show.
    bool ClickElement(const std::string& name)
    {
        Corvane::Rect area;
        const bool settled = s.game.WaitUntil(
            [&] {
                const Corvane::Rect now = s.game.ElementArea(name);
                const bool same = s.game.FindElement(name) && now.left == area.left && now.top == area.top &&
                                  now.right == area.right && now.bottom == area.bottom;
                area = now;
                return same;
            },
            20);
        if (settled)
            Click((area.left + area.right) / 2.0f, (area.top + area.bottom) / 2.0f);
        return settled;
    }

    void Play(int frames)
    {
        Level& level = *Level::GetSingletonPtr();
        std::vector<Entity*> yard;
        for (const auto& [type, entity] : level.GetEntityManager()->GetEntities())
            if (dynamic_cast<EntityGarden*>(entity) || dynamic_cast<EntityBuilding*>(entity) ||
                dynamic_cast<EntityWaterWell*>(entity))
                yard.push_back(entity);
        auto* store = PlayByClicks::Find<EntityStorehouse>(level);
        PersThiefManager* thieves = level.GetPersManager()->GetThiefManager();
        LevelTaskInfo& task = *level.GetTaskInfo();
        for (size_t turn = 0; s.Now() < frames && s.game.CurrentScreen() == GameDriver::kGame; ++turn) {
            if (turn % 12 == 3)
                Key(kMoneyKey);
            if (turn % 4 == 2 && store && !HoldsGoalGoods(*store, task))
                Stock(*store);
            for (PersRunThief* thief : thieves ? thieves->GetThieves() : Corvane::SafeVector<PersRunThief*>()) {
                if (thief->IsActive() && thief->IsVisible() && !thief->IsUnclickable()) {
                    const Corvane::Vector2 at = thief->RootPosition() + Corvane::Vector2(0.0f, -20.0f);
                    Click(at.x, at.y);
                }
            }
            if (!yard.empty()) {
                Entity& object = *yard[turn % yard.size()];
                const bool garden = dynamic_cast<EntityGarden*>(&object) != nullptr;
                const bool well = dynamic_cast<EntityWaterWell*>(&object) != nullptr;
                const Corvane::Vector2 at = PlayByClicks::Middle(object.GetHitRect(), garden ? PlayByClicks::kAboveBeds : 0.0f);
                Click(at.x, at.y);
                const char* order = garden ? "GARDEN_TASK1" : well ? "WAT_TASK1" : "BUILDING_TASK1";
                if (ClickElement(order) || ClickElement("TABBUILDING_BUY"))
                    ++orders;
            }
            s.game.Step(std::max(1, std::min(100, frames - s.Now())));
        }
        ClickElement("GAMEPANELMENU");
        ClickElement("GAMEMENU_MAPE_BUTTON");
        s.game.Step(10);
    }

    Script script;
    int orders = 0; // orders placed and buildings bought

private:
    static bool HoldsGoalGoods(EntityStorehouse& store, const LevelTaskInfo& task)
    {
        const auto stored = store.GetCells().CountGoods();
        for (uint16_t k = 0; k < task.GetGoalCount(); ++k) {
            const LevelTaskInfo::Obj& goal = *task.GetGoal(k);
            if (goal.remaining > 0 && stored.count(goal.type) && stored.at(goal.type) > 0)
                return true;
        }
        return false;
    }
    // The storehouse window by its flag, every row of goods onto the shelves, and its OK (or Cancel).
    void Stock(EntityStorehouse& store)
    {
        constexpr int kStorehouseWindow = 0;
        const Corvane::Vector2 flag = PlayByClicks::Middle(store.GetFlagRect());
        Click(flag.x, flag.y);
        if (!s.game.WaitForWindow(kStorehouseWindow, 30))
            return;
        s.game.Step(12);
        bool moved = false;
        for (const char* row : {"1_all", "2_all"})
            moved |= s.game.FindElement(row) && ClickElement(row);
        // (OK takes nothing while no goods were moved.)
        ClickElement(moved ? "StoreShop_OK" : "StoreShop_Cancel");
        s.game.WaitForWindow(GameDriver::kNoWindow, 30);
    }

    void Do(const Input& input)
    {
        script.push_back(input);
        s.Apply(input);
    }
    Session& s;
};

std::string ScriptText(const Script& script)
{
    std::string text;
    char line[128];
    for (const Input& input : script) {
        std::snprintf(line, sizeof line, "%d %d %a %a\n", input.frame, input.key, double(input.x), double(input.y));
        text += line;
    }
    return text;
}

Script ScriptOf(const std::string& text)
{
    Script script;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        Input input;
        double x = 0.0, y = 0.0;
        if (std::sscanf(line.c_str(), "%d %d %la %la", &input.frame, &input.key, &x, &y) == 4) {
            input.x = float(x), input.y = float(y);
            script.push_back(input);
        }
    }
    return script;
}

std::string OutcomeText(const Outcome& outcome)
{
    std::string text = std::to_string(outcome.money) + " " + std::to_string(outcome.nextDraw) + "\n" +
                       std::to_string(outcome.save.size()) + "\n";
    return text + outcome.save + outcome.characters;
}

Outcome OutcomeOf(const std::string& text)
{
    Outcome outcome;
    std::istringstream in(text);
    size_t size = 0;
    in >> outcome.money >> outcome.nextDraw >> size;
    in.get();
    outcome.save.resize(size);
    in.read(outcome.save.data(), std::streamsize(size));
    outcome.characters.assign(std::istreambuf_iterator<char>(in), {});
    return outcome;
}

// A first session records, and its outcome is the one every replay must give.
struct Recording {
    Script script;
    Outcome outcome;
    int orders = 0;
};

Recording Record(uint16_t level, uint32_t seed, int frames = kPlayedFrames)
{
    Session session(seed, 0);
    if (!session.Start(level)) {
        ADD_FAILURE() << "level " << level << " did not start";
        return {};
    }
    Recorder recorder(session);
    recorder.Play(frames);
    Recording recorded{recorder.script, session.Result(), recorder.orders};
    // The field as the recording left it, under the question the way back asks (a frame past the outcome).
    session.game.Screenshot("replay-level" + std::to_string(level));
    return recorded;
}

Outcome Replay(uint16_t level, const Script& script, uint32_t seed, int drawEvery)
{
    Session session(seed, drawEvery);
    if (!session.Start(level)) {
        ADD_FAILURE() << "level " << level << " did not start";
        return {};
    }
    session.Replay(script);
    return session.Result();
}

// The same replay by a second copy of this program, started on this test alone.
Outcome ReplayInAnotherProcess(const Script& script)
{
    const std::string stem = std::filesystem::current_path().string() + "/replay-" + std::to_string(getpid());
    const std::string scriptPath = stem + ".script", resultPath = stem + ".result";
    std::ofstream(scriptPath) << ScriptText(script);
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string command = std::string(kChildScript) + "=" + scriptPath + " " + kChildResult + "=" + resultPath +
                                " /proc/" + std::to_string(getpid()) + "/exe --gtest_filter=" + test->test_suite_name() +
                                "." + test->name() + " > " + stem + ".log 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(stem + ".log");
    Outcome outcome = OutcomeOf(ReadFile(resultPath));
    std::remove(scriptPath.c_str());
    std::remove(resultPath.c_str());
    return outcome;
}

// In the second copy: replays the script it was given and writes what it gave; true when it is that copy.
bool RunAsReplayCopy(uint16_t level)
{
    const char* script = std::getenv(kChildScript);
    const char* result = std::getenv(kChildResult);
    if (!script || !result)
        return false;
    // Read and written from where the program started: a running game works in a folder of its own.
    const Script replayed = ScriptOf(ReadFile(script));
    const std::string text = OutcomeText(Replay(level, replayed, GameDriver::Options().seed, 0));
    std::ofstream(result, std::ios::binary) << text;
    return true;
}

// Recorded, replayed here and replayed by another process: the three give one outcome, with a save.
Recording ExpectSameEverywhere(uint16_t level)
{
    Recording recorded = Record(level, GameDriver::Options().seed);
    EXPECT_GT(recorded.orders, 5) << "the recording played nothing";
    EXPECT_GT(recorded.outcome.save.size(), 100u) << "the way back to the map saved nothing";
    EXPECT_FALSE(recorded.outcome.characters.empty());
    EXPECT_TRUE(Same(Replay(level, recorded.script, GameDriver::Options().seed, 0), recorded.outcome))
        << "a second replay in the same process differs";
    EXPECT_TRUE(Same(ReplayInAnotherProcess(recorded.script), recorded.outcome)) << "the replay in another process differs";
    return recorded;
}

} // namespace

TEST(Replays, TheFirstLevelPlaysTheSameTwiceHereAndInAnotherProcess)
{
    if (RunAsReplayCopy(1))
        return;
    ExpectSameEverywhere(1);
}

TEST(Replays, BoyFairyAndGardenerPlayTheSameTwiceHereAndInAnotherProcess)
{
    if (RunAsReplayCopy(17))
        return;
    ExpectSameEverywhere(17);
}

TEST(Replays, ThievesPlayTheSameForOneSeedAndPickOtherwiseForAnother)
{
    if (RunAsReplayCopy(39))
        return;
    const Recording recorded = ExpectSameEverywhere(39);
    const Outcome other = Replay(39, recorded.script, GameDriver::Options().seed + 1, 0);
    EXPECT_FALSE(other.save == recorded.outcome.save) << "another seed played the thieves the same";
}

// Drawn frames are dear on the software renderer: a minute of the level with the most helpers.
TEST(Replays, EveryFrameDrawnPlaysAsNoFrameDrawn)
{
    const Recording recorded = Record(17, GameDriver::Options().seed, int(60.0f / kFrame));
    EXPECT_TRUE(Same(Replay(17, recorded.script, GameDriver::Options().seed, 1), recorded.outcome))
        << "drawing every frame changed the game";
}
