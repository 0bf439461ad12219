/*
 * Runs the character generator through CharacterFixture and checks what it writes under media: the
 * list file, the skeleton, the parts with their sprite sheet, and one Lua file for each animation
 * and each of its forms. Posed loads the written skeleton and one animation back into the engine
 * and places every bone at a single key, so joint positions can be compared with sines and cosines
 * of the turns. Broken sources are checked by the start of their error text, which names the file
 * and the line. The command-line program is run for its help, for a refusal and for a good build.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "../ToolTestSupport.h"
#include "CharacterFixture.h"
#include "File/FileSysManager.h"
#include "Render/SpriteManager.h"
#include "Util/Animation.h"
#include "Util/Bone.h"
#include "Util/Skeleton.h"

using namespace Tools;

namespace {

// Generated files are read from under media, where CharacterFixture::Build writes them.
std::string Built(const std::string& file)
{
    return TestSupport::ReadFile("media/" + file);
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Builds the source under the name broken and returns the error the tool raised; every case
// expects it to begin with broken.txt and the line.
std::string ErrorOf(const std::string& source)
{
    return ToolErrorOf([&] { CharacterFixture::Build("broken", source); });
}

// The engine's skeleton posed at key k of an animation, as the game's sampler poses it at a key frame.
class Posed {
public:
    Posed(const std::string& animation, uint32_t key)
    {
        // The file paths gain media first, because the skeleton and the animation are loaded by
        // paths relative to it; the bones are then set and updated one by one in index order.
        mFiles.AddPath("media");
        mSkeleton = std::make_unique<Corvane::Skeleton>("characters/walker/skeleton.lua", "Skeleton");
        mAnimation.Load(mSkeleton.get(), "characters/walker/" + animation + ".lua");
        const auto& frame = mAnimation[key];
        for (uint16_t b = 0; b < mSkeleton->GetBoneCount(); ++b) {
            const Corvane::Animation::_BoneKey& k = frame.mKeys[b];
            Corvane::Bone* bone = mSkeleton->GetBone(b);
            bone->mAngle = k.mAngle;
            bone->mScale = k.mScale;
            bone->mMirrorH = k.mMirrorH;
            // Only the root takes an absolute position, the key's position negated: key 2 of run
            // holds it at x 32 and the pose puts it at -32. Every other bone takes mPos from the
            // key.
            if (b == 0)
                bone->mAbsPos = Corvane::Vector2(-k.mPos.x, -k.mPos.y);
            else
                bone->mPos = k.mPos;
            bone->UpdateTransform(false);
        }
    }
    // Absolute position of the bone with that index, after the transforms set in the constructor.
    Corvane::Vector2 At(uint16_t bone) { return mSkeleton->GetBone(bone)->GetAbsPos(); }
    size_t Keys() const { return mAnimation.GetKeyFrameCount(); }

private:
    // Members are built in declaration order, so the file paths and the sprite manager exist
    // before mSkeleton and mAnimation and are destroyed after them.
    Corvane::FileSysManager mFiles;
    Corvane::SpriteManager mSprites;
    std::unique_ptr<Corvane::Skeleton> mSkeleton;
    Corvane::Animation mAnimation;
};

void ExpectNear(const Corvane::Vector2& actual, double x, double y)
{
    EXPECT_NEAR(actual.x, x, 1e-3);
    EXPECT_NEAR(actual.y, y, 1e-3);
}

} // namespace

TEST(CharGen, ATwoBoneSourceGivesTheListTheSkeletonThePartsTheSheetAndAnAnimationPerForm)
{
    CharacterFixture::Build();
    for (const char* file : {"walker.lua", "characters/walker/skeleton.lua", "characters/walker/parts.lua", "characters/walker/sheet.png"})
        EXPECT_TRUE(std::filesystem::exists(std::string("media/") + file)) << file;
    const std::string list = Built("walker.lua");
    EXPECT_TRUE(Contains(list, "SkeletonFile = \"characters/walker/skeleton.lua\"\nSkeletonTable = \"Skeleton\"\n"));
    // Every animation in its three forms, in source order, each in its file.
    size_t at = 0;
    // Each entry is looked for from where the previous one was found, so the six must appear in
    // exactly this order.
    for (const char* name : {"stand", "stand1", "stand2", "run", "run1", "run2"}) {
        const std::string entry = std::string("{ \"") + name + "\", \"characters/walker/" + name + ".lua\" }";
        const size_t found = list.find(entry, at);
        EXPECT_NE(found, std::string::npos) << entry;
        at = found;
        EXPECT_TRUE(std::filesystem::exists(std::string("media/characters/walker/") + name + ".lua")) << name;
    }
    // Goods are placed for the carrying forms only, for each of the 22 goods frames, scales given.
    for (const char* name : {"stand1", "stand2", "run1", "run2"})
        EXPECT_TRUE(Contains(list, std::string("{ name = \"") + name + "\", data = {\n    { id = 1, angle = 0, sX = 1, sY = 1, pX = 0, pY = 0 },")) << name;
    // The plain form carries nothing, so run has no goods entry, and the ids stop at 22.
    EXPECT_FALSE(Contains(list, "{ name = \"run\""));
    EXPECT_TRUE(Contains(list, "{ id = 22, angle = 0, sX = 1, sY = 1, pX = 0, pY = 0 },\n  } },"));
    EXPECT_FALSE(Contains(list, "{ id = 23,"));

    const std::string skeleton = Built("characters/walker/skeleton.lua");
    EXPECT_TRUE(Contains(skeleton, "OffsetUp = 12\nOffsetCenterHeadX = 0\nOffsetCenterHeadY = -40\n"));
    // The arm's joint sits 24 above the body's, which is itself 13 above the root; this puts the
    // shoulder 37 above the root in the posing test.
    EXPECT_TRUE(Contains(skeleton, "Skeleton = { Name = \"root\",\n  { Name = \"body\", Pos = { 0, -13 }, Z = 5, Rot = { 0, -13 }, "
                                   "Sprite = { \"characters/walker/parts.lua\", \"body\" },\n    { Name = \"arm\", Pos = { 0, -24 }, Z = 2"));
    const std::string run = Built("characters/walker/run.lua");
    // Five keys, 0.25 s apart after the first; the root advances 16 per key, from 0 to 64 over the
    // four steps.
    EXPECT_TRUE(Contains(run, "TimeList = { 0, 0.25, 0.25, 0.25, 0.25, }"));
    EXPECT_TRUE(Contains(run, "root = {\n  { 0, 0, 0, 0, 1, 1, 0, 0, 0 },\n  { 16, 0,"));
    EXPECT_TRUE(Contains(run, "  { 64, 0, 0, 0, 1, 1, 0, 0, 0 },\n}\n"));
}

TEST(CharGen, TheEnginePosesEachBoneAtItsJointWhateverItsTurnAndMirroredAnimationsMirrorThePose)
{
    CharacterFixture::Build("walker", std::string(CharacterFixture::kSource) + "anim back mirror motion=walk\n");
    // Key 2 of "run": the root half a cell along, the arm turned forward 20 degrees at the shoulder: the
    // shoulder stays where the body holds it, the hand swings with the arm.
    Posed run("run", 2);
    // The hand hangs 18 from the shoulder. Turned by 20 degrees, it moves 18·sin 20° ≈ 6.16 back
    // in x and keeps 18·cos 20° ≈ 16.91 of its drop, so it lies near (-38.16, -20.09).
    const double turn = 20.0 * std::numbers::pi / 180.0;
    ExpectNear(run.At(0), -32, 0);
    ExpectNear(run.At(2), -32, -37);
    ExpectNear(run.At(3), -32 - 18 * std::sin(turn), -37 + 18 * std::cos(turn));
    // The carrying form holds the arm forward all along.
    Posed carrying("run1", 3);
    const double forward = 70.0 * std::numbers::pi / 180.0;
    ExpectNear(carrying.At(3), -48 - 18 * std::sin(forward), -37 + 18 * std::cos(forward));
    // Mirrored, everything lies the other side of the root.
    Posed back("back", 2);
    ExpectNear(back.At(0), 32, 0);
    ExpectNear(back.At(2), 32, -37);
    ExpectNear(back.At(3), 32 + 18 * std::sin(turn), -37 + 18 * std::cos(turn));
}

TEST(CharGen, GoodsFramesAreTheIconsPicturesAndPartsAreCutTightAroundTheirPivot)
{
    CharacterFixture::Build();
    const RgbaImage sheet = ReadPng("media/characters/walker/sheet.png");
    const std::string parts = Built("characters/walker/parts.lua");
    // The goods bone's frames: each rectangle of the list, 8 x 8.
    const size_t list = parts.find("FramesList = { ", parts.find("obj_right = ")) + std::string("FramesList = { ").size();
    std::vector<std::array<int, 4>> frames;
    for (size_t at = list; parts.compare(at, 2, "{ ") == 0; at = parts.find("}, ", at) + 3) {
        std::array<int, 4> r{};
        std::sscanf(parts.c_str() + at, "{ %d, %d, %d, %d }", &r[0], &r[1], &r[2], &r[3]);
        frames.push_back(r);
    }
    // 23 frames: frame 0 plus one for each of the 22 goods.
    ASSERT_EQ(frames.size(), 23u);
    for (size_t f = 0; f < frames.size(); ++f) {
        ASSERT_EQ(frames[f][2] - frames[f][0], 8) << f;
        for (int y = frames[f][1]; y < frames[f][3]; ++y)
            for (int x = frames[f][0]; x < frames[f][2]; ++x) {
                const uint8_t* p = sheet.At(x, y);
                // Frame 0 must be fully transparent. Frame f must be opaque with red 10·(f − 1) +
                // 20, so frame 1 reads 20 and frame 22 reads 230.
                if (f == 0)
                    ASSERT_EQ(p[3], 0) << "frame 0 is the empty hand";
                else
                    ASSERT_TRUE(p[3] == 255 && p[0] == uint8_t(10 * (f - 1) + 20)) << "frame " << f << " is icon " << f - 1;
            }
    }
    // The body (16 x 26 above its pivot) turns about the middle of its tight frame, 13 above the pivot.
    EXPECT_TRUE(Contains(parts, "body = { Image = \"characters/walker/sheet.png\", SrcRect = { 2, 2, 18, 28 },"));
}

TEST(CharGen, KeysAreSpreadOnRequestAndAnAnimationNamedLikeAFormTakesItsPlace)
{
    const std::string source = std::string(CharacterFixture::kSource) +
                               "anim bend motion=walk keys=9\nanim stand1 motion=walk\nanim big motion=still\nsize 2\n";
    CharacterFixture::Build("walker", source);
    const std::string bend = Built("characters/walker/bend.lua");
    // Nine keys split the one second into eight steps of 0.125, and the root's 64 pixels into
    // steps of 8.
    EXPECT_TRUE(Contains(bend, "TimeList = { 0, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125, 0.125, }"));
    EXPECT_TRUE(Contains(bend, "root = {\n  { 0, 0, 0, 0, 1, 1, 0, 0, 0 },\n  { 8, 0,"));
    // "stand1" is the explicit walk, not the standing form; its own forms follow.
    EXPECT_TRUE(Contains(Built("characters/walker/stand1.lua"), "TimeList = { 0, 0.25, 0.25, 0.25, 0.25, }"));
    const std::string list = Built("walker.lua");
    // find and rfind meet only when stand1 is listed once; its forms add stand11, while the
    // standing form's stand2 is still listed.
    EXPECT_EQ(list.find("{ \"stand1\""), list.rfind("{ \"stand1\"")) << "listed once";
    EXPECT_TRUE(Contains(list, "{ \"stand11\", ") && Contains(list, "{ \"stand2\", "));
    // At size 2 joints and parts double; the root's walk keeps its 64 pixels.
    EXPECT_TRUE(Contains(Built("characters/walker/skeleton.lua"), "{ Name = \"body\", Pos = { 0, -26 }, Z = 5, Rot = { 0, -26 }"));
    EXPECT_TRUE(Contains(Built("characters/walker/run.lua"), "  { 64, 0, 0, 0, 1, 1, 0, 0, 0 },\n}\n"));
}

TEST(CharGen, MistakesNameTheirFileAndLine)
{
    const std::string base = "goodsicons file=goods.png grid=11,2\nbone root\nbone body parent=root joint=0,-10\nrect -2 -2 4 4 fill=#ff0000\n"
                             "motion still times=0,1\n";
    const std::pair<std::string, std::string> cases[] = {
        {base + "jump 1\n", "broken.txt:6: unknown command 'jump'"},
        {"rect 0 0 1 1 fill=#ffffff\n", "broken.txt:1: 'rect' draws into the bone or sprite before it, and there is none"},
        {"bone body parent=root\n", "broken.txt:1: the first bone is the root: it has no parent"},
        {base + "bone arm parent=leg\n", "broken.txt:6: no bone 'leg'"},
        {base + "bone root parent=body\n", "broken.txt:6: bone 'root' would hang from itself"},
        {base + "bone other\n", "broken.txt:6: a bone without parent is the root, and the set has one already"},
        {base + "bone end parent=body\n", "broken.txt:6: a bone 'end' must be a plain name"},
        {base + "motion m times=0.5,1\n", "broken.txt:6: the first key's time must be 0"},
        {base + "motion m times=0,0\n", "broken.txt:6: every key after the first needs a time above 0"},
        {base + "pose still body angle=1,2,3\n", "broken.txt:6: angle needs one value or one per key (2), not 3"},
        {base + "pose still body spin=1\n", "broken.txt:6: 'pose' has no channel 'spin'"},
        {base + "anim a motion=none\n", "broken.txt:6: no motion 'none'"},
        {base + "anim a motion=still\nanim a motion=still\n", "broken.txt:7: animation 'a' is made twice (by broken.txt:6)"},
        {base + "anim " + std::string(49, 'a') + " motion=still\n", "broken.txt:6: an animation's name is letters, digits and _, 48 at most"},
        {base + "anim a motion=still body.sx=1,2,3\n", "broken.txt:6: body.sx needs one value or one per key (2), not 3"},
        {base + "anim a motion=still legs.angle=1\n", "broken.txt:6: no bone 'legs'"},
        {base + "rect 0 0 1 1 fill=$ink\n", "broken.txt:6: no palette colour 'ink'"},
        {base + "include none.txt\n", "broken.txt:6: none.txt: cannot be read"},
        {"bone root\nbone hand parent=root\ngoods hand size=8\n", "broken.txt:2: the goods bone needs 'goodsicons' to find the icons"},
        {base + "anim a motion=still\nmore body\nrect 100 0 40 4 fill=#ffffff\n", "broken.txt:3: bone 'body' draws past 128 pixels from its pivot"},
        {base + "sprite Wings frames=2 size=8,8\nframe 2\n", "broken.txt:7: the frame must be a whole number from 0 to 1"},
    };
    // Only the start of each message is compared, so the tool may add more text after it.
    for (const auto& [source, message] : cases)
        EXPECT_EQ(ErrorOf(source).substr(0, message.size()), message) << source;
}

TEST(CharGen, TheProgramExplainsItsSourceAndRefusesABrokenOneWithTheLine)
{
    // --help exits with status 0 and prints the usage text.
    const ToolOutcome help = RunToolProgram("CharGen/chargen", "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(Contains(help.output, "usage: chargen") && Contains(help.output, "anim NAME") && Contains(help.output, "ObjList"));
    CharacterFixture::WriteGoodsIcons("out");
    TestSupport::WriteFile("bad.txt", "bone root\nwave\n");
    // A broken source exits with status 1, names the line, and leaves no output file behind.
    const ToolOutcome bad = RunToolProgram("CharGen/chargen", "--media out bad.txt");
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(Contains(bad.output, "bad.txt:2: unknown command 'wave'")) << bad.output;
    EXPECT_FALSE(std::filesystem::exists("out/bad.lua"));
    TestSupport::WriteFile("good.txt", CharacterFixture::kSource);
    TestSupport::WriteFile("out/goods.png", TestSupport::ReadFile("out/goods.png"));
    // The goods icons end up both under out and in the working directory before the good source is
    // built.
    std::filesystem::copy_file("out/goods.png", "goods.png", std::filesystem::copy_options::overwrite_existing);
    const ToolOutcome good = RunToolProgram("CharGen/chargen", "--media out good.txt");
    EXPECT_EQ(good.status, 0) << good.output;
    // Output is named after the source file: good.txt builds characters/good.
    EXPECT_TRUE(std::filesystem::exists("out/characters/good/run2.lua"));
}
