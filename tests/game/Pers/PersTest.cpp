/*
 * Tests Pers, the game character. They cover loading its goods bone and head offset, choosing
 * animations by goods and direction, playing at a speed factor, upgrades and re-entering play, and
 * the dream bubble's placement and hiding. They also cover hit testing, clicks that select an
 * attached workplace, placing goods on the hand bone, and the binary save record with its
 * refusals. The Characters fixture loads an Actor at (400, 300) and creates an EntityManager in
 * the level on first use. Workplace counts the panels, GUI events and clicks a character sends it,
 * and Golden writes expected records with the same SaveWriter so the byte comparisons follow its
 * encoding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "App/InputManager.h"
#include "Entity/Entity.h"
#include "Entity/EntityManager.h"
#include "GameGlobals.h"
#include "Platform/Input.h"
#include "Platform/NullAudioDevice.h"
#include "PersWorld.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Util/Bone.h"
#include "Util/SaveReader.h"
#include "Util/SaveWriter.h"
#include "Util/Skeleton.h"

using namespace Corvane;
using PersTest::Actor;
using PersTest::World;

namespace {

// A workplace: counts the panels it fills and the clicks it is given.
class Workplace : public Entity {
public:
    explicit Workplace(uint8_t type) { SetType(type); }
    bool Update(float) override { return true; }
    void Draw() override {}
    void ChangeGui() override { ++panels; }
    void OnGuiEvent() override { ++events; }
    // Counts the click, then returns what the base ClickableObject handler returns.
    bool OnClick() override
    {
        ++clicks;
        return ClickableObject::OnClick();
    }
    int panels = 0, events = 0, clicks = 0;
};

class Characters : public World {
protected:
    Characters()
    {
        actor.Load();
        actor.SetActive(true);
        actor.GetPosition() = Vector2(400, 300);
    }
    // The level's entities, the part characters find by name.
    EntityManager& Entities()
    {
        // Created on first use only, so tests that need no entities leave the level without a
        // manager.
        if (!entities) {
            entities = new EntityManager();
            level.Add("EntityManager", entities, false);
        }
        return *entities;
    }
    // Uses the goods bone index from loading, which is 3 for the test set, so the cast does not
    // wrap.
    Bone* GoodsBone() { return actor.GetPersAnimated()->GetSkeleton()->GetBone(uint16_t(actor.GetGoodsBoneIndex())); }

    Actor actor;
    EntityManager* entities = nullptr;
};

// A record as a character writes it, field by field.
struct Golden {
    SaveWriter w;
    Golden& U8(uint8_t v) { return w.U8(v), *this; }
    Golden& U16(uint16_t v) { return w.U16(v), *this; }
    Golden& I32(int32_t v) { return w.I32(v), *this; }
    Golden& U32(uint32_t v) { return w.U32(v), *this; }
    Golden& F32(float v) { return w.F32(v), *this; }
    // Always writes exactly 50 bytes: the name, cut or padded with zeros; a name of 50 or more
    // characters has no terminator.
    Golden& Name(const std::string& name)
    {
        for (size_t k = 0; k < 50; ++k)
            w.U8(k < name.size() ? uint8_t(name[k]) : 0);
        return *this;
    }
};

} // namespace

TEST_F(Characters, TheGoodsBoneHeadOffsetAndFirstStateComeWithLoading)
{
    EXPECT_EQ(actor.GetGoodsBoneIndex(), 3);
    EXPECT_EQ(actor.GetHeadOffset(), Vector2(3, -50));
    ASSERT_NE(actor.GetPersAnimated(), nullptr);
    // Without a state there is nothing to load, and nothing to save.
    Pers bare(0, Pers::kBoy);
    // Without an animation state, Load only logs.
    bare.Load();
    EXPECT_EQ(bare.GetPersAnimated(), nullptr);
    EXPECT_EQ(CountLogged("has no animation state"), 1u);
    SaveWriter writer;
    bare.Save(writer);
    // With no state, Save writes nothing and Load reads nothing.
    EXPECT_TRUE(writer.GetBytes().empty());
    SaveReader reader(std::vector<uint8_t>{1, 2, 3});
    bare.Load(reader);
    EXPECT_EQ(reader.Tell(), 0u);
    TestSupport::AssertRecorder asserts;
    bare.SetPersAnimated(0);
    EXPECT_TRUE(asserts.Saw("Error Pers::SetPersAnimated s=0i=0"));
}

TEST_F(Characters, ACarryingCharacterPlaysTheOneFormAndTheModeDecidesDirectionAndMirror)
{
    actor.SetAnimation("run", Pers::kKeepDirection);
    EXPECT_EQ(actor.GetPersAnimated()->GetName(), "run");
    actor.SetGoodsCode('T');
    actor.SetAnimation("run", Pers::kKeepDirection);
    // With goods, the same request plays the carrying form, whose name ends in "1".
    EXPECT_EQ(actor.GetPersAnimated()->GetName(), "run1");

    PersAnimatedManager* state = actor.GetPersAnimated();
    actor.SetAnimation("stand", Pers::kRight);
    EXPECT_EQ(actor.GetDirection(), Pers::kRight);
    // Right sets the mirror to 1 and left sets it to 0; keeping the direction or turning up or
    // down leaves it as it was.
    EXPECT_EQ(state->GetMirror(), 1);
    actor.SetAnimation("stand", Pers::kKeepDirection);
    EXPECT_EQ(actor.GetDirection(), Pers::kRight);
    EXPECT_EQ(state->GetMirror(), 1);
    actor.SetAnimation("stand", Pers::kUp);
    EXPECT_EQ(actor.GetDirection(), Pers::kUp);
    EXPECT_EQ(state->GetMirror(), 1) << "up and down leave the mirror";
    actor.SetAnimation("stand", Pers::kLeft);
    EXPECT_EQ(state->GetMirror(), 0);
    actor.SetAnimation("stand", Pers::kDown);
    EXPECT_EQ(state->GetMirror(), 0);

    // The animation timer restarts when the animation changes, not when it is asked for again.
    actor.SetAnimationTimer(3.0f);
    actor.SetAnimation("stand", Pers::kKeepDirection);
    EXPECT_FLOAT_EQ(actor.GetAnimationTimer(), 3.0f);
    actor.SetGoodsCode(0);
    actor.SetAnimation("stand", Pers::kKeepDirection);
    // Dropping the goods turns "stand1" into "stand", a new name, so the timer restarts.
    EXPECT_FLOAT_EQ(actor.GetAnimationTimer(), 0.0f);
}

TEST_F(Characters, UpdatesPlayAtTheSpeedFactorAndEndAnimationsAsCyclesEnd)
{
    actor.SetAnimation("run", Pers::kLeft);
    actor.SetSpeedFactor(2.0f);
    // At speed factor 2, 0.3 s plays 0.6 s, and the next 0.2 s completes the 1 s cycle.
    EXPECT_TRUE(actor.Update(0.3f));
    EXPECT_EQ(actor.ends, 0);
    EXPECT_TRUE(actor.Update(0.2f));
    EXPECT_EQ(actor.ends, 1);
    // One completed leftward cycle moves the character 64 pixels: 400 - 64 = 336.
    EXPECT_EQ(actor.GetPosition(), Vector2(336, 300));
}

TEST_F(Characters, UpgradesStopSilentlyAtTheHighestLevelBought)
{
    files.AddPath(std::string(CORVANE_RUN_DIR) + "/media");
    SoundManager sounds(std::make_unique<Platform::NullAudioDevice>(), false);
    sounds.LoadScript("audiolist1.audio", "audiolist1");
    Sound* upgrade = sounds.GetByName("upgrade", false);
    ASSERT_NE(upgrade, nullptr);
    // After one upgrade the level is 1, and a second upgrade returns false without playing the
    // sound.
    actor.GetCostRecord().SetLevels(2, 1);
    EXPECT_TRUE(actor.Upgrade());
    EXPECT_EQ(actor.GetUpgradeLevel(), 1);
    EXPECT_TRUE(upgrade->IsPlaying());
    upgrade->Stop();
    EXPECT_FALSE(actor.Upgrade());
    EXPECT_EQ(actor.GetUpgradeLevel(), 1);
    EXPECT_FALSE(upgrade->IsPlaying());

    // Coming into play again: level 0, no goods, no bubble, the first state.
    actor.SetGoodsCode('U');
    actor.SetFrameIndexDream(4);
    // Leaving play clears goods and the dream, hides the character and stops clicks, but keeps the
    // upgrade level.
    actor.SetActive(false);
    EXPECT_FALSE(actor.IsActive());
    EXPECT_EQ(actor.IsVisible(), 0);
    EXPECT_EQ(actor.GetActive(), 0) << "no clicks while out of play";
    EXPECT_EQ(actor.GetGoodsCode(), 0);
    EXPECT_EQ(actor.GetFrameIndexDream(), -1);
    EXPECT_EQ(actor.GetUpgradeLevel(), 1);
    actor.SetGoodsCode('U');
    // Goods set while out of play are cleared again on return, and the level goes back to 0.
    actor.SetActive(true);
    EXPECT_EQ(actor.GetUpgradeLevel(), 0);
    EXPECT_EQ(actor.GetGoodsCode(), 0);
    EXPECT_EQ(actor.GetFrameIndexDream(), -1);
    EXPECT_EQ(actor.IsVisible(), 1);
}

TEST_F(Characters, TheBubbleFollowsAnArcAcrossTheScreenAndHidesBesideTheStorehouse)
{
    actor.SetFrameIndexDream(2);
    actor.SetAnimation("stand", Pers::kLeft);
    // At x = 0, 512 and 1024 the offset from the head runs along a symmetric arc: the middle value
    // is (-50, -75) and the ends mirror each other about x = -50.
    const float expected[3][2] = {{-4.04f, -45.71f}, {-50.0f, -75.0f}, {-95.96f, -45.71f}};
    for (int n = 0; n < 3; ++n) {
        actor.GetPosition() = Vector2(512.0f * float(n), 300);
        actor.Update(0.0f);
        actor.DrawExtra();
        EXPECT_EQ(actor.IsBubbleHidden(), 0);
        // Measured from the head, so the arc does not depend on where the character stands.
        const Vector2 offset = actor.GetBubblePosition() - actor.GetPosition() - actor.GetHeadOffset();
        EXPECT_NEAR(offset.x, expected[n][0], 0.01f) << n;
        EXPECT_NEAR(offset.y, expected[n][1], 0.01f) << n;
    }

    auto* storehouse = new Workplace(Pers::kStorehouseType);
    storehouse->GetHitRect() = Rect(200, 100, 300, 400);
    Entities().AddEntity(Pers::kStorehouseType, storehouse);
    // With the storehouse rectangle below, the bubble is hidden for x from 150 to 350 inclusive.
    for (float x : {150.0f, 250.0f, 350.0f, 151.0f}) {
        actor.GetPosition() = Vector2(x, 300);
        actor.Update(0.0f);
        actor.DrawExtra();
        EXPECT_EQ(actor.IsBubbleHidden(), 1) << x;
    }
    for (float x : {149.0f, 351.0f}) {
        actor.GetPosition() = Vector2(x, 300);
        actor.Update(0.0f);
        actor.DrawExtra();
        EXPECT_EQ(actor.IsBubbleHidden(), 0) << x;
    }
    // No bubble, and none hidden, without a dream.
    actor.GetPosition() = Vector2(250, 300);
    actor.Update(0.0f);
    // The dream is cleared after the update and before drawing, so no bubble is placed and none is
    // reported hidden.
    actor.SetFrameIndexDream(-1);
    actor.DrawExtra();
    EXPECT_EQ(actor.IsBubbleHidden(), 0);

    // The professor shows no bubble while he shows his monster.
    Actor professor(Pers::kProfessor, Pers::kCustomer);
    professor.Load();
    professor.SetActive(true);
    professor.SetFrameIndexDream(3);
    professor.GetPosition() = Vector2(600, 300);
    professor.SetAnimation("extra", Pers::kLeft);
    // While "extra" plays the bubble is never placed and stays at (0, 0).
    professor.DrawExtra();
    EXPECT_EQ(professor.GetBubblePosition(), Vector2(0, 0));
    professor.SetAnimation("stand", Pers::kLeft);
    professor.DrawExtra();
    EXPECT_NE(professor.GetBubblePosition(), Vector2(0, 0));
}

TEST_F(Characters, TheHitRectangleHoldsItsEdgesAndAClickSelectsTheWorkplaceAndFillsItsPanel)
{
    actor.SetAnimation("stand", Pers::kLeft);
    actor.Update(0.0f);
    // The rectangle runs from 32 left to 32 right of x, and from 64 above to 32 below y, edges
    // included.
    for (const Vector2& inside : {Vector2(368, 236), Vector2(432, 332), Vector2(400, 300)}) {
        actor.ResetHover();
        EXPECT_TRUE(actor.HitTest(inside)) << inside.x << "," << inside.y;
        EXPECT_EQ(actor.GetHover(), 1);
    }
    for (const Vector2& outside : {Vector2(367.9f, 300), Vector2(400, 332.1f), Vector2(432.1f, 236)}) {
        actor.ResetHover();
        EXPECT_FALSE(actor.HitTest(outside));
    }

    auto* workplace = new Workplace(26);
    Entities().AddEntity(26, workplace);
    level.AddClickable(workplace);
    level.AddClickable(&actor);
    actor.SetAttachedObject(workplace);
    Platform::ResetInput();
    InputManager input(nullptr);
    // A held mouse button is injected and input is updated before the clicks, since a click is
    // only tested with that input state.
    Platform::InjectMouseButton(0, true);
    input.Update();
    // Hover is set only by a successful HitTest.
    EXPECT_FALSE(actor.OnClick()) << "not hovered";
    ASSERT_TRUE(actor.HitTest({400, 300}));
    // While gClickBlockGame is set the click is refused.
    gClickBlockGame = 1;
    EXPECT_FALSE(actor.OnClick());
    gClickBlockGame = 0;
    EXPECT_TRUE(actor.OnClick());
    EXPECT_EQ(actor.GetClick(), 1);
    EXPECT_EQ(level.GetSelected(), workplace);
    EXPECT_EQ(workplace->GetHover(), 1);
    // The click selects the workplace, hovers it, puts it in select state 3, forwards the click
    // and fills its panel.
    EXPECT_EQ(workplace->GetSelectState(), 3);
    EXPECT_EQ(workplace->clicks, 1);
    EXPECT_GE(workplace->panels, 1);
    actor.OnGuiEvent();
    EXPECT_EQ(workplace->events, 1);

    // Without a workplace a click selects nothing.
    actor.SetAttachedObject(nullptr);
    EXPECT_TRUE(actor.OnClick());
    EXPECT_EQ(level.GetSelected(), nullptr);
    // Clears the injected button so later tests start with no button held.
    Platform::ResetInput();
}

TEST_F(Characters, GoodsSitInTheHandTurnedWithTheParentAsTheirRecordSays)
{
    actor.SetGoodsCode('X');
    actor.SetAnimation("stand", Pers::kLeft);
    ASSERT_EQ(actor.GetPersAnimated()->GetName(), "stand1");
    Bone* bone = GoodsBone();
    Bone* parent = bone->GetParent();
    parent->mAbsPos = Vector2(100, 50);
    parent->mAngle = std::numbers::pi_v<float> / 2.0f;
    bone->mMirrorH = bone->mMirrorV = true;
    // Offset (4, 6) scaled by (2, 3), both flipped: (-8, -18); a quarter turn makes it (18, -8).
    actor.PlaceGoodsBone(bone, 5, 0, 0);
    EXPECT_EQ(bone->mScale, Vector2(2, 3));
    EXPECT_FLOAT_EQ(bone->mAngle, 0.5f);
    EXPECT_EQ(bone->mPos, Vector2(4, 6));
    EXPECT_NEAR(bone->mAbsPos.x, 118.0f, 1e-4f);
    EXPECT_NEAR(bone->mAbsPos.y, 42.0f, 1e-4f);
    EXPECT_FLOAT_EQ(bone->mFrame, 5.0f);
    // The third argument 1 negates the record's angle.
    actor.PlaceGoodsBone(bone, 5, 1, 0);
    EXPECT_FLOAT_EQ(bone->mAngle, -0.5f) << "mirrored";

    // Keeping the pose sets the scale and the frame only.
    bone->mScale = Vector2(1, 1);
    bone->mAngle = 0.25f;
    bone->mAbsPos = Vector2(7, 7);
    bone->mFrame = 0;
    // The fourth argument 1 keeps angle and position and sets only scale and frame.
    actor.PlaceGoodsBone(bone, 5, 0, 1);
    EXPECT_EQ(bone->mScale, Vector2(2, 3));
    EXPECT_FLOAT_EQ(bone->mAngle, 0.25f);
    EXPECT_EQ(bone->mAbsPos, Vector2(7, 7));
    EXPECT_FLOAT_EQ(bone->mFrame, 5.0f);
    // Without a record, nothing changes.
    actor.PlaceGoodsBone(bone, 6, 0, 0);
    EXPECT_FLOAT_EQ(bone->mFrame, 5.0f);
    EXPECT_EQ(bone->mAbsPos, Vector2(7, 7));
}

TEST_F(Characters, TheRecordIsItsLayoutAndReadsBackToTheSameBytes)
{
    auto* target = new Workplace(26);
    Entities().AddEntity(26, target);
    Entities().AddEntity(27, new Workplace(27));
    actor.SetAnimation("run", Pers::kRight);
    actor.Update(0.25f);
    actor.SetGoodsCode('T');
    actor.SetWaiting(1);
    actor.SetFrameIndexDream(12);
    actor.SetSpeedFactor(2.5f);
    actor.SetBaseSpeedFactor(2.4f);
    actor.SetAnimationTimer(0.75f);
    actor.SetObjBuyCount(3);
    actor.SetClicked(1);
    actor.GetDestination().Set(4, 19, target);
    SaveWriter writer;
    actor.Save(writer);
    Golden golden;
    // The character fields take 33 bytes. The state index is a U16 at 0, the direction a U8 at 2,
    // and the speed factor a float at 16.
    golden.U16(0).U8(1).U16(0).U8(1).I32(12).U8(1).I32(3).U8('T').F32(2.5f).F32(2.4f).U8(1).F32(0.75f).U16(3).U8(0).U8(1);
    // The state section follows: a flag, the character kind, the 62-byte state record, then the
    // destination's two ints and the target's serial, for 109 bytes in all.
    golden.U8(1).U8(Pers::kBoy).Name("run").F32(400).F32(300).F32(0.25f).I32(4).I32(19).U32(target->GetSerial());
    EXPECT_EQ(writer.GetBytes(), golden.w.GetBytes());
    EXPECT_EQ(writer.GetBytes().size(), 109u);

    Actor copy;
    copy.Load();
    SaveReader reader(writer.GetBytes());
    copy.Load(reader);
    EXPECT_TRUE(reader.Finished());
    EXPECT_EQ(copy.GetPersAnimated()->GetName(), "run");
    EXPECT_EQ(copy.GetPersAnimated()->GetMirror(), 1);
    EXPECT_EQ(copy.GetDestination().target, target);
    // The state reloads mirrored at 0.25 s, so the root is 16 pixels to the right of 400.
    EXPECT_NEAR(copy.GetPersAnimated()->GetSkeleton()->GetPos().x, 400 + 16, 1e-4f) << "posed mirrored at its time";
    SaveWriter again;
    copy.Save(again);
    EXPECT_EQ(again.GetBytes(), writer.GetBytes());

    // A target that is gone reads as none.
    std::vector<uint8_t> lost = writer.GetBytes();
    // The last byte is the top byte of the target serial; the altered serial matches no entity, so
    // the target reads as null while the record still loads.
    lost[lost.size() - 1] = 0x7F;
    SaveReader lostReader(lost);
    copy.Load(lostReader);
    EXPECT_TRUE(lostReader.Finished());
    EXPECT_EQ(copy.GetDestination().target, nullptr);
}

TEST_F(Characters, RecordsThatNoCharacterWritesAreRefusedAndChangeNothing)
{
    actor.SetAnimation("stand", Pers::kLeft);
    SaveWriter writer;
    actor.Save(writer);
    const std::vector<uint8_t> good = writer.GetBytes();
    auto broken = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> record = good;
        // Overwrites bytes of a good record at one offset. Offsets follow the Golden layout: 31
        // and 34 are the U8s before and after the state flag at 33, and 93 is the state's play
        // time after name, x and y.
        std::copy(bytes.begin(), bytes.end(), record.begin() + long(at));
        return record;
    };
    const float nan = NAN;
    std::vector<uint8_t> nanBytes(4);
    std::memcpy(nanBytes.data(), &nan, 4);
    const std::vector<std::vector<uint8_t>> wrong = {
        broken(0, {1, 0}),   // a state index past the one state
        broken(2, {4}),      // a direction past down
        broken(16, nanBytes), // the speed factor
        broken(31, {9}),     // another character's creation code
        broken(34, {Pers::kThief}),
        broken(93, nanBytes), // the state's play time
        std::vector<uint8_t>(good.begin(), good.begin() + 60),
        std::vector<uint8_t>(good.begin(), good.end() - 1),
    };
    Actor copy;
    copy.Load();
    // The goods code and the empty animation name let each check see that a refused record changed
    // nothing.
    copy.SetGoodsCode('V');
    for (size_t n = 0; n < wrong.size(); ++n) {
        SaveReader reader(wrong[n]);
        copy.Load(reader);
        EXPECT_TRUE(reader.Failed()) << n;
        EXPECT_EQ(copy.GetGoodsCode(), 'V') << n;
        EXPECT_EQ(copy.GetPersAnimated()->GetName(), "") << n;
    }
}
