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
    ScreenshotSample() : SampleApp(std::string(CORVANE_RUN_DIR) + "/") {}

    bool Update() override { return !taken && SampleApp::Update(); }

    void Render() override
    {
        SampleApp::Render();
        if (++frames < 5 || GetTimerManager()->GetTotalTime() < 1.5f)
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
        taken = true;
    }

    std::vector<uint32_t> pixels; // 0xAARRGGBB, rows from the top
    bool read = false, mapped = false, musicPlaying = false, sparkling = false, taken = false;
    int frames = 0;
};

struct Rgb {
    int r, g, b;
};

std::string Shown(const Rgb& c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class SampleScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestSupport::AssertRecorder asserts;
        sShot = new ScreenshotSample();
        sResult = sShot->Run("Corvane engine sample", kWidth, kHeight, true);
        sAsserts = asserts.Reports();
        Platform::DiscardWindowMessages();
        if (!sShot->read)
            return;
        Tools::RgbaImage image(kWidth, kHeight);
        for (size_t i = 0; i < sShot->pixels.size(); ++i) {
            const uint32_t p = sShot->pixels[i];
            uint8_t* out = &image.pixels[i * 4];
            out[0] = uint8_t(p >> 16), out[1] = uint8_t(p >> 8), out[2] = uint8_t(p), out[3] = 255;
        }
        // Each test of the suite runs in a process of its own, possibly at once: the file is replaced whole.
        const std::string path = std::string(CORVANE_BINARY_DIR) + "/screenshots/engine_sample.png";
        Tools::WritePng(path + "." + std::to_string(getpid()), image);
        std::filesystem::rename(path + "." + std::to_string(getpid()), path);
    }
    static void TearDownTestSuite() { delete sShot; }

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

} // namespace

TEST_F(SampleScreenshot, ContentLoadsWithoutAFatalCheckAndSparklesAndMusicRun)
{
    EXPECT_TRUE(sAsserts.empty()) << sAsserts.front();
    EXPECT_TRUE(sShot->sparkling);
    EXPECT_TRUE(sShot->musicPlaying);
}

TEST_F(SampleScreenshot, SkySpritesCloudAndNineSliceFrameShowTheirColoursInPlace)
{
    const Rect& area = sShot->GetWindowArea();
    ASSERT_EQ(area.left, 200.0f);
    ASSERT_EQ(area.bottom, 688.0f);
    const auto sky = [](const Rgb& c) { return Near(c, kSky, 2); };
    const auto wood = [](const Rgb& c) { return c.r > 80 && c.r < 180 && c.r > c.g && c.g > c.b; };
    struct Point {
        const char* what;
        int x, y;
        bool (*shows)(const Rgb&);
    };
    for (const Point& p : std::initializer_list<Point>{
             {"sky", 1010, 700, sky}, {"sky", 10, 300, sky},
             {"apple", 432, 374, [](const Rgb& c) { return c.r > 150 && c.g < 110 && c.b < 110; }},
             {"carrot", 512, 362, [](const Rgb& c) { return c.r > 200 && c.g > 80 && c.g < 190 && c.b < 90; }},
             {"coin", 584, 344, [](const Rgb& c) { return c.r > 200 && c.g > 160 && c.b < 110; }},
             {"a sprite's transparent corner", 401, 392, sky},
             // The JPEG cloud takes its shape from its alpha companion. It rests at (120, 80) and drifts by up to
             // 40 pixels either way: column 186 always crosses its white middle and the clear rows at its top.
             {"cloud", 186, 121, [](const Rgb& c) { return c.r > 225 && c.g > 225 && c.b > 225; }},
             {"cloud's clear top", 186, 82, [](const Rgb& c) { return Near(c, kSky, 4); }},
             // The wooden border on the left edge, halfway down (a stretched edge slice), and on the bottom edge; the
             // cream paper inside near the bottom-left corner; the rounded outer corner left clear.
             {"frame's left edge", 205, 568, wood}, {"frame's bottom edge", 512, 683, wood},
             {"paper", 220, 668, [](const Rgb& c) { return Near(c, Rgb{0xf6, 0xeb, 0xcf}, 3); }},
             {"frame's rounded corner", 200, 448, sky},
             {"green button", 440, 584, [](const Rgb& c) { return c.g > c.r && c.g > c.b; }}})
        EXPECT_TRUE(p.shows(At(p.x, p.y))) << p.what << " at " << p.x << "," << p.y << ": " << Shown(At(p.x, p.y));
}

TEST_F(SampleScreenshot, BakedTextIsLegibleAndSparklesRiseFromTheirEmitter)
{
    // The title: white glyphs with a dark outline; the window's body text: dark brown ink on the paper; the
    // white caption on the button.
    const auto white = [](const Rgb& c) { return c.r > 240 && c.g > 240 && c.b > 240; };
    EXPECT_GT(Count(300, 18, 724, 60, white), 300);
    EXPECT_GT(Count(300, 18, 724, 60, [](const Rgb& c) { return c.r < 110 && c.g < 80 && c.b < 60; }), 300);
    EXPECT_GT(Count(228, 472, 796, 556, [](const Rgb& c) { return c.r < 120 && c.g < 90 && c.b < 60; }), 800);
    EXPECT_GT(Count(470, 572, 550, 596, [](const Rgb& c) { return c.r > 230 && c.g > 230 && c.b > 230; }), 30);
    // Golden sparkles around and above the emitter at (512, 300), none of them below the sprites' row.
    const auto golden = [](const Rgb& c) { return c.r > 200 && c.r > c.b + 40; };
    EXPECT_GT(Count(412, 180, 612, 320, golden), 100);
    EXPECT_EQ(Count(0, 700, 1024, 720, golden), 0);
}
