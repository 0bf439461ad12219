/*
 * Tests the four level backdrops that LevelBackdrop::Create builds, each loaded from small script
 * and image fixtures written to an in-memory file store, then drawn on a recording device or
 * stepped with fixed updates. SetUp fills the files before any test runs, and Make pairs Create
 * with Load, so tests only ever see loaded backdrops. The helpers read back what the recording
 * scene saw: texture ids in draw order, mesh grids as positions or texture coordinates, and a
 * check that coordinates turned about the texture's middle. The tests cover how the kind byte
 * picks a scene, draw order and placement, bird paths and wing beat, turning mills and wheel,
 * flowing water, teardown, and overlapping pieces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "Game/AnimatedObject.h"
#include "Game/BirdPath.h"
#include "Game/Bk01.h"
#include "Game/Bk02.h"
#include "Game/Bk03.h"
#include "Game/Bk04.h"
#include "Render/AnimatedSprite.h"
#include "Render/Mesh.h"
#include "Render/Sprite.h"
#include "RenderTestSupport.h"
#include "ScenePieces.h"

namespace {

// Small fixtures for the scenes' files, each picture of its own so that every part's draws can be told
// apart on the recording device. The bird beats its wings over four frames of 8 x 8.
std::string Sky()
{
    return R"(Sky = { Image = "sky.png", MoveUV = { 0.5, 0 }, DrawEx = { { 0, 0, 1, 1, 0, 8, 4, 0 } } })";
}
// The bird sheet is 32 wide with four frame columns, so each frame is 8 x 8. At velocity 10, the
// first path runs along y 100 from x 0 and the second down x 50 from y 20. After 0.35 s the first
// is at x 3.5 and the second at y 20 + 3.5 = 23.5.
const char* const kBirds = R"(
Bird = { Image = "bird.png", SrcRect = { 0, 0, 32, 8 }, Animation = { FramesCols = 4, Loop = 1 } }
BirdPath1 = { Velocity = 10, Loop = 1, List2 = { { 0, 100 }, { 100, 100 } } }
BirdPath2 = { Velocity = 10, Loop = 1, List2 = { { 50, 20 }, { 50, 120 } } }
)";
// The grids count points, not cells: three columns by two rows of points make two cells side by
// side, which is why the spring draws two water quads before the sky.
const char* const kWater1 = R"(Wat1 = { Image = "water.png", NumsCell = { 3, 2 }, MeshSize = { 96, 64 } })";
// The river has two columns by eight rows of points, so seven cells down its length. The pond is
// four points, so a single cell.
const char* const kWater3 = R"(
river_1 = { Image = "river.png", NumsCell = { 2, 8 }, MeshSize = { 32, 128 } }
pond = { Image = "pond.png", NumsCell = { 2, 2 }, MeshSize = { 64, 64 } }
)";
const char* const kWater4 = R"(river_1 = { Image = "river.png", NumsCell = { 2, 3 }, MeshSize = { 32, 48 } })";
// One duck placed at (600, 500), with two frames of 8 x 8 that loop.
const char* const kAnimals = R"(
Duck = { Image = "duck.png", SrcRect = { 0, 0, 16, 8 }, Animation = { FramesCols = 2, Loop = 1 } }
AllObjects = { { 600, 500, "Duck" } }
)";

class BackdropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"bk01_sky.lua", "bk02_sky.lua", "bk03_sky.lua", "bk04_sky.lua"})
            files.Put(name, Sky());
        // Summer gets no birds file, and the tests expect it to have no birds and no water.
        for (const char* name : {"bk01_birds.lua", "bk03_birds.lua", "bk04_birds.lua"})
            files.Put(name, kBirds);
        files.Put("bk01_water.lua", kWater1);
        files.Put("bk03_water.lua", kWater3);
        files.Put("bk04_water.lua", kWater4);
        files.Put("bk03_animal.lua", kAnimals);
        // The shade steps for each image so that no two pictures share a colour.
        uint32_t shade = 0xFF102030u;
        for (const char* name : {"sky.png", "bird.png", "water.png", "river.png", "pond.png", "mill01.png",
                                 "bk03_whell.png", "duck.png"}) {
            // The wheel image alone is 128 wide, matching the 128-point wheel grid the turning
            // test expects.
            files.Put(name, FlatPng(std::string(name) == "bk03_whell.png" ? 128 : 64, 64, shade));
            shade += 0x00101010u;
        }
        for (const char* name : {"bk1.jpg", "bk2.jpg", "bk3.jpg", "bk4.jpg"})
            files.Put(name, EncodeJpeg(16, 16, JpegKind::Rgb, [](int, int) { return 0xFF808080u; }));
    }

    std::unique_ptr<LevelBackdrop> Make(uint8_t kind)
    {
        // The unique_ptr owns the result of Create. Load runs before the backdrop is handed out,
        // so Draw and Update always see loaded parts.
        std::unique_ptr<LevelBackdrop> backdrop(LevelBackdrop::Create(kind));
        backdrop->Load();
        return backdrop;
    }

    // A null sprite, or one with no texture, gives -1. A missing part then shows up as a mismatch
    // in the expected list instead of a crash.
    int Id(const NullSprite* sprite) { return sprite && sprite->GetTexture() ? scene.IdOf(sprite->GetTexture()) : -1; }

    // The textures of the device's draws in order, each run of one texture counted once.
    std::vector<int> DrawnTextures(LevelBackdrop& backdrop)
    {
        // Runs of one texture collapse: the two water cells, or the three mills sharing one
        // picture, count once. For example, draws 5, 5, 6, 5 give {5, 6, 5}.
        scene.Capture([&] { backdrop.Draw(); });
        std::vector<int> ids;
        for (const auto& draw : scene.Device().Draws())
            if (ids.empty() || ids.back() != draw.textureId)
                ids.push_back(draw.textureId);
        return ids;
    }

    // The grid's points, row by row: their positions, or their texture coordinates.
    static std::vector<XY> MeshGrid(const Mesh& mesh, bool uvs)
    {
        std::vector<XY> values;
        // Row-major order: the point at (row, col) lands at index row * columns + col. The river
        // test relies on this when it reads points[row * 2].
        for (uint16_t row = 0; row < mesh.GetRows(); ++row)
            for (uint16_t col = 0; col < mesh.GetColumns(); ++col) {
                float x = 0, y = 0, u = 0, v = 0;
                mesh.GetVertex(row, col, &x, &y, &u, &v);
                values.emplace_back(uvs ? u : x, uvs ? v : y);
            }
        return values;
    }
    static std::vector<XY> MeshUvs(const Mesh& mesh) { return MeshGrid(mesh, true); }
    static std::vector<XY> MeshPoints(const Mesh& mesh) { return MeshGrid(mesh, false); }

    static void RunOneSecond(LevelBackdrop& backdrop)
    {
        // Sixty steps of 1/60 s rather than one step of a second, so per-frame rounding and
        // wrapping behave as they do in play.
        for (int frame = 0; frame < 60; ++frame)
            backdrop.Update(1.0f / 60.0f);
    }

    // Every texture coordinate turned by angle about (0.5, 0.5) from where it was; the points unmoved.
    static void ExpectTurned(const Mesh& mesh, const std::vector<XY>& uvsBefore, const std::vector<XY>& pointsBefore,
                             float angle)
    {
        const std::vector<XY> uvs = MeshUvs(mesh);
        ASSERT_EQ(uvs.size(), uvsBefore.size());
        // Each coordinate is rotated about (0.5, 0.5). With angle 0.1, (1, 0.5) becomes roughly
        // (0.9975, 0.5499).
        const float c = std::cos(angle), s = std::sin(angle);
        for (size_t i = 0; i < uvs.size(); ++i) {
            const float a = uvsBefore[i].first - 0.5f, b = uvsBefore[i].second - 0.5f;
            EXPECT_NEAR(uvs[i].first, a * c - b * s + 0.5f, 1e-4f) << "point " << i;
            EXPECT_NEAR(uvs[i].second, b * c + a * s + 0.5f, 1e-4f) << "point " << i;
        }
        // The positions must match exactly: only the texture coordinates may turn, never the grid
        // itself.
        EXPECT_EQ(MeshPoints(mesh), pointsBefore);
    }

    // Counts assertion reports, and several tests finish by expecting none.
    TestSupport::AssertRecorder asserts;
    // Holds the log text, where the destructor lines are looked for.
    LogCapture log;
    TestFiles files;
    RecordingScene scene;
    // Its sprite count rises as a backdrop loads and must fall back when it is deleted.
    SpriteManager sprites;
};

} // namespace

TEST_F(BackdropTest, TheBackdropKindChoosesTheSceneAndAnyKindPastTheFourIsTheFirst)
{
    const std::vector<std::pair<int, const std::type_info*>> kinds = {
        {0, &typeid(Bk01)}, {1, &typeid(Bk02)}, {2, &typeid(Bk03)}, {3, &typeid(Bk04)},
        {4, &typeid(Bk01)}, {7, &typeid(Bk01)}, {255, &typeid(Bk01)}};
    for (const auto& [kind, type] : kinds) {
        std::unique_ptr<LevelBackdrop> backdrop(LevelBackdrop::Create(uint8_t(kind)));
        EXPECT_EQ(typeid(*backdrop), *type) << "kind " << kind;
    }
}

TEST_F(BackdropTest, EachSceneDrawsItsPartsBackToFront)
{
    auto bk1 = Make(0);
    auto* mills = static_cast<Bk01*>(bk1.get());
    // The spring draws its water first and its mills last. All three mills use one texture, so
    // they show as a single id.
    EXPECT_EQ(DrawnTextures(*bk1), (std::vector<int>{Id(bk1->GetWater(0)), Id(bk1->GetSky()), Id(bk1->GetPicture()),
                                                     Id(bk1->GetBird()), Id(mills->GetMill(0))}));

    auto bk2 = Make(1);
    EXPECT_EQ(DrawnTextures(*bk2), (std::vector<int>{Id(bk2->GetSky()), Id(bk2->GetPicture())}));
    // Summer has only a sky and a picture, and GetBird gives null.
    EXPECT_EQ(bk2->GetBirdCount(), 0u);
    EXPECT_EQ(bk2->GetWaterCount(), 0u);
    EXPECT_EQ(bk2->GetBird(), nullptr);

    auto bk3 = Make(2);
    auto* farm = static_cast<Bk03*>(bk3.get());
    ASSERT_EQ(farm->GetAnimals().GetCount(), 1u);
    EXPECT_EQ(DrawnTextures(*bk3),
              (std::vector<int>{Id(bk3->GetWater(0)), Id(bk3->GetWater(1)), Id(bk3->GetSky()), Id(bk3->GetPicture()),
                                Id(farm->GetWheel()), Id(bk3->GetBird()), Id(farm->GetAnimals().Get(0)->GetSprite())}));

    auto bk4 = Make(3);
    EXPECT_EQ(DrawnTextures(*bk4), (std::vector<int>{Id(bk4->GetWater(0)), Id(bk4->GetSky()), Id(bk4->GetPicture()),
                                                     Id(bk4->GetBird())}));
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(BackdropTest, PartsStandWhereTheSceneWantsThem)
{
    auto bk1 = Make(0);
    const std::vector<Vertex> drawn = scene.Capture([&] { bk1->Draw(); });
    // The first water cell from (0, 0), the picture's playing area at (0, 0), the sky where its key puts it.
    ASSERT_GE(drawn.size(), 4u * 2 + 8);
    EXPECT_EQ(drawn[0].x, 0.0f);
    EXPECT_EQ(drawn[0].y, 0.0f);
    const size_t picture = 4 * 2 + 4; // after two water cells and the sky
    // The corners start at the bottom left. The picture's playing area is 1024 x 678.
    EXPECT_EQ(Positions(&drawn[picture], 4), (std::vector<XY>{{0, 678}, {1024, 678}, {1024, 0}, {0, 0}}));
    // The three mills last: two 64 pixels wide and the nearest half as large again.
    const std::vector<Vertex> last = std::vector<Vertex>(drawn.end() - 12, drawn.end());
    // The first two mills span 64 pixels (268 to 332, 236 to 300). The third spans 96 (148 to
    // 244), which is 1.5 times as large.
    EXPECT_EQ(Positions(last), (std::vector<XY>{{268, 85}, {332, 85}, {332, 149}, {268, 149}, {236, 65}, {300, 65},
                                                {300, 129}, {236, 129}, {148, 95}, {244, 95}, {244, 191}, {148, 191}}));
    EXPECT_EQ(scene.Device().Draws().back().address, Platform::TextureAddress::Clamp);

    // The water wheel at (248, 302), three quarters opaque, over the river (seven cells), the pond, the sky and
    // the picture; the birds of the far bank at half size, 4 x 4 about where their paths have them.
    auto bk3 = Make(2);
    const std::vector<Vertex> farm = scene.Capture([&] { bk3->Draw(); });
    // Seven river cells, the pond, sky, picture, wheel, two birds and the duck make 14 quads of
    // four vertices each.
    ASSERT_EQ(farm.size(), 4u * (7 + 1 + 1 + 1 + 1 + 2 + 1));
    // Quad 10, counted from 0: seven river quads, then the pond at 7, the sky at 8 and the picture
    // at 9.
    const Vertex* wheel = &farm[4 * 10];
    EXPECT_EQ(Positions(wheel, 4), (std::vector<XY>{{248, 302}, {376, 302}, {376, 430}, {248, 430}}));
    // Three quarters of 255 is 191.25, which is stored as 191.
    EXPECT_EQ(Alpha(wheel[0].colour), 191);
    // No update has run yet, so the first bird is at its path's start (0, 100). Its quad is 4 x 4
    // centred there, so from -2 to 2.
    EXPECT_EQ(Positions(&farm[4 * 11], 4), (std::vector<XY>{{-2, 102}, {2, 102}, {2, 98}, {-2, 98}}));
    EXPECT_EQ(Positions(&farm[4 * 12], 4), (std::vector<XY>{{48, 22}, {52, 22}, {52, 18}, {48, 18}}));
    // The birds of the other scenes at their own size.
    const std::vector<Vertex> spring = scene.Capture([&] { bk1->Draw(); });
    // In the spring, two water quads, the sky and the picture come first, so the bird is quad 4.
    // Its quad is 8 x 8 about (0, 100).
    EXPECT_EQ(Positions(&spring[4 * 4], 4), (std::vector<XY>{{-4, 104}, {4, 104}, {4, 96}, {-4, 96}}));
}

TEST_F(BackdropTest, BirdsFlyTheirPathsAndTheirWingBeatStartsAgainAtTheFrameCountWhateverTheStep)
{
    // Only these three kinds have birds.
    for (uint8_t kind : {0, 2, 3}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        auto backdrop = Make(kind);
        ASSERT_EQ(backdrop->GetBirdCount(), 2u);
        const BirdPath& first = *backdrop->GetBirdPath(0);
        const BirdPath& second = *backdrop->GetBirdPath(1);
        EXPECT_EQ(backdrop->GetBirdPath(2), nullptr);
        EXPECT_EQ(first.GetFrameSpeed(), 10.0f);
        EXPECT_EQ(second.GetFrameSpeed(), 11.0f);

        // At 0.35 s, 10 frames a second give 3.5 frames, and 11 frames a second give 3.85.
        backdrop->Update(0.35f);
        EXPECT_FLOAT_EQ(first.GetFrameCounter(), 3.5f);
        EXPECT_FLOAT_EQ(second.GetFrameCounter(), 3.85f);
        EXPECT_FLOAT_EQ(first.GetPosition().x, 3.5f);
        EXPECT_FLOAT_EQ(second.GetPosition().y, 23.5f);
        // 7.0 and 7.7 frames are past the four: both start again from 0, not from 3.
        backdrop->Update(0.35f);
        EXPECT_EQ(first.GetFrameCounter(), 0.0f);
        EXPECT_EQ(second.GetFrameCounter(), 0.0f);
        // 0.1 s at 10 frames a second adds exactly one frame.
        backdrop->Update(0.1f);
        EXPECT_FLOAT_EQ(first.GetFrameCounter(), 1.0f);
        // A 60-second step is 600 frames, yet the counter still lands on 0 with nothing carried
        // over.
        backdrop->Update(60.0f);
        EXPECT_EQ(first.GetFrameCounter(), 0.0f);
        EXPECT_EQ(second.GetFrameCounter(), 0.0f);
        // Exactly at the count is past the last frame too.
        backdrop->Update(0.4f);
        EXPECT_EQ(first.GetFrameCounter(), 0.0f);
    }
}

TEST_F(BackdropTest, AfterASecondTheWheelsHaveTurnedAboutTheirMiddlesAndStayWhereTheyAre)
{
    auto bk1 = Make(0);
    auto* mills = static_cast<Bk01*>(bk1.get());
    std::vector<std::vector<XY>> uvs, points;
    for (int i = 0; i < Bk01::kMillCount; ++i) {
        uvs.push_back(MeshUvs(*mills->GetMill(i)));
        points.push_back(MeshPoints(*mills->GetMill(i)));
    }
    // Index 3 is past the mills and gives null.
    EXPECT_EQ(mills->GetMill(3), nullptr);
    RunOneSecond(*bk1);
    for (int i = 0; i < Bk01::kMillCount; ++i) {
        SCOPED_TRACE("mill " + std::to_string(i));
        // After one second each mill's texture coordinates have turned 0.1 radians.
        ExpectTurned(*mills->GetMill(i), uvs[i], points[i], 0.1f);
    }

    auto bk3 = Make(2);
    const Mesh& wheel = *static_cast<Bk03*>(bk3.get())->GetWheel();
    const std::vector<XY> wheelUvs = MeshUvs(wheel), wheelPoints = MeshPoints(wheel);
    // The wheel is one cell of four points, 128 apart, as drawn at (0, 0).
    EXPECT_EQ(wheelPoints, (std::vector<XY>{{0, 0}, {128, 0}, {0, 128}, {128, 128}}));
    RunOneSecond(*bk3);
    // The wheel turns the other way, at 0.125 radians a second.
    ExpectTurned(wheel, wheelUvs, wheelPoints, -0.125f);
}

TEST_F(BackdropTest, WaterFlowsDownItsTextureTheRiverAtTwiceThePondsSpeed)
{
    struct Case {
        uint8_t kind;
        uint32_t layer;
        float perSecond;
    };
    // v falls by 0.01 a second on the rivers and the spring water, and by half that on the autumn
    // pond. u never changes.
    for (const Case& c : {Case{0, 0, -0.01f}, Case{2, 0, -0.01f}, Case{2, 1, -0.005f}, Case{3, 0, -0.01f}}) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " layer " + std::to_string(c.layer));
        auto backdrop = Make(c.kind);
        const Mesh& water = *backdrop->GetWater(c.layer);
        const std::vector<XY> before = MeshUvs(water), points = MeshPoints(water);
        RunOneSecond(*backdrop);
        const std::vector<XY> after = MeshUvs(water);
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_FLOAT_EQ(after[i].first, before[i].first);
            EXPECT_NEAR(after[i].second - before[i].second, c.perSecond, 1e-5f);
        }
        EXPECT_EQ(MeshPoints(water), points);
    }
}

TEST_F(BackdropTest, TheAutumnRiverLiesAlongItsBedAndThePondSpansTheBottom)
{
    auto bk3 = Make(2);
    const Mesh& river = *bk3->GetWater(0);
    const std::vector<XY> points = MeshPoints(river);
    // Two columns by eight rows of points.
    ASSERT_EQ(points.size(), 16u);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_GE(points[i].first, 291.0f);
        EXPECT_LE(points[i].first, 618.0f);
        EXPECT_GE(points[i].second, 178.0f);
        EXPECT_LE(points[i].second, 519.0f);
    }
    for (size_t row = 0; row < 8; ++row) {
        EXPECT_LT(points[row * 2].first, points[row * 2 + 1].first);   // left bank, then right
        EXPECT_EQ(points[row * 2].second, points[row * 2 + 1].second); // across the river
        if (row > 0) {
            EXPECT_GT(points[row * 2].second, points[row * 2 - 2].second); // downstream
        }
    }
    EXPECT_EQ(points.front().second, 178.0f);
    EXPECT_EQ(points.back().second, 519.0f);
    // The two top points come first because the grid is read row by row.
    EXPECT_EQ(MeshPoints(*bk3->GetWater(1)), (std::vector<XY>{{0, 520}, {1023, 520}, {0, 710}, {1023, 710}}));
}

TEST_F(BackdropTest, DeletingABackdropGivesEverySpriteAndMeshBackAndSaysSo)
{
    const char* const lines[4] = {"Bk01::~Bk01()", "Bk02::~Bk02()", "Bk03::~Bk03()", "Bk04::~Bk04()"};
    // The sprites and meshes each scene adds: seven for spring, two for summer, seven for autumn
    // and four for winter.
    const size_t expected[4] = {1 + 1 + 1 + 1 + 3, 2, 1 + 1 + 1 + 2 + 1 + 1, 1 + 1 + 1 + 1};
    for (uint8_t kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(lines[kind]);
        const size_t before = sprites.GetCount();
        auto backdrop = Make(kind);
        backdrop->Update(0.5f);
        EXPECT_EQ(sprites.GetCount(), before + expected[kind]);
        EXPECT_FALSE(log.Has(lines[kind]));
        backdrop.reset();
        EXPECT_EQ(sprites.GetCount(), before);
        EXPECT_TRUE(log.Has(lines[kind]));
        // Once the backdrop is gone, the scene holds no textures at all.
        EXPECT_EQ(scene.Textures().GetTextureCount(), 0u);
    }
    // A backdrop that was never loaded, or outlives the sprite manager, goes quietly.
    std::unique_ptr<LevelBackdrop> unloaded(LevelBackdrop::Create(2));
    unloaded.reset();
    // Deleting a backdrop that was never loaded raises no assertion.
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(BackdropTest, APieceDrawnOverAnotherThatStandsNearerIsNamed)
{
    // Sails that fill their whole square: the far mill's, drawn second with its foot higher, lie over the
    // first's; the near mill's, drawn last and lowest, may lie over both.
    auto spring = Make(0);
    // Confirms that kind 0 really is the spring before its mills are read.
    auto* bk1 = dynamic_cast<Bk01*>(spring.get());
    ASSERT_NE(bk1, nullptr);
    const std::vector<ScenePieces::Piece> mills =
        ScenePieces::Read(scene, *bk1, {{"sails", bk1->GetMill(0)->GetTexture(), true}});
    ASSERT_EQ(mills.size(), 3u);
    EXPECT_EQ(ScenePieces::Crossings(mills),
              (std::vector<std::string>{"sails (foot at y 128) is drawn over sails (foot at y 148) on 1408 pixels"}));
}
