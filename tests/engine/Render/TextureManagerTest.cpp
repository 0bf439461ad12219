/*
 * Tests the texture manager against a recording graphics device and test files. Names resolve in
 * any letter case to one shared texture, and that texture is freed on its last unload. A JPEG
 * takes its alpha from a matching "_a" companion file, and the decoders refuse bad, truncated or
 * oversize input. Render textures are rebuilt empty after an invalidate and restore. Unloaded
 * textures may be kept under a byte budget and served again only while their file is unchanged. A
 * prefetch decodes files ahead, so that a later GetTexture only uploads them.
 */
#include <filesystem>

#include "Render/JpegDecoder.h"
#include "Render/PngDecoder.h"
#include "RenderTestSupport.h"

using Platform::RecordingTexture;

namespace {

// Members are destroyed in reverse order, so the manager goes before the device that holds its
// textures, and the log capture, built first, sees every message.
class TextureManagerTest : public ::testing::Test {
protected:
    // Precondition: the texture is non-null and has a device texture; the cast holds because every
    // device texture here comes from the RecordingGraphicsDevice.
    const RecordingTexture& Texels(Texture* texture)
    {
        return *static_cast<const RecordingTexture*>(texture->GetDeviceTexture());
    }

    LogCapture log;
    TestFiles files;
    RecordingGraphicsDevice device;
    // Held by pointer so that a test can reset it mid-way and check that destroying the manager
    // frees every device texture it made.
    std::unique_ptr<TextureManager> manager = std::make_unique<TextureManager>(&device);
};

// Colour 16 x 16: red left, blue right. Its companion: a red ramp along x (green kept at 0, so that only
// the first channel can give the alpha).
uint32_t Colour16(int x, int) { return x < 8 ? 0xFFFF0000u : 0xFF0000FFu; }
// Puts x * 16 in the red byte with alpha 0, so a companion built from it gives alpha 64 at x = 4
// and 240 at x = 15.
uint32_t AlphaRamp(int x, int) { return uint32_t(x * 16) << 16; }
// Busy texels, so that most of a file is picture data rather than tables.
uint32_t Noise(int x, int y) { return uint32_t(x * 7919 + y * 104729) * 2654435761u; }

// Only the first part of a file, in a buffer of exactly that size (so that a read past it is caught).
std::vector<uint8_t> Cut(const std::vector<uint8_t>& file, size_t size)
{
    // Precondition: size is at most file.size(); the copy holds bytes [0, size).
    std::vector<uint8_t> cut(file.begin(), file.begin() + long(size));
    // Asks that the capacity match the size, so that no spare capacity sits after the cut.
    cut.shrink_to_fit();
    return cut;
}

} // namespace

// Two gets of the same file give a use count of 1, so the first unload only lowers it to 0 and
// leaves the device texture live; the second unload frees it.
TEST_F(TextureManagerTest, NamesInAnyLetterCaseShareOneTextureUntilTheLastUnload)
{
    files.Put("tree.png", FlatPng(4, 2, 0xFF00FF00u));
    Texture* texture = manager->GetTexture("Tree.PNG");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(manager->GetTexture("tree.png"), texture);
    EXPECT_EQ(texture->GetUseCount(), 1);
    EXPECT_EQ(XY(texture->GetWidth(), texture->GetHeight()), XY(4, 2));
    EXPECT_EQ(device.LiveTextures(), 1);
    EXPECT_TRUE(log.Has("Create Texture: tree.png"));
    manager->UnloadTexture(texture);
    EXPECT_EQ(texture->GetUseCount(), 0);
    EXPECT_EQ(device.LiveTextures(), 1);
    manager->UnloadTexture(texture);
    EXPECT_TRUE(log.Has("Unload Texture: tree.png"));
    EXPECT_EQ(device.LiveTextures(), 0);
    EXPECT_EQ(manager->GetTextureCount(), 0u);
    // A texture the manager never made, and a null pointer, must both be given back without
    // effect, and a missing file gives null.
    Texture stranger(&device);
    manager->UnloadTexture(&stranger);
    manager->UnloadTexture(nullptr);
    EXPECT_EQ(manager->GetTexture("Ghost.png"), nullptr);
}

