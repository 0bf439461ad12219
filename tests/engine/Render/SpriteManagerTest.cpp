#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Platform/RecordingGraphicsDevice.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/TextureManager.h"
#include "RenderTestSupport.h"
#include "TestSupport.h"

using namespace Corvane;
using namespace RenderTest;

namespace {

class SpriteManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files.Put("leaf.png", EncodePng(8, 8, true, [](int, int) { return 0xFF00FF00u; }));
    }

    TestFiles files;
    RecordingScene scene;
};

// A drawable whose destruction hands another drawable back, as an owner of parts would.
class Owner : public NullSprite {
public:
    explicit Owner(NullSprite* part) : mPart(part) {}
    ~Owner() override { _GetSpriteManager()->DeleteSprite(mPart); }

private:
    NullSprite* mPart;
};

} // namespace

TEST_F(SpriteManagerTest, DeletingTwiceDeletesOnceAndStrangersAreIgnored)
{
    SpriteManager sprites;
    Sprite* a = sprites.CreateSprite("leaf.png");
    Sprite* b = sprites.CreateSprite("empty");
    EXPECT_EQ(sprites.GetCount(), 2u);
    sprites.DeleteSprite(a);
    sprites.DeleteSprite(a);
    EXPECT_EQ(sprites.GetCount(), 1u);
    Sprite stranger("empty");
    sprites.DeleteSprite(&stranger);
    sprites.DeleteSprite(nullptr);
    EXPECT_EQ(sprites.GetCount(), 1u);
    sprites.DeleteSprite(b);
    EXPECT_EQ(sprites.GetCount(), 0u);
}

TEST_F(SpriteManagerTest, DrawablesLeftOverGoWithTheManagerAndGiveTheirTexturesBack)
{
    const int before = scene.Device().LiveTextures();
    {
        SpriteManager sprites;
        sprites.CreateSprite("leaf.png");
        sprites.CreateSprite("leaf.png");
        EXPECT_EQ(scene.Textures().GetTextureCount(), 1u);
        EXPECT_EQ(scene.Device().LiveTextures(), before + 1);
    }
    EXPECT_EQ(scene.Textures().GetTextureCount(), 0u);
    EXPECT_EQ(scene.Device().LiveTextures(), before);
}

TEST_F(SpriteManagerTest, ADrawableMayHandOthersBackWhileTheManagerGoes)
{
    auto sprites = std::make_unique<SpriteManager>();
    NullSprite* part = sprites->CreateSprite("leaf.png");
    sprites->Make<Owner>(part);
    NullSprite* second = sprites->CreateSprite("empty");
    sprites->Make<Owner>(second); // deletes a drawable that was already deleted before it
    sprites.reset();
    EXPECT_EQ(scene.Textures().GetTextureCount(), 0u);
}

TEST_F(SpriteManagerTest, TwoThreadsCreateAndDeleteAtOnce)
{
    SpriteManager sprites;
    auto work = [&] {
        std::vector<Sprite*> mine;
        for (int i = 0; i < 500; ++i)
            mine.push_back(sprites.CreateSprite(i % 10 ? "empty" : "leaf.png"));
        for (size_t i = 0; i < mine.size(); i += 2)
            sprites.DeleteSprite(mine[i]);
    };
    std::thread loader(work);
    work();
    loader.join();
    EXPECT_EQ(sprites.GetCount(), 500u);
}
