#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "Platform/RecordingGraphicsDevice.h"
#include "Render/RenderData.h"
#include "Render/RenderSystem.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "RenderTestSupport.h"
#include "TestSupport.h"

using namespace Corvane;
using namespace RenderTest;
using Platform::RecordingGraphicsDevice;

namespace {

class RenderSystemTest : public ::testing::Test {
protected:
    void Make(bool windowed = true, Platform::DisplayMode desktop = {1024, 768})
    {
        system.reset(); // one render system at a time
        auto owned = std::make_unique<RecordingGraphicsDevice>();
        device = owned.get();
        device->displayMode = desktop;
        system = std::make_unique<RenderSystem>(std::move(owned), 1024, 768, windowed);
    }
    void SetUp() override { Make(); }

    // A scene on the back buffer with the log emptied, so that tests see only their own calls.
    void BeginScene()
    {
        system->BeginFrame();
        system->SetRenderTarget(nullptr, false);
        device->ClearLog();
    }

    Texture* RenderTexture(const char* name, int w, int h)
    {
        return system->GetTextureManager()->CreateRenderTexture(name, w, h);
    }

    LogCapture log;
    RecordingGraphicsDevice* device = nullptr;
    std::unique_ptr<RenderSystem> system;
};

} // namespace

TEST_F(RenderSystemTest, NineHundredNinetyNineQuadsOfOneStateAreOneIndexedDraw)
{
    Texture* texture = RenderTexture("t", 8, 8);
    RenderData quad;
    MakeQuad(quad, texture, 10, 20, 30, 40);
    BeginScene();
    for (int i = 0; i < 999; ++i)
        system->Draw(&quad);
    system->RestoreRenderTarget();
    ASSERT_EQ(device->Draws().size(), 1u);
    EXPECT_TRUE(device->Draws()[0].indexed);
    EXPECT_EQ(device->Draws()[0].vertexCount, 3996u);
    EXPECT_EQ(device->Draws()[0].primitives, 1998u);
    EXPECT_EQ(device->Draws()[0].vertices[3995].x, 10.0f);
    EXPECT_EQ(device->Draws()[0].vertices[3995].y, 20.0f);

    BeginScene();
    for (int i = 0; i < 1000; ++i)
        system->Draw(&quad);
    system->RestoreRenderTarget();
    ASSERT_EQ(device->Draws().size(), 2u);
    EXPECT_EQ(device->Draws()[0].primitives, 1998u);
    EXPECT_EQ(device->Draws()[1].primitives, 2u);
    EXPECT_EQ(device->Count("LockVertexBuffer discard"), 1u);
}

TEST_F(RenderSystemTest, AnotherBlendModeBetweenTwoQuadsFlushesTwiceAndSetsTheBlendTwice)
{
    Texture* texture = RenderTexture("t", 8, 8);
    RenderData alpha, add;
    MakeQuad(alpha, texture, 0, 0, 8, 8);
    MakeQuad(add, texture, 0, 0, 8, 8);
    add.mBlendMode = RenderData::BLEND_ADD;
    BeginScene();
    system->Draw(&alpha);
    device->ClearLog();
    system->Draw(&add);
    system->Draw(&alpha);
    EXPECT_EQ(device->Draws().size(), 2u);
    EXPECT_EQ(device->Count("SetDestBlend"), 2u);
    EXPECT_EQ(device->Count("SetTexture"), 0u);
    system->RestoreRenderTarget();
    ASSERT_EQ(device->Draws().size(), 3u);
    EXPECT_EQ(device->Draws()[0].destBlend, Platform::DestBlend::InvSrcAlpha);
    EXPECT_EQ(device->Draws()[1].destBlend, Platform::DestBlend::One);
    EXPECT_EQ(device->Draws()[2].destBlend, Platform::DestBlend::InvSrcAlpha);
}

