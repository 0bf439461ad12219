#include <functional>
#include <memory>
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
#include "Util/AniMeshContainer.h"

namespace {

class ClipContent : public ClipStage {
protected:
    // Plays the scene at frames of a sixtieth of a second, drawing every tenth; the clock of the frame in
    // which it ends, or -1 when it has not ended by the limit.
    float PlayThrough(ClipScene& scene, float limit)
    {
        scene.Load();
        for (int frame = 0; scene.GetClock() < limit; ++frame) {
            Tick(1.0f / 60.0f);
            const bool going = scene.Update();
            if (frame % 10 == 0)
                this->scene.Capture([&] { scene.Draw(); });
            if (!going)
                return scene.GetClock();
        }
        return -1.0f;
    }
};

} // namespace

TEST_F(ClipContent, EveryClipPlaysToItsEndOnTheShippedContentWithEveryMeshItNames)
{
    GameInfo info;
    info.SetPlayerName(u"Hazel");
    struct Clip {
        std::function<std::unique_ptr<ClipScene>()> make;
        float from, to; // it ends between
    };
    const std::vector<Clip> clips = {
        // The first clip's last set ends within 12 seconds of its start at 30.
        {[] { return std::make_unique<ClipScene1>(); }, 30.0f, 42.1f},
        {[] { return std::make_unique<ClipScene2>(); }, 26.0f, 26.05f},
        {[] { return std::make_unique<ClipScene3>(); }, 26.0f, 26.05f},
        {[] { return std::make_unique<ClipScene4>(); }, 35.0f, 35.05f},
        {[] { return std::make_unique<ClipScene5>(); }, 29.0f, 29.05f},
        {[] { return std::make_unique<ClipScene6>(); }, 43.0f, 43.05f},
    };
    for (size_t i = 0; i < clips.size(); ++i) {
        SCOPED_TRACE("clip " + std::to_string(i + 1));
        std::unique_ptr<ClipScene> clip = clips[i].make();
        const float end = PlayThrough(*clip, 60.0f);
        EXPECT_GT(end, clips[i].from);
        EXPECT_LT(end, clips[i].to);
        EXPECT_EQ(clip->GetSubtitles().size(), std::vector<size_t>({4, 3, 2, 5, 3, 6})[i]);
        for (const std::string& line : clip->GetSubtitles())
            EXPECT_FALSE(strings.getStringByNameAsUtf16(line).empty()) << line;
    }
    EXPECT_EQ(asserts.Count(), 0u) << (asserts.Count() ? asserts.Reports()[0] : "");
    EXPECT_EQ(LogLinesWith("ClipScene"), 0u) << Log();
    EXPECT_EQ(LogLinesWith("AniMeshContainer"), 0u) << Log();
    // What a clip made, it gives back.
    EXPECT_EQ(sprites.GetCount(), 0u);
}

TEST_F(ClipContent, ASetShortOfMeshesIsToldOnceAndTheClipStillPlaysToItsEnd)
{
    // Four of the ten meshes the dusk names: the night and the house among those missing.
    std::string set = "MeshList = { \"A\", \"B\", \"C\", \"D\" }\n";
    for (const char* name : {"A", "B", "C", "D"})
        set += std::string(name) + " = { Image = \"clips/dusk_parts.png\", SrcRect = { 0, 0, 10, 10 }, NumsCell = { 2, 2 }, "
                                   "Animation = { FramesList = { { 0, 0, 0, 10, 0, 0, 10, 10, 10 } } } }\n";
    PutInFront("scene_3.anim", set);
    ClipScene3 dusk;
    dusk.Load();
    for (int frame = 0; frame < 26 * 8 + 1; ++frame) {
        Tick(0.125f);
        ASSERT_EQ(dusk.Update(), frame < 26 * 8) << "at " << dusk.GetClock();
        scene.Capture([&] { dusk.Draw(); });
    }
    EXPECT_EQ(LogLinesWith("scene_3.anim holds 4 meshes"), 1u) << Log();
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(ClipContent, TheFirstClipWaitsForItsLastSetHoweverLongItPlays)
{
    // A last set whose one mesh has no key frames: it plays for ever, and the clip with it.
    PutInFront("scene_1.2.anim", "MeshList = { \"Still\" }\n"
                                 "Still = { Image = \"clips/sleeves.png\", SrcRect = { 0, 0, 64, 64 }, NumsCell = { 2, 2 } }\n");
    ClipScene1 lane;
    lane.Load();
    for (int frame = 0; frame < 90 * 4; ++frame) {
        Tick(0.25f);
        ASSERT_TRUE(lane.Update()) << "ended at " << lane.GetClock();
    }
    EXPECT_EQ(lane.GetClock(), 90.0f);
    EXPECT_TRUE(lane.IsShown(ClipScene1::kWork));
}
