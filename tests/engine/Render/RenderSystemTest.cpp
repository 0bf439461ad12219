/*
 * Drives a RenderSystem over a recording graphics device and checks what reaches the device. It
 * covers quad and line batching within capacity limits, flushes on blend, texture and target
 * changes, device loss and reset, mapping client points to the 1024 x 768 back buffer, and leaving
 * out frames that would show the same picture. The fixture owns the system and keeps a raw pointer
 * to the device it hands over, plus an 8 x 8 render texture and a quad drawn with it. Scene wraps
 * a draw in a back-buffer frame and returns the device's draw log, which later Scene calls refill
 * in place.
 */
#include <atomic>
#include <cmath>
#include <thread>

#include "Platform/Events.h"
#include "RenderTestSupport.h"

namespace {

class RenderSystemTest : public ::testing::Test {
protected:
    // The desktop mode and client size are set on the device before it is handed to the system. A
    // full-screen system gets a client area equal to the desktop.
    void Make(bool windowed = true, Platform::DisplayMode desktop = {1024, 768})
    {
        system.reset(); // one render system at a time
        auto owned = std::make_unique<RecordingGraphicsDevice>();
        // Ownership moves into the system, so this pointer stays valid only while the system
        // lives.
        device = owned.get();
        device->displayMode = desktop;
        if (!windowed) { // the full-screen window covers the desktop
            device->clientWidth = desktop.width;
            device->clientHeight = desktop.height;
        }
        system = std::make_unique<RenderSystem>(std::move(owned), 1024, 768, windowed);
        texture = system->GetTextureManager()->CreateRenderTexture("t", 8, 8);
        MakeQuad(quad, texture, 10, 20, 30, 40);
    }
    void SetUp() override { Make(); }

    // Runs draw in a scene on the back buffer with the log emptied, so that tests see only their own calls.
    const std::vector<RecordingGraphicsDevice::Draw>& Scene(const std::function<void()>& draw)
    {
        system->BeginFrame();
        system->SetRenderTarget(nullptr, false);
        device->ClearLog();
        draw();
        // Restoring flushes the queued batch, so the returned log holds every draw made by the
        // callback.
        system->RestoreRenderTarget();
        return device->Draws();
    }
    void Quads(int n)
    {
        for (int i = 0; i < n; ++i)
            system->Draw(&quad);
    }

    LogCapture log;
    RecordingGraphicsDevice* device = nullptr;
    std::unique_ptr<RenderSystem> system;
    Texture* texture = nullptr;
    RenderData quad;
};

} // namespace

TEST_F(RenderSystemTest, NineHundredNinetyNineQuadsOfOneStateAreOneIndexedDrawAndTheNextStartsABatch)
{
    // 999 quads are 3996 vertices and 1998 triangles, all drawn by one indexed call.
    auto& draws = Scene([&] { Quads(999); });
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_TRUE(draws[0].indexed);
    EXPECT_EQ(draws[0].vertexCount, 3996u);
    EXPECT_EQ(draws[0].primitives, 1998u);
    EXPECT_EQ(XY(draws[0].vertices[3995].x, draws[0].vertices[3995].y), XY(10, 20));

    // draws refers to the device log, so it now holds this scene's draws. The thousandth quad
    // opens a second batch of 2 triangles, and the vertex buffer is locked with discard only once.
    Scene([&] { Quads(1000); });
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].primitives, 1998u);
    EXPECT_EQ(draws[1].primitives, 2u);
    EXPECT_EQ(device->Count("LockVertexBuffer discard"), 1u);
}

TEST_F(RenderSystemTest, AnotherBlendModeBetweenTwoQuadsFlushesTwiceAndSetsTheBlendTwice)
{
    RenderData add;
    MakeQuad(add, texture, 0, 0, 8, 8);
    add.mBlendMode = RenderData::BLEND_ADD;
    // Each blend change flushes the batch before it. Inside the scene the first quad and the
    // additive one have been drawn, while the last quad waits for the restore.
    auto& draws = Scene([&] {
        system->Draw(&quad);
        device->ClearLog();
        system->Draw(&add);
        system->Draw(&quad);
        EXPECT_EQ(device->Draws().size(), 2u);
        // There are two SetDestBlend calls, to One and back again, and no texture rebinding,
        // because all three quads share the texture.
        EXPECT_EQ(device->Count("SetDestBlend"), 2u);
        EXPECT_EQ(device->Count("SetTexture"), 0u);
    });
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].destBlend, Platform::DestBlend::InvSrcAlpha);
    EXPECT_EQ(draws[1].destBlend, Platform::DestBlend::One);
    EXPECT_EQ(draws[2].destBlend, Platform::DestBlend::InvSrcAlpha);
}

