#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <lua.hpp>

#include "FontBaker/CharacterSet.h"
#include "FontBaker/FontBaker.h"
#include "FontBaker/FontTable.h"
#include "File/FileSysManager.h"
#include "Gui/Font.h"
#include "Platform/RecordingGraphicsDevice.h"
#include "Render/Texture.h"
#include "Render/TextureManager.h"
#include "TestSupport.h"
#include "ToolKit/FileUtil.h"
#include "ToolKit/LuaDataFile.h"
#include "ToolKit/PngFile.h"
#include "ToolKit/ToolError.h"

using namespace Tools;

namespace {

const std::string kFace = std::string(CORVANE_FONT_DIR) + "/DejaVuSans.ttf";

BakedFont BakeAscii(int size, int outline = 0)
{
    FontStyle style;
    style.facePath = kFace;
    style.size = size;
    style.outline = outline;
    style.colour = Rgba{1.0f, 0.8f, 0.2f, 1.0f};
    CharacterSet set;
    set.AddNamed("ascii");
    return FontBaker(style).Bake(set.Characters());
}

const BakedGlyph* Find(const BakedFont& font, char32_t code)
{
    for (const BakedGlyph& g : font.glyphs)
        if (g.code == code)
            return &g;
    return nullptr;
}

// The width FreeType gives a text at a size: the sum of its hinted advances, rounded to whole pixels.
int FreeTypeWidth(const std::u32string& text, int size, const std::string& facePath = kFace)
{
    FT_Library library;
    FT_Face face;
    FT_Init_FreeType(&library);
    FT_New_Face(library, facePath.c_str(), 0, &face);
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));
    int width = 0;
    for (char32_t c : text) {
        FT_Load_Char(face, FT_ULong(c), FT_LOAD_DEFAULT);
        width += int((face->glyph->advance.x + 32) >> 6);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return width;
}

} // namespace

TEST(FontTable, LoadsAsLuaWithImageAndFiveNumberGlyphs)
{
    BakedFont font = BakeAscii(16);
    LuaDataFile table;
    table.RunText(FontTableText(font, "fonts/test.png", "DejaVuSans.ttf at 16 px"), "test.fnt");
    lua_State* L = table.State();
    lua_getglobal(L, "Image");
    EXPECT_STREQ(lua_tostring(L, -1), "fonts/test.png");
    lua_getglobal(L, "CharList");
    ASSERT_TRUE(lua_istable(L, -1));
    ASSERT_EQ(lua_objlen(L, -1), 95u);
    for (int i = 1; i <= 95; ++i) {
        lua_rawgeti(L, -1, i);
        ASSERT_TRUE(lua_istable(L, -1));
        ASSERT_EQ(lua_objlen(L, -1), 5u);
        double v[5];
        for (int k = 0; k < 5; ++k) {
            lua_rawgeti(L, -1, k + 1);
            ASSERT_EQ(lua_type(L, -1), LUA_TNUMBER);
            v[k] = lua_tonumber(L, -1);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        EXPECT_EQ(v[0], 31 + i); // codes 32..126 in order
        EXPECT_EQ(v[4], font.lineHeight) << "every glyph is one line high";
    }
}

TEST(FontBaker, CellsLieInsideTheSheetWithoutOverlapping)
{
    BakedFont font = BakeAscii(20);
    ASSERT_EQ(font.glyphs.size(), 95u);
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        const BakedGlyph& a = font.glyphs[i];
        EXPECT_GE(a.x, 1);
        EXPECT_GE(a.y, 1);
        EXPECT_LE(a.x + a.w, font.sheet.width - 1);
        EXPECT_LE(a.y + a.h, font.sheet.height - 1);
        for (size_t j = i + 1; j < font.glyphs.size(); ++j) {
            const BakedGlyph& b = font.glyphs[j];
            bool apart = a.x + a.w < b.x || b.x + b.w < a.x || a.y + a.h < b.y || b.y + b.h < a.y;
            EXPECT_TRUE(apart) << "glyphs " << uint32_t(a.code) << " and " << uint32_t(b.code) << " touch";
        }
    }
}