TEST_F(RenderSystemTest, FilterAndAddressingFollowTheDrawable)
{
    Texture* texture = RenderTexture("t", 8, 8);
    RenderData quad;
    MakeQuad(quad, texture, 0, 0, 8, 8);
    quad.mFilter = RenderData::FILTER_POINT;
    quad.mAddressMode = RenderData::ADDRESS_CLAMP;
    BeginScene();
    system->Draw(&quad);
    system->RestoreRenderTarget();
    ASSERT_EQ(device->Draws().size(), 1u);
    EXPECT_EQ(device->Draws()[0].filter, Platform::TextureFilter::Point);
    EXPECT_EQ(device->Draws()[0].address, Platform::TextureAddress::Clamp);
    system->Present();

    // The next frame starts linear on the device; the same point-filtered quad must set point again.
    BeginScene();
    EXPECT_EQ(device->CurrentFilter(), Platform::TextureFilter::Linear);
    system->Draw(&quad);
    system->RestoreRenderTarget();
    ASSERT_EQ(device->Draws().size(), 1u);
    EXPECT_EQ(device->Draws()[0].filter, Platform::TextureFilter::Point);
}

TEST_F(RenderSystemTest, LineAfterATexturedQuadUnbindsAndAQuadAfterLinesBindsAgain)
{
    Texture* texture = RenderTexture("t", 8, 8);
    RenderData quad;
    MakeQuad(quad, texture, 0, 0, 8, 8);
    BeginScene();
    system->Draw(&quad);
    system->DrawLine(1, 2, 3, 4, 0x80FF0000);
    system->DrawLine(5, 6, 7, 8, 0x80FF0000);
    system->Draw(&quad);
    system->RestoreRenderTarget();
    const int id = RecordingGraphicsDevice::IdOf(texture->GetDeviceTexture());
    const std::string bind = "SetTexture #" + std::to_string(id);
    EXPECT_EQ(device->Count(bind), 2u);
    EXPECT_EQ(device->Count("SetTexture none"), 1u);
    ASSERT_EQ(device->Draws().size(), 3u);
    EXPECT_EQ(device->Draws()[0].textureId, id);
    const auto& lines = device->Draws()[1];
    EXPECT_FALSE(lines.indexed);
    EXPECT_EQ(lines.textureId, 0);
    EXPECT_EQ(lines.primitives, 2u);
    EXPECT_EQ(lines.vertices[1].x, 3.0f);
    EXPECT_EQ(lines.vertices[1].y, 4.0f);
    EXPECT_EQ(lines.vertices[1].z, 0.5f);
    EXPECT_EQ(lines.vertices[1].colour, 0x80FF0000u);
    EXPECT_EQ(device->Draws()[2].textureId, id);
}

TEST_F(RenderSystemTest, LineBatchFlushesBeforeItWouldOverflow)
{
    BeginScene();
    for (int i = 0; i < 2001; ++i)
        system->DrawLine(0, 0, 1, 1, 0xFFFFFFFF);
    system->RestoreRenderTarget();
    ASSERT_EQ(device->Draws().size(), 2u);
    EXPECT_EQ(device->Draws()[0].primitives, 1999u);
    EXPECT_EQ(device->Draws()[1].primitives, 2u);
}

TEST_F(RenderSystemTest, DrawableThatCannotFitABatchIsRefused)
{
    RenderData five, odd, huge, empty;
    five.Allocate(5);
    odd.Allocate(3);
    odd.mPrimitiveMode = RenderData::PRIMITIVE_LINES;
    huge.Allocate(RenderSystem::kVertexCapacity + 2);
    huge.mPrimitiveMode = RenderData::PRIMITIVE_LINES;
    BeginScene();
    system->Draw(&five);
    system->Draw(&odd);
    system->Draw(&huge);
    system->Draw(&empty);
    system->Draw(nullptr);
    system->RestoreRenderTarget();
    EXPECT_TRUE(device->Draws().empty());
    EXPECT_TRUE(log.Has("RenderSystem::Draw refused 5 vertices in primitive mode 0"));
    EXPECT_TRUE(log.Has("RenderSystem::Draw refused 4002 vertices in primitive mode 1"));

    RenderData full;
    full.Allocate(RenderSystem::kVertexCapacity);
    full.mPrimitiveMode = RenderData::PRIMITIVE_LINES;
    BeginScene();
    system->Draw(&full);
    system->Draw(&full);
    system->RestoreRenderTarget();
    ASSERT_EQ(device->Draws().size(), 2u);
    EXPECT_EQ(device->Draws()[0].primitives, 2000u);
}