// Checks are made along row 3, with a tolerance of 3 for JPEG loss; the red half (x < 8) and the
// blue half (x >= 8) keep their colour whatever the alpha.
TEST_F(TextureManagerTest, JpegTakesItsAlphaFromTheCompanionsFirstChannel)
{
    files.Put("leaf.jpg", EncodeJpeg(16, 16, JpegKind::Rgb, Colour16));
    files.Put("leaf_a.jpg", EncodeJpeg(16, 16, JpegKind::Rgb, AlphaRamp));
    Texture* texture = manager->GetTexture("leaf.jpg");
    ASSERT_NE(texture, nullptr);
    const RecordingTexture& t = Texels(texture);
    EXPECT_NEAR(Alpha(t.Texel(0, 3)), 0, 3);
    EXPECT_NEAR(Alpha(t.Texel(4, 3)), 64, 3);
    EXPECT_NEAR(Alpha(t.Texel(15, 3)), 240, 3);
    EXPECT_NEAR(Red(t.Texel(2, 3)), 255, 3);
    EXPECT_NEAR(Blue(t.Texel(2, 3)), 0, 3);
    EXPECT_NEAR(Blue(t.Texel(13, 3)), 255, 3);
    EXPECT_TRUE(log.Has("_Create Texture: leaf.jpg"));
}

// bush_a.jpg is 15 wide against 16, so it does not match and is ignored; rock.jpg has no companion
// at all; both come out with alpha 255.
TEST_F(TextureManagerTest, JpegWithoutAMatchingCompanionIsOpaque)
{
    files.Put("bush.jpg", EncodeJpeg(16, 16, JpegKind::Rgb, Colour16));
    files.Put("bush_a.jpg", EncodeJpeg(15, 16, JpegKind::Grey, AlphaRamp));
    files.Put("rock.jpg", EncodeJpeg(8, 8, JpegKind::Grey, [](int, int) { return 0x00800000u; }));
    Texture* bush = manager->GetTexture("bush.jpg");
    ASSERT_NE(bush, nullptr);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(Alpha(Texels(bush).Texel(x, 5)), 255);
    EXPECT_NEAR(Red(Texels(bush).Texel(2, 3)), 255, 3);
    EXPECT_TRUE(log.Has("Create Texture: bush.jpg"));
    Texture* rock = manager->GetTexture("rock.jpg");
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(Alpha(Texels(rock).Texel(3, 3)), 255);
    // The grey sample 0x80 = 128 must be copied into every colour channel.
    EXPECT_NEAR(Green(Texels(rock).Texel(3, 3)), 128, 3); // grey in every channel
}

// The file cut at 2/3 still keeps its full header, so the manager loads a 32-wide texture; the
// 40-byte stub fails and is logged as a warning.
TEST_F(TextureManagerTest, TruncatedJpegsLoadWhatTheyHoldOrFailCleanly)
{
    std::vector<uint8_t> whole = EncodeJpeg(32, 32, JpegKind::Rgb, Noise);
    files.Put("cut.jpg", Cut(whole, whole.size() * 2 / 3));
    files.Put("cut_a.jpg", EncodeJpeg(32, 32, JpegKind::Grey, AlphaRamp));
    Texture* cut = manager->GetTexture("cut.jpg");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->GetWidth(), 32.0f);
    files.Put("stub.jpg", Cut(whole, 40));
    EXPECT_EQ(manager->GetTexture("stub.jpg"), nullptr);
    EXPECT_TRUE(log.Has("Warning: Create Texture Failed: stub.jpg"));

    // The decoder itself: a file cut into its picture data ends at a fake end marker, one cut inside its
    // header gives no picture, and no read goes past the buffer.
    std::vector<uint8_t> file = EncodeJpeg(64, 64, JpegKind::Rgb, Noise);
    // The third argument is the largest side accepted; 4096 is well above 64, so only the cut
    // decides each result.
    JpegImage image;
    const std::vector<uint8_t> half = Cut(file, file.size() / 2), header = Cut(file, 30);
    EXPECT_TRUE(DecodeJpeg(half.data(), half.size(), 4096, image));
    EXPECT_EQ(image.width, 64);
    EXPECT_FALSE(DecodeJpeg(header.data(), header.size(), 4096, image));
    // A failed decode must leave no pixel buffer behind.
    EXPECT_EQ(image.pixels, nullptr);
}

