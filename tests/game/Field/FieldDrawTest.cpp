#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <tuple>

#include "File/FileSysManager.h"
#include "GameDriver.h"
#include "Game/GameField.h"
#include "Log/LogManager.h"
#include "Platform/GLGraphicsDevice.h"
#include "Platform/Window.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "RecordingScene.h"
#include "TestSupport.h"
#include "TileCatalogue.h"

using namespace Corvane;

namespace {

const std::string kMedia = std::string(CORVANE_RUN_DIR) + "/media";

// Where each quad sent to the device lies (its top-left corner), which frame of the 16 x 14 sheet it shows,
// and its alpha.
struct Quad {
    int x, y;
    int frame;
    uint32_t alpha;
};

std::vector<Quad> Quads(const std::vector<Vertex>& vertices)
{
    std::vector<Quad> quads;
    for (size_t k = 0; k + 3 < vertices.size(); k += 4) {
        float x = vertices[k].x, y = vertices[k].y, u = vertices[k].u, v = vertices[k].v;
        for (size_t c = 1; c < 4; ++c) {
            x = std::min(x, vertices[k + c].x), y = std::min(y, vertices[k + c].y);
            u = std::min(u, vertices[k + c].u), v = std::min(v, vertices[k + c].v);
        }
        const int column = int(std::lround(u * 16.0f)), row = int(std::lround(v * 14.0f));
        quads.push_back(Quad{int(x), int(y), row * 16 + column, vertices[k].colour >> 24});
    }
    return quads;
}

// The quads the field sends in one draw pass, or while another drawing step runs.
class RecordedField {
public:
    std::vector<Quad> Pass(GameField& field, uint16_t pass)
    {
        return Capture([&] {
            field.ResetDrawPass();
            for (uint16_t p = 0; p < pass; ++p)
                field.NextDrawPass();
            field.Draw();
        });
    }
    std::vector<Quad> Capture(const std::function<void()>& draw) { return Quads(mScene.Capture(draw)); }

private:
    TestSupport::RecordingScene mScene;
};

} // namespace

TEST(FieldDraw, GroundThenTilesHighlightsAndMarks)
{
    // Test decorations cut from the field picture itself, so that every quad tells its frame.
    TestSupport::WriteFile("fielddata/animbk1.lua",
        "Spot = { Image = \"obj1.jpg\", SrcRect = { 0, 0, 64, 24 } }\n"
        "Wave = { Image = \"obj1.jpg\", SrcRect = { 64, 0, 128, 24 }, NumsCell = { 2, 2 }, MeshSize = { 64, 24 } }\n");
    FileSysManager files;
    files.AddPath("fielddata");
    files.AddPath(kMedia);
    RecordedField recorder;
    SpriteManager sprites;
    GameField field;
    // A backdrop kind past the four scenes is the first.
    field.LoadBackdrop(7);
    ASSERT_NE(field.GetSheet(), nullptr);
    EXPECT_EQ(field.GetSheet()->GetName(), "obj1.jpg");
    EXPECT_EQ(field.GetSheet()->GetFrameCount(), 16 * 14);

    field.AddBackField(0, 0, 0, 3);
    field.AddBackField(1, 1, 0, 4);
    field.AddBackField(2, 2, 0, 5);
    // y is the record's, less the origin and the picture's foot (40 + 65).
    field.AddDecoration({"Spot", 100, 205, 0, 3});
    field.AddDecoration({"Spot", 200, 205, 0, 4}); // past the last layer: never drawn
    field.AddDecoration({"Wave", 300, 205, 1, 1});
    field.AddDecoration({"Spot", 400, 205, 0, 0});
    field.AddDecoration({"Spot", 500, 205, 1, 2}); // shares the sprite, whatever its flag says
    field.AddDecoration({"Spot", 600, 205, 0, -1});
    field.AddDecoration({"Missing", 700, 205, 0, 0}); // not in the script: left out
    ASSERT_EQ(field.GetDecorations().size(), 6u);
    EXPECT_EQ(field.GetDecorations().back().flag, 0);

    std::vector<std::pair<int, int>> ground;
    for (const Quad& q : recorder.Pass(field, 0))
        ground.emplace_back(q.x, q.y);
    EXPECT_EQ(ground, (std::vector<std::pair<int, int>>{
                          {0, 40}, {400, 100}, {64, 40}, {300, 100}, {128, 40}, {500, 100}, {100, 100}}));

    // Tiles column by column, then the column under the mouse in its highlighted tiles down to the first
    // cell that is no bought column, then the watered ground fading.
    field.SetTile(3, 5, 2);
    field.SetTile(4, 6, 72);
    field.SetTile(4, 7, 88);
    field.SetTile(4, 8, 66);
    field.SetTile(15, 25, 216);
    field.SetHoverLadder(4, 6);
    field.AddWaterGround(7, 9);
    field.Update(0.5f);
    const std::vector<Quad> tiles = recorder.Pass(field, 1);
    ASSERT_EQ(tiles.size(), 8u);
    const std::pair<int, int> at[] = {{192, 160}, {256, 184}, {256, 208}, {256, 232}, {960, 640}, {256, 184}, {256, 208}, {448, 256}};
    const int frames[] = {1, 71, 87, 65, 215, 135, 151, 99};
    for (size_t k = 0; k < tiles.size(); ++k) {
        EXPECT_EQ(std::make_pair(tiles[k].x, tiles[k].y), at[k]) << k;
        EXPECT_EQ(tiles[k].frame, frames[k]) << k;
        EXPECT_EQ(tiles[k].alpha, k == 7 ? 191u : 255u) << k;
    }

    // Nothing highlighted after Init; the cell mark is the right bed half over its front board.
    field.Init();
    EXPECT_EQ(recorder.Pass(field, 1).size(), 6u);
    const std::vector<Quad> mark = recorder.Capture([&] { field.DrawCellMark(2, 3); });
    ASSERT_EQ(mark.size(), 2u);
    EXPECT_EQ(std::make_tuple(mark[0].x, mark[0].y, mark[0].frame), std::make_tuple(128, 112, 97));
    EXPECT_EQ(std::make_tuple(mark[1].x, mark[1].y, mark[1].frame), std::make_tuple(128, 136, 113));
}