TEST(FontBaker, KnownStringMeasuresToTheWidthFreeTypeGives)
{
    for (int size : {12, 16, 26}) {
        BakedFont font = BakeAscii(size);
        std::u32string text = U"Brambleton: 42 apples, 7 carrots!";
        int measured = 0;
        for (char32_t c : text)
            measured += Find(font, c)->w;
        EXPECT_EQ(measured, FreeTypeWidth(text, size)) << "at " << size << " px";
    }
}

TEST(FontBaker, OutlineWidensEveryCellOnBothSides)
{
    BakedFont plain = BakeAscii(16);
    BakedFont outlined = BakeAscii(16, 2);
    EXPECT_EQ(outlined.lineHeight, plain.lineHeight + 4);
    EXPECT_EQ(Find(outlined, U'W')->w, Find(plain, U'W')->w + 4);
    // The outline is drawn in its own colour (black by default) around the glyph.
    const BakedGlyph* o = Find(outlined, U'O');
    bool dark = false;
    for (int y = o->y; y < o->y + o->h; ++y)
        for (int x = o->x; x < o->x + o->w; ++x) {
            const uint8_t* p = outlined.sheet.At(x, y);
            dark |= p[3] == 255 && p[0] < 40 && p[1] < 40 && p[2] < 40;
        }
    EXPECT_TRUE(dark);
}

TEST(FontBaker, GlyphsCarryTheirColourAndSpacesStayClear)
{
    BakedFont font = BakeAscii(16);
    const BakedGlyph* a = Find(font, U'A');
    int opaque = 0;
    for (int y = a->y; y < a->y + a->h; ++y)
        for (int x = a->x; x < a->x + a->w; ++x) {
            const uint8_t* p = font.sheet.At(x, y);
            if (p[3] == 255) {
                ++opaque;
                EXPECT_EQ(p[0], 255);
                EXPECT_EQ(p[1], 204);
                EXPECT_EQ(p[2], 51);
            }
        }
    EXPECT_GT(opaque, 10);
    const BakedGlyph* space = Find(font, U' ');
    ASSERT_NE(space, nullptr);
    EXPECT_GT(space->w, 0);
    for (int y = space->y; y < space->y + space->h; ++y)
        for (int x = space->x; x < space->x + space->w; ++x)
            EXPECT_EQ(font.sheet.At(x, y)[3], 0);
}

TEST(FontBaker, CharactersTheFaceLacksAreReportedNotBaked)
{
    TestSupport::WriteFile("strings.txt", "Цена: 5 € — ok 中");
    CharacterSet set;
    set.AddTextFile("strings.txt");
    FontStyle style;
    style.facePath = kFace;
    BakedFont font = FontBaker(style).Bake(set.Characters());
    EXPECT_NE(Find(font, U'Ц'), nullptr);
    EXPECT_NE(Find(font, U'€'), nullptr);
    EXPECT_NE(Find(font, U'—'), nullptr);
    EXPECT_EQ(Find(font, U'中'), nullptr);
    ASSERT_EQ(font.missing.size(), 1u);
    EXPECT_EQ(font.missing[0], U'中');
}

TEST(FontBaker, BadFacesAndSizesAreErrors)
{
    FontStyle style;
    style.facePath = "no/such/face.ttf";
    EXPECT_THROW(FontBaker{style}, ToolError);
    TestSupport::WriteFile("fake.ttf", "not a font");
    style.facePath = "fake.ttf";
    EXPECT_THROW(FontBaker{style}, ToolError);
    style.facePath = kFace;
    style.size = 2;
    EXPECT_THROW(FontBaker{style}, ToolError);
    style.size = 16;
    style.outline = 40;
    EXPECT_THROW(FontBaker{style}, ToolError);
}

// The engine's font loader over baked tables: a folder of fonts and the texture manager their sheets load
// into, on the recording device.
class EngineFont : public ::testing::Test {
protected:
    EngineFont() { mFiles.AddPath(std::string(CORVANE_RUN_DIR) + "/media"); }

