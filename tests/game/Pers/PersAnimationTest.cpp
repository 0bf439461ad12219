/*
 * Tests the per-character animation layer. They cover PersSkeletonAnimation::Sample posing a
 * three-bone skeleton from key frames, and PersAnimatedManager playing a set's animations, sharing
 * sets and pooling skeletons, falling back on missing names, and saving and loading its state
 * record. They also cover AnimCorrectionTable reading correction records by name and id. Sampler
 * writes its own skeleton file and builds a three-key animation by hand, while the other tests use
 * the World fixture's set files under kSetId. A key frame's mTime is the time taken to reach it,
 * so the sampler works from running sums of those times.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Pers/AnimCorrectionTable.h"
#include "Script/LuaObject.h"
#include "Pers/PersAnimationSet.h"
#include "Pers/PersSkeletonAnimation.h"
#include "PersWorld.h"
#include "Util/Bone.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "Util/Skeleton.h"

using namespace Corvane;
using PersTest::kSetId;
using PersTest::World;

namespace {

// A key frame of the three-bone test skeleton (root, arm, hand): each bone's key from its numbers.
Animation::_KeyFrame Frame(float time, std::vector<std::array<float, 9>> bones)
{
    // The nine numbers per bone are position x and y, frame, angle, scale x and y, depth,
    // horizontal flip and vertical flip. Keys are pushed in bone order: root, arm, hand.
    Animation::_KeyFrame frame;
    frame.mTime = time;
    for (const auto& v : bones) {
        Animation::_BoneKey key;
        key.mPos = Vector2(v[0], v[1]);
        key.mFrame = v[2];
        key.mAngle = v[3];
        key.mScale = Vector2(v[4], v[5]);
        key.mZ = v[6];
        // Any non-zero value sets a flip.
        key.mMirrorH = v[7] != 0.0f;
        key.mMirrorV = v[8] != 0.0f;
        frame.mKeys.push_back(key);
    }
    return frame;
}

// Each test starts from the same three key frames, and player accumulates time across its Sample
// calls within one test.
class Sampler : public World {
protected:
    Sampler()
    {
        // Root, arm and hand are nested, so each bone's parent is the one before it; the arm has
        // depth 1 and the hand depth 2.
        TestSupport::WriteFile("three.lua", "Skeleton = { Name = \"root\", { Name = \"arm\", Z = 1, { Name = \"hand\", Z = 2 } } }\n");
        skeleton = std::make_unique<Skeleton>("three.lua", "Skeleton");
        // Root 0 -> 10 across, the arm turned 0 -> 1 and shifted, the hand's depth from 2 to 0 (in front) at key 2.
        source.GetKeyFrames().push_back(Frame(0.0f, {{0, 0, 0, 0, 1, 1, 0, 0, 0}, {0, -4, 3, 0, 1, 1, 1, 0, 0}, {0, 6, 0, 0, 1, 1, 2, 0, 0}}));
        source.GetKeyFrames().push_back(Frame(0.5f, {{10, 0, 0, 0, 2, 2, 0, 0, 0}, {4, -4, 4, 1, 1, 1, 1, 1, 0}, {0, 6, 0, 0, 1, 1, 2, 0, 0}}));
        source.GetKeyFrames().push_back(Frame(1.0f, {{20, 4, 0, 0, 1, 1, 0, 0, 0}, {8, -4, 5, 2, 3, 3, 1, 0, 1}, {0, 6, 0, 0, 1, 1, 0, 0, 0}}));
    }
    Bone* At(uint16_t b) { return skeleton->GetBone(b); }

    std::unique_ptr<Skeleton> skeleton;
    PersSkeletonAnimation source{"swing"};
    PersSkeletonAnimation player;
    // The point the root is placed from: its absolute position is base minus the root's key
    // offset.
    Vector2 base{100, 200};
};

} // namespace

TEST_F(Sampler, TheKeyFrameReachedAndTheFractionOfTheNextOneStepPoseTheBones)
{
    // Running sums 0, 0.5, 1.5: a time on a sum selects that key; 1.0 is half of key 2's step of 1.
    EXPECT_EQ(player.Sample(&base, skeleton.get(), 0.5f, &source), 1);
    // Time 0.5 lands exactly on key 1's sum with fraction 0, so the angle is key 1's value.
    EXPECT_FLOAT_EQ(At(1)->mAngle, 1.0f);
    EXPECT_EQ(player.Sample(&base, skeleton.get(), 0.5f, &source), 1);
    // Time 1.0 is 0.5 past key 1 of key 2's step of 1.0, a fraction of 0.5, so the angle is 1 +
    // 0.5 * (2 - 1) = 1.5. The arm's x is 4 + 0.5 * 4 = 6, and its scale is 1 + 0.5 * 2 = 2.
    EXPECT_FLOAT_EQ(At(1)->mAngle, 1.5f);
    EXPECT_EQ(At(1)->mPos, Vector2(6, -4));
    EXPECT_EQ(At(1)->mScale, Vector2(2, 2));
    // The root stands at the base less its offset; frame, depth and flips come from key k as they are.
    EXPECT_EQ(At(0)->mAbsPos, Vector2(100 - 15, 200 - 2));
    EXPECT_FLOAT_EQ(At(1)->mFrame, 4.0f);
    EXPECT_TRUE(At(1)->mMirrorH);
    EXPECT_FALSE(At(1)->mMirrorV);
    // Each bone is placed from its parent as it is posed (the engine turns the offset by its own angle).
    const float c = std::cos(1.5f), s = std::sin(1.5f);
    // The expected value takes the arm's offset with x negated, (-6, -4), multiplies it by the
    // arm's own scale of 2, rotates it by 1.5 rad, and adds the root's (85, 198).
    EXPECT_NEAR(At(1)->mAbsPos.x, 85 + (-6 * 2) * c - (-4 * 2) * s, 1e-3f);
    EXPECT_NEAR(At(1)->mAbsPos.y, 198 + (-6 * 2) * s + (-4 * 2) * c, 1e-3f);

    // Past the end the last key frame stays.
    EXPECT_EQ(player.Sample(&base, skeleton.get(), 5.0f, &source), 2);
    EXPECT_FLOAT_EQ(At(1)->mAngle, 2.0f);
    EXPECT_EQ(At(0)->mAbsPos, Vector2(80, 196));
    EXPECT_TRUE(At(1)->mMirrorV);
}

TEST_F(Sampler, ANextKeyOfNoDurationTakesOneSecond)
{
    // Key 0 takes 0.5: before it no sum is reached, so k is 0 and the next key (of duration 0) counts as 1 s.
    source.GetKeyFrames()[0].mTime = 0.5f;
    source.GetKeyFrames()[1].mTime = 0.0f;
    // With sums 0.5, 0.5 and 1.5, time 0.25 reaches none of them, so k is 0. Treating key 1's step
    // as 1 s gives a fraction of 0.25, an angle of 0.25 and a root x offset of 2.5.
    EXPECT_EQ(player.Sample(&base, skeleton.get(), 0.25f, &source), 0);
    EXPECT_FLOAT_EQ(At(1)->mAngle, 0.25f);
    EXPECT_FLOAT_EQ(At(0)->mAbsPos.x, 100 - 2.5f);
}

TEST_F(Sampler, MirroredTheAnglesTurnTheOtherWayTheRootGoesRightAndTheFlipsInvert)
{
    player.SetMirror(1);
    // Time 0.75 is a quarter of the way from key 1 to key 2: the angle is 1.25 and is negated, and
    // the root's offset (12.5, 1) is added to x instead of subtracted.
    player.Sample(&base, skeleton.get(), 0.75f, &source);
    EXPECT_FLOAT_EQ(At(1)->mAngle, -1.25f);
    EXPECT_EQ(At(0)->mAbsPos, Vector2(100 + 12.5f, 199));
    // Key 1 flips the arm and not the hand, and mirroring inverts both flips.
    EXPECT_FALSE(At(1)->mMirrorH);
    EXPECT_TRUE(At(2)->mMirrorH);
    EXPECT_EQ(At(1)->mPos, Vector2(5, -4)) << "offsets stay: the flip mirrors them";
}

TEST_F(Sampler, NothingIsPosedWithoutAKeyPerBoneOrWithoutSource)
{
    player.Sample(&base, skeleton.get(), 0.5f, &source);
    const Vector2 before = At(1)->mAbsPos;
    // Key 2 now has no key for the hand.
    source.GetKeyFrames()[2].mKeys.pop_back();
    // Time 0.75 would blend toward key 2, which is short a key, so Sample returns 0 and leaves the
    // bones as the earlier sample posed them.
    EXPECT_EQ(player.Sample(&base, skeleton.get(), 0.25f, &source), 0);
    EXPECT_EQ(At(1)->mAbsPos, before);
    EXPECT_FLOAT_EQ(At(1)->mAngle, 1.0f);
    // A null skeleton, a null source and a source with no key frames each return 0.
    EXPECT_EQ(player.Sample(&base, nullptr, 0.0f, &source), 0);
    EXPECT_EQ(player.Sample(&base, skeleton.get(), 0.0f, nullptr), 0);
    PersSkeletonAnimation empty;
    EXPECT_EQ(player.Sample(&base, skeleton.get(), 0.0f, &empty), 0);
}

TEST_F(Sampler, TheDrawingOrderIsSortedAgainOnlyWhenTheKeyFrameChanges)
{
    auto order = [&] {
        std::string names;
        for (uint16_t i = 0; i < skeleton->GetBoneCount(); ++i)
            names += skeleton->GetDrawBone(i)->GetName() + " ";
        return names;
    };
    // The skeleton puts the hand (depth 2) behind the arm (1); every key frame puts it in front (0).
    for (Animation::_KeyFrame& frame : source.GetKeyFrames())
        frame.mKeys[2].mZ = 0.0f;
    // The skeleton's own order draws the deepest bone first.
    EXPECT_EQ(order(), "hand arm root ");
    player.Sample(&base, skeleton.get(), 0.2f, &source);
    EXPECT_FLOAT_EQ(At(2)->mZ, 0.0f);
    // The times are 0.2 and then 0.4, both still before key 1's sum of 0.5, so the order is not
    // rebuilt.
    EXPECT_EQ(order(), "hand arm root ") << "still key frame 0: not sorted";
    player.Sample(&base, skeleton.get(), 0.2f, &source);
    EXPECT_EQ(order(), "hand arm root ");
    // Time 0.6 passes key 1, so the order is rebuilt from the current depths and the arm (1) now
    // comes before the hand (0).
    player.Sample(&base, skeleton.get(), 0.2f, &source);
    EXPECT_EQ(order(), "arm hand root ") << "key frame 1 reached: sorted";
}

TEST_F(World, ARunCycleMovesThePositionBySixtyFourAcrossAndAClimbByTwentyFourUp)
{
    // Mode 0 runs one way and mode 1 the other; the same value goes to SetMirror and to Update.
    for (uint8_t mode : {0, 1}) {
        Vector2 position(300, 400);
        PersAnimatedManager state(kSetId, "set.lua", &position);
        state.SetMirror(mode);
        ASSERT_TRUE(state.SetAnimation("run"));
        EXPECT_FALSE(state.Update(0.75f, mode));
        EXPECT_EQ(position, Vector2(300, 400)) << "the root moves, not the position, during the cycle";
        // 0.75 s into the cycle the root is 48 pixels from the start, left for mode 0 and right
        // for mode 1.
        EXPECT_FLOAT_EQ(state.GetSkeleton()->GetPos().x, mode == 0 ? 252.0f : 348.0f);
        // Update returns true when a cycle ends, and only then is the character's position moved
        // by the full 64.
        EXPECT_TRUE(state.Update(0.25f, mode)) << "the last key frame ends the cycle";
        EXPECT_EQ(position, Vector2(mode == 0 ? 236.0f : 364.0f, 400));
        EXPECT_FLOAT_EQ(state.GetTime(), 0.0f);
        // A zero-length update reposes the skeleton from the moved position, which is the start of
        // the next cycle.
        EXPECT_FALSE(state.Update(0.0f, mode));
        EXPECT_EQ(state.GetSkeleton()->GetPos(), position) << "the next cycle starts where the last ended";
    }
    Vector2 climber(300, 400);
    PersAnimatedManager state(kSetId, "set.lua", &climber);
    state.SetAnimation("moveup");
    // Just short of 1 s the climb has not ended; the next 0.001 s ends it and moves the position
    // 24 up.
    EXPECT_FALSE(state.Update(1.0f - 1e-4f, 2));
    EXPECT_TRUE(state.Update(1e-3f, 2));
    EXPECT_EQ(climber, Vector2(300, 376));
}

TEST_F(World, CharactersOfOneSetPlayAtTheirOwnTimesAndAPlayingNameIsNotRestarted)
{
    Vector2 a(0, 0), b(0, 0);
    PersAnimatedManager first(kSetId, "set.lua", &a);
    // The file names differ only in case and resolve to one set, but each manager gets its own
    // skeleton.
    PersAnimatedManager second(kSetId, "SET.lua", &b);
    EXPECT_NE(first.GetSkeleton(), second.GetSkeleton());
    EXPECT_EQ(sets.FindSet(kSetId, "set.lua"), sets.FindSet(kSetId, "SET.lua")) << "one set whatever the file name's case";
    first.SetAnimation("run");
    second.SetAnimation("run");
    EXPECT_EQ(first.GetCurrent(), second.GetCurrent());
    first.Update(0.6f, 0);
    second.Update(0.2f, 0);
    EXPECT_FLOAT_EQ(first.GetTime(), 0.6f);
    EXPECT_FLOAT_EQ(second.GetTime(), 0.2f);
    // The key index follows each manager's own time within the same shared animation.
    EXPECT_EQ(first.GetKeyIndex(), 1);
    EXPECT_EQ(second.GetKeyIndex(), 0);
    // Asking for the name already playing returns false and keeps the time; a different name
    // returns true and restarts it at 0.
    EXPECT_FALSE(first.SetAnimation("run"));
    EXPECT_FLOAT_EQ(first.GetTime(), 0.6f);
    EXPECT_TRUE(first.SetAnimation("stand"));
    EXPECT_FLOAT_EQ(first.GetTime(), 0.0f);
    EXPECT_EQ(first.GetName(), "stand");
}

TEST_F(World, TheProfessorAndHisMonsterShareAnIdButKeepTheirSetsAndSkeletons)
{
    Vector2 at;
    PersAnimatedManager professor(kSetId, "set.lua", &at);
    // The same id with different files gives separate sets; each is loaded once, as the LOAD log
    // counts show.
    PersAnimatedManager monster(kSetId, "monster.lua", &at);
    ASSERT_NE(monster.GetSkeleton(), nullptr);
    EXPECT_EQ(professor.GetSkeleton()->GetBoneCount(), 4);
    EXPECT_EQ(monster.GetSkeleton()->GetBoneCount(), 2);
    EXPECT_TRUE(monster.SetAnimation("eat_monster"));
    EXPECT_TRUE(professor.SetAnimation("extra"));
    EXPECT_EQ(CountLogged("LOAD id 7,set.lua"), 1u);
    EXPECT_EQ(CountLogged("LOAD id 7,monster.lua"), 1u);
    // The list's entries that are no {name, file} pair are skipped.
    EXPECT_EQ(sets.FindSet(kSetId, "set.lua")->GetCount(), 6u);
}

TEST_F(World, SkeletonsGoBackToThePoolAndAreTakenAgainBeforeANewOneIsMade)
{
    Vector2 at;
    Skeleton* first = nullptr;
    {
        PersAnimatedManager state(kSetId, "set.lua", &at);
        first = state.GetSkeleton();
        // A skeleton in use is not in the pool.
        EXPECT_EQ(sets.GetPooledCount(kSetId, "set.lua"), 0u);
    }
    // Destroying the manager returns its skeleton to its set's pool.
    EXPECT_EQ(sets.GetPooledCount(kSetId, "set.lua"), 1u);
    PersAnimatedManager again(kSetId, "set.lua", &at);
    // The next manager of the set takes the pooled skeleton back, so only one skeleton was ever
    // built.
    EXPECT_EQ(again.GetSkeleton(), first);
    EXPECT_EQ(CountLogged("SKEL id 7,set.lua"), 1u);
    EXPECT_EQ(skeletons.GetCount(), 1u);
}

TEST_F(World, AMissingNameIsLoggedOnceThenTriedWithoutItsDigitThenAsStand)
{
    Vector2 at;
    PersAnimatedManager state(kSetId, "set.lua", &at);
    // "extra2" is missing, so the name without its trailing digit plays instead.
    EXPECT_TRUE(state.SetAnimation("extra2"));
    EXPECT_EQ(state.GetName(), "extra");
    EXPECT_TRUE(state.SetAnimation("jump"));
    // An unknown name with no digit falls back to "stand".
    EXPECT_EQ(state.GetName(), "stand") << "with nothing playing a character would never end an animation again";
    // The fallback is already playing, so a repeat returns false; each missing name is logged only
    // once.
    EXPECT_FALSE(state.SetAnimation("jump"));
    EXPECT_FALSE(state.SetAnimation("stand5"));
    EXPECT_EQ(CountLogged("Don't find animation jump in set.lua"), 1u);
    EXPECT_EQ(CountLogged("Don't find animation stand5"), 1u);

    // A set without "stand" has nothing to fall back on: nothing plays.
    TestSupport::WriteFile("bare.lua", "SkeletonFile = \"skel.lua\"\nSkeletonTable = \"Skeleton\"\nList = { { \"run\", \"run.lua\" } }\n");
    PersAnimatedManager bare(kSetId, "bare.lua", &at);
    // In a set without "stand" an unknown name leaves nothing playing: the name is empty and
    // Update never reports a cycle end.
    EXPECT_TRUE(bare.SetAnimation("run"));
    EXPECT_FALSE(bare.SetAnimation("jump"));
    EXPECT_EQ(bare.GetName(), "");
    EXPECT_FALSE(bare.Update(1.0f, 0));
}

TEST_F(World, ASetFileWithoutItsGlobalsOrSkeletonIsAnEmptySetNotAFatalCheck)
{
    TestSupport::AssertRecorder asserts;
    // One file each lacks SkeletonFile, lacks SkeletonTable, has a List that is not a table, or
    // names a skeleton file without the table.
    const std::pair<const char*, const char*> broken[] = {
        {"nofile.lua", "SkeletonTable = \"Skeleton\"\nList = {}\n"},
        {"notable.lua", "SkeletonFile = \"skel.lua\"\nList = {}\n"},
        {"nolist.lua", "SkeletonFile = \"skel.lua\"\nSkeletonTable = \"Skeleton\"\nList = 5\n"},
        {"noskel.lua", "SkeletonFile = \"none.lua\"\nSkeletonTable = \"Skeleton\"\nList = { { \"stand\", \"stand.lua\" } }\n"},
    };
    for (const auto& [file, text] : broken) {
        TestSupport::WriteFile(file, text);
        Vector2 at;
        PersAnimatedManager state(kSetId, file, &at);
        EXPECT_EQ(state.GetSkeleton(), nullptr) << file;
        EXPECT_FALSE(state.SetAnimation("stand")) << file;
        EXPECT_FALSE(state.Update(1.0f, 0));
        // Drawing with no skeleton must not fail.
        state.Draw();
    }
    Vector2 at;
    PersAnimatedManager missing(kSetId, "missing.lua", &at);
    EXPECT_EQ(missing.GetSkeleton(), nullptr);
    // None of these broken files raises an assert; each only logs the message checked below.
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_EQ(CountLogged("Not found SkeletonFile in nofile.lua"), 1u);
    EXPECT_EQ(CountLogged("Not found SkeletonTable in notable.lua"), 1u);
    EXPECT_EQ(CountLogged("nolist.lua not found: List"), 1u);
    EXPECT_EQ(CountLogged("noskel.lua: no skeleton Skeleton in none.lua"), 1u);
}

TEST_F(World, AStateRecordHoldsTheNameInFiftyBytesThePositionAndThePlayTime)
{
    Vector2 at(12.5f, -3);
    PersAnimatedManager state(kSetId, "set.lua", &at);
    state.SetAnimation("run");
    state.Update(0.25f, 0);
    SaveWriter writer;
    state.Save(writer);
    // The record is 62 bytes: the name padded with zeros to 50 bytes, then x, y and the play time
    // as floats.
    std::vector<uint8_t> expected = {'r', 'u', 'n'};
    expected.resize(50, 0);
    SaveWriter numbers;
    numbers.F32(12.5f);
    numbers.F32(-3);
    numbers.F32(0.25f);
    expected.insert(expected.end(), numbers.GetBytes().begin(), numbers.GetBytes().end());
    EXPECT_EQ(writer.GetBytes(), expected);

    // Read into another state: the same animation, position and time, and the same bytes again.
    Vector2 other;
    PersAnimatedManager copy(kSetId, "set.lua", &other);
    SaveReader reader(writer.GetBytes());
    copy.Load(reader);
    EXPECT_TRUE(reader.Finished());
    EXPECT_EQ(copy.GetName(), "run");
    EXPECT_EQ(other, Vector2(12.5f, -3));
    EXPECT_FLOAT_EQ(copy.GetTime(), 0.25f);
    // Loading poses the skeleton at the restored time: 0.25 s of the 64-pixel run gives 16, so x
    // is 12.5 - 16.
    EXPECT_FLOAT_EQ(copy.GetSkeleton()->GetPos().x, 12.5f - 16.0f) << "posed at the restored time";
    SaveWriter again;
    copy.Save(again);
    EXPECT_EQ(again.GetBytes(), writer.GetBytes());
}

TEST_F(World, StateRecordsKeepTheirNamesShortAndRefuseWhatNoStateHolds)
{
    Vector2 at;
    PersAnimatedManager state(kSetId, "set.lua", &at);
    // A name of 50 characters without terminator reads as its first 49.
    std::vector<uint8_t> bytes(50, 'x');
    SaveWriter tail;
    tail.F32(1);
    tail.F32(2);
    tail.F32(0.1f);
    bytes.insert(bytes.end(), tail.GetBytes().begin(), tail.GetBytes().end());
    SaveReader reader(bytes);
    // Fifty name bytes with no zero read as 49 characters, and the reader still consumes all 62
    // bytes.
    EXPECT_EQ(PersAnimatedManager::Read(reader).name, std::string(49, 'x'));
    EXPECT_TRUE(reader.Finished());
    // A time past the cycle's end starts it again instead of ending it at load; nothing plays for an
    // empty name.
    SaveWriter late;
    for (char c : std::string("run"))
        late.U8(uint8_t(c));
    for (int k = 3; k < 50; ++k)
        late.U8(0);
    late.F32(5);
    late.F32(6);
    // 9.0 s is past the run's 1 s cycle, so the load restarts the cycle at time 0 instead of
    // ending it.
    late.F32(9.0f);
    SaveReader lateReader(late.GetBytes());
    state.Load(lateReader);
    EXPECT_EQ(state.GetName(), "run");
    EXPECT_FLOAT_EQ(state.GetTime(), 0.0f);
    EXPECT_EQ(at, Vector2(5, 6));
    // Non-finite numbers and truncated records fail the reader and change nothing.
    for (float bad : {NAN, INFINITY}) {
        SaveWriter writer;
        for (int k = 0; k < 50; ++k)
            writer.U8(0);
        writer.F32(1);
        // A non-finite y makes the reader fail, and the earlier name and position stay.
        writer.F32(bad);
        writer.F32(0);
        SaveReader badReader(writer.GetBytes());
        state.Load(badReader);
        EXPECT_TRUE(badReader.Failed());
        EXPECT_EQ(state.GetName(), "run");
    }
    // 30 bytes is short of the 62-byte record.
    SaveReader shortReader(std::vector<uint8_t>(30, 0));
    state.Load(shortReader);
    EXPECT_TRUE(shortReader.Failed());
    EXPECT_EQ(at, Vector2(5, 6));
}

TEST_F(World, CorrectionsAreReadByNameAndRoundedIdWithTheirFirstEntryKept)
{
    TestSupport::WriteFile("corr.lua", R"(Obj = {
  { name = "run1", data = { { id = 2.6, angle = 0.5, sX = 2, pY = 4 }, { id = 3, sX = "big" }, { angle = 1 }, 7, { id = 2, sX = 9 } } },
  { data = { { id = 1 } } },
  { name = "run1", data = { { id = 4 } } },
  { name = "idle", data = {} },
}
Other = 5
)");
    AnimCorrectionTable table;
    table.Load("corr.lua", "Obj");
    // Ids are rounded, so 2.6 is stored under 3 and the later id 3 entry does not replace it.
    ASSERT_NE(table.Find("run1", 3), nullptr) << "2.6 is rounded to 3";
    const CorrectionRecord& record = *table.Find("run1", 3);
    EXPECT_FLOAT_EQ(record.angle, 0.5f);
    EXPECT_FLOAT_EQ(record.sX, 2.0f);
    // Fields absent from an entry read as 0.
    EXPECT_FLOAT_EQ(record.sY, 0.0f);
    EXPECT_FLOAT_EQ(record.pY, 4.0f);
    EXPECT_FLOAT_EQ(table.Find("run1", 2)->sX, 9.0f);
    EXPECT_EQ(table.Find("run1", 4), nullptr) << "a name given twice keeps its first";
    EXPECT_EQ(table.Find("idle", 0), nullptr);
    EXPECT_EQ(table.Find("walk", 3), nullptr);
    EXPECT_EQ(table.GetCount(), 2u);

    AnimCorrectionTable none;
    none.Load("corr.lua", "Other");
    // An empty file name logs a load error, and a global that is not a table adds nothing.
    none.Load("", "Obj");
    EXPECT_EQ(none.GetCount(), 0u);
    EXPECT_EQ(CountLogged("Error loading file! file - "), 1u);
    CorrectionRecord untouched;
    // A default LuaObject is not a table, so the record logs an error and stays as it is.
    untouched.Load(LuaObject());
    EXPECT_EQ(CountLogged("Error loading correction data table! object is not a table"), 1u);
}

TEST_F(World, CorrectionsReadBeforeStayAsTheyWereWhileTheFileAndLaterReadsChange)
{
    const auto write = [](float angle, const char* more) {
        TestSupport::WriteFile("shared.lua", "Obj = { { name = \"run\", data = { { id = 1, angle = " +
                                                 std::to_string(angle) + " } } }" + more + " }\n");
    };
    write(1.0f, "");
    AnimCorrectionTable first, second;
    first.Load("shared.lua", "Obj");
    // The name differs from the first load only in case, and still reads the same content.
    second.Load("Shared.lua", "Obj");
    ASSERT_NE(second.Find("run", 1), nullptr);
    EXPECT_FLOAT_EQ(second.Find("run", 1)->angle, 1.0f);

    // A changed file is read again; what the first two read stays theirs.
    write(2.0f, ", { name = \"walk\", data = { { id = 1 } } }");
    AnimCorrectionTable third;
    // After the file changes, a new table reads the new content, while the tables read earlier
    // keep their counts.
    third.Load("shared.lua", "Obj");
    EXPECT_FLOAT_EQ(third.Find("run", 1)->angle, 2.0f);
    EXPECT_EQ(third.GetCount(), 2u);
    EXPECT_EQ(second.GetCount(), 1u);

    // A second table read into the first adds its new names and keeps its own entries; no one else's change.
    first.Load("shared.lua", "Obj");
    EXPECT_FLOAT_EQ(first.Find("run", 1)->angle, 1.0f);
    EXPECT_NE(first.Find("walk", 1), nullptr);
    EXPECT_EQ(second.GetCount(), 1u);
    EXPECT_EQ(third.GetCount(), 2u);
}
