/*
 * Renders every character set in the run folder's media directory into one offscreen OpenGL frame,
 * with one grid cell per set. Each cell has a standing figure facing left in its left half and a
 * goods-carrying figure facing right in its right half; the frame is written as characters.png
 * under the binary folder's screenshots directory. SetFiles picks the sets and Figure builds a
 * character from a set file. The test then poses each pair, places goods and fairy wings, and
 * draws the frame twice, once empty and once with figures. Each half cell must differ from the
 * empty frame in more than 600 pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "File/FileSysManager.h"
#include "Game/GoodsCodes.h"
#include "Particle/ParticleManager.h"
#include "Pers/AnimCorrectionTable.h"
#include "Pers/Pers.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersAnimationManager.h"
#include "Platform/GLGraphicsDevice.h"
#include "Platform/Window.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"
#include "TestSupport.h"
#include "ToolKit/PngFile.h"
#include "Util/Bone.h"
#include "Util/Skeleton.h"
#include "Util/SkeletonManager.h"

// Every character set of the shipped content drawn by OpenGL offscreen, as the game draws its characters:
// standing, facing left, and carrying goods, facing right: screenshots/characters.png. Each figure must put
// its own ink in its own place, and carrying must change the picture.

using namespace Corvane;

namespace {

// The read-back frame size; the grid uses it for its column width, and the ink check uses it for
// the row stride of the pixel buffer.
constexpr int kWidth = 1024, kHeight = 768;
constexpr int kColumns = 8;
// 1024 / 8 gives cells 128 wide. With 30 sets the grid needs 4 rows, and 4 * 184 = 736 still fits
// in the 768-pixel height.
constexpr int kCellWidth = kWidth / kColumns, kCellHeight = 184;

// The set files of the run folder: the Lua files at the media root that name a skeleton.
std::vector<std::string> SetFiles()
{
    std::vector<std::string> files;
    // The directory iterator is not recursive, so only files directly in media are considered.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(CORVANE_RUN_DIR) + "/media")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".lua")
            continue;
        LuaScript script;
        // Only the bare name is passed; the test registers the media folder with its
        // FileSysManager before it calls SetFiles.
        script.LoadFile(name);
        // A Lua file counts as a set only if it defines SkeletonFile as a string; every other Lua
        // file there is skipped.
        if (script.GetScriptGlobal("SkeletonFile").IsString())
            files.push_back(name);
    }
    // Directory order is unspecified. Sorting fixes each set's index, and the index decides its
    // cell, its goods code and the id its figures are built with.
    std::sort(files.begin(), files.end());
    return files;
}

// A character of any set, as a kind makes one: its state, then the base's resources.
class Figure : public Pers {
public:
    // The animation state is added before Pers::Load, because Load on a character without one only
    // logs "has no animation state". The correction table is read from the same set file's ObjList
    // table.
    Figure(int32_t id, const std::string& file) : Pers(0, kBoy)
    {
        // The state gets the address of this character's position, so the character itself moves
        // when a cycle moves it.
        AddPersAnimated(std::make_unique<PersAnimatedManager>(id, file, &GetPosition()));
        GetCorrectionTable()->Load(file, "ObjList");
        Pers::Load();
    }
};

} // namespace

TEST(CharacterScreenshot, EverySetStandsAndCarriesLegibly)
{
    // Media paths are registered before anything loads a set, a skeleton or a sprite.
    FileSysManager files;
    files.AddPath(std::string(CORVANE_RUN_DIR) + "/media");
    auto window = Platform::Window::Create("Characters", kWidth, kHeight);
    ASSERT_NE(window, nullptr) << "no offscreen window";
    auto render = std::make_unique<RenderSystem>(window.get(), kWidth, kHeight, true);
    // The cast relies on the render system's device being the OpenGL one; ReadPixels is called on
    // it later.
    auto* device = static_cast<Platform::GLGraphicsDevice*>(render->GetDevice());
    ASSERT_NE(device, nullptr) << "no OpenGL 3.3 core context";
    // These managers are declared before shown, so they are destroyed after every figure in it.
    SpriteManager sprites;
    SkeletonManager skeletons;
    ParticleManager particles;
    PersAnimationManager sets;

    const std::vector<std::string> setFiles = SetFiles();
    // The count pins the shipped content, so a set that is added or removed fails here before
    // anything is drawn.
    ASSERT_EQ(setFiles.size(), 30u) << "13 customer lists, the monster, 7 boys, 6 fairies, gardener, thief, heroine";
    struct Shown {
        std::string file;
        std::unique_ptr<Figure> standing, carrying;
        // Stays null for sets that are not fairies, and drawWings then draws nothing.
        AnimatedSprite* wings = nullptr;
        int x, y;
    };
    std::vector<Shown> shown;
    // Goods cycle by set index: set n carries goods[n % 10], so set 13 carries 'X'.
    const uint8_t goods[] = {'T', 'U', 'W', 'X', 'Y', 'b', 'h', 'k', 'z', 's'};
    for (size_t n = 0; n < setFiles.size(); ++n) {
        Shown s;
        s.file = setFiles[n];
        // For n = 13: column 13 % 8 = 5 and row 13 / 8 = 1, so the cell's corner is (640, 184).
        s.x = int(n % kColumns) * kCellWidth;
        s.y = int(n / kColumns) * kCellHeight;
        // Both figures of a set are built from the same file and id, and differ only in goods,
        // direction and position.
        s.standing = std::make_unique<Figure>(int32_t(n), s.file);
        s.carrying = std::make_unique<Figure>(int32_t(n), s.file);
        ASSERT_NE(s.standing->GetPersAnimated()->GetSkeleton(), nullptr) << s.file;
        const bool monster = s.file == "monsterlist.lua";
        // 36 and 92 put the figures in the left and right 64-pixel halves of the cell, 120 pixels
        // down; for set 13 they stand at (676, 304) and (732, 304).
        s.standing->GetPosition() = Vector2(float(s.x + 36), float(s.y + 120));
        s.carrying->GetPosition() = Vector2(float(s.x + 92), float(s.y + 120));
        // The monster set and wrennaanilist.lua use their own idle names; every other set stands
        // with "stand".
        const char* stand = monster ? "eat_monster" : s.file == "wrennaanilist.lua" ? "idle0" : "stand";
        s.standing->SetAnimation(stand, Pers::kLeft);
        // The goods code is set before SetAnimation, so the carrying form is chosen; the check
        // below expects the name with "1" appended.
        s.carrying->SetGoodsCode(goods[n % std::size(goods)]);
        s.carrying->SetAnimation(stand, Pers::kRight);
        EXPECT_EQ(s.carrying->GetPersAnimated()->GetName(), std::string(stand) + "1") << s.file;
        // One update poses both skeletons, so bone positions exist before goods and wings are
        // placed on them.
        s.standing->Update(0.1f);
        s.carrying->Update(0.1f);
        // The goods as the walkers place them: the goods picture of the code in the hand.
        if (s.carrying->GetGoodsBoneIndex() >= 0) {
            // The index is checked as non-negative above, so the cast to uint16_t does not wrap.
            Bone* bone = s.carrying->GetPersAnimated()->GetSkeleton()->GetBone(uint16_t(s.carrying->GetGoodsBoneIndex()));
            // The gardener's set always shows frame 8; the others show the frame one past the
            // goods code's index.
            const uint32_t frame = s.file == "gardenerlist.lua" ? 8 : GoodsCodeToIndex(s.carrying->GetGoodsCode()) + 1;
            // The third argument 1 mirrors the goods' angle to match the right-facing figure; the
            // fourth argument 0 places the bone rather than keeping its pose.
            s.carrying->PlaceGoodsBone(bone, frame, 1, 0);
        }
        // rfind with position 0 tests whether the name starts with "fairy_".
        if (s.file.rfind("fairy_", 0) == 0) {
            // Replaces the trailing "list.lua" with "wings.lua", so a file named fairy_alist.lua
            // would load fairy_awings.lua. Both figures of the set share that one sprite.
            const std::string wings = s.file.substr(0, s.file.size() - std::string("list.lua").size()) + "wings.lua";
            s.wings = sprites.LoadAnimatedSprite(wings, "Wings");
            // Only frame 0 is drawn; the check keeps the sprite sheet from shrinking unnoticed.
            EXPECT_GE(s.wings->GetFrameCount(), 3u) << wings;
        }
        shown.push_back(std::move(s));
    }

    // The fairy's wings as the fairy draws them: at her body bone, 30 pixels behind, tilted up.
    auto drawWings = [](Figure& figure, AnimatedSprite* wings) {
        Skeleton* skeleton = figure.GetPersAnimated()->GetSkeleton();
        for (uint16_t b = 0; wings && b < skeleton->GetBoneCount(); ++b) {
            Bone* bone = skeleton->GetBone(b);
            if (bone->GetName() != "body")
                continue;
            // A mirrored body bone flips the sprite, moves it 30 pixels to the other side and
            // turns it by +0.4 instead of -0.4 radians.
            const bool mirrored = bone->mMirrorH;
            wings->SetMirrorH(mirrored, false);
            wings->DrawFrameRotated(0, bone->mAbsPos.x, bone->mAbsPos.y, 1.0f, 1.0f, mirrored ? bone->mAngle + 0.4f : bone->mAngle - 0.4f,
                                    mirrored ? -30.0f : 30.0f, 0.0f);
            // Only the first bone named "body" gets wings.
            break;
        }
    };
    auto draw = [&](bool figures) {
        // One 32-bit value per pixel of the full frame.
        std::vector<uint32_t> picture(size_t(kWidth) * kHeight);
        render->BeginFrame();
        // The clear colour is set before the target is bound with clearing on, so both frames
        // start from the same background.
        render->SetClearColour(Colour(0.55f, 0.72f, 0.45f, 1.0f));
        render->SetRenderTarget(nullptr, true);
        if (figures)
            for (Shown& s : shown) {
                // The wings are drawn before the figure, so the body is drawn over them.
                drawWings(*s.standing, s.wings);
                s.standing->Draw();
                drawWings(*s.carrying, s.wings);
                s.carrying->Draw();
            }
        // The default target is restored before the pixels are read back.
        render->RestoreRenderTarget();
        EXPECT_TRUE(device->ReadPixels(0, 0, kWidth, kHeight, picture.data()));
        render->Present();
        // Dropping the top byte makes the comparisons and the PNG depend on the three colour bytes
        // only.
        for (uint32_t& pixel : picture)
            pixel &= 0x00FFFFFFu;
        return picture;
    };
    // An empty frame drawn the same way; it is the reference that ink is counted against.
    const std::vector<uint32_t> bare = draw(false);
    const std::vector<uint32_t> picture = draw(true);

    Tools::RgbaImage image(kWidth, kHeight);
    for (size_t i = 0; i < picture.size(); ++i) {
        // The three low bytes, highest first, become the first three channels, and alpha is always
        // opaque.
        const uint8_t rgba[4] = {uint8_t(picture[i] >> 16), uint8_t(picture[i] >> 8), uint8_t(picture[i]), 0xFF};
        std::copy(rgba, rgba + 4, image.At(int(i % kWidth), int(i / kWidth)));
    }
    const std::filesystem::path folder = std::filesystem::path(CORVANE_BINARY_DIR) / "screenshots";
    // The folder is created if absent, so the PNG write has somewhere to go.
    std::filesystem::create_directories(folder);
    Tools::WritePng((folder / "characters.png").string(), image);

    // Each figure inks its half of its cell: a figure of plain shapes some 70 pixels tall, not a speck.
    for (const Shown& s : shown)
        for (int half = 0; half < 2; ++half) {
            // Counts the pixels in this half cell that differ from the empty frame. A half cell is
            // 64 x 184 = 11776 pixels, so 600 is about 5 percent of it.
            int ink = 0;
            for (int y = s.y; y < s.y + kCellHeight; ++y)
                for (int x = s.x + half * kCellWidth / 2; x < s.x + (half + 1) * kCellWidth / 2; ++x)
                    ink += picture[size_t(y) * kWidth + x] != bare[size_t(y) * kWidth + x] ? 1 : 0;
            EXPECT_GT(ink, 600) << s.file << (half ? " carrying" : " standing");
        }
}
