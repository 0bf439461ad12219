#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <gtest/gtest.h>

#include "App/TimerManager.h"
#include "Particle/ParticleSystem.h"
#include "Platform/Events.h"
#include "Platform/GLGraphicsDevice.h"
#include "Render/RenderSystem.h"
#include "SampleApp.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "TestSupport.h"
#include "ToolKit/PngFile.h"

// The engine sample run headless (SDL's offscreen window over Mesa's software OpenGL, the dummy sound
// driver) on the run folder's content: a few frames, then the picture is read back, written as a PNG under
// the build folder for a person to look at, and checked at points where each kind of content must show.

using namespace Corvane;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Runs the sample for a little while, long enough for the sparkles to fly, and reads back the last frame
// before it is presented.
class ScreenshotSample : public SampleApp {
public:
    static constexpr int kFrames = 5;
    static constexpr float kSeconds = 1.5f;

    ScreenshotSample() : SampleApp(std::string(CORVANE_RUN_DIR) + "/") {}

    bool Update() override { return !mTaken && SampleApp::Update(); }

    void Render() override
    {
        SampleApp::Render();
        if (++mFrames < kFrames || GetTimerManager()->GetTotalTime() < kSeconds)
            return;
        RenderSystem* render = GetRenderSystem();
        auto* device = dynamic_cast<Platform::GLGraphicsDevice*>(render ? render->GetDevice() : nullptr);
        mapped = render && render->GetOffsetX() == 0 && render->GetOffsetY() == 0 &&
                 render->GetScreenWidth() == uint32_t(kWidth) && render->GetScreenHeight() == uint32_t(kHeight);
        pixels.assign(size_t(kWidth) * kHeight, 0);
        read = device && device->ReadPixels(0, 0, kWidth, kHeight, pixels.data());
        Sound* music = GetSoundManager() ? GetSoundManager()->GetByName("music_meadow", false) : nullptr;
        musicPlaying = music && music->IsPlaying() && GetSoundManager()->GetVolume(SoundManager::kGroupMusic) > 0.0f;
        sparkling = GetSparkles() && GetSparkles()->IsActive();
        mTaken = true;
    }

    std::vector<uint32_t> pixels; // 0xAARRGGBB, rows from the top
    bool read = false;
    bool mapped = false;
    bool musicPlaying = false;
    bool sparkling = false;

private:
    int mFrames = 0;
    bool mTaken = false;
};

struct Rgb {
    int r, g, b;
};

class SampleScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestSupport::AssertRecorder asserts;
        sShot = new ScreenshotSample();
        sResult = sShot->Run("Corvane engine sample", kWidth, kHeight, true);
        sAsserts = asserts.Reports();
        Platform::DiscardWindowMessages();
        if (sShot->read)
            WriteScreenshot(std::string(CORVANE_BINARY_DIR) + "/screenshots/engine_sample.png");
    }
    static void TearDownTestSuite()
    {
        delete sShot;
        sShot = nullptr;
    }

    static void WriteScreenshot(const std::string& path)
    {
        Tools::RgbaImage image(kWidth, kHeight);
        for (size_t i = 0; i < sShot->pixels.size(); ++i) {
            const uint32_t p = sShot->pixels[i];
            uint8_t* out = &image.pixels[i * 4];
            out[0] = uint8_t(p >> 16), out[1] = uint8_t(p >> 8), out[2] = uint8_t(p), out[3] = 255;
        }
        // Each test of the suite runs in a process of its own, possibly at once: the file is replaced whole.
        const std::string part = path + "." + std::to_string(getpid());
        Tools::WritePng(part, image);
        std::filesystem::rename(part, path);
    }

    void SetUp() override
    {
        ASSERT_EQ(sResult, 0) << "the sample did not run";
        ASSERT_TRUE(sShot->read) << "no OpenGL picture was read back";
        ASSERT_TRUE(sShot->mapped) << "the window does not show the game's 1024 x 768 pixels one to one";
    }

    static Rgb At(int x, int y)
    {
        const uint32_t p = sShot->pixels[size_t(y) * kWidth + size_t(x)];
        return Rgb{int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
    }

    static bool Near(const Rgb& a, const Rgb& b, int tolerance)
    {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }

    // Pixels of the area that the test counts.
    static int Count(int left, int top, int right, int bottom, bool (*counted)(const Rgb&))
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += counted(At(x, y)) ? 1 : 0;
        return n;
    }

    // The clear colour of the sample's sky.
    static constexpr Rgb kSky{158, 209, 237};

    static inline ScreenshotSample* sShot = nullptr;
    static inline int sResult = -1;
    static inline std::vector<std::string> sAsserts; // fatal checks made while the sample ran
};