TEST(FieldDraw, WithoutItsPicturesTheFieldDrawsNothing)
{
    LogManager log(LogManager::LOG_FILE);
    FileSysManager files; // no media folder: neither pictures nor decoration scripts
    RecordedField recorder;
    SpriteManager sprites;
    GameField field;
    field.LoadBackdrop(2);
    EXPECT_EQ(field.GetSheet(), nullptr);
    field.AddDecoration({"Bush", 100, 205, 0, 0});
    EXPECT_TRUE(field.GetDecorations().empty());
    EXPECT_NE(TestSupport::ReadFile("log.log").find("no field picture obj3.jpg"), std::string::npos);
    field.SetTile(1, 1, 2);
    field.AddBackField(0, 1, 1, 3);
    field.AddWaterGround(1, 1);
    EXPECT_TRUE(recorder.Pass(field, 0).empty());
    EXPECT_TRUE(recorder.Pass(field, 1).empty());
}

// Every tile of the catalogue and the backdrop's decorations drawn by OpenGL offscreen, one picture per
// backdrop kind (screenshots/field_tiles_K.png).
TEST(FieldDraw, EveryCatalogueTileOnEveryBackdrop)
{
    const std::vector<std::vector<std::string>> decorations = {
        {"Bush", "Grass", "Flowers", "Butterfly"}, {"Bush", "Grass", "Flowers", "Butterfly"},
        {"Bush", "Grass", "Pumpkins", "Leaf"}, {"Bush", "Grass", "Snowman"}};
    FileSysManager files;
    files.AddPath(kMedia);
    auto window = Platform::Window::Create("Field", 1024, 768);
    ASSERT_NE(window, nullptr) << "no offscreen window";
    auto render = std::make_unique<RenderSystem>(window.get(), 1024, 768, true);
    auto* device = static_cast<Platform::GLGraphicsDevice*>(render->GetDevice());
    ASSERT_NE(device, nullptr) << "no OpenGL 3.3 core context";
    const std::vector<CatalogueTile> tiles = ReadTileCatalogue();
    const uint32_t background = 0x203040;

    for (uint8_t kind = 0; kind < 4; ++kind) {
        SpriteManager sprites;
        GameField field;
        field.LoadBackdrop(kind);
        ASSERT_NE(field.GetSheet(), nullptr);
        // Each tile alone in its cell, eight to a row, one empty cell between them.
        for (size_t k = 0; k < tiles.size(); ++k)
            field.SetTile(int32_t(k % 8 * 2), int32_t(k / 8 * 2), tiles[k].code);
        field.AddWaterGround(1, 25);
        // Decorations along the bottom right, their feet on y 620; the grass sways as a mesh.
        for (size_t d = 0; d < decorations[kind].size(); ++d) {
            const std::string& name = decorations[kind][d];
            field.AddDecoration({name, 560.0f + 110.0f * float(d), 620.0f + 105.0f - (name == "Grass" ? 32.0f : 72.0f),
                uint8_t(name == "Grass" ? 1 : 0), 3});
        }
        field.Update(0.6f);

        render->BeginFrame();
        render->SetClearColour(Colour(0.125f, 0.1875f, 0.25f, 1.0f));
        render->SetRenderTarget(nullptr, true);
        field.ResetDrawPass();
        field.Draw();
        field.NextDrawPass();
        field.Draw();
        field.DrawCellMark(5, 24);
        render->RestoreRenderTarget();

        std::vector<uint32_t> picture(1024 * 768);
        ASSERT_TRUE(device->ReadPixels(0, 0, 1024, 768, picture.data()));
        auto pixel = [&](int x, int y) { return picture[size_t(y) * 1024 + size_t(x)] & 0x00FFFFFFu; };
        // Every tile paints a good part of its cell.
        for (size_t k = 0; k < tiles.size(); ++k) {
            const int x0 = int(k % 8 * 2) * 64, y0 = 40 + int(k / 8 * 2) * 24;
            int painted = 0;
            for (int y = y0; y < y0 + 24; ++y)
                for (int x = x0; x < x0 + 64; ++x)
                    painted += pixel(x, y) != background ? 1 : 0;
            EXPECT_GT(painted, 64) << tiles[k].name << " on backdrop kind " << int(kind);
        }
        // The boards' colour where the sheet has boards: the frames are cut where the tiles were drawn.
        const uint32_t boards = pixel(10, 40 + 8);
        EXPECT_NEAR(int(boards >> 16), 0x9c, 16);
        EXPECT_NEAR(int(boards >> 8 & 0xFF), 0x6b, 16);
        EXPECT_NEAR(int(boards & 0xFF), 0x3c, 16);
        EXPECT_NE(pixel(64 + 32, 40 + 24 * 25 + 12), background); // the watered mark
        EXPECT_NE(pixel(560 + 48, 620 - 30), background);          // the bush
        EXPECT_NE(pixel(670 + 30, 620 - 4), background);           // the grass at its foot

        WriteScreenshot("field_tiles_" + std::to_string(kind + 1), picture, 1024, 768);
        render->Present();
    }
}