    Corvane::FileSysManager mFiles;
    Corvane::Platform::RecordingGraphicsDevice mDevice;
    Corvane::TextureManager mTextures{&mDevice};
};

TEST_F(EngineFont, BakedTableMeasuresAKnownStringToFreeTypesWidth)
{
    FontStyle style;
    style.facePath = kFace;
    style.size = 18;
    CharacterSet set;
    set.AddNamed("ascii");
    set.AddNamed("cyrillic");
    BakedFont baked = FontBaker(style).Bake(set.Characters());
    WritePng("fonts/round.png", baked.sheet);
    WriteWholeFile("fonts/round.fnt", FontTableText(baked, "fonts/round.png", "round trip"));

    Corvane::Font font;
    font.Load("fonts/round.fnt");
    ASSERT_NE(font.GetTexture(), nullptr) << "the sheet loads as a texture";
    const Corvane::Vector2 size = font.GetTextSize(u"Brambleton: 42 apples, Цена 7!", 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(size.x, float(FreeTypeWidth(U"Brambleton: 42 apples, Цена 7!", 18)));
    EXPECT_EQ(size.y, float(baked.lineHeight));
    // Every glyph's texels arrive on the device as the baker drew them.
    const auto* sheet = static_cast<const Corvane::Platform::RecordingTexture*>(font.GetTexture()->GetDeviceTexture());
    const Corvane::Font::Glyph* glyph = font.GetGlyph(u'Ж');
    ASSERT_NE(glyph, nullptr);
    int inked = 0;
    for (int y = int(glyph->y); y < int(glyph->y + glyph->h); ++y)
        for (int x = int(glyph->x); x < int(glyph->x + glyph->w); ++x) {
            const uint8_t* p = baked.sheet.At(x, y);
            ASSERT_EQ(sheet->Texel(x, y), uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
            inked += p[3] == 255;
        }
    EXPECT_GT(inked, 10);
}

TEST_F(EngineFont, GeneratedFontsMeasureToFreeTypesWidthPlusTheirOutline)
{
    Corvane::Font ui;
    ui.Load("fonts/ui16.fnt");
    EXPECT_EQ(ui.GetTextSize(u"Welcome to Brambleton!", 1.0f, 1.0f, 1.0f, 1.0f).x,
              float(FreeTypeWidth(U"Welcome to Brambleton!", 16)));
    // The title font is bold at 26 pixels with a 2-pixel outline on both sides of every glyph.
    Corvane::Font title;
    title.Load("fonts/title26.fnt");
    const std::u32string text = U"Harvest — Урожай";
    EXPECT_EQ(title.GetTextSize(u"Harvest — Урожай", 1.0f, 1.0f, 1.0f, 1.0f).x,
              float(FreeTypeWidth(text, 26, std::string(CORVANE_FONT_DIR) + "/DejaVuSans-Bold.ttf") + 4 * int(text.size())));
}

TEST(CharacterSet, NamedRangesAndTheirLimits)
{
    CharacterSet set;
    set.AddNamed("latin1");
    set.AddNamed("cyrillic");
    EXPECT_EQ(set.Characters().size(), 96u + 96u);
    EXPECT_TRUE(set.Characters().count(0xe9));
    EXPECT_TRUE(set.Characters().count(0x44f));
    EXPECT_THROW(set.AddNamed("greek"), ToolError);
}

TEST(CharacterSet, TextFilesSkipControlsAndCharactersBeyondTheGlyphSlots)
{
    TestSupport::WriteFile("text.txt", "\xEF\xBB\xBF" "a\tb\r\n\xF0\x9F\x8D\x8E"); // BOM, tab, CR LF, an emoji
    CharacterSet set;
    set.AddTextFile("text.txt");
    EXPECT_EQ(set.Characters(), (std::set<char32_t>{U'a', U'b'}));
    TestSupport::WriteFile("latin1.txt", "caf\xE9");
    EXPECT_THROW(set.AddTextFile("latin1.txt"), ToolError);
}
