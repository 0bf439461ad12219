/*
 * Checks the character set check against a walker set built by the fixture. A clean build must
 * pass. Each broken case then rebuilds the set, edits one file by replacing text, and expects a
 * problem line naming the animation or key. Further tests cover what a row demands, the goods
 * bone's frames, the heroine's and fairies' root movement, and the shipped sets under the run
 * folder.
 */
#include <gtest/gtest.h>

#include "../CharGen/CharacterFixture.h"
#include "CharacterContentCheck.h"
#include "TestSupport.h"

using Problems = std::vector<std::string>;
using Kind = CharacterSetRow::Kind;

namespace {

// The row's numbers match the fixture: "run" needs 5 key frames or more and "stand" exactly 3,
// "arm" is looked up, and the goods bone has 23 frames. The later demands of 6, 4 and 47 fail
// against exactly these.
const CharacterSetRow kWalker = {"walker.lua", Kind::Walker, {"stand", "run", "run1"}, {{"run", 5}}, {{"stand", 3}}, {"arm"}, 23, ""};

// Replaces only the first match. A missing text fails the test but returns the text unchanged, so
// the check still runs on an unedited file.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Edits a built file of the walker (relative to "media") and runs the check with the walker's row.
Problems CheckAfter(const std::string& file, const std::string& from, const std::string& to, CharacterSetRow row = kWalker)
{
    // Rebuilding first means every edit starts from a clean set, so cases never pile up on one
    // another.
    CharacterFixture::Build();
    const std::string path = "media/" + file;
    TestSupport::WriteFile(path, Replace(TestSupport::ReadFile(path), from, to));
    return CheckCharacterSets({"media"}, {row});
}

// Matches a part of a line, so expectations quote only its telling words and not the whole line.
bool Has(const Problems& problems, const std::string& text)
{
    for (const std::string& problem : problems)
        if (problem.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(CharacterContentCheck, TheShippedSetsKeepTheGamesRules)
{
    const std::string run = CORVANE_RUN_DIR;
    const Problems problems = CheckCharacterContent({run + "/media", run + "/fsdata"});
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
    EXPECT_EQ(CharacterSetRows().size(), 30u);
}

TEST(CharacterContentCheck, ABuiltSetPassesAndEachBrokenRuleNamesItsAnimation)
{
    CharacterFixture::Build();
    // The check runs a second time only to print its lines.
    EXPECT_TRUE(CheckCharacterSets({"media"}, {kWalker}).empty()) << testing::PrintToString(CheckCharacterSets({"media"}, {kWalker}));

    const std::string walker = "characters/walker/";
    struct Case {
        std::string file, from, to, problem;
    };
    // Each case lists the file, the text, its replacement and the words expected. For example,
    // moving stand's third root key to x = 3 reports an end offset of 3, because "stand" carries
    // nothing. Changing run's last key from 64 to 60 fails because a walker's run must cover 64.
    const Case cases[] = {
        {"walker.lua", "  { \"run1\", \"characters/walker/run1.lua\" },\n", "", "\"run\" has no \"run1\" form"},
        {walker + "stand.lua", "root = {\n  { 0, 0, 0, 0, 1, 1, 0, 0, 0 },\n  { 0, 0, 0, 0, 1, 1, 0, 0, 0 },\n  { 0, 0,",
         "root = {\n  { 0, 0, 0, 0, 1, 1, 0, 0, 0 },\n  { 0, 0, 0, 0, 1, 1, 0, 0, 0 },\n  { 3, 0,", "\"stand\" (characters/walker/stand.lua): the root ends at offset (3"},
        {walker + "run.lua", "{ 64, 0, 0, 0, 1, 1, 0, 0, 0 }", "{ 60, 0, 0, 0, 1, 1, 0, 0, 0 }", "\"run\" (characters/walker/run.lua): the root ends at offset (60"},
        {walker + "run1.lua", "root = {\n  { 0, 0,", "root = {\n  { 2, 0,", "\"run1\" (characters/walker/run1.lua): the root is off the character's position at key 0"},
        {walker + "stand.lua", "TimeList = { 0,", "TimeList = { 0.1,", "\"stand\" (characters/walker/stand.lua): its \"TimeList\" starts at 0.1"},
        {walker + "stand.lua", "TimeList = { 0, 0.5, 0.5, }", "TimeList = { 0, }", "1 key frames; an animation needs 2 or more"},
        {walker + "stand2.lua", "arm = {\n  { 0, -24, 0, 0, 1, 1, 2, 0, 0 },\n", "arm = {\n", "bone arm has 2 keys for 3 key frames"},
        {walker + "stand1.lua", "body = {\n  { 0, -13, 0, 0, 1, 1,", "body = {\n  { 0, -13, 0, 0, 1, nil,", "bone body key 0 gives no scale"},
        {"walker.lua", "{ \"stand\", ", "{ \"" + std::string(50, 's') + "\", ", "a name of more than 49 characters"},
        {"walker.lua", "  { name = \"run2\", data = {\n    { id = 1, angle = 0, sX = 1, sY = 1,", "  { name = \"run2\", data = {\n    { id = 1, angle = 0, sX = 1,",
         "\"ObjList\" places no goods frame 1 in \"run2\""},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Has(CheckAfter(c.file, c.from, c.to), c.problem)) << c.problem << "\n" << testing::PrintToString(CheckAfter(c.file, c.from, c.to));

    // What the kind plays: names, key counts, bones, the goods frames.
    CharacterSetRow wants = kWalker;
    // Every demand here exceeds the fixture: "jump" is absent, "hat01" is no bone, and "root" may
    // not be named beside the root.
    wants.names.push_back("jump");
    wants.least = {{"run", 6}};
    wants.exact = {{"stand", 4}};
    wants.bones = {"hat01", "root"};
    wants.goodsFrames = 47;
    CharacterFixture::Build();
    const Problems problems = CheckCharacterSets({"media"}, {wants});
    for (const char* problem : {"no animation \"jump\"", "\"run\" has 5 key frames; the game needs 6 or more",
                                "\"stand\" has 3 key frames; the game needs exactly 4", "no bone \"hat01\"", "no bone \"root\" beside its root",
                                "the goods bone has 23 frames, not 47"})
        EXPECT_TRUE(Has(problems, problem)) << problem << "\n" << testing::PrintToString(problems);
    // A row whose list file is in no folder gives one "missing" line.
    EXPECT_TRUE(Has(CheckCharacterSets({"media"}, {{"none.lua", Kind::Walker, {}, {}, {}, {}, 0, ""}}), "none.lua: missing"));
}

TEST(CharacterContentCheck, TheGoodsBoneShowsNothingInFrameZeroAndEveryGoodsPictureAfter)
{
    CharacterFixture::Build();
    const std::string path = "media/characters/walker/parts.lua";
    const std::string parts = TestSupport::ReadFile(path);
    // Frame 0 moved onto the body's picture, frame 5 onto the clear corner of the sheet.
    const size_t list = parts.find("{ ", parts.find("FramesList", parts.find("obj_right = ")) + 1);
    ASSERT_NE(list, std::string::npos);
    std::string frames = parts.substr(list + 2);
    std::vector<std::string> rects;
    // Collects the first six rectangles, each with its trailing "}, ", so that joining them gives
    // back the text exactly.
    for (size_t at = 0; rects.size() < 6; at = frames.find("}, ", at) + 3)
        rects.push_back(frames.substr(at, frames.find("}, ", at) + 3 - at));
    // Frame 0 gets a 10 x 10 rectangle and frame 5 a 2 x 2 clear corner, while frames 1 to 4 stay.
    // Exactly two problems must follow.
    std::string moved = "{ 2, 2, 10, 10 }, " + rects[1] + rects[2] + rects[3] + rects[4] + "{ 0, 0, 2, 2 }, ";
    size_t length = 0;
    for (const std::string& rect : rects)
        length += rect.size();
    // The summed lengths skip the six old rectangles and keep the rest of the file.
    TestSupport::WriteFile(path, parts.substr(0, list + 2) + moved + frames.substr(length));
    const Problems problems = CheckCharacterSets({"media"}, {kWalker});
    EXPECT_TRUE(Has(problems, "the goods bone's frame 0 is not empty")) << testing::PrintToString(problems);
    EXPECT_TRUE(Has(problems, "the goods bone's frame 5 shows nothing for goods index 4")) << testing::PrintToString(problems);
    EXPECT_EQ(problems.size(), 2u);
}

TEST(CharacterContentCheck, TheHeroinesWalksGoToAShelfAndBackAndFairiesStayPut)
{
    // A shelf motion moves the root -40 across and back in three key frames. The left and right
    // names use it, some of them mirrored.
    const std::string source = std::string(CharacterFixture::kSource) + "objlist all\n" +
                               "motion shelf times=0,0.5,0.5 move=-40,0\nanim left motion=shelf\nanim left3 mirror motion=shelf\n"
                               "anim left4 mirror motion=shelf\nanim right mirror motion=shelf\nanim right3 motion=shelf\nanim right4 motion=shelf\n";
    CharacterFixture::Build("heroine", source);
    CharacterSetRow heroine = {"heroine.lua", Kind::Heroine, {"left", "left2", "right3"}, {}, {}, {}, 23, ""};
    const Problems fine = CheckCharacterSets({"media"}, {heroine});
    // Only "run" carries her: the heroine's other names stand still.
    EXPECT_EQ(fine.size(), 3u) << testing::PrintToString(fine);
    EXPECT_TRUE(Has(fine, "\"run\" (characters/heroine/run.lua): the root ends at offset (64"));
    // The same set checked as a fairy is held in place, so the shelf walks end 40 off: "left" at
    // 40 and "right" at -40.
    heroine.kind = Kind::Fairy;
    const Problems fairy = CheckCharacterSets({"media"}, {heroine});
    EXPECT_TRUE(Has(fairy, "\"left\" (characters/heroine/left.lua): the root ends at offset (40"));
    EXPECT_TRUE(Has(fairy, "\"right\" (characters/heroine/right.lua): the root ends at offset (-40"));
}