// The limit is inclusive: a 65-wide image fails at 64 and passes at 65.
TEST_F(TextureManagerTest, DecodersRefuseOtherColourSpacesOversizeAndNoise)
{
    JpegImage jpeg;
    const std::vector<uint8_t> cmyk = EncodeJpeg(8, 8, JpegKind::Cmyk, Colour16);
    EXPECT_FALSE(DecodeJpeg(cmyk.data(), cmyk.size(), 4096, jpeg));
    const std::vector<uint8_t> wide = EncodeJpeg(65, 8, JpegKind::Rgb, Colour16);
    EXPECT_FALSE(DecodeJpeg(wide.data(), wide.size(), 64, jpeg));
    EXPECT_TRUE(DecodeJpeg(wide.data(), wide.size(), 65, jpeg));
    const std::vector<uint8_t> noise(100, 0x5A);
    // 100 identical bytes carry no JPEG markers, and zero length means no input at all; both must
    // fail.
    EXPECT_FALSE(DecodeJpeg(noise.data(), noise.size(), 4096, jpeg));
    EXPECT_FALSE(DecodeJpeg(noise.data(), 0, 4096, jpeg));

    PngImage png;
    const std::vector<uint8_t> file = EncodePng(40, 40, true, [](int x, int y) { return uint32_t(x * y); });
    const std::vector<uint8_t> cut = Cut(file, file.size() - 20);
    // Losing the last 20 bytes of the PNG must fail and leave no texels; a 40 x 40 image fails
    // against a limit of 39, and 5 bytes cannot hold the signature.
    EXPECT_FALSE(DecodePng(cut.data(), cut.size(), 4096, png));
    EXPECT_EQ(png.texels, nullptr);
    EXPECT_FALSE(DecodePng(file.data(), file.size(), 39, png));
    EXPECT_FALSE(DecodePng(file.data(), 5, 4096, png));

    // With the device limit at 16, files 17 wide must fail in the manager and leave no device
    // texture behind.
    device.maxTextureSize = 16;
    files.Put("huge.png", FlatPng(17, 4, 0xFFFFFFFFu));
    files.Put("huge.jpg", EncodeJpeg(17, 4, JpegKind::Rgb, Colour16));
    files.Put("huge_a.jpg", EncodeJpeg(17, 4, JpegKind::Rgb, Colour16));
    EXPECT_EQ(manager->GetTexture("huge.png"), nullptr);
    EXPECT_EQ(manager->GetTexture("huge.jpg"), nullptr);
    EXPECT_EQ(device.LiveTextures(), 0);
}

