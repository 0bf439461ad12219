#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ClipStage.h"
#include "Game/GameInfo.h"
#include "GUI/ClipScene1.h"
#include "GUI/ClipScene2.h"
#include "GUI/ClipScene3.h"
#include "GUI/ClipScene4.h"
#include "GUI/ClipScene5.h"
#include "GUI/ClipScene6.h"
#include "Gui/Text.h"
#include "Particle/BaseParticleSystem.h"
#include "Particle/ParticleSystem.h"
#include "Render/AnimatedMesh.h"
#include "Util/AniMeshContainer.h"

namespace {

// Frames of an eighth of a second: the clock then lands exactly on every whole and half second, so a frame
// that falls on a window's edge shows whether the window is open there.
constexpr float kFrame = 0.125f;

struct Tint {
    size_t slot;
    uint32_t mesh;
    float alpha;
};

// What the scene shows at a time: the subtitle's line (-1 none) and fade, the black sheet, the sets shown,
// and some meshes' tints.
struct Sample {
    float t;
    int32_t line;
    float alpha;
    float black;
    std::set<size_t> shown;
    std::vector<Tint> tints = {};
};

struct Timeline {
    const char* name;
    std::function<std::unique_ptr<ClipScene>()> make;
    float end; // the scene ends in the first frame past this time (-1: with its last set)
    std::vector<Sample> samples;
};

template <typename Scene>
std::function<std::unique_ptr<ClipScene>()> Maker()
{
    return [] { return std::make_unique<Scene>(); };
}

float MeshAlpha(const ClipScene& scene, size_t slot, uint32_t mesh)
{
    const Corvane::AnimatedMesh* m = scene.GetMesh(slot, mesh);
    return m ? m->GetColour().a : -1.0f;
}

// The last key frame's time of every mesh of a set: how long the set plays.
float PlayingTime(AniMeshContainer& set)
{
    float last = 0.0f;
    for (uint32_t i = 0; i < set.GetCount(); ++i)
        for (const auto& frame : set.GetMesh(i)->mesh->GetFrames())
            last = std::max(last, frame.mTime);
    return last;
}

Corvane::Vector2 Vertex(const Corvane::Mesh& mesh, uint16_t n)
{
    Corvane::Vector2 v;
    mesh.GetVertexByIndex(n, &v.x, &v.y, nullptr, nullptr);
    return v;
}

// The angle of corner 0 seen from the middle of corners 1 and 2.
float CornerAngle(const Corvane::Mesh& mesh)
{
    const Corvane::Vector2 a = Vertex(mesh, 1), b = Vertex(mesh, 2), c = Vertex(mesh, 0);
    return std::atan2(c.y - (a.y + b.y) / 2, c.x - (a.x + b.x) / 2);
}

float AngleBetween(float a, float b)
{
    return std::remainder(a - b, 2.0f * float(M_PI));
}

class ClipTimeline : public ClipStage {
protected:
    template <typename Scene>
    std::unique_ptr<Scene> Play()
    {
        auto scene = std::make_unique<Scene>();
        scene->Load();
        return scene;
    }
    // Frames until the clock reaches t; false as soon as the scene has ended.
    bool RunTo(ClipScene& scene, float t, float frame = kFrame)
    {
        while (scene.GetClock() < t) {
            Tick(frame);
            if (!scene.Update())
                return false;
        }
        return true;
    }
    // The clock of the frame in which the scene ends, or -1 when it has not ended by the limit.
    float RunToEnd(ClipScene& scene, float limit, float frame = kFrame)
    {
        while (scene.GetClock() < limit) {
            Tick(frame);
            if (!scene.Update())
                return scene.GetClock();
        }
        return -1.0f;
    }
};

const std::vector<Timeline>& Timelines()
{
    // Slots: scene 1 the walking figure, the lane, the yard, the last picture; the others in their order.
    static const std::vector<Timeline> timelines = {
        {"scene 2", Maker<ClipScene2>(), 26.0f,
         {{3.0f, -1, 0.0f, 0.0f, {0}},
          {3.5f, 0, 0.5f, 0.0f, {0}},
          {11.5f, 0, 0.5f, 0.0f, {0}},
          {12.0f, 0, 0.125f, 0.0f, {1}},
          {12.5f, 1, 0.625f, 0.0f, {1}},
          {18.5f, 1, 0.5f, 0.0f, {1}},
          {19.0f, 1, 0.125f, 0.0f, {1}},
          {20.0f, 2, 1.0f, 0.0f, {1}},
          {24.5f, 2, 0.5f, 0.5f, {1}},
          {25.5f, 2, 0.0f, 1.0f, {1}}}},
        {"scene 3", Maker<ClipScene3>(), 26.0f,
         {{1.0f, -1, 0.0f, 0.0f, {0}, {{0, 5, 0.0f}, {0, 0, 1.0f}}},
          {1.5f, 0, 0.5f, 0.0f, {0}},
          // Fading in and out at once keeps the line a frame short of full.
          {6.5f, 0, 0.875f, 0.0f, {0}},
          {8.0f, 0, 0.75f, 0.0f, {0}, {{0, 0, 0.5f}, {0, 9, 0.5f}, {0, 6, 1.0f}, {0, 7, 1.0f}, {0, 5, 0.0f}}},
          {8.5f, 0, 0.25f, 0.0f, {0}},
          {9.5f, 1, 0.5f, 0.0f, {0}},
          {10.5f, 1, 1.0f, 0.0f, {0}, {{0, 5, 0.5f}, {0, 4, 0.0f}, {0, 6, 1.0f}}},
          {23.5f, 1, 1.0f, 0.5f, {0}},
          {24.5f, 1, 0.5f, 1.0f, {0}, {{0, 0, 0.0f}, {0, 5, 1.0f}}}}},
        {"scene 4", Maker<ClipScene4>(), 35.0f,
         {{2.0f, -1, 0.0f, 0.0f, {0}, {{1, 9, 0.0f}, {1, 10, 0.0f}}},
          {2.5f, 0, 0.5f, 0.0f, {0}},
          {8.5f, 0, 0.5f, 0.0f, {0}},
          {9.0f, 0, 0.125f, 0.0f, {1}},
          {9.5f, 1, 0.625f, 0.0f, {1}},
          {15.5f, 1, 0.5f, 0.0f, {1}},
          {16.5f, 2, 0.625f, 0.0f, {1}},
          {18.5f, 2, 1.0f, 0.0f, {1}, {{1, 9, 0.5f}, {1, 10, 0.0f}, {1, 0, 1.0f}}},
          {20.0f, 2, 1.0f, 0.0f, {1}, {{1, 9, 1.0f}, {1, 0, 1.0f}, {1, 1, 1.0f}}},
          {20.125f, 2, 1.0f, 0.0f, {1}, {{1, 0, 0.0f}, {1, 1, 0.0f}}},
          {22.5f, 2, 1.0f, 0.0f, {1}, {{1, 10, 0.5f}}},
          {26.5f, 3, 0.625f, 0.0f, {1}},
          {31.5f, 4, 0.625f, 0.0f, {1}},
          {33.5f, 4, 1.0f, 0.5f, {1}},
          // The black rises only inside its window: seven frames of it.
          {34.5f, 4, 1.0f, 0.875f, {1}}}},
        {"scene 5", Maker<ClipScene5>(), 29.0f,
         // Every mesh of a group is hidden from the first frame, those of the groups' second meshes too.
         {{0.125f, -1, 0.0f, 0.0f, {0}, {{0, 5, 0.0f}, {0, 19, 0.0f}, {0, 21, 0.0f}, {0, 23, 0.0f}, {0, 24, 0.0f}, {0, 0, 1.0f}}},
          {3.75f, -1, 0.0f, 0.0f, {0}, {{0, 5, 0.625f}, {0, 19, 0.625f}, {0, 14, 0.0f}}},
          {4.5f, 0, 0.5f, 0.0f, {0}},
          {10.5f, 0, 0.5f, 0.0f, {0}},
          {11.5f, 1, 0.625f, 0.0f, {0}},
          {12.0f, 1, 1.0f, 0.0f, {0}, {{0, 14, 0.75f}, {0, 23, 0.75f}, {0, 24, 0.75f}, {0, 16, 0.0f}}},
          {13.5f, 1, 1.0f, 0.0f, {0}, {{0, 16, 0.5f}, {0, 20, 0.5f}, {0, 15, 0.0f}}},
          {15.0f, 1, 1.0f, 0.0f, {0}, {{0, 15, 0.5f}, {0, 21, 0.5f}}},
          {16.5f, 1, 0.5f, 0.0f, {0}},
          {17.5f, 2, 0.625f, 0.0f, {0}},
          {26.5f, 2, 1.0f, 0.5f, {0}},
          {27.5f, 2, 0.5f, 0.875f, {0}}}},
        {"scene 6", Maker<ClipScene6>(), 43.0f,
         // P (11, 12, 13), Q (14, 15) and R (17, 18, 19, and 22 with the first) cross-fade by the frame time.
         {{0.125f, -1, 0.0f, 0.0f, {0}, {{0, 11, 1.0f}, {0, 12, 0.0f}, {0, 13, 0.0f}, {0, 15, 0.0f}, {0, 18, 0.0f}, {0, 22, 1.0f}}},
          {2.5f, 0, 0.5f, 0.0f, {0}},
          {5.0f, 0, 1.0f, 0.0f, {0}, {{0, 17, 0.5f}, {0, 18, 0.5f}, {0, 22, 0.5f}, {0, 14, 1.0f}}},
          {5.5f, 0, 1.0f, 0.0f, {0}, {{0, 14, 0.25f}, {0, 15, 0.375f}, {0, 17, 0.0f}, {0, 18, 1.0f}}},
          {6.5f, 0, 0.5f, 0.0f, {0}},
          {8.5f, 1, 0.625f, 0.0f, {0}},
          {9.0f, 1, 1.0f, 0.0f, {0}, {{0, 11, 0.0f}, {0, 12, 1.0f}, {0, 18, 0.0f}, {0, 19, 1.0f}}},
          {9.5f, 1, 1.0f, 0.0f, {0}, {{0, 12, 0.625f}, {0, 13, 0.75f}}},
          {11.5f, 1, 0.5f, 0.0f, {0}},
          {12.5f, 2, 0.625f, 0.0f, {1}},
          {17.5f, 3, 0.625f, 0.0f, {1}},
          {21.5f, 3, 0.5f, 0.0f, {1}},
          {22.5f, 4, 0.625f, 0.0f, {2}},
          {26.5f, 4, 0.5f, 0.0f, {2}},
          {28.5f, 5, 0.5f, 0.0f, {3}},
          {40.5f, 5, 0.5f, 0.0f, {3}},
          {41.5f, 5, 0.125f, 0.5f, {3}},
          {42.5f, 5, 0.125f, 1.0f, {3}}}},
        {"scene 1", Maker<ClipScene1>(), -1.0f,
         {{1.0f, -1, 0.0f, 0.0f, {1}, {{1, 5, 0.0f}}},
          {4.5f, -1, 0.0f, 0.0f, {1}, {{1, 5, 0.5f}}},
          {8.5f, 0, 0.5f, 0.0f, {1}},
          {16.5f, 0, 0.5f, 0.0f, {1}},
          {17.5f, 1, 0.625f, 0.0f, {0, 2}},
          {29.5f, 1, 0.5f, 0.0f, {0, 2}},
          {30.5f, 2, 0.625f, 0.0f, {3}},
          {37.5f, 2, 0.5f, 0.5f, {3}},
          {38.5f, 3, 0.625f, 0.875f, {3}}}},
    };
    return timelines;
}

} // namespace

