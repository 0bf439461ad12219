// The four scenes on the shipped content: every file they name is there and fits (the back picture is open
// only where the sky or a water mesh lies behind it), and, through the headless game driver, each shows
// behind a shipped level of its season, its sky drifting, its water and wheels turning.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "File/FileSysManager.h"
#include "Game/AnimatedObject.h"
#include "Game/Bk01.h"
#include "Game/Bk02.h"
#include "Game/Bk03.h"
#include "Game/Bk04.h"
#include "Game/Game.h"
#include "Game/Level.h"
#include "GameDriver.h"
#include "Main.h"
#include "Render/AnimatedSprite.h"
#include "Render/Mesh.h"
#include "Render/Sprite.h"
#include "RenderTestSupport.h"
#include "ScenePieces.h"

namespace {

// Whether (x, y) lies in a cell of the mesh as drawn at (0, 0): each cell is two triangles of its corners.
bool Covers(const Mesh& mesh, float x, float y)
{
    auto point = [&](uint16_t row, uint16_t col) {
        float px = 0, py = 0;
        mesh.GetVertex(row, col, &px, &py, nullptr, nullptr);
        return XY(px, py);
    };
    auto inTriangle = [&](XY a, XY b, XY c) {
        auto side = [&](XY p, XY q) { return (q.first - p.first) * (y - p.second) - (q.second - p.second) * (x - p.first); };
        const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
        return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
    };
    for (uint16_t row = 0; row + 1 < mesh.GetRows(); ++row)
        for (uint16_t col = 0; col + 1 < mesh.GetColumns(); ++col) {
            const XY a = point(row, col), b = point(row, col + 1), c = point(row + 1, col + 1), d = point(row + 1, col);
            if (inTriangle(a, b, c) || inTriangle(a, c, d))
                return true;
        }
    return false;
}

class ShippedBackdrops : public ::testing::Test {
protected:
    ShippedBackdrops() { files.AddPath(std::string(CORVANE_RUN_DIR) + "/media"); }

    TestSupport::AssertRecorder asserts;
    LogCapture log;
    FileSysManager files;
    RecordingScene scene;
    SpriteManager sprites;
};

} // namespace

TEST_F(ShippedBackdrops, EveryPartLoadsAndThePictureIsOpenOnlyOverSkyAndWater)
{
    for (uint8_t kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE("backdrop kind " + std::to_string(kind));
        std::unique_ptr<LevelBackdrop> backdrop(LevelBackdrop::Create(kind));
        backdrop->Load();
        EXPECT_EQ(asserts.Count(), 0u) << (asserts.Count() ? asserts.Reports()[0] : "");
        EXPECT_EQ(log.Text().find("is NULL"), std::string::npos) << log.Text();

        // The sky is drawn by its key across the top of the screen.
        const std::vector<Vertex> sky = scene.Capture([&] { backdrop->GetSky()->DrawAnimated(); });
        ASSERT_EQ(sky.size(), 4u);
        EXPECT_EQ(Positions(sky), (std::vector<XY>{{0, 224}, {1024, 224}, {1024, 0}, {0, 0}}));
        const float skyBottom = sky[0].y;

        const Texture* picture = backdrop->GetPicture()->GetTexture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetWidth(), 1024.0f);
        EXPECT_EQ(picture->GetHeight(), 678.0f);
        const auto* texels = dynamic_cast<const Platform::RecordingTexture*>(picture->GetDeviceTexture());
        ASSERT_NE(texels, nullptr);
        int open = 0, uncovered = 0;
        for (int y = 0; y < 678; ++y)
            for (int x = 0; x < 1024; ++x) {
                // Half clear or more: the JPEG companion's ringing leaves faint traces beside every opening.
                if (Alpha(texels->Texel(x, y)) >= 128)
                    continue;
                ++open;
                bool covered = float(y) + 0.5f < skyBottom;
                for (uint32_t w = 0; w < backdrop->GetWaterCount() && !covered; ++w)
                    covered = Covers(*backdrop->GetWater(w), float(x) + 0.5f, float(y) + 0.5f);
                if (!covered && ++uncovered <= 3)
                    ADD_FAILURE() << "open at (" << x << ", " << y << ") with nothing behind it";
            }
        EXPECT_GT(open, 1024 * 100) << "the sky shows through";
        EXPECT_EQ(uncovered, 0);
        // Well down the picture only water may show through: the picture is opaque where there is none.
        EXPECT_GT(Alpha(texels->Texel(20, 650)), 250);

        if (kind != 1) {
            ASSERT_NE(backdrop->GetBird(), nullptr);
            EXPECT_EQ(backdrop->GetBird()->GetFrameCount(), 6);
            EXPECT_EQ(backdrop->GetBirdCount(), 2u);
        }
    }
}