// Texels are read as 0xAARRGGBB, so an alpha of 0x00 or 0x80 must pass through unchanged.
TEST_F(TextureManagerTest, PngKeepsItsAlphaAndAnOpaqueOneGetsFullAlpha)
{
    files.Put("glow.png", EncodePng(2, 1, true, [](int x, int) { return x ? 0x80FFFFFFu : 0x00FFFFFFu; }));
    files.Put("flat.png", FlatPng(2, 2, 0x00112233u, false));
    Texture* glow = manager->GetTexture("glow.png");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(Texels(glow).Texel(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(Texels(glow).Texel(1, 0), 0x80FFFFFFu);
    // FlatPng's last argument false makes a PNG without alpha, so the 0x00 alpha in the given
    // colour is replaced by 0xFF.
    EXPECT_EQ(Texels(manager->GetTexture("flat.png")).Texel(1, 1), 0xFF112233u);
}

// InvalidateRenderTextures frees the device texture and nulls the pointer; RestoreAllTextures
// builds a new one at the same 1024 x 768, cleared to 0.
TEST_F(TextureManagerTest, RenderTextureComesBackEmptyAtItsSizeAfterAReset)
{
    Texture* target = manager->CreateRenderTexture("RenderTexture", 1024, 768);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetDeviceTexture()->Usage(), Platform::TextureUsage::RenderTarget);
    manager->InvalidateRenderTextures();
    EXPECT_EQ(target->GetDeviceTexture(), nullptr);
    EXPECT_EQ(device.LiveTextures(), 0);
    manager->RestoreAllTextures();
    ASSERT_NE(target->GetDeviceTexture(), nullptr);
    EXPECT_EQ(target->GetDeviceTexture()->Width(), 1024);
    EXPECT_EQ(target->GetDeviceTexture()->Height(), 768);
    EXPECT_EQ(Texels(target).Texel(5, 5), 0u);
}

// "shot" is a taken name in another case, yet gets a texture of its own: the render list counts 2
// while the named table counts only 1.
TEST_F(TextureManagerTest, RenderTexturesAreTrackedUnderTakenNamesAndLeaveTheListWhenUnloaded)
{
    Texture* first = manager->CreateRenderTexture("Shot", 32, 32);
    Texture* second = manager->CreateRenderTexture("shot", 16, 16);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(manager->GetRenderTextureCount(), 2u);
    EXPECT_EQ(manager->GetTextureCount(), 1u);
    manager->UnloadTexture(second);
    EXPECT_EQ(manager->GetRenderTextureCount(), 1u);
    EXPECT_EQ(device.LiveTextures(), 1);
    // A render texture that was unloaded must not come back through a restore, so no device
    // texture is live afterwards.
    manager->UnloadTexture(first);
    manager->InvalidateRenderTextures();
    manager->RestoreAllTextures();
    EXPECT_EQ(device.LiveTextures(), 0);

    files.Put("a.png", FlatPng(1, 1, 0xFFFFFFFFu));
    manager->GetTexture("a.png");
    manager->GetTexture("a.png");
    manager->CreateRenderTexture("Target", 8, 8);
    manager->CreateRenderTexture("target", 8, 8);
    // Destroying the manager must free a texture loaded twice and both render textures, and log
    // the unload of a.png.
    manager.reset();
    EXPECT_EQ(device.LiveTextures(), 0);
    EXPECT_TRUE(log.Has("Unload Texture: a.png"));
}

TEST_F(TextureManagerTest, AKeptTextureServesItsUnchangedFileWithoutADecode)
{
    // 16 * 16 * 4 * 2 = 2048 bytes, just room for two 16 x 16 textures at 4 bytes per texel.
    manager->SetKeepBudget(16 * 16 * 4 * 2);
    files.Put("leaf.jpg", EncodeJpeg(16, 16, JpegKind::Rgb, Colour16));
    files.Put("leaf_a.jpg", EncodeJpeg(16, 16, JpegKind::Rgb, AlphaRamp));
    files.Put("tree.png", FlatPng(16, 16, 0xFF00FF00u));
    Texture* leaf = manager->GetTexture("leaf.jpg");
    Texture* tree = manager->GetTexture("tree.png");
    ASSERT_NE(leaf, nullptr);
    ASSERT_NE(tree, nullptr);
    manager->UnloadTexture(leaf);
    manager->UnloadTexture(tree);
    EXPECT_EQ(manager->GetTextureCount(), 0u);
    EXPECT_EQ(manager->GetKeptCount(), 2u);
    // Kept textures keep their device textures, so both are still live.
    EXPECT_EQ(device.LiveTextures(), 2);
    // Given back twice is still one texture: the second is a stranger's unload.
    manager->UnloadTexture(tree);
    EXPECT_TRUE(log.Has("Texture not find"));

    // Served from the kept set in another letter case: the same pointers come back, there is no
    // new decode, the kept set empties, and a single get leaves the use count at 0.
    EXPECT_EQ(manager->GetTexture("LEAF.jpg"), leaf);
    EXPECT_EQ(manager->GetTexture("tree.png"), tree);
    EXPECT_EQ(manager->GetDecodeCount(), 2u);
    EXPECT_EQ(manager->GetKeptCount(), 0u);
    EXPECT_EQ(leaf->GetUseCount(), 0);
    manager.reset();
    EXPECT_EQ(device.LiveTextures(), 0);
}

// A budget of 1 MiB keeps all three; the listener records each texture as it is freed, in order.
TEST_F(TextureManagerTest, AKeptTextureOfAChangedOrMissingFileIsNeverServed)
{
    manager->SetKeepBudget(1 << 20);
    files.Put("leaf.jpg", EncodeJpeg(16, 16, JpegKind::Rgb, Colour16));
    files.Put("tree.png", FlatPng(4, 4, 0xFF00FF00u));
    files.Put("bush.png", FlatPng(4, 4, 0xFF00FF00u));
    std::vector<Texture*> freed;
    manager->SetFreeListener([&](Texture* t) { freed.push_back(t); });
    Texture* leaf = manager->GetTexture("leaf.jpg");
    Texture* tree = manager->GetTexture("tree.png");
    Texture* bush = manager->GetTexture("bush.png");
    for (Texture* t : {leaf, tree, bush})
        manager->UnloadTexture(t);
    EXPECT_TRUE(freed.empty());

    // A companion that appears changes the picture as much as new bytes do.
    files.Put("leaf_a.jpg", EncodeJpeg(16, 16, JpegKind::Rgb, AlphaRamp));
    files.Put("tree.png", FlatPng(4, 4, 0xFFFF0000u));
    // Removing the file means the kept texture of bush.png can no longer be served.
    std::filesystem::remove("bush.png");
    Texture* newLeaf = manager->GetTexture("leaf.jpg");
    ASSERT_NE(newLeaf, nullptr);
    EXPECT_NEAR(Alpha(Texels(newLeaf).Texel(4, 3)), 64, 3);
    Texture* newTree = manager->GetTexture("tree.png");
    ASSERT_NE(newTree, nullptr);
    EXPECT_EQ(Texels(newTree).Texel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(manager->GetTexture("bush.png"), nullptr);
    // Each stale kept texture is freed when it is next asked for, so the order follows the three
    // requests.
    EXPECT_EQ(freed, (std::vector<Texture*>{leaf, tree, bush}));
    EXPECT_EQ(manager->GetKeptCount(), 0u);
    EXPECT_EQ(manager->GetDecodeCount(), 6u);
    manager->SetFreeListener(nullptr);
}

// 8 * 8 * 4 = 256 bytes each, so the 512-byte budget keeps two small ones; big needs 32 * 32 * 4 =
// 4096 bytes.
TEST_F(TextureManagerTest, KeptTexturesOverTheBudgetGoOldestFirst)
{
    manager->SetKeepBudget(8 * 8 * 4 * 2);
    for (const char* name : {"a.png", "b.png", "c.png"})
        files.Put(name, FlatPng(8, 8, 0xFF00FF00u));
    files.Put("big.png", FlatPng(32, 32, 0xFF00FF00u));
    std::vector<Texture*> freed;
    manager->SetFreeListener([&](Texture* t) { freed.push_back(t); });
    Texture* a = manager->GetTexture("a.png");
    Texture* b = manager->GetTexture("b.png");
    Texture* c = manager->GetTexture("c.png");
    Texture* big = manager->GetTexture("big.png");
    for (Texture* t : {a, b, c, big})
        manager->UnloadTexture(t);
    // a went when c came; big never fitted.
    EXPECT_EQ(freed, (std::vector<Texture*>{a, big}));
    EXPECT_EQ(manager->GetKeptCount(), 2u);
    // A budget of 0 frees the rest, oldest first: b, then c.
    manager->SetKeepBudget(0);
    EXPECT_EQ(freed, (std::vector<Texture*>{a, big, b, c}));
    EXPECT_EQ(device.LiveTextures(), 0);
    manager->SetFreeListener(nullptr);
}

TEST_F(TextureManagerTest, PrefetchedFilesOnlyUploadAndBrokenOnesFailAsTheyWouldUnprefetched)
{
    files.Put("tree.png", FlatPng(8, 8, 0xFF00FF00u));
    files.Put("leaf.jpg", EncodeJpeg(16, 16, JpegKind::Rgb, Colour16));
    files.Put("leaf_a.jpg", EncodeJpeg(16, 16, JpegKind::Rgb, AlphaRamp));
    files.Put("broken.png", std::vector<uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3});
    // The first request fails while the file is missing; once the file is written, the next
    // request loads it and keeps it in use for the prefetch below.
    Texture* inUse = manager->GetTexture("used.png");
    EXPECT_EQ(inUse, nullptr);
    files.Put("used.png", FlatPng(4, 4, 0xFFFFFFFFu));
    inUse = manager->GetTexture("used.png");
    ASSERT_NE(inUse, nullptr);
    const size_t before = manager->GetDecodeCount();

    // Listed twice in two letter cases, and one already in use: each file is decoded once.
    manager->Prefetch({"tree.png", "TREE.png", "leaf.jpg", "broken.png", "missing.png", "used.png"});
    // The four distinct files not in use are prefetched and decoded once each (tree, leaf, broken
    // and missing, the failing ones included), and none reaches the device, so only used.png is
    // live.
    EXPECT_EQ(manager->GetPrefetchedCount(), 4u);
    EXPECT_EQ(manager->GetDecodeCount(), before + 4);
    EXPECT_EQ(device.LiveTextures(), 1);

    Texture* tree = manager->GetTexture("Tree.png");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Texels(tree).Texel(3, 3), 0xFF00FF00u);
    EXPECT_EQ(manager->GetTexture("tree.png"), tree);
    Texture* leaf = manager->GetTexture("leaf.jpg");
    ASSERT_NE(leaf, nullptr);
    EXPECT_NEAR(Alpha(Texels(leaf).Texel(4, 3)), 64, 3);
    EXPECT_TRUE(log.Has("_Create Texture: leaf.jpg"));
    EXPECT_EQ(manager->GetTexture("broken.png"), nullptr);
    EXPECT_TRUE(log.Has("Warning: Create Texture Failed: broken.png"));
    EXPECT_TRUE(log.Has("NULL broken.png"));
    EXPECT_EQ(manager->GetTexture("missing.png"), nullptr);
    EXPECT_TRUE(log.Has("Warning: File not load: missing.png"));
    // Taking prefetched results, failures included, adds no decode, and empties the prefetch set.
    EXPECT_EQ(manager->GetDecodeCount(), before + 4);
    EXPECT_EQ(manager->GetPrefetchedCount(), 0u);
    EXPECT_EQ(manager->GetTexture("used.png"), inUse);

    // A failure is not remembered: asked again, the file is read again.
    EXPECT_EQ(manager->GetTexture("broken.png"), nullptr);
    EXPECT_EQ(manager->GetDecodeCount(), before + 5);
}