TEST_F(RenderSystemTest, NothingIsQueuedOutsideAScene)
{
    RenderData quad;
    MakeQuad(quad, nullptr, 0, 0, 8, 8);
    system->BeginFrame();
    system->Draw(&quad);
    system->DrawLine(0, 0, 1, 1, 0xFFFFFFFF);
    system->SetRenderTarget(nullptr, false);
    system->RestoreRenderTarget();
    EXPECT_TRUE(device->Draws().empty());
}

TEST_F(RenderSystemTest, SceneOnARenderTextureClearsProjectsAndGoesBack)
{
    Texture* target = RenderTexture("RenderTexture", 1024, 768);
    system->SetClearColour(Colour(0.0f, 0.3f, 0.6f, 0.0f));
    system->BeginFrame();
    device->ClearLog();
    system->SetRenderTarget(target, true);
    EXPECT_EQ(device->CurrentTarget(), target->GetDeviceTexture());
    EXPECT_EQ(device->Count("Clear 00004d99"), 1u);
    EXPECT_TRUE(device->InScene());
    float p[3];
    device->Projection().TransformPoint(0, 0, 0.5f, p);
    EXPECT_FLOAT_EQ(p[0], -1.0f);
    EXPECT_FLOAT_EQ(p[1], 1.0f);
    EXPECT_FLOAT_EQ(p[2], 0.5f);
    device->Projection().TransformPoint(1024, 768, 0.5f, p);
    EXPECT_FLOAT_EQ(p[0], 1.0f);
    EXPECT_FLOAT_EQ(p[1], -1.0f);
    system->RestoreRenderTarget();
    EXPECT_EQ(device->CurrentTarget(), nullptr);
    EXPECT_FALSE(device->InScene());

    // The back buffer scene of the same frame goes back to the saved target at its end too.
    system->SetRenderTarget(nullptr, true);
    system->RestoreRenderTarget();
    EXPECT_EQ(device->Count("SetRenderTarget backbuffer"), 2u);
}

TEST_F(RenderSystemTest, ResetForgetsTheChangedTarget)
{
    Texture* target = RenderTexture("RenderTexture", 64, 64);
    system->SetRenderTarget(target, false);
    system->RestoreRenderTarget();
    system->Reset(true);
    device->ClearLog();
    system->SetRenderTarget(nullptr, false);
    system->RestoreRenderTarget();
    EXPECT_EQ(device->Count("SetRenderTarget"), 0u);
}

