#include <thread>

#include "Platform/GLGraphicsDevice.h"
#include "Platform/Window.h"
#include "RenderTestSupport.h"

// Pixels drawn by OpenGL on Mesa's software renderer through SDL's offscreen driver, read back.
namespace {

class GLRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = Platform::Window::Create("GL test", 1024, 768);
        ASSERT_NE(window, nullptr) << "no offscreen window";
        system = std::make_unique<RenderSystem>(window.get(), 1024, 768, true);
        device = static_cast<Platform::GLGraphicsDevice*>(system->GetDevice());
        ASSERT_NE(device, nullptr) << "no OpenGL 3.3 core context";
        textures = system->GetTextureManager();
    }

    uint32_t Pixel(int x, int y)
    {
        uint32_t p = 0;
        EXPECT_TRUE(device->ReadPixels(x, y, 1, 1, &p));
        return p & 0x00FFFFFF; // the window's own alpha is of no interest
    }
    // A frame on the back buffer with these drawables (and lines), left unpresented for reading.
    void Frame(std::initializer_list<RenderData*> drawables, const std::function<void()>& more = {})
    {
        system->BeginFrame();
        system->SetRenderTarget(nullptr, true);
        for (RenderData* rd : drawables)
            system->Draw(rd);
        if (more)
            more();
        system->RestoreRenderTarget();
    }

    TestFiles files;
    std::unique_ptr<Platform::Window> window;
    std::unique_ptr<RenderSystem> system;
    Platform::GLGraphicsDevice* device = nullptr;
    TextureManager* textures = nullptr;
};

} // namespace

TEST_F(GLRenderTest, RenderTextureShownInTheBackBufferKeepsOrientationAlphaTestAndBlending)
{
    // Top half red, bottom half blue: tells up from down after every step.
    files.Put("updown.png", EncodePng(4, 4, true, [](int, int y) { return y < 2 ? 0xFFFF0000u : 0xFF0000FFu; }));
    // Left texel transparent white, right texel opaque white.
    files.Put("cutout.png", EncodePng(2, 1, true, [](int x, int) { return x ? 0xFFFFFFFFu : 0x00FFFFFFu; }));
    Texture* updown = textures->GetTexture("updown.png");
    Texture* cutout = textures->GetTexture("cutout.png");
    Texture* frame = textures->CreateRenderTexture("RenderTexture", 1024, 768);
    ASSERT_TRUE(updown && cutout && frame);

    RenderData a, b, c, shown;
    MakeQuad(a, updown, 0, 0, 512, 384);
    // Colour blending: a transparent white texel that got through would turn the green to black.
    MakeQuad(b, cutout, 512, 0, 512, 384);
    b.mBlendMode = RenderData::BLEND_COLOUR;
    // Additive half red on the green clear colour gives olive.
    MakeQuad(c, nullptr, 0, 384, 512, 384, 0xFF800000);
    c.mBlendMode = RenderData::BLEND_ADD;
    MakeQuad(shown, frame, 0, 0, 1024, 768);

    system->BeginFrame();
    system->SetClearColour(Colour(0.0f, 0.5f, 0.0f, 0.0f)); // green with alpha 0
    system->SetRenderTarget(frame, true);
    for (RenderData* rd : {&a, &b, &c})
        system->Draw(rd);
    system->RestoreRenderTarget();

    // The render texture itself: its top row is the picture's top.
    device->SetRenderTarget(frame->GetDeviceTexture());
    EXPECT_EQ(Pixel(100, 50), 0xFF0000u);
    EXPECT_EQ(Pixel(100, 300), 0x0000FFu);
    device->SetRenderTarget(nullptr);

    system->SetClearColour(Colour(0.0f, 0.0f, 1.0f, 1.0f));
    system->SetRenderTarget(nullptr, true);
    system->Draw(&shown);
    system->RestoreRenderTarget();
    EXPECT_EQ(Pixel(100, 50), 0xFF0000u);  // top of the orientation quad
    EXPECT_EQ(Pixel(100, 300), 0x0000FFu); // its bottom
    EXPECT_EQ(Pixel(600, 100), 0x008000u); // transparent texel discarded; the frame's alpha-0 clear shows opaque
    EXPECT_EQ(Pixel(900, 100), 0xFFFFFFu); // opaque texel drawn
    EXPECT_EQ(Pixel(100, 600), 0x808000u); // additive
    EXPECT_EQ(Pixel(800, 700), 0x008000u); // untouched frame: opaque, not the blue behind it
    EXPECT_TRUE(system->Present());
}