TEST_F(ClipTimeline, EachSceneShowsItsLinesSetsFadesAndTintsAtTheirTimesAndEndsInTheFirstFramePastItsEnd)
{
    for (const Timeline& timeline : Timelines()) {
        SCOPED_TRACE(timeline.name);
        std::unique_ptr<ClipScene> scene = timeline.make();
        scene->Load();
        for (const Sample& sample : timeline.samples) {
            SCOPED_TRACE("t = " + std::to_string(sample.t));
            ASSERT_TRUE(RunTo(*scene, sample.t));
            ASSERT_EQ(scene->GetClock(), sample.t);
            EXPECT_EQ(scene->GetSubtitleIndex(), sample.line);
            EXPECT_FLOAT_EQ(scene->GetSubtitleAlpha(), sample.alpha);
            EXPECT_FLOAT_EQ(scene->GetBlackAlpha(), sample.black);
            std::set<size_t> shown;
            for (size_t slot = 0; slot < scene->GetSetCount(); ++slot)
                if (scene->IsShown(slot))
                    shown.insert(slot);
            EXPECT_EQ(shown, sample.shown);
            for (const Tint& tint : sample.tints)
                EXPECT_FLOAT_EQ(MeshAlpha(*scene, tint.slot, tint.mesh), tint.alpha) << "set " << tint.slot << " mesh " << tint.mesh;
        }
        // Scene 1 ends in the frame in which its last set, played from 30 seconds on, reaches its last key frame.
        const float last = timeline.end >= 0.0f ? timeline.end + kFrame : 30.0f + PlayingTime(*scene->GetSet(ClipScene1::kWork));
        ASSERT_TRUE(RunTo(*scene, last - kFrame)) << "ended at " << scene->GetClock();
        EXPECT_EQ(RunToEnd(*scene, last + 1.0f), last);
    }
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(ClipTimeline, ALongFrameJumpsOverWholeWindowsAndTheClipStillEndsOnTime)
{
    // From 3 s to 13 s in one frame: the first two lines' windows are never open, the groups are full.
    auto valley = Play<ClipScene5>();
    ASSERT_TRUE(RunTo(*valley, 3.0f));
    Tick(10.0f);
    ASSERT_TRUE(valley->Update());
    EXPECT_EQ(valley->GetClock(), 13.0f);
    EXPECT_EQ(valley->GetSubtitleIndex(), -1);
    EXPECT_EQ(valley->GetGroupAlpha(0), 1.0f);
    EXPECT_EQ(valley->GetGroupAlpha(1), 1.0f);
    EXPECT_EQ(valley->GetGroupAlpha(2), 0.0f);
    EXPECT_EQ(RunToEnd(*valley, 40.0f), 29.125f);

    // A frame that ends past the end ends the clip at once.
    auto gate = Play<ClipScene2>();
    ASSERT_TRUE(RunTo(*gate, 20.0f));
    Tick(10.0f);
    EXPECT_FALSE(gate->Update());
}

TEST_F(ClipTimeline, AFrameOfNegativeLengthCountsAsPositive)
{
    auto forward = Play<ClipScene2>();
    auto backward = Play<ClipScene2>();
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(forward->Step(0.5f));
        ASSERT_TRUE(backward->Step(-0.5f));
    }
    EXPECT_EQ(backward->GetClock(), 4.5f);
    EXPECT_EQ(backward->GetSubtitleIndex(), forward->GetSubtitleIndex());
    EXPECT_EQ(backward->GetSubtitleAlpha(), forward->GetSubtitleAlpha());
    EXPECT_EQ(backward->GetSubtitleIndex(), 0);
}