TEST_F(RenderSystemTest, LostThenNotResetThenResetRebuildsBuffersAndRenderTextures)
{
    Texture* frame = RenderTexture("RenderTexture", 1024, 768);
    Texture* small = RenderTexture("Small", 256, 128);
    system->BeginFrame();
    device->InjectLoss(1);
    EXPECT_FALSE(system->Present());
    EXPECT_TRUE(system->IsDeviceLost());

    device->ClearLog();
    system->BeginFrame(); // still lost: nothing happens
    EXPECT_EQ(device->Count("Create"), 0u);
    EXPECT_TRUE(system->IsDeviceLost());
    system->Present();

    system->BeginFrame(); // can be reset now
    EXPECT_FALSE(system->IsDeviceLost());
    EXPECT_EQ(device->Count("CreateVertexBuffer 4000"), 1u);
    EXPECT_EQ(device->Count("CreateIndexBuffer 6000"), 1u);
    EXPECT_EQ(device->Count("CreateTexture 1024x768 RenderTarget"), 1u);
    EXPECT_EQ(device->Count("CreateTexture 256x128 RenderTarget"), 1u);
    EXPECT_EQ(device->Count("Reset 1024x768"), 1u);
    EXPECT_EQ(frame->GetDeviceTexture()->Width(), 1024);
    EXPECT_EQ(small->GetDeviceTexture()->Height(), 128);
    EXPECT_EQ(device->LiveTextures(), 2);
    // Drawing works at once, with the states of a fresh frame.
    EXPECT_TRUE(device->BlendEnabled());
    EXPECT_TRUE(device->AlphaTestEnabled());
    EXPECT_EQ(device->AlphaReference(), 1);
    ASSERT_NE(device->Indices(), nullptr);
    const uint16_t* indices = device->Indices()->Lock();
    EXPECT_EQ(std::vector<uint16_t>(indices, indices + 12), (std::vector<uint16_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    EXPECT_EQ(std::vector<uint16_t>(indices + 5994, indices + 6000),
              (std::vector<uint16_t>{3996, 3997, 3998, 3998, 3999, 3996}));
    EXPECT_TRUE(log.Has("SETT 1024,768,"));
    EXPECT_TRUE(log.Has("mD3DPP 1024,768,"));
}

TEST_F(RenderSystemTest, FailedResetIsRetriedByALaterFrame)
{
    device->resetFails = true;
    system->Reset(true);
    EXPECT_FALSE(system->Present());
    device->resetFails = false;
    device->ClearLog();
    system->BeginFrame();
    EXPECT_EQ(device->Count("CreateVertexBuffer 4000"), 1u);
    EXPECT_FALSE(system->IsDeviceLost());
}

TEST_F(RenderSystemTest, FullScreenLetterboxesAGameNarrowerThanTheDesktop)
{
    Make(false, {1920, 1080});
    EXPECT_EQ(system->GetScreenWidth(), 1920u);
    EXPECT_EQ(system->GetScreenHeight(), 1080u);
    EXPECT_EQ(system->GetOffsetX(), 240);
    EXPECT_EQ(system->GetOffsetY(), 0);
    Vector2 centre = system->ClientToBackBuffer(Vector2(960, 540));
    EXPECT_FLOAT_EQ(centre.x, 512.0f);
    EXPECT_FLOAT_EQ(centre.y, 384.0f);
    Vector2 corner = system->ClientToBackBuffer(Vector2(240, 0));
    EXPECT_FLOAT_EQ(corner.x, 0.0f);
    EXPECT_TRUE(log.Has("fdshfj 1920 x 1080"));
    EXPECT_EQ(device->BackBufferWidth(), 1920);
}

TEST_F(RenderSystemTest, FullScreenOnATallDesktopGetsTopAndBottomMargins)
{
    Make(false, {1024, 1024});
    EXPECT_EQ(system->GetOffsetX(), 0);
    EXPECT_EQ(system->GetOffsetY(), 128);
    EXPECT_EQ(device->BackBufferHeight(), 1024);
    Vector2 p = system->ClientToBackBuffer(Vector2(512, 128));
    EXPECT_FLOAT_EQ(p.y, 0.0f);
}

TEST_F(RenderSystemTest, WindowedMapsByTheClientArea)
{
    Vector2 same = system->ClientToBackBuffer(Vector2(100.5f, 700));
    EXPECT_EQ(same, Vector2(100.5f, 700));
    device->clientWidth = 512;
    device->clientHeight = 384;
    EXPECT_EQ(system->ClientToBackBuffer(Vector2(100, 200)), Vector2(200, 400));
    // Minimised: no client area, and no division by it.
    device->clientWidth = 0;
    device->clientHeight = 0;
    EXPECT_EQ(system->ClientToBackBuffer(Vector2(10, 20)), Vector2(10, 20));
}

TEST_F(RenderSystemTest, FullScreenWithoutADesktopSizeStaysFinite)
{
    Make(false, {0, 0});
    Vector2 p = system->ClientToBackBuffer(Vector2(10, 20));
    EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_TRUE(std::isfinite(p.y));
}

TEST_F(RenderSystemTest, SetDataChecksItsIndexAndWritesOpaqueWhite)
{
    TestSupport::AssertRecorder asserts;
    RenderData rd;
    rd.SetData(0, 1, 2, 3, 4, 5);
    EXPECT_TRUE(asserts.Saw("mVertexData==NULL (RenderData::SetData)"));
    rd.Allocate(4);
    rd.mVertexData[3].colour = 0x12345678;
    rd.SetData(4, 1, 2, 3, 4, 5);
    EXPECT_TRUE(asserts.Saw("RenderData::SetData (index>=mVertexCount)"));
    EXPECT_EQ(rd.mVertexData[3].colour, 0x12345678u);
    rd.SetData(3, 1, 2, 3, 4, 5);
    const Vertex& v = rd.mVertexData[3];
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.v, 5.0f);
    EXPECT_EQ(v.colour, 0xFFFFFFFFu);
    EXPECT_EQ(asserts.Count(), 2u);
}

TEST_F(RenderSystemTest, TextureFreedWhileQueuedIsDrawnFirstAndNotMatchedAgain)
{
    Texture* texture = RenderTexture("t", 8, 8);
    RenderData quad;
    MakeQuad(quad, texture, 0, 0, 8, 8);
    BeginScene();
    system->Draw(&quad);
    const int id = RecordingGraphicsDevice::IdOf(texture->GetDeviceTexture());
    system->GetTextureManager()->UnloadTexture(texture);
    ASSERT_EQ(device->Draws().size(), 1u);
    EXPECT_EQ(device->Draws()[0].textureId, id);
    EXPECT_EQ(device->CurrentTexture(), nullptr);

    // A new texture may take the freed one's address: it must still be bound.
    Texture* next = RenderTexture("u", 8, 8);
    quad.mTexture = next;
    system->Draw(&quad);
    system->RestoreRenderTarget();
    EXPECT_EQ(device->CurrentTexture(), next->GetDeviceTexture());
}

TEST_F(RenderSystemTest, WithoutADeviceEverythingIsQuiet)
{
    TestSupport::AssertRecorder asserts;
    system.reset();
    RenderSystem inert(nullptr, 1024, 768, true);
    EXPECT_TRUE(asserts.Saw("Error CreateDevice"));
    RenderData quad;
    MakeQuad(quad, nullptr, 0, 0, 8, 8);
    inert.BeginFrame();
    inert.SetRenderTarget(nullptr, true);
    inert.Draw(&quad);
    inert.DrawLine(0, 0, 1, 1, 0);
    inert.RestoreRenderTarget();
    EXPECT_TRUE(inert.Present());
    inert.Reset(false);
    ASSERT_NE(inert.GetTextureManager(), nullptr);
    EXPECT_EQ(inert.GetTextureManager()->GetTexture("any.png"), nullptr);
    EXPECT_EQ(inert.GetTextureManager()->CreateRenderTexture("any", 8, 8), nullptr);
}

namespace {
int gCursorRestores = 0;
} // namespace

TEST_F(RenderSystemTest, StartUpReportsTheMachineThenTheAdapter)
{
    const std::string text = log.Text();
    const size_t machine = text.find("Engine Version 0.1");
    const size_t creating = text.find("Creating Direct3D");
    const size_t adapter = text.find("  Driver: recording");
    ASSERT_NE(machine, std::string::npos);
    ASSERT_NE(adapter, std::string::npos);
    EXPECT_LT(machine, creating);
    EXPECT_LT(text.find("mD3DPP 1024,768,"), adapter);
    EXPECT_TRUE(log.Has("  MaxTextureWidth: 4096"));
}

TEST_F(RenderSystemTest, CursorIsRestoredAfterEveryResetThroughItsHook)
{
    RenderSystem::SetCursorRestoreHook([] { ++gCursorRestores; });
    Make();
    system->Reset(false);
    RenderSystem::SetCursorRestoreHook(nullptr);
    system->Reset(true);
    EXPECT_EQ(gCursorRestores, 2);
}

TEST_F(RenderSystemTest, TextureCreationOnAnotherThreadWaitsForTheFrame)
{
    TestFiles files;
    files.Put("late.png", EncodePng(1, 1, true, [](int, int) { return 0xFFFFFFFFu; }));
    system->BeginFrame();
    std::atomic<bool> loaded{false};
    std::thread loader([&] {
        system->GetTextureManager()->GetTexture("late.png");
        loaded = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(loaded.load());
    system->Present();
    loader.join();
    EXPECT_TRUE(loaded.load());
}
