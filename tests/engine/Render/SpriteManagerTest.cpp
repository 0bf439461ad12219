/*
 * Checks what SpriteManager does with repeated, foreign and null deletions, with drawables it
 * still holds when it is destroyed, and with creation and deletion from two threads at once. The
 * name "empty" makes a sprite with no image, and "leaf.png" loads the 8 x 8 image that SetUp
 * writes.
 */
#include <thread>

#include "Render/Sprite.h"
#include "RenderTestSupport.h"

namespace {

class SpriteManagerTest : public ::testing::Test {
protected:
    void SetUp() override { files.Put("leaf.png", FlatPng(8, 8, 0xFF00FF00u)); }

    TestFiles files;
    RecordingScene scene;
};

// A drawable whose destruction hands another drawable back, as an owner of parts would.
class Owner : public NullSprite {
public:
    explicit Owner(NullSprite* part) : mPart(part) {}
    // This runs while the manager destroys its leftovers, so the manager must accept a delete at
    // that point, even of a part it has already destroyed.
    ~Owner() override { _GetSpriteManager()->DeleteSprite(mPart); }

private:
    NullSprite* mPart;
};

} // namespace

TEST_F(SpriteManagerTest, DeletingTwiceDeletesOnceAndStrangersAreIgnored)
{
    SpriteManager sprites;
    Sprite* a = sprites.CreateSprite("leaf.png");
    sprites.CreateSprite("empty");
    sprites.DeleteSprite(a);
    sprites.DeleteSprite(a);
    Sprite stranger("empty");
    sprites.DeleteSprite(&stranger);
    sprites.DeleteSprite(nullptr);
    EXPECT_EQ(sprites.GetCount(), 1u);
}

TEST_F(SpriteManagerTest, DrawablesLeftOverGoWithTheManagerAndGiveTheirTexturesBack)
{
    const int before = scene.Device().LiveTextures();
    {
        SpriteManager sprites;
        sprites.CreateSprite("leaf.png");
        sprites.CreateSprite("leaf.png");
        // Both sprites share the one texture loaded from leaf.png.
        EXPECT_EQ(scene.Device().LiveTextures(), before + 1);
        // A drawable may hand others back while the manager goes, even one deleted before it.
        sprites.Make<Owner>(sprites.CreateSprite("leaf.png"));
        NullSprite* second = sprites.CreateSprite("empty");
        sprites.Make<Owner>(second);
    }
    EXPECT_EQ(scene.Textures().GetTextureCount(), 0u);
    EXPECT_EQ(scene.Device().LiveTextures(), before);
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
    // Each thread makes 500 sprites and deletes the 250 at even indices, which leaves 250 per
    // thread.
    EXPECT_EQ(sprites.GetCount(), 500u);
}