TEST_F(ClipTimeline, TheTruckTurnsItsWheelsShakesAndSmokesOnlyWhileItsEngineRuns)
{
    auto lane = Play<ClipScene1>();
    const float start = ClipScene1::GetRotationClock();
    Corvane::AnimatedMesh* rear = lane->GetMesh(ClipScene1::kArrival, 7);
    Corvane::AnimatedMesh* front = lane->GetMesh(ClipScene1::kArrival, 8);
    Corvane::AnimatedMesh* body = lane->GetMesh(ClipScene1::kArrival, 6);
    ASSERT_TRUE(rear && front && body);

    // Driving in: the clock runs with the frames, and each wheel stands turned by four times it from where
    // its key frames put it, however many frames came before.
    ASSERT_TRUE(RunTo(*lane, 2.0f));
    EXPECT_NEAR(ClipScene1::GetRotationClock() - start, 2.0f, 1e-4f);
    const float untouched = std::atan2(-1.0f, -1.0f); // corner 0 of an unturned square wheel
    EXPECT_NEAR(AngleBetween(CornerAngle(*rear), untouched + 4.0f * ClipScene1::GetRotationClock()), 0.0f, 1e-3f);
    EXPECT_NEAR(AngleBetween(CornerAngle(*front), untouched + 4.0f * ClipScene1::GetRotationClock()), 0.0f, 1e-3f);
    // The body shakes by -4 sin 8t over where its frame puts it.
    const float bodyTop = body->GetFrames().front().mOffsets[0].y;
    EXPECT_NEAR(Vertex(*body, 0).y, bodyTop - 4.0f * std::sin(8.0f * 2.0f), 1e-3f);

    // Standing (3 to 5 s): no turning, no shaking; the exhaust sits by the rear wheel, the dust emitters
    // beside it.
    ASSERT_TRUE(RunTo(*lane, 3.5f));
    const float standing = ClipScene1::GetRotationClock();
    ASSERT_TRUE(RunTo(*lane, 4.5f));
    EXPECT_EQ(ClipScene1::GetRotationClock(), standing);
    EXPECT_FLOAT_EQ(Vertex(*body, 0).y, bodyTop);
    const Corvane::Vector2 middle = (Vertex(*rear, 1) + Vertex(*rear, 2)) * 0.5f;
    const Corvane::Vector2 anchor = lane->GetSmokeAnchor();
    EXPECT_NEAR(anchor.x, middle.x - 120.0f, 1e-3f);
    EXPECT_NEAR(anchor.y, middle.y - 20.0f, 1e-3f);
    Corvane::ParticleSystem* smoke = lane->GetSmoke();
    ASSERT_NE(smoke, nullptr);
    ASSERT_GE(smoke->GetBaseCount(), 3u);
    EXPECT_EQ(smoke->GetBaseParticleSystem(0)->GetPosition(), anchor);
    EXPECT_EQ(smoke->GetBaseParticleSystem(1)->GetPosition(), anchor + Corvane::Vector2(40.0f, 30.0f));
    EXPECT_EQ(smoke->GetBaseParticleSystem(2)->GetPosition(), anchor + Corvane::Vector2(440.0f, 30.0f));
    EXPECT_TRUE(lane->IsDustActive());

    // Started again at 5 s it smokes, until 7.2 s: from then on no new puff, however long the engine runs.
    const auto live = [&] {
        size_t n = 0;
        for (uint32_t i = 0; i < smoke->GetBaseCount(); ++i)
            n += smoke->GetBaseParticleSystem(i)->GetLiveParticles().size();
        return n;
    };
    ASSERT_TRUE(RunTo(*lane, 5.0f));
    const size_t before = live();
    ASSERT_TRUE(RunTo(*lane, 6.0f));
    EXPECT_GT(live(), before);
    EXPECT_GT(ClipScene1::GetRotationClock(), standing);
    ASSERT_TRUE(RunTo(*lane, 7.25f));
    size_t last = live();
    while (lane->GetClock() < 16.0f) {
        ASSERT_TRUE(RunTo(*lane, lane->GetClock() + kFrame));
        EXPECT_LE(live(), last) << "a puff at " << lane->GetClock();
        last = live();
    }
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(ClipTimeline, WrennaWalksLeftUntilSheStandsAndThenHerStepsStop)
{
    auto yard = Play<ClipScene1>();
    ASSERT_TRUE(RunTo(*yard, 17.0f));
    EXPECT_EQ(yard->GetFigurePosition().x, 0.0f);
    ASSERT_TRUE(RunTo(*yard, 20.0f));
    EXPECT_FLOAT_EQ(yard->GetFigurePosition().x, -90.0f);
    EXPECT_EQ(yard->GetFigurePosition().y, 87.0f);
    ASSERT_TRUE(RunTo(*yard, 27.0f));
    EXPECT_EQ(yard->GetFigurePosition().x, -290.0f);
    Corvane::AnimatedMesh* legs = yard->GetMesh(ClipScene1::kFigure, 1);
    ASSERT_NE(legs, nullptr);
    const float stepTime = legs->GetTime();
    ASSERT_TRUE(RunTo(*yard, 29.0f));
    EXPECT_EQ(legs->GetTime(), stepTime);
}

TEST_F(ClipTimeline, TheMillsClockRunsOnIntoTheNextPlayAndItsSailsTurnFromTheirKeyFrameEachFrame)
{
    auto first = Play<ClipScene6>();
    ASSERT_TRUE(RunTo(*first, 28.0f));
    const float before = ClipScene6::GetRotationClock();
    ASSERT_TRUE(RunTo(*first, 30.0f));
    EXPECT_NEAR(ClipScene6::GetRotationClock() - before, 2.0f, 1e-4f);
    first.reset();

    auto second = Play<ClipScene6>();
    const float carried = ClipScene6::GetRotationClock();
    EXPECT_NEAR(carried - before, 2.0f, 1e-4f);
    ASSERT_TRUE(RunTo(*second, 29.0f));
    EXPECT_NEAR(ClipScene6::GetRotationClock(), carried + 1.0f, 1e-4f);
    Corvane::AnimatedMesh* sails = second->GetMesh(ClipScene6::kMill, 5);
    ASSERT_NE(sails, nullptr);
    const float untouched = std::atan2(-1.0f, -1.0f); // the sails' picture is square
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(RunTo(*second, second->GetClock() + kFrame));
        EXPECT_NEAR(AngleBetween(CornerAngle(*sails), untouched + 0.2f * ClipScene6::GetRotationClock()), 0.0f, 1e-3f);
    }
}