TEST_F(RenderSystemTest, LineAfterATexturedQuadUnbindsAndAQuadAfterLinesBindsAgain)
{
    auto& draws = Scene([&] {
        Quads(1);
        // The two lines share one unindexed, untextured draw of 2 primitives. The texture is
        // unbound once before them and bound again for the last quad.
        system->DrawLine(1, 2, 3, 4, 0x80FF0000);
        system->DrawLine(5, 6, 7, 8, 0x80FF0000);
        Quads(1);
    });
    const int id = RecordingGraphicsDevice::IdOf(texture->GetDeviceTexture());
    EXPECT_EQ(device->Count("SetTexture #" + std::to_string(id)), 2u);
    EXPECT_EQ(device->Count("SetTexture none"), 1u);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].textureId, id);
    EXPECT_FALSE(draws[1].indexed);
    EXPECT_EQ(draws[1].textureId, 0);
    EXPECT_EQ(draws[1].primitives, 2u);
    const Vertex& end = draws[1].vertices[1];
    // The end of the first line keeps its coordinates and colour, at depth 0.5.
    EXPECT_EQ(std::make_tuple(end.x, end.y, end.z, end.colour), std::make_tuple(3.0f, 4.0f, 0.5f, 0x80FF0000u));
    EXPECT_EQ(draws[2].textureId, id);
}

TEST_F(RenderSystemTest, DrawablesThatCannotFitABatchAreRefusedAndLinesFlushBeforeOverflowing)
{
    RenderData five, odd, huge, empty, full;
    five.Allocate(5);
    odd.Allocate(3);
    huge.Allocate(RenderSystem::kVertexCapacity + 2);
    full.Allocate(RenderSystem::kVertexCapacity);
    odd.mPrimitiveMode = huge.mPrimitiveMode = full.mPrimitiveMode = RenderData::PRIMITIVE_LINES;
    // Tried in turn: five vertices in primitive mode 0, three line vertices, kVertexCapacity + 2
    // line vertices, no vertices, and a null pointer. None of them reaches the device.
    for (RenderData* rd : {&five, &odd, &huge, &empty, static_cast<RenderData*>(nullptr)})
        Scene([&] { system->Draw(rd); });
    EXPECT_TRUE(device->Draws().empty());
    EXPECT_TRUE(log.Has("RenderSystem::Draw refused 5 vertices in primitive mode 0"));
    // kVertexCapacity + 2 is logged as 4002, so the capacity here is 4000.
    EXPECT_TRUE(log.Has("RenderSystem::Draw refused 4002 vertices in primitive mode 1"));

    auto& draws = Scene([&] {
        system->Draw(&full);
        system->Draw(&full);
    });
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].primitives, 2000u);
    Scene([&] {
        for (int i = 0; i < 2001; ++i)
            system->DrawLine(0, 0, 1, 1, 0xFFFFFFFF);
    });
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].primitives, 1999u);
    EXPECT_EQ(draws[1].primitives, 2u);
}