TEST_F(GLRenderTest, FilterAddressingAndLineColoursSampleAsAsked)
{
    files.Put("stripes.png", EncodePng(2, 1, true, [](int x, int) { return x ? 0xFFFFFFFFu : 0xFF000000u; }));
    Texture* stripes = textures->GetTexture("stripes.png");
    ASSERT_NE(stripes, nullptr);
    RenderData wrapped, smooth;
    MakeQuad(wrapped, stripes, 0, 0, 400, 100);
    for (uint32_t i = 0; i < 4; ++i)
        wrapped.mVertexData[i].u *= 2.0f; // the image twice across
    MakeQuad(smooth, stripes, 0, 200, 400, 100);
    smooth.mFilter = RenderData::FILTER_LINEAR;
    smooth.mAddressMode = RenderData::ADDRESS_CLAMP;
    system->SetClearColour(Colour(0.0f, 0.0f, 0.0f, 1.0f));
    Frame({&wrapped, &smooth}, [&] {
        system->DrawLine(10.0f, 400.5f, 300.0f, 400.5f, 0xFF0000FF);
        system->DrawLine(10.0f, 500.5f, 300.0f, 500.5f, 0xFF00FF00);
    });
    EXPECT_EQ(Pixel(50, 50), 0x000000u);
    EXPECT_EQ(Pixel(150, 50), 0xFFFFFFu);
    EXPECT_EQ(Pixel(250, 50), 0x000000u); // second copy
    const uint32_t middle = Pixel(200, 250);
    EXPECT_GT(middle & 0xFF, 0x60u); // linear: grey between black and white
    EXPECT_LT(middle & 0xFF, 0xA0u);
    EXPECT_EQ(Pixel(5, 250), 0x000000u); // clamped at the edges
    EXPECT_EQ(Pixel(395, 250), 0xFFFFFFu);
    EXPECT_EQ(Pixel(150, 400), 0x0000FFu);
    EXPECT_EQ(Pixel(150, 500), 0x00FF00u);
    EXPECT_EQ(Pixel(150, 450), 0x000000u);
    system->Present();
}

TEST_F(GLRenderTest, LoadingThreadTakesTheDeviceAndGivesItBack)
{
    files.Put("dot.png", FlatPng(1, 1, 0xFFFF00FFu));
    Texture* dot = nullptr;
    RenderData quad;
    system->ReleaseCurrent();
    std::thread loader([&] {
        ASSERT_TRUE(system->MakeCurrent());
        dot = textures->GetTexture("dot.png");
        MakeQuad(quad, dot, 0, 0, 64, 64);
        Frame({&quad});
        system->Present();
        system->ReleaseCurrent();
    });
    loader.join();
    ASSERT_TRUE(system->MakeCurrent());
    ASSERT_NE(dot, nullptr);
    MakeQuad(quad, dot, 100, 100, 64, 64);
    Frame({&quad});
    EXPECT_EQ(Pixel(120, 120), 0xFF00FFu);
    system->Present();
}