namespace {

// The vertices of a capture's draws that show the texture, and those of the others.
struct Split {
    std::vector<Corvane::Vertex> with;
    size_t firstWith = SIZE_MAX;
    size_t lastBlack = 0; // the last untextured draw (the black sheet), 0 when none
    size_t lastOther = 0;
};

Split SplitDraws(const Corvane::Platform::RecordingGraphicsDevice& device, int texture)
{
    Split split;
    const auto& draws = device.Draws();
    for (size_t i = 0; i < draws.size(); ++i) {
        if (draws[i].textureId == texture) {
            split.with.insert(split.with.end(), draws[i].vertices.begin(), draws[i].vertices.end());
            split.firstWith = std::min(split.firstWith, i + 1);
        } else if (draws[i].textureId == 0) {
            split.lastBlack = i + 1;
        } else {
            split.lastOther = i + 1;
        }
    }
    return split;
}

} // namespace

TEST_F(ClipTimeline, TheSubtitleIsDrawnLastInItsFadeOverTheBlackSheetWhichLiesOverThePictures)
{
    GameInfo info;
    info.SetPlayerName(u"Hazel");
    // The font's texture, from a line drawn on its own.
    Corvane::Text reference("clip_text.lua", "Text");
    reference.SetText(strings.getStringByNameAsUtf16("scene_6_5") + u"Hazel" + strings.getStringByNameAsUtf16("scene_6_6"));
    scene.Capture([&] { reference.Draw(); });
    const int font = scene.LastTextureId();
    ASSERT_NE(font, 0);
    const size_t thanksGlyphs = SplitDraws(scene.Device(), font).with.size();
    ASSERT_GT(thanksGlyphs, 0u);

    // Half faded in, over a half black sheet.
    auto gate = Play<ClipScene2>();
    ASSERT_TRUE(RunTo(*gate, 24.5f));
    scene.Capture([&] { gate->Draw(); });
    Split split = SplitDraws(scene.Device(), font);
    ASSERT_FALSE(split.with.empty());
    EXPECT_GT(split.lastBlack, split.lastOther);
    EXPECT_GT(split.firstWith, split.lastBlack);
    for (const Corvane::Vertex& v : split.with)
        EXPECT_NEAR(int(v.colour >> 24), 128, 1);

    // Faded out, the line is not drawn at all; nor is a sheet still clear.
    ASSERT_TRUE(RunTo(*gate, 25.5f));
    scene.Capture([&] { gate->Draw(); });
    EXPECT_TRUE(SplitDraws(scene.Device(), font).with.empty());
    auto early = Play<ClipScene2>();
    ASSERT_TRUE(RunTo(*early, 5.0f));
    scene.Capture([&] { early->Draw(); });
    EXPECT_EQ(SplitDraws(scene.Device(), font).lastBlack, 0u);

    // The last clip's thanks is drawn as the whole line with the name in it.
    auto finale = Play<ClipScene6>();
    ASSERT_TRUE(RunTo(*finale, 30.0f));
    ASSERT_EQ(finale->GetSubtitleIndex(), 5);
    scene.Capture([&] { finale->Draw(); });
    EXPECT_EQ(SplitDraws(scene.Device(), font).with.size(), thanksGlyphs);
}
