#include <gtest/gtest.h>

#include <memory>

#include "File/FileSysManager.h"
#include "Game/GameField.h"
#include "Game/LevelFile.h"
#include "Game/PlacementPlan.h"
#include "Platform/GLGraphicsDevice.h"
#include "Platform/Window.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "GameDriver.h"

// The shipped levels' fields as the level builds them from their files (back-field layers, tiles,
// decorations) drawn by OpenGL offscreen: screenshots/level_NN_field.png for a level of each part of the
// year. Objects and characters come with the level in play; this is the ground they stand on.

using namespace Corvane;

namespace {

// The field of a level as the loader fills it from the file.
void Build(GameField& field, const LevelFile& level)
{
    const LevelFile::Contents& c = level.GetContents();
    field.LoadBackdrop(level.GetBackdropKind());
    for (uint32_t layer = 0; layer < LevelFile::kLayers; ++layer)
        for (uint32_t i = 0; i < LevelFile::kColumns; ++i)
            for (uint32_t j = 0; j < LevelFile::kRows; ++j)
                field.AddBackField(layer, int32_t(i), int32_t(j), c.layers[layer][LevelFile::Contents::Cell(i, j)]);
    for (uint32_t i = 0; i < LevelFile::kColumns; ++i)
        for (uint32_t j = 0; j < LevelFile::kRows; ++j) {
            field.SetTile(int32_t(i), int32_t(j), level.GetTile(i, j));
            field.SetObjectCode(int32_t(i), int32_t(j), level.GetObjectCode(i, j));
        }
    for (const LevelFile::Decoration& d : c.decorations)
        field.AddDecoration(d);
}

} // namespace

TEST(LevelFieldPicture, ShippedLevelsDrawTheirGround)
{
    FileSysManager files;
    files.AddPath(std::string(CORVANE_RUN_DIR) + "/media");
    auto window = Platform::Window::Create("Levels", 1024, 768);
    ASSERT_NE(window, nullptr) << "no offscreen window";
    auto render = std::make_unique<RenderSystem>(window.get(), 1024, 768, true);
    auto* device = static_cast<Platform::GLGraphicsDevice*>(render->GetDevice());
    ASSERT_NE(device, nullptr) << "no OpenGL 3.3 core context";
    const uint32_t background = 0x203040;

    for (uint16_t number : {1, 5, 30, 67}) {
        LevelFile level;
        ASSERT_TRUE(level.Load(number)) << level.GetError();
        SpriteManager sprites;
        GameField field;
        Build(field, level);
        ASSERT_NE(field.GetSheet(), nullptr);
        field.Update(0.5f);

        render->BeginFrame();
        render->SetClearColour(Colour(0.125f, 0.1875f, 0.25f, 1.0f));
        render->SetRenderTarget(nullptr, true);
        field.ResetDrawPass();
        field.Draw();
        field.NextDrawPass();
        field.Draw();
        render->RestoreRenderTarget();
        std::vector<uint32_t> picture(1024 * 768);
        ASSERT_TRUE(device->ReadPixels(0, 0, 1024, 768, picture.data()));
        render->Present();
        auto pixel = [&](int x, int y) { return picture[size_t(y) * 1024 + size_t(x)] & 0x00FFFFFFu; };

        // Every floor the customers walk on is drawn: the signposts' cells show their tiles.
        const PlacementPlan plan(FieldGrid([&] {
            FieldGrid grid;
            for (uint32_t i = 0; i < LevelFile::kColumns; ++i)
                for (uint32_t j = 0; j < LevelFile::kRows; ++j)
                    grid.SetObjectCode(int32_t(i), int32_t(j), level.GetObjectCode(i, j));
            return grid;
        }()));
        for (const PlacementPlan::Placement& p : plan.GetPlacements()) {
            if (p.kind == PlacementPlan::Kind::Signpost) {
                EXPECT_NE(pixel(p.cell.i * 64 + 32, 40 + p.cell.j * 24 + 12), background) << "level " << number;
            }
        }

        char name[32];
        std::snprintf(name, sizeof(name), "level_%02u_field", unsigned(number));
        WriteScreenshot(name, picture, 1024, 768);
    }
}