TEST_F(TextureManagerTest, AFileChangedAfterItsPrefetchIsReadAfreshOnceThePrefetchIsLetGo)
{
    manager->SetKeepBudget(1 << 20);
    files.Put("tree.png", FlatPng(4, 4, 0xFF00FF00u));
    files.Put("bush.png", FlatPng(4, 4, 0xFF00FF00u));
    // Budget of 1 MiB, so that the tree unloaded later is kept.
    manager->Prefetch({"tree.png", "bush.png"});
    // The next load's list replaces what the last one left unused.
    manager->Prefetch({"tree.png"});
    EXPECT_EQ(manager->GetPrefetchedCount(), 1u);
    files.Put("bush.png", FlatPng(4, 4, 0xFFFF0000u));
    // bush.png was dropped from the prefetch list, so the load reads its changed bytes.
    Texture* bush = manager->GetTexture("bush.png");
    ASSERT_NE(bush, nullptr);
    EXPECT_EQ(Texels(bush).Texel(1, 1), 0xFFFF0000u);

    // Letting go of the prefetched tree makes the next load read the file as it is now.
    manager->DropPrefetched();
    files.Put("tree.png", FlatPng(4, 4, 0xFF0000FFu));
    Texture* tree = manager->GetTexture("tree.png");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Texels(tree).Texel(1, 1), 0xFF0000FFu);

    // Kept after its last use, then changed: a prefetch passes it by, and the load reads the new bytes.
    manager->UnloadTexture(tree);
    EXPECT_EQ(manager->GetKeptCount(), 1u);
    files.Put("tree.png", FlatPng(4, 4, 0xFFFFFF00u));
    manager->Prefetch({"tree.png"});
    EXPECT_EQ(manager->GetPrefetchedCount(), 0u);
    tree = manager->GetTexture("tree.png");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Texels(tree).Texel(1, 1), 0xFFFFFF00u);
}
