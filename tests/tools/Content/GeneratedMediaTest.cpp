#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <lua.hpp>

#include "TestSupport.h"
#include "ToolKit/JpegFile.h"
#include "ToolKit/LuaDataFile.h"
#include "ToolKit/OggDecoder.h"
#include "ToolKit/PngFile.h"

// The sample content the build generates into the run folder: each source in data/ gave its file, and the
// files are what the engine expects of them.

using namespace Tools;

namespace {

const std::string kMedia = std::string(CORVANE_RUN_DIR) + "/media/";
// The repository's data folder, beside tests/ (tests/data itself may not exist).
const std::string kData = std::filesystem::path(CORVANE_TEST_DATA).parent_path().parent_path().string() + "/data/";

} // namespace

TEST(GeneratedMedia, EverySourceGaveItsFile)
{
    namespace fs = std::filesystem;
    int sources = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kData + "images")) {
        if (!entry.is_regular_file())
            continue;
        std::string name = fs::relative(entry.path(), kData + "images").generic_string();
        name = name.substr(0, name.size() - 4); // without ".txt"
        EXPECT_TRUE(fs::exists(kMedia + name)) << name;
        ++sources;
    }
    for (const auto& entry : fs::recursive_directory_iterator(kData + "sounds")) {
        if (!entry.is_regular_file())
            continue;
        std::string name = "sounds/" + fs::relative(entry.path(), kData + "sounds").replace_extension(".ogg").generic_string();
        EXPECT_TRUE(fs::exists(kMedia + name)) << name;
        ++sources;
    }
    EXPECT_GE(sources, 10);
}

TEST(GeneratedMedia, UiFontHasItsSheetAndEveryCharacterSet)
{
    LuaDataFile font;
    font.Run(kMedia + "fonts/ui16.fnt");
    lua_State* L = font.State();
    lua_getglobal(L, "Image");
    ASSERT_STREQ(lua_tostring(L, -1), "fonts/ui16.png");
    RgbaImage sheet = ReadPng(kMedia + "fonts/ui16.png");
    lua_getglobal(L, "CharList");
    ASSERT_TRUE(lua_istable(L, -1));
    std::set<int> codes;
    for (size_t i = 1; i <= lua_objlen(L, -1); ++i) {
        lua_rawgeti(L, -1, int(i));
        lua_rawgeti(L, -1, 1);
        codes.insert(int(lua_tonumber(L, -1)));
        lua_pop(L, 2);
    }
    for (int code : {int('A'), int('~'), 0xe9, 0x416, 0x451, 0x20ac, 0x2014})
        EXPECT_TRUE(codes.count(code)) << "U+" << std::hex << code;
    EXPECT_GT(sheet.width, 0);
}

TEST(GeneratedMedia, ButtonSheetHoldsFourLooksWithClearCorners)
{
    RgbaImage buttons = ReadPng(kMedia + "gui/button.png");
    ASSERT_EQ(buttons.width, 160);
    ASSERT_EQ(buttons.height, 4 * 48);
    for (int look = 0; look < 4; ++look) {
        EXPECT_EQ(buttons.At(0, look * 48)[3], 0) << "look " << look << " has a rounded corner";
        EXPECT_EQ(buttons.At(80, look * 48 + 24)[3], 255) << "look " << look << " is solid inside";
    }
}

TEST(GeneratedMedia, WindowFrameIsOpaqueWithAPlainMiddle)
{
    RgbaImage frame = ReadPng(kMedia + "gui/window.png");
    ASSERT_EQ(frame.width, 96);
    EXPECT_EQ(frame.At(0, 0)[3], 0);
    // The middle, which nine-slice drawing stretches, is one colour.
    const uint8_t* centre = frame.At(48, 48);
    for (int y = 30; y < 66; ++y)
        for (int x = 30; x < 66; ++x)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(frame.At(x, y)[c], centre[c]) << x << "," << y;
}

TEST(GeneratedMedia, JpegSpriteComesWithItsAlphaCompanion)
{
    RgbaImage colour = ReadJpeg(kMedia + "sprites/cloud.jpg");
    RgbaImage alpha = ReadJpeg(kMedia + "sprites/cloud_a.jpg");
    EXPECT_EQ(colour.width, alpha.width);
    EXPECT_EQ(colour.height, alpha.height);
    EXPECT_LT(alpha.At(1, 1)[0], 16);
    EXPECT_GT(alpha.At(70, 30)[0], 240);
}

TEST(GeneratedMedia, EffectsLastTheirLengthAndEndInSilence)
{
    DecodedSound click = DecodeOgg(kMedia + "sounds/click.ogg");
    EXPECT_EQ(click.rate, 44100);
    EXPECT_EQ(click.Frames(), 2646); // 0.06 s
    DecodedSound chime = DecodeOgg(kMedia + "sounds/chime.ogg");
    EXPECT_EQ(chime.Frames(), 61740); // 1.4 s
    for (const DecodedSound* sound : {&click, &chime}) {
        EXPECT_LT(std::abs(sound->samples.front()), 300);
        EXPECT_LT(std::abs(sound->samples.back()), 300);
    }
}

TEST(GeneratedMedia, MusicLoopsWithoutAClickAtTheSeam)
{
    DecodedSound music = DecodeOgg(kMedia + "sounds/meadow.ogg");
    EXPECT_EQ(music.Frames(), std::llround(16 * 60.0 / 104.0 * 44100)); // 16 beats at 104 a minute
    ASSERT_EQ(music.channels, 2);
    const int64_t frames = music.Frames();
    for (int channel = 0; channel < 2; ++channel) {
        auto at = [&](int64_t frame) { return int(music.samples[size_t((frame + frames) % frames) * 2 + size_t(channel)]); };
        int largestStep = 0;
        for (int64_t i = 1; i < 32; ++i)
            largestStep = std::max({largestStep, std::abs(at(i) - at(i - 1)), std::abs(at(-i) - at(-i - 1))});
        EXPECT_LE(std::abs(at(0) - at(-1)), std::max(largestStep, 64)) << "channel " << channel;
    }
}