TEST_F(RenderSystemTest, SceneOnARenderTextureClearsProjectsAndGoesBack)
{
    Texture* target = system->GetTextureManager()->CreateRenderTexture("RenderTexture", 1024, 768);
    // 0.3 and 0.6 of 255 round to 0x4d and 0x99. The clear is recorded with alpha and red first,
    // both 00.
    system->SetClearColour(Colour(0.0f, 0.3f, 0.6f, 0.0f));
    system->BeginFrame();
    device->ClearLog();
    // A render target set with clear binds the texture, clears it and opens a scene. Restoring
    // ends the scene and binds the back buffer.
    system->SetRenderTarget(target, true);
    EXPECT_EQ(device->CurrentTarget(), target->GetDeviceTexture());
    EXPECT_EQ(device->Count("Clear 00004d99"), 1u);
    EXPECT_TRUE(device->InScene());
    system->RestoreRenderTarget();
    EXPECT_EQ(device->CurrentTarget(), nullptr);
    EXPECT_FALSE(device->InScene());
    // The back buffer scene of the same frame goes back to the saved target at its end too.
    system->SetRenderTarget(nullptr, true);
    system->RestoreRenderTarget();
    EXPECT_EQ(device->Count("SetRenderTarget backbuffer"), 2u);

    // A reset forgets the changed target: the next back-buffer scene sets none.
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
    Texture* frame = system->GetTextureManager()->CreateRenderTexture("RenderTexture", 1024, 768);
    Texture* small = system->GetTextureManager()->CreateRenderTexture("Small", 256, 128);
    system->BeginFrame();
    // The injected loss makes Present fail and the system report the device lost. The next
    // BeginFrame creates nothing while the device still cannot be reset.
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
    // After the reset, the 4000-vertex buffer, the 6000-entry index buffer and all three render
    // textures (the two above and the fixture's) are made again, and the device is reset at the
    // back buffer size.
    for (const char* call : {"CreateVertexBuffer 4000", "CreateIndexBuffer 6000", "CreateTexture 1024x768 RenderTarget",
                             "CreateTexture 256x128 RenderTarget", "CreateTexture 8x8 RenderTarget", "Reset 1024x768"})
        EXPECT_EQ(device->Count(call), 1u) << call;
    EXPECT_EQ(frame->GetDeviceTexture()->Width(), 1024);
    EXPECT_EQ(small->GetDeviceTexture()->Height(), 128);
    EXPECT_EQ(device->LiveTextures(), 3);
    EXPECT_TRUE(device->AlphaTestEnabled() && device->AlphaReference() == 1); // the states of a fresh frame
    ASSERT_NE(device->Indices(), nullptr);
    const uint16_t* indices = device->Indices()->Lock();
    // Quad q uses 4q, 4q+1, 4q+2, 4q+2, 4q+3, 4q. The last quad, 999, starts at index 6 × 999 =
    // 5994 with vertex 3996.
    EXPECT_EQ(std::vector<uint16_t>(indices, indices + 12), (std::vector<uint16_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    EXPECT_EQ(std::vector<uint16_t>(indices + 5994, indices + 6000),
              (std::vector<uint16_t>{3996, 3997, 3998, 3998, 3999, 3996}));

    // A failed reset is retried by a later frame.
    device->resetFails = true;
    system->Reset(true);
    EXPECT_FALSE(system->Present());
    device->resetFails = false;
    device->ClearLog();
    system->BeginFrame();
    EXPECT_EQ(device->Count("CreateVertexBuffer 4000"), 1u);
    EXPECT_FALSE(system->IsDeviceLost());
}

TEST_F(RenderSystemTest, ClientToBackBufferLetterboxesFullScreenAndScalesWindows)
{
    struct Case {
        Platform::DisplayMode desktop;
        int offsetX, offsetY;
        Vector2 client, game;
    };
    // The 1024 x 768 picture scaled to a 1080-high desktop is 1440 wide, so it is centred 240 in.
    // (960, 540) maps to (720, 540) / 1.40625 = (512, 384). On a 1024 x 1024 desktop the width
    // fixes the scale at 1, and the 768 rows sit 128 down.
    for (const Case& c : {Case{{1920, 1080}, 240, 0, {960, 540}, {512, 384}}, Case{{1920, 1080}, 240, 0, {240, 0}, {0, 0}},
                          Case{{1024, 1024}, 0, 128, {512, 128}, {512, 0}}}) {
        Make(false, c.desktop);
        EXPECT_EQ(system->GetOffsetX(), c.offsetX);
        EXPECT_EQ(system->GetOffsetY(), c.offsetY);
        EXPECT_EQ(system->ClientToBackBuffer(c.client), c.game);
        EXPECT_EQ(device->BackBufferWidth(), c.desktop.width);
        EXPECT_EQ(device->BackBufferHeight(), c.desktop.height);
    }
    EXPECT_TRUE(log.Has("fdshfj 1920 x 1080"));
    // The desktop's mode changes and the full-screen window with it, before the window system tells of the
    // new mode: the picture is placed in the window as it is now, and points are mapped through it.
    for (const Case& c : {Case{{800, 600}, 0, 0, {400, 300}, {512, 384}}, Case{{1280, 1024}, 0, 32, {640, 32}, {512, 0}},
                          Case{{0, 0}, 0, 32, {640, 32}, {512, 0}}}) { // minimised: as it was
        // 800 x 600 keeps the 4:3 shape at scale 0.78125 with no offset. 1280 x 1024 scales by
        // 1.25 to 960 rows, 32 down. The zero size keeps the last mapping.
        device->clientWidth = c.desktop.width;
        device->clientHeight = c.desktop.height;
        EXPECT_EQ(system->ClientToBackBuffer(c.client), c.game) << c.desktop.width;
        EXPECT_EQ(system->GetOffsetX(), c.offsetX);
        EXPECT_EQ(system->GetOffsetY(), c.offsetY);
    }
    Make(false, {0, 0});
    const Vector2 p = system->ClientToBackBuffer(Vector2(10, 20));
    // A zero desktop still gives finite points.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));

    Make();
    EXPECT_EQ(system->ClientToBackBuffer(Vector2(100.5f, 700)), Vector2(100.5f, 700));
    device->clientWidth = 512;
    device->clientHeight = 384;
    // A 512 x 384 client is half the back buffer, so points double.
    EXPECT_EQ(system->ClientToBackBuffer(Vector2(100, 200)), Vector2(200, 400));
    device->clientWidth = device->clientHeight = 0; // minimised: no division by the client area
    EXPECT_EQ(system->ClientToBackBuffer(Vector2(10, 20)), Vector2(10, 20));
}

TEST_F(RenderSystemTest, SetDataChecksItsIndexAndWritesOpaqueWhite)
{
    TestSupport::AssertRecorder asserts;
    RenderData rd;
    // Without Allocate the vertex data is null, and the call asserts.
    rd.SetData(0, 1, 2, 3, 4, 5);
    EXPECT_TRUE(asserts.Saw("mVertexData==NULL (RenderData::SetData)"));
    rd.Allocate(4);
    rd.mVertexData[3].colour = 0x12345678;
    // Index 4 equals the count of 4 and asserts, leaving the colour of vertex 3 alone.
    rd.SetData(4, 1, 2, 3, 4, 5);
    EXPECT_TRUE(asserts.Saw("RenderData::SetData (index>=mVertexCount)"));
    EXPECT_EQ(rd.mVertexData[3].colour, 0x12345678u);
    rd.SetData(3, 1, 2, 3, 4, 5);
    const Vertex& v = rd.mVertexData[3];
    // A valid write sets the position and texture coordinates and replaces the colour with opaque
    // white.
    EXPECT_EQ(std::make_tuple(v.x, v.v, v.colour), std::make_tuple(1.0f, 5.0f, 0xFFFFFFFFu));
    EXPECT_EQ(asserts.Count(), 2u);
}

TEST_F(RenderSystemTest, TextureFreedWhileQueuedIsDrawnFirstAndNotMatchedAgain)
{
    const int id = RecordingGraphicsDevice::IdOf(texture->GetDeviceTexture());
    Scene([&] {
        Quads(1);
        // Unloading a texture while a quad is queued with it draws that quad first and then
        // unbinds the texture.
        system->GetTextureManager()->UnloadTexture(texture);
        ASSERT_EQ(device->Draws().size(), 1u);
        EXPECT_EQ(device->Draws()[0].textureId, id);
        EXPECT_EQ(device->CurrentTexture(), nullptr);
        // A new texture may take the freed one's address: it must still be bound.
        quad.mTexture = system->GetTextureManager()->CreateRenderTexture("u", 8, 8);
        Quads(1);
    });
    EXPECT_EQ(device->CurrentTexture(), quad.mTexture->GetDeviceTexture());
}

TEST_F(RenderSystemTest, TextureCreationOnAnotherThreadWaitsForTheFrame)
{
    TestFiles files;
    files.Put("late.png", FlatPng(1, 1, 0xFFFFFFFF));
    system->BeginFrame();
    std::atomic<bool> loaded{false};
    std::thread loader([&] {
        system->GetTextureManager()->GetTexture("late.png");
        loaded = true;
    });
    // While the frame is open, the loader's GetTexture does not return. Present ends the frame and
    // lets it finish.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(loaded.load());
    system->Present();
    loader.join();
    EXPECT_TRUE(loaded.load());
}

TEST_F(RenderSystemTest, AnOpaqueDrawableGoesWithoutBlendingAndAPictureLaidTexelOnPixelWithoutLinearFiltering)
{
    RenderData solid, faded, laid, stretched, between;
    MakeQuad(solid, nullptr, 0, 0, 50, 50);              // no picture: opaque white
    MakeQuad(faded, nullptr, 0, 0, 50, 50, 0x80FFFFFF);  // half-transparent colour
    MakeQuad(laid, texture, 100, 100, 8, 8);             // the 8 x 8 render texture, texel on pixel
    MakeQuad(stretched, texture, 100, 100, 16, 8);
    MakeQuad(between, texture, 100.5f, 100, 8, 8);
    for (RenderData* linear : {&laid, &stretched, &between})
        linear->mFilter = RenderData::FILTER_LINEAR;
    auto& draws = Scene([&] {
        for (RenderData* rd : {&solid, &faded, &solid, &laid, &stretched, &between})
            system->Draw(rd);
    });
    // Five draws: solid, faded, solid, laid, then stretched and between together.
    ASSERT_EQ(draws.size(), 5u);
    // Off for the opaque one and on again for the next, with the alpha test; the render texture reads
    // opaque, so the pictures of it stay unblended after the second.
    EXPECT_EQ(device->Count("SetBlendEnabled 0"), 2u);
    EXPECT_EQ(device->Count("SetBlendEnabled 1"), 1u);
    EXPECT_EQ(device->Count("SetAlphaTest 0"), 2u);
    // The 8 x 8 quad at a whole-pixel spot covers one texel per pixel, so it is drawn with point
    // filtering.
    EXPECT_EQ(draws[3].filter, Platform::TextureFilter::Point);
    // The stretched and the one between pixels keep their filter, in one batch.
    EXPECT_EQ(draws[4].filter, Platform::TextureFilter::Linear);
    EXPECT_EQ(draws[4].vertexCount, 8u);

    // Asked to draw everything as it asks, it does.
    system->SetDrawShortcuts(false);
    auto& asked = Scene([&] {
        system->Draw(&solid);
        system->Draw(&laid);
    });
    ASSERT_EQ(asked.size(), 2u);
    // With shortcuts off, blending is never turned off and laid keeps its linear filter.
    EXPECT_EQ(device->Count("SetBlendEnabled 0"), 0u);
    EXPECT_EQ(asked[1].filter, Platform::TextureFilter::Linear);
}

TEST_F(RenderSystemTest, AStillFrameIsDrawnOnceAndEachChangeToWhatTheWindowShowsDrawsOneMore)
{
    RenderData sprite, pointer;
    MakeQuad(sprite, nullptr, 100, 100, 50, 50, 0xFF336699);
    MakeQuad(pointer, nullptr, 300, 200, 16, 16);
    // How many of n frames of the application's kind reach the window; drawn through the render texture
    // (cleared or not) when asked, else straight into the back buffer.
    const auto shown = [&](int n, Texture* through = nullptr, bool clear = true) {
        const size_t presents = device->Count("Present");
        for (int i = 0; i < n; ++i) {
            // BeginFrame(true) lets the system leave out the frame when it would show what the
            // window already holds.
            system->BeginFrame(true);
            system->SetRenderTarget(through, clear);
            system->Draw(&sprite);
            system->Draw(&pointer);
            if (through) {
                system->RestoreRenderTarget();
                system->SetRenderTarget(nullptr, true);
                system->Draw(&quad);
            }
            system->RestoreRenderTarget();
            system->Present();
        }
        // Counts only the Present calls made by these n frames.
        return int(device->Count("Present") - presents);
    };
    // Of five equal frames only the first is presented, and the three that follow reach the device
    // not at all.
    EXPECT_EQ(shown(5), 1) << "a still scene";
    const size_t calls = device->Calls().size();
    EXPECT_EQ(shown(3), 0);
    EXPECT_EQ(device->Calls().size(), calls) << "a frame left out does not touch the device";
    EXPECT_TRUE(system->WasFrameLeftOut());

    MakeQuad(sprite, nullptr, 101, 100, 50, 50, 0xFF336699);
    EXPECT_EQ(shown(4), 1) << "a sprite moved a pixel";
    MakeQuad(pointer, nullptr, 301, 200, 16, 16);
    EXPECT_EQ(shown(4), 1) << "the pointer moved";
    Platform::NoteWindowPictureLost();
    EXPECT_EQ(shown(4), 1) << "the window shown again";
    device->clientWidth = 800;
    EXPECT_EQ(shown(4), 1) << "the window resized";
    system->Reset(true);
    EXPECT_EQ(shown(4), 1) << "the device reset";
    device->InjectLoss(0);
    EXPECT_EQ(shown(4), 1) << "a lost device, found by presenting, is reset and drawn again";
    system->BeginFrame();
    system->Present();
    EXPECT_EQ(shown(4), 1) << "after a frame drawn as it went (a repaint)";
    system->GetTextureManager()->UnloadTexture(system->GetTextureManager()->CreateRenderTexture("gone", 8, 8));
    EXPECT_EQ(shown(4), 1) << "a freed texture's address may come back with other texels";
    // A render texture drawn afresh each frame makes the same picture; one drawn over what it held, or
    // shown without being drawn in the frame, depends on earlier frames.
    EXPECT_EQ(shown(4, texture), 1);
    EXPECT_EQ(shown(3, texture, false), 3);
    MakeQuad(sprite, texture, 100, 100, 50, 50);
    // The sprite now samples the render texture, which these frames do not draw, so every frame is
    // shown.
    EXPECT_EQ(shown(3), 3);
    system->SetLeavingOutFrames(false);
    // With leaving out turned off, every frame is presented.
    EXPECT_EQ(shown(3), 3);
}

TEST_F(RenderSystemTest, AKeptFrameSentMakesTheDeviceCallsOfOneDrawnAsItGoesEvenWhenSentPartWay)
{
    RenderData faint;
    MakeQuad(faint, texture, 5, 5, 20, 20, 0x80FFFFFF);
    faint.mFilter = RenderData::FILTER_POINT;
    faint.mBlendMode = RenderData::BLEND_ADD;
    std::vector<RenderData> many(1200); // more than a batch
    for (size_t i = 0; i < many.size(); ++i)
        MakeQuad(many[i], nullptr, float(i % 40), float(i / 40), 1, 1);
    // Draws the faint quad into the render texture, then 1200 quads, a line and the faint quad
    // again on the back buffer, calling DrawFrameNow after quad sendAfter. It returns the device's
    // call log and every drawn vertex position.
    const auto frame = [&](bool mayLeaveOut, size_t sendAfter) {
        device->ClearLog();
        system->BeginFrame(mayLeaveOut);
        system->SetRenderTarget(texture, true);
        system->Draw(&faint);
        system->RestoreRenderTarget();
        system->SetRenderTarget(nullptr, true);
        for (size_t i = 0; i < many.size(); ++i) {
            system->Draw(&many[i]);
            if (i == sendAfter)
                system->DrawFrameNow(); // as for reading the picture back before Present
        }
        system->DrawLine(1, 2, 3, 4, 0xFF00FF00);
        system->Draw(&faint);
        system->RestoreRenderTarget();
        system->Present();
        std::vector<XY> drawn;
        for (const RecordingGraphicsDevice::Draw& draw : device->Draws())
            for (const XY& at : Positions(draw.vertices))
                drawn.push_back(at);
        return std::make_pair(device->Calls(), drawn);
    };
    const auto asItGoes = frame(false, many.size());
    // 1202 quads of four vertices plus the line's two vertices give 4810 positions.
    EXPECT_EQ(asItGoes.second.size(), 4 * (many.size() + 2) + 2);
    EXPECT_EQ(frame(true, many.size()), asItGoes);
    // After quad 1100, 1101 quads are queued: 999 fill the first batch and 102 sit in the second.
    EXPECT_EQ(frame(true, 1100), asItGoes) << "sent with a batch half written";
    EXPECT_FALSE(system->WasFrameLeftOut());
}