TEST_F(GLRenderTest, InjectedLossIsSurvivedWithRenderTexturesRemade)
{
    Texture* frame = textures->CreateRenderTexture("RenderTexture", 1024, 768);
    system->BeginFrame();
    device->InjectLoss(0);
    EXPECT_FALSE(system->Present());
    system->BeginFrame();
    EXPECT_FALSE(system->IsDeviceLost());
    ASSERT_NE(frame->GetDeviceTexture(), nullptr);
    RenderData quad;
    MakeQuad(quad, nullptr, 0, 0, 32, 32, 0xFFFFFF00);
    system->SetRenderTarget(frame, true);
    system->Draw(&quad);
    system->RestoreRenderTarget();
    device->SetRenderTarget(frame->GetDeviceTexture());
    EXPECT_EQ(Pixel(10, 10), 0xFFFF00u);
    device->SetRenderTarget(nullptr);
    EXPECT_TRUE(system->Present());
}

TEST_F(GLRenderTest, LeavingOutBlendingAndFilteringWhereTheyChangeNothingKeepsEveryPixel)
{
    // Pictures of many colours, one opaque and one with every kind of alpha (none, some, full).
    const auto noise = [](int x, int y, uint32_t salt) {
        uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ salt;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        return h ^ (h >> 15);
    };
    files.Put("opaque.png", EncodePng(64, 48, true, [&](int x, int y) { return noise(x, y, 1) | 0xFF000000u; }));
    files.Put("translucent.png", EncodePng(64, 48, true, [&](int x, int y) {
                  const uint32_t alpha[4] = {0x00u, 0x40u, 0xC0u, 0xFFu};
                  return (noise(x, y, 2) & 0xFFFFFFu) | alpha[noise(x, y, 3) % 4] << 24;
              }));
    Texture* opaque = textures->GetTexture("opaque.png");
    Texture* translucent = textures->GetTexture("translucent.png");
    Texture* frame = textures->CreateRenderTexture("RenderTexture", 1024, 768);
    ASSERT_TRUE(opaque && translucent && frame);
    EXPECT_TRUE(opaque->IsOpaque());
    EXPECT_FALSE(translucent->IsOpaque());
    EXPECT_TRUE(frame->IsOpaque()); // its alpha reads 1: copied without blending

    RenderData layers[9], shown;
    MakeQuad(layers[0], opaque, 0, 0, 1024, 768);        // an opaque backdrop, stretched
    MakeQuad(layers[1], opaque, 100, 100, 64, 48);       // laid texel on pixel
    MakeQuad(layers[2], translucent, 130, 120, 64, 48);  // translucent over it, texel on pixel
    MakeQuad(layers[3], opaque, 300, 100, 64, 48, 0x80FFFFFF); // opaque picture, half-transparent colour
    MakeQuad(layers[4], opaque, 400.5f, 100, 64, 48);    // between pixels
    MakeQuad(layers[5], translucent, 500, 100, 128, 96); // scaled
    MakeQuad(layers[6], opaque, 600, 300, 64, 48);
    layers[6].mBlendMode = RenderData::BLEND_ADD;
    MakeQuad(layers[7], translucent, 700, 300, 64, 48);
    layers[7].mBlendMode = RenderData::BLEND_COLOUR;
    MakeQuad(layers[8], nullptr, 50, 500, 200, 100, 0xFF336699); // no picture: opaque white times the colour
    for (RenderData& layer : layers)
        layer.mFilter = RenderData::FILTER_LINEAR;
    layers[1].mFilter = RenderData::FILTER_POINT;
    MakeQuad(shown, frame, 0, 0, 1024, 768);
    shown.mFilter = RenderData::FILTER_LINEAR;

    const auto draw = [&](bool shortcuts) {
        system->SetDrawShortcuts(shortcuts);
        system->BeginFrame();
        system->SetClearColour(Colour(0.0f, 0.0f, 0.0f, 0.0f));
        system->SetRenderTarget(frame, true);
        for (RenderData& layer : layers)
            system->Draw(&layer);
        system->RestoreRenderTarget();
        system->SetRenderTarget(nullptr, true);
        system->Draw(&shown);
        system->RestoreRenderTarget();
        std::vector<uint32_t> pixels(1024 * 768);
        EXPECT_TRUE(device->ReadPixels(0, 0, 1024, 768, pixels.data()));
        system->Present();
        return pixels;
    };
    const std::vector<uint32_t> asked = draw(false);
    const std::vector<uint32_t> quicker = draw(true);
    size_t differing = 0;
    for (size_t i = 0; i < asked.size(); ++i)
        differing += asked[i] != quicker[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u) << "pixels that differ of " << asked.size();
    // The frame was drawn at all: the noise shows, not the clear colour.
    EXPECT_NE(asked[size_t(120) * 1024 + 120], asked[size_t(121) * 1024 + 120]);
}