TEST_F(ShippedBackdrops, TheAutumnWaterHasItsGridsAndItsAnimalsPlayOrLoop)
{
    Bk03 farm;
    farm.Load();
    ASSERT_NE(farm.GetWater(0), nullptr);
    EXPECT_EQ(farm.GetWater(0)->GetColumns(), 2);
    EXPECT_EQ(farm.GetWater(0)->GetRows(), 8);
    EXPECT_EQ(farm.GetWater(1)->GetColumns(), 2);
    EXPECT_EQ(farm.GetWater(1)->GetRows(), 2);
    ASSERT_NE(farm.GetWheel(), nullptr);
    EXPECT_EQ(farm.GetWheel()->GetImageWidth(), 128.0f);
    // The wheel's corners are clear, so the repeated edge shows nothing as it turns.
    const auto* wheel = dynamic_cast<const Platform::RecordingTexture*>(farm.GetWheel()->GetTexture()->GetDeviceTexture());
    ASSERT_NE(wheel, nullptr);
    for (int i = 0; i < 128; ++i)
        for (auto [x, y] : {std::pair{i, 0}, std::pair{i, 127}, std::pair{0, i}, std::pair{127, i}})
            ASSERT_EQ(Alpha(wheel->Texel(x, y)), 0) << x << "," << y;

    AnimatedObjectList& animals = farm.GetAnimals();
    ASSERT_GE(animals.GetCount(), 4u);
    int looping = 0, oneShot = 0;
    for (uint32_t i = 0; i < animals.GetCount(); ++i) {
        EXPECT_GT(animals.Get(i)->GetSprite()->GetFrameCount(), 1) << "animal " << i;
        (animals.Get(i)->IsLooping() ? looping : oneShot) += 1;
    }
    EXPECT_GT(looping, 0);
    EXPECT_GT(oneShot, 0);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(ShippedBackdrops, NoPieceOverThePictureCoversAnotherUnlessItStandsNearer)
{
    // The spring's sails as they turn and the autumn's wheel and animals through twelve seconds of their
    // play, a look every quarter second: the one-shot animals show only while they play.
    Bk01 spring;
    spring.Load();
    std::vector<ScenePieces::Kind> sails;
    for (int i = 0; i < Bk01::kMillCount; ++i)
        sails.push_back({"sails " + std::to_string(i + 1), spring.GetMill(i)->GetTexture(), true});
    const std::vector<ScenePieces::Piece> mills = ScenePieces::Read(scene, spring, sails);
    EXPECT_EQ(mills.size(), size_t(Bk01::kMillCount));
    EXPECT_TRUE(ScenePieces::Crossings(mills).empty()) << testing::PrintToString(ScenePieces::Crossings(mills));
    // Nor do a mill's sails sweep another mill's tower in the picture, nor pass within a few pixels of it (at
    // a glance the two would seem to cross): near each sails' disc, the towers' cream is all of the tower
    // standing under its own hub (the one of the nearest hub across the screen).
    const auto* back = ScenePieces::TexelsOf(spring.GetPicture()->GetTexture());
    ASSERT_NE(back, nullptr);
    auto cream = [&](int x, int y) {
        const uint32_t p = back->Texel(x, y);
        return Alpha(p) >= 128 && Red(p) > 220 && Green(p) > 205 && Blue(p) > 170 && Blue(p) + 5 < Green(p) && Red(p) >= Green(p);
    };
    struct Disc {
        float x = 0, y = 0, radius = 0;
    };
    std::vector<Disc> discs;
    for (const ScenePieces::Piece& mill : mills) {
        Disc disc;
        float count = 0;
        for (size_t p = 0; p < mill.covered.size(); ++p)
            if (mill.covered[p])
                disc.x += float(p % 1024), disc.y += float(p / 1024), ++count;
        disc.x /= count, disc.y /= count;
        for (size_t p = 0; p < mill.covered.size(); ++p)
            if (mill.covered[p])
                disc.radius = std::max(disc.radius, std::hypot(float(p % 1024) - disc.x, float(p / 1024) - disc.y));
        discs.push_back(disc);
    }
    for (size_t m = 0; m < discs.size(); ++m) {
        int near = 0;
        for (int y = 0; y < std::min(back->Height(), 768); ++y)
            for (int x = 0; x < std::min(back->Width(), 1024); ++x) {
                if (std::hypot(float(x) - discs[m].x, float(y) - discs[m].y) > discs[m].radius + 4.0f || !cream(x, y))
                    continue;
                size_t under = m;
                for (size_t o = 0; o < discs.size(); ++o)
                    if (std::fabs(float(x) - discs[o].x) < std::fabs(float(x) - discs[under].x))
                        under = o;
                near += under != m ? 1 : 0;
            }
        EXPECT_EQ(near, 0) << "the sails about (" << discs[m].x << ", " << discs[m].y << ") sweep another mill's tower, or all but";
    }

    Bk03 autumn;
    autumn.Load();
    std::vector<ScenePieces::Kind> kinds{{"the water wheel", autumn.GetWheel()->GetTexture(), true}};
    AnimatedObjectList& animals = autumn.GetAnimals();
    for (uint32_t i = 0; i < animals.GetCount(); ++i)
        kinds.push_back({"animal " + std::to_string(i + 1), animals.Get(i)->GetSprite()->GetTexture(), false});
    std::set<std::string> problems;
    size_t most = 0;
    for (int look = 0; look < 48; ++look) {
        const std::vector<ScenePieces::Piece> pieces = ScenePieces::Read(scene, autumn, kinds);
        most = std::max(most, pieces.size());
        for (const std::string& problem : ScenePieces::Crossings(pieces))
            problems.insert(problem);
        autumn.Update(0.25f);
    }
    EXPECT_GE(most, 4u) << "the wheel and the animals that loop at least";
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
}

namespace {

struct Season {
    uint8_t kind;
    uint16_t level; // the first shipped level of the season
    const char* name;
};
const Season kSeasons[] = {{0, 1, "spring"}, {1, 18, "summer"}, {2, 35, "autumn"}, {3, 52, "winter"}};

bool Watery(uint32_t p)
{
    return Blue(p) > Red(p) + 40 && Blue(p) > 90;
}

// How many pixels of the area differ between two captures of the whole window.
int Changed(const GameDriver& game, const std::vector<uint32_t>& before, const std::vector<uint32_t>& after, const Rect& area)
{
    int changed = 0;
    for (float y = area.top; y < area.bottom; ++y)
        for (float x = area.left; x < area.right; ++x) {
            const Vector2 at = game.ToWindow(x, y);
            const size_t i = size_t(at.y) * size_t(game.Width()) + size_t(at.x);
            changed += before[i] != after[i] ? 1 : 0;
        }
    return changed;
}

} // namespace

TEST(BackdropScreens, EachSceneShowsBehindAShippedLevelOfItsSeason)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMainMenu());
    for (const Season& season : kSeasons) {
        SCOPED_TRACE(season.name);
        Game::GetSingletonPtr()->StartLevel(season.level);
        ASSERT_TRUE(game.WaitForScreen(GameDriver::kGame));
        game.GetMain()->ShowWindow(GameDriver::kNoWindow); // the level's briefing closed
        ASSERT_TRUE(game.StepFor(1.0f));
        Level* level = Level::GetSingletonPtr();
        ASSERT_NE(level, nullptr);
        auto* backdrop = dynamic_cast<LevelBackdrop*>(level->GetByName("Background"));
        ASSERT_NE(backdrop, nullptr);
        EXPECT_EQ(typeid(*backdrop), typeid(*std::unique_ptr<LevelBackdrop>(LevelBackdrop::Create(season.kind))));
        ASSERT_FALSE(game.Screenshot(std::string("backdrop_") + season.name).empty());

        // The scene alone: the level's field, objects, their order and goods icons, and characters stand aside.
        for (const char* part : {"GameField", "EntityManager", "EntityTaskManager", "PersManager", "ThiefBagList"})
            if (Blank* child = level->GetByName(part))
                child->SetEnabled(false);
        const std::vector<uint32_t> first = game.Capture();
        ASSERT_FALSE(game.Screenshot(std::string("backdrop_") + season.name + "_alone").empty());
        // Clouds drift over the sky in a few seconds.
        ASSERT_TRUE(game.StepFor(4.0f));
        const std::vector<uint32_t> later = game.Capture();
        EXPECT_GT(Changed(game, first, later, Rect(0, 0, 1024, 120)), 2000);
        switch (season.kind) {
        case 0:
            EXPECT_TRUE(Watery(game.GamePixel(230, 575))) << std::hex << game.GamePixel(230, 575); // the pond
            EXPECT_GT(Changed(game, first, later, Rect(148, 95, 244, 191)), 200);                 // the near sails turn
            break;
        case 1:
            EXPECT_GT(Red(game.GamePixel(300, 300)), Blue(game.GamePixel(300, 300)) + 60); // the wheat
            break;
        case 2:
            EXPECT_TRUE(Watery(game.GamePixel(560, 590))) << std::hex << game.GamePixel(560, 590); // the pond
            EXPECT_TRUE(Watery(game.GamePixel(395, 400))) << std::hex << game.GamePixel(395, 400); // the river
            EXPECT_GT(Changed(game, first, later, Rect(248, 302, 376, 430)), 500);                 // the wheel turns
            break;
        case 3:
            EXPECT_TRUE(Watery(game.GamePixel(258, 440))) << std::hex << game.GamePixel(258, 440); // the river
            break;
        }
    }
    EXPECT_EQ(game.Asserts().Count(), 0u) << (game.Asserts().Count() ? game.Asserts().Reports()[0] : "");
    EXPECT_EQ(game.Quit(), 0);
}