std::string Shown(const Rgb& c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

} // namespace

TEST_F(SampleScreenshot, ContentLoadsWithoutAFatalCheck)
{
    EXPECT_TRUE(sAsserts.empty()) << sAsserts.front();
}

TEST_F(SampleScreenshot, SkyFillsTheBackground)
{
    EXPECT_TRUE(Near(At(1010, 700), kSky, 2)) << Shown(At(1010, 700));
    EXPECT_TRUE(Near(At(10, 300), kSky, 2)) << Shown(At(10, 300));
}

TEST_F(SampleScreenshot, SpritesShowTheirOwnColours)
{
    const Rgb apple = At(400 + 32, 330 + 44);
    EXPECT_TRUE(apple.r > 150 && apple.g < 110 && apple.b < 110) << "apple " << Shown(apple);
    const Rgb carrot = At(480 + 32, 330 + 32);
    EXPECT_TRUE(carrot.r > 200 && carrot.g > 80 && carrot.g < 190 && carrot.b < 90) << "carrot " << Shown(carrot);
    const Rgb coin = At(560 + 24, 338 + 6);
    EXPECT_TRUE(coin.r > 200 && coin.g > 160 && coin.b < 110) << "coin " << Shown(coin);
    // A transparent corner of a sprite shows the sky.
    EXPECT_TRUE(Near(At(400 + 1, 330 + 62), kSky, 2)) << Shown(At(401, 392));
}

TEST_F(SampleScreenshot, JpegCloudTakesItsShapeFromItsAlphaCompanion)
{
    // The cloud mesh rests at (120, 80) and drifts by up to 40 pixels either way: column 186 always crosses
    // its white middle, and the clear rows at the top of its picture show the sky.
    const Rgb middle = At(186, 121);
    EXPECT_TRUE(middle.r > 225 && middle.g > 225 && middle.b > 225) << Shown(middle);
    EXPECT_TRUE(Near(At(186, 82), kSky, 4)) << Shown(At(186, 82));
}

TEST_F(SampleScreenshot, WindowFrameIsDrawnInNineSlices)
{
    const Rect& area = sShot->GetWindowArea();
    ASSERT_EQ(area.left, 200.0f);
    ASSERT_EQ(area.bottom, 688.0f);
    // The wooden border on the left edge, halfway down (a stretched edge slice), and on the bottom edge.
    for (const Rgb& wood : {At(205, 568), At(512, 683)})
        EXPECT_TRUE(wood.r > 80 && wood.r < 180 && wood.r > wood.g && wood.g > wood.b) << "wood " << Shown(wood);
    // The cream paper inside, near the bottom-left corner, and the rounded outer corner left clear.
    EXPECT_TRUE(Near(At(220, 668), Rgb{0xf6, 0xeb, 0xcf}, 3)) << Shown(At(220, 668));
    EXPECT_TRUE(Near(At(200, 448), kSky, 2)) << Shown(At(200, 448));
}

TEST_F(SampleScreenshot, BakedTextIsLegible)
{
    // The title: white glyphs with a dark outline.
    const int white = Count(300, 18, 724, 60, [](const Rgb& c) { return c.r > 240 && c.g > 240 && c.b > 240; });
    const int outline = Count(300, 18, 724, 60, [](const Rgb& c) { return c.r < 110 && c.g < 80 && c.b < 60; });
    EXPECT_GT(white, 300);
    EXPECT_GT(outline, 300);
    // The window's body text: dark brown ink on the paper.
    EXPECT_GT(Count(228, 472, 796, 556, [](const Rgb& c) { return c.r < 120 && c.g < 90 && c.b < 60; }), 800);
    // The caption on the green button.
    const Rgb button = At(432 + 8, 560 + 24);
    EXPECT_TRUE(button.g > button.r && button.g > button.b) << "button " << Shown(button);
    EXPECT_GT(Count(470, 572, 550, 596, [](const Rgb& c) { return c.r > 230 && c.g > 230 && c.b > 230; }), 30);
}

TEST_F(SampleScreenshot, SparklesRiseFromTheirEmitter)
{
    EXPECT_TRUE(sShot->sparkling);
    // Golden sparkles around and above the emitter at (512, 300), none of them below the sprites' row.
    const auto golden = [](const Rgb& c) { return c.r > 200 && c.r > c.b + 40; };
    EXPECT_GT(Count(412, 180, 612, 320, golden), 100);
    EXPECT_EQ(Count(0, 700, 1024, 720, golden), 0);
}

TEST_F(SampleScreenshot, MusicPlaysAloud)
{
    EXPECT_TRUE(sShot->musicPlaying);
}