TEST_F(GLRenderTest, APictureDrawnStraightIntoTheWindowIsTheOneARenderTextureCopiedThereShows)
{
    ASSERT_TRUE(device->BackBufferDrawsAsTexture()) << "Mesa offers clip control";
    ASSERT_TRUE(system->DrawsBackBufferAsGameTexture()) << "the window is the game's size";
    files.Put("stripes.png", EncodePng(16, 16, true, [](int x, int y) {
                  return ((x + y) % 3 ? 0xC0000000u : 0xFF000000u) | uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8;
              }));
    Texture* stripes = textures->GetTexture("stripes.png");
    Texture* frame = textures->CreateRenderTexture("RenderTexture", 1024, 768);
    ASSERT_TRUE(stripes && frame);
    // Edges through pixel centres on every side, a scaled and a shifted picture filtered linearly, lines.
    RenderData layers[5], shown;
    MakeQuad(layers[0], nullptr, 100.5f, 100.5f, 50, 50, 0xFF20A040);
    MakeQuad(layers[1], nullptr, 120.5f, 80.5f, 20.5f, 99.5f, 0x80FF0000);
    MakeQuad(layers[2], stripes, 300.25f, 200.5f, 77.5f, 41.5f);
    MakeQuad(layers[3], stripes, 500.5f, 400.5f, 16, 16);
    MakeQuad(layers[4], stripes, 0, 600, 1024, 0.5f);
    for (RenderData& layer : layers)
        layer.mFilter = RenderData::FILTER_LINEAR;
    MakeQuad(shown, frame, 0, 0, 1024, 768);
    const auto scene = [&] {
        for (RenderData& layer : layers)
            system->Draw(&layer);
        system->DrawLine(10.5f, 700.5f, 900.5f, 650.0f, 0xFF00FFFF);
        system->DrawLine(20, 10.5f, 20, 90.5f, 0xFFFFFF00);
    };
    const auto read = [&] {
        std::vector<uint32_t> pixels(1024 * 768);
        EXPECT_TRUE(device->ReadPixels(0, 0, 1024, 768, pixels.data()));
        for (uint32_t& p : pixels)
            p &= 0xFFFFFF;
        system->Present();
        return pixels;
    };
    system->SetClearColour(Colour(0.1f, 0.2f, 0.3f, 0.0f));
    system->BeginFrame();
    system->SetRenderTarget(frame, true);
    scene();
    system->RestoreRenderTarget();
    system->SetRenderTarget(nullptr, true);
    system->Draw(&shown);
    system->RestoreRenderTarget();
    const std::vector<uint32_t> copied = read();

    system->BeginFrame();
    system->SetRenderTarget(nullptr, true);
    scene();
    system->RestoreRenderTarget();
    const std::vector<uint32_t> straight = read();
    size_t differing = 0;
    for (size_t i = 0; i < copied.size(); ++i)
        differing += copied[i] != straight[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u) << "pixels that differ of " << copied.size();
    // The scene was drawn at all, and an edge through pixel centres keeps the row it runs along above the
    // picture, not below: the green square takes rows 100 to 149.
    EXPECT_EQ(straight[size_t(100) * 1024 + 110], 0x20A040u);
    EXPECT_EQ(straight[size_t(149) * 1024 + 110], 0x20A040u);
    EXPECT_NE(straight[size_t(150) * 1024 + 110], 0x20A040u);
}
