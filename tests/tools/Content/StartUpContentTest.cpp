#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <utf8.h>

#include "File/FileSysManager.h"
#include "File/LocaleManager.h"
#include "GlyphCoverage.h"
#include "Script/LuaScript.h"
#include "TestSupport.h"
#include "ToolKit/JpegFile.h"
#include "ToolKit/PngFile.h"

// The content the game reads by name while it starts, as the build left it in the run folder: the names the
// code asks for are there (the content check cannot know them), with the sizes the code draws them at.

using namespace Tools;

namespace {

const std::string kRun = CORVANE_RUN_DIR;
// The repository's data folder, beside tests/.
const std::string kData = std::filesystem::path(CORVANE_TEST_DATA).parent_path().parent_path().string() + "/data/";

// Where the program's search finds a name: media first, then fsdata; "" when in neither.
std::string Find(const std::string& name)
{
    for (const char* folder : {"/media/", "/fsdata/"})
        if (std::filesystem::is_regular_file(kRun + folder + name))
            return kRun + folder + name;
    return "";
}

class StartUpContent : public ::testing::Test {
protected:
    StartUpContent()
    {
        mFiles.AddPath(kRun + "/media");
        mFiles.AddPath(kRun + "/fsdata");
    }

    Corvane::FileSysManager mFiles;
};

} // namespace

TEST_F(StartUpContent, EveryNameTheGameLoadsShipsAtTheSizeItIsDrawnAt)
{
    for (const char* name : {"config.cfg", "strings.xml", "audiolist1.audio", "cachelist.lua", "icon.png", "font01.fnt",
             "font02.fnt", "font04.fnt"})
        EXPECT_NE(Find(name), "") << name;
    // The splash shows whichever of its four pictures exist: two ship.
    EXPECT_EQ(Find("splash1.jpg"), "");
    EXPECT_EQ(Find("logo2.jpg"), "");

    struct Picture {
        const char* name;
        int width, height;
    };
    // The borders and the cursor are drawn from fixed source rectangles of these sizes.
    for (const Picture& picture : {Picture{"topborder.jpg", 1024, 60}, {"leftborder.jpg", 170, 768}, {"splash2.jpg", 1024, 768},
             {"logo1.jpg", 1024, 768}, {"cursor.png", 62, 62}}) {
        const std::string path = Find(picture.name);
        ASSERT_NE(path, "") << picture.name;
        const RgbaImage image = path.ends_with(".jpg") ? ReadJpeg(path) : ReadPng(path);
        EXPECT_EQ(image.width, picture.width) << picture.name;
        EXPECT_EQ(image.height, picture.height) << picture.name;
    }
}

TEST_F(StartUpContent, TheCursorsTipIsItsFirstPixelAndItIsOutlinedForAnyGround)
{
    const RgbaImage cursor = ReadPng(Find("cursor.png"));
    ASSERT_EQ(cursor.width, 62);
    EXPECT_EQ(cursor.At(0, 0)[3], 255) << "the hot spot (0, 0) is the arrow's tip";
    EXPECT_EQ(cursor.At(61, 0)[3], 0);
    EXPECT_EQ(cursor.At(0, 61)[3], 0);
    int dark = 0, light = 0;
    for (int y = 0; y < cursor.height; ++y)
        for (int x = 0; x < cursor.width; ++x)
            if (const uint8_t* p = cursor.At(x, y); p[3] == 255) {
                const int brightness = (p[0] + p[1] + p[2]) / 3;
                dark += brightness < 60;
                light += brightness > 200;
            }
    // A light body in a dark rim shows on a dark ground and on a light one.
    EXPECT_GT(dark, 60);
    EXPECT_GT(light, 300);
}

TEST_F(StartUpContent, SettingsAndTheGamesNameAreWhereTheShellLooks)
{
    Corvane::LuaScript config;
    ASSERT_EQ(config.LoadFile("config.cfg", true), 0);
    lua_State* L = config.GetState();
    lua_getglobal(L, "FileSysLocal");
    EXPECT_TRUE(lua_isnil(L, -1)) << "no further search folders";
    lua_getglobal(L, "DefaultSettings");
    ASSERT_TRUE(lua_istable(L, -1));
    for (const char* key : {"Music", "Sound"}) {
        lua_getfield(L, -1, key);
        ASSERT_EQ(lua_type(L, -1), LUA_TNUMBER) << key;
        EXPECT_TRUE(lua_tonumber(L, -1) >= 0.0 && lua_tonumber(L, -1) <= 1.0) << key;
        lua_pop(L, 1);
    }
    lua_pop(L, 2);

    TestSupport::AssertRecorder asserts;
    Corvane::LocaleManager strings;
    strings.Load("strings.xml");
    EXPECT_EQ(strings.getStringByNameAsUtf16("game_name"), u"Brambleton");
    EXPECT_EQ(asserts.Count(), 0u);
}

// The fonts are baked over the string table's source, so a caption added there cannot reach the screen with
// a hole in it; this also fails when the build did not bake them again after the table changed.
TEST_F(StartUpContent, TheGamesFontsDrawEveryCharacterOfTheStringTable)
{
    const std::string source = TestSupport::ReadFile(kData + "fsdata/strings.xml");
    ASSERT_FALSE(source.empty());
    std::u16string characters = utf8::utf8to16(source);
    // Control characters (the file's tabs and line ends) are never drawn.
    std::erase_if(characters, [](char16_t c) { return c < 0x20; });
    for (const char* font : {"font01.fnt", "font02.fnt", "font04.fnt"}) {
        const GlyphCoverage glyphs = GlyphCoverage::Read(Find(font));
        EXPECT_EQ(glyphs.Missing(characters), u"") << font << " lacks " << GlyphCoverage::Describe(glyphs.Missing(characters));
        EXPECT_TRUE(glyphs.Has(u'\u00e9') && glyphs.Has(u'\u00df')) << font << ": Latin-1, for the names players type";
    }
}
