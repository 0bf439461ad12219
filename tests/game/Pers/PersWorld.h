#pragma once
// What the character tests share: the engine's managers a character needs (no window: nothing is drawn),
// a level (with its save registry) to be part of, and small character sets written into the scratch folder:
// - "set.lua": a root, a body 10 above it, an arm 5 above that and the goods bone 8 below the arm's pivot;
//   "stand" and "extra" stay put, "run" and "run1" move the root 64 to the left, "moveup" 24 up, each over
//   the times {0, 0.5, 0.5}; "ObjList" places goods frame 5 in "stand1" and "run1";
// - "monster.lua": the same id's second file, a two-bone skeleton playing "eat_monster".

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "File/FileSysManager.h"
#include "Game/Level.h"
#include "Log/LogManager.h"
#include "Pers/AnimCorrectionTable.h"
#include "Pers/Pers.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersAnimationManager.h"
#include "TestSupport.h"
#include "Util/SkeletonManager.h"

namespace PersTest {

constexpr int32_t kSetId = 7;

// Key lists for a set's bones: the root's offsets per key (x, y), every other bone at its skeleton pose.
inline std::string Animation(const std::string& times, const std::vector<std::pair<float, float>>& root, int otherBones = 3)
{
    std::string text = "TimeList = { " + times + " }\nroot = {\n";
    for (const auto& [x, y] : root)
        text += "  { " + std::to_string(x) + ", " + std::to_string(y) + ", 0, 0, 1, 1, 0, 0, 0 },\n";
    text += "}\n";
    const char* names[] = {"body", "arm", "obj_right"};
    const char* poses[] = {"0, -10, 0, 0, 1, 1, 2", "0, -5, 0, 0, 1, 1, 1", "0, 8, 0, 0, 1, 1, 0"};
    for (int b = 0; b < otherBones; ++b) {
        text += std::string(names[b]) + " = {\n";
        for (size_t k = 0; k < root.size(); ++k)
            text += std::string("  { ") + poses[b] + ", 0, 0 },\n";
        text += "}\n";
    }
    return text;
}

inline void WriteSets()
{
    using TestSupport::WriteFile;
    WriteFile("skel.lua", "OffsetUp = 12\nOffsetCenterHeadX = 3\nOffsetCenterHeadY = -50\n"
                          "Skeleton = { Name = \"root\", { Name = \"body\", Pos = { 0, -10 }, Z = 2,\n"
                          "  { Name = \"arm\", Pos = { 0, -5 }, Z = 1, { Name = \"obj_right\", Pos = { 0, 8 }, Z = 0 } } } }\n");
    const std::string still = Animation("0, 0.5, 0.5", {{0, 0}, {0, 0}, {0, 0}});
    const std::string left = Animation("0, 0.5, 0.5", {{0, 0}, {32, 0}, {64, 0}});
    WriteFile("stand.lua", still);
    WriteFile("run.lua", left);
    WriteFile("moveup.lua", Animation("0, 0.5, 0.5", {{0, 0}, {0, 12}, {0, 24}}));
    WriteFile("set.lua", "SkeletonFile = \"skel.lua\"\nSkeletonTable = \"Skeleton\"\n"
                         "List = { { \"stand\", \"stand.lua\" }, { \"stand1\", \"stand.lua\" }, { \"run\", \"run.lua\" },\n"
                         "  { \"run1\", \"run.lua\" }, { \"moveup\", \"moveup.lua\" }, { \"extra\", \"stand.lua\" }, \"skipped\", { \"half\" } }\n"
                         "ObjList = { { name = \"stand1\", data = { { id = 5, angle = 0.5, sX = 2, sY = 3, pX = 4, pY = 6 } } },\n"
                         "  { name = \"run1\", data = { { id = 5, sX = 1, sY = 1 } } } }\n");
    WriteFile("mskel.lua", "Skeleton = { Name = \"base\", { Name = \"jaw\", Pos = { 0, -4 } } }\n");
    WriteFile("eat.lua", "TimeList = { 0, 0.5, 0.5 }\nbase = { { 0, 0, 0, 0, 1, 1, 0, 0, 0 }, { 0, 0, 0, 0, 1, 1, 0, 0, 0 }, { 0, 0, 0, 0, 1, 1, 0, 0, 0 } }\n"
                         "jaw = { { 0, -4, 0, 0, 1, 1, 0, 0, 0 }, { 0, -4, 1, 0, 1, 1, 0, 0, 0 }, { 0, -4, 0, 0, 1, 1, 0, 0, 0 } }\n");
    WriteFile("monster.lua", "SkeletonFile = \"mskel.lua\"\nSkeletonTable = \"Skeleton\"\nList = { { \"eat_monster\", \"eat.lua\" } }\n");
}

// A character of the test set, as a kind makes one: its state and its goods' places; its Load is the base's.
class Actor : public Pers {
public:
    explicit Actor(uint8_t code = 0, uint8_t type = kBoy, const std::string& file = "set.lua") : Pers(code, type)
    {
        AddPersAnimated(std::make_unique<PersAnimatedManager>(kSetId, file, &GetPosition()));
        GetCorrectionTable()->Load(file, "ObjList");
    }
    bool EndAnimation() override
    {
        ++ends;
        return true;
    }
    int ends = 0;
};

class World : public ::testing::Test {
protected:
    World()
    {
        files.AddPath(".");
        WriteSets();
    }
    static size_t CountLogged(const std::string& text)
    {
        return TestSupport::CountOccurrences(TestSupport::ReadFile("log.log"), text);
    }

    Corvane::FileSysManager files;
    Corvane::LogManager log{Corvane::LogManager::LOG_FILE | Corvane::LogManager::LOG_TRACE}; // with the sets' trace lines
    Corvane::SkeletonManager skeletons;
    Level level;
    PersAnimationManager sets;
};

} // namespace PersTest
