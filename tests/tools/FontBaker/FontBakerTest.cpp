/*
 * Tests the font baker and its character sets against a DejaVu face, and a baked table read back
 * through the engine's font class. Bake gives every test the same coloured style over named
 * character sets, Find looks a glyph up by its code, and FreeTypeWidth measures text with FreeType
 * directly, so that the engine's measurements can be checked against a source that does not use
 * the baker. The tests cover the sheet's layout, the reporting of characters the face lacks, the
 * errors raised for bad styles, the texels the engine uploads, and what CharacterSet keeps from
 * its ranges and files.
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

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
#include "ToolKit/PngFile.h"
#include "ToolKit/ToolError.h"

using namespace Tools;

namespace {

const std::string kFace = std::string(CORVANE_FONT_DIR) + "/DejaVuSans.ttf";

// The colour {1.0, 0.8, 0.2} is what the first test expects in opaque texels as the bytes 255,
// 204, 51. The default set, ascii alone, bakes to 95 glyphs.
BakedFont Bake(int size, std::initializer_list<const char*> sets = {"ascii"})
{
    FontStyle style;
    style.facePath = kFace;
    style.size = size;
    style.colour = Rgba{1.0f, 0.8f, 0.2f, 1.0f};
    CharacterSet set;
    for (const char* name : sets)
        set.AddNamed(name);
    return FontBaker(style).Bake(set.Characters());
}

// Searches linearly and returns nullptr for a code that was not baked; the test of missing
// characters relies on that.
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
        // Advances are in 26.6 fixed point, so adding 32 (half of 64) before shifting right by 6
        // rounds to the nearest pixel: an advance of 620 gives 652 >> 6 = 10.
        width += int((face->glyph->advance.x + 32) >> 6);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return width;
}

} // namespace

TEST(FontBaker, CellsLieInsideTheSheetApartAndCarryTheirColour)
{
    BakedFont font = Bake(20);
    ASSERT_EQ(font.glyphs.size(), 95u);
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        const BakedGlyph& a = font.glyphs[i];
        // Each cell keeps at least one pixel from every edge of the sheet.
        EXPECT_TRUE(a.x >= 1 && a.y >= 1 && a.x + a.w <= font.sheet.width - 1 && a.y + a.h <= font.sheet.height - 1);
        for (size_t j = i + 1; j < font.glyphs.size(); ++j) {
            const BakedGlyph& b = font.glyphs[j];
            // The comparisons are strict, so two cells that share an edge also fail: at least one
            // clear column or row must lie between them.
            EXPECT_TRUE(a.x + a.w < b.x || b.x + b.w < a.x || a.y + a.h < b.y || b.y + b.h < a.y)
                << "glyphs " << uint32_t(a.code) << " and " << uint32_t(b.code) << " touch";
        }
        int opaque = 0;
        for (int y = a.y; y < a.y + a.h; ++y)
            for (int x = a.x; x < a.x + a.w; ++x) {
                const uint8_t* p = font.sheet.At(x, y);
                opaque += p[3] == 255;
                // Only fully opaque texels must carry the exact colour; partly covered edge texels
                // may differ.
                EXPECT_TRUE(p[3] != 255 || (p[0] == 255 && p[1] == 204 && p[2] == 51)) << "glyphs carry their colour";
            }
        if (a.code == U' ') {
            EXPECT_TRUE(a.w > 0 && opaque == 0) << "a space takes room and stays clear";
        }
        if (a.code == U'A') {
            EXPECT_GT(opaque, 10);
        }
    }
}

TEST(FontBaker, CharactersTheFaceLacksAreReportedNotBaked)
{
    TestSupport::WriteFile("strings.txt", "Цена: 5 € — ok 中");
    CharacterSet set;
    set.AddTextFile("strings.txt");
    FontStyle style;
    style.facePath = kFace;
    BakedFont font = FontBaker(style).Bake(set.Characters());
    for (char32_t c : {U'Ц', U'€', U'—'})
        EXPECT_NE(Find(font, c), nullptr);
    EXPECT_EQ(Find(font, U'中'), nullptr);
    // The Cyrillic letter, the euro sign and the dash are baked from DejaVu; only the CJK
    // character is listed as missing.
    EXPECT_EQ(font.missing, std::vector<char32_t>{U'中'});
}

TEST(FontBaker, BadFacesAndSizesAreErrors)
{
    TestSupport::WriteFile("fake.ttf", "not a font");
    // The four cases are a face that does not exist, a file that is not a font, a size of 2, and
    // an outline of 40 at size 16. Each must throw from the constructor.
    for (auto [face, size, outline] : {std::tuple{"no/such/face.ttf", 16, 0}, {"fake.ttf", 16, 0}, {kFace.c_str(), 2, 0}, {kFace.c_str(), 16, 40}}) {
        FontStyle style;
        style.facePath = face, style.size = size, style.outline = outline;
        EXPECT_THROW(FontBaker{style}, ToolError) << face << " " << size << " " << outline;
    }
}

// The engine's font loader over a baked table: measures a known string to FreeType's width and uploads the
// glyphs' texels as the baker drew them.
TEST(EngineFont, BakedTableRoundTripsThroughTheEngine)
{
    Corvane::FileSysManager files;
    files.AddPath(std::string(CORVANE_RUN_DIR) + "/media");
    Corvane::Platform::RecordingGraphicsDevice device;
    Corvane::TextureManager textures{&device};
    BakedFont baked = Bake(18, {"ascii", "cyrillic"});
    WritePng("fonts/round.png", baked.sheet);
    WriteWholeFile("fonts/round.fnt", FontTableText(baked, "fonts/round.png", "round trip"));

    Corvane::Font font;
    font.Load("fonts/round.fnt");
    ASSERT_NE(font.GetTexture(), nullptr) << "the sheet loads as a texture";
    const Corvane::Vector2 size = font.GetTextSize(u"Brambleton: 42 apples, Цена 7!", 1.0f, 1.0f, 1.0f, 1.0f);
    // The engine's width must equal FreeType's rounded advances exactly, with the Cyrillic word
    // included.
    EXPECT_EQ(size.x, float(FreeTypeWidth(U"Brambleton: 42 apples, Цена 7!", 18)));
    EXPECT_EQ(size.y, float(baked.lineHeight));
    const auto* sheet = static_cast<const Corvane::Platform::RecordingTexture*>(font.GetTexture()->GetDeviceTexture());
    const Corvane::Font::Glyph* glyph = font.GetGlyph(u'Ж');
    ASSERT_NE(glyph, nullptr);
    int inked = 0;
    for (int y = int(glyph->y); y < int(glyph->y + glyph->h); ++y)
        for (int x = int(glyph->x); x < int(glyph->x + glyph->w); ++x) {
            const uint8_t* p = baked.sheet.At(x, y);
            // The recorded texture packs each texel as ARGB, alpha in the top byte, while the
            // baked sheet stores its bytes in RGBA order.
            ASSERT_EQ(sheet->Texel(x, y), uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
            inked += p[3] == 255;
        }
    EXPECT_GT(inked, 10);

    // The generated fonts measure to FreeType's width too; the title font is bold at 26 pixels with a 2-pixel outline on both sides of a glyph.
    Corvane::Font ui;
    ui.Load("fonts/ui16.fnt");
    EXPECT_EQ(ui.GetTextSize(u"Welcome to Brambleton!", 1.0f, 1.0f, 1.0f, 1.0f).x, float(FreeTypeWidth(U"Welcome to Brambleton!", 16)));
    // The UI font holds ASCII, Latin-1, Cyrillic and the strings file's characters.
    for (char16_t c : {u'A', u'~', u'\u00e9', u'\u0416', u'\u0451', u'\u20ac', u'\u2014'})
        EXPECT_NE(ui.GetGlyph(c), nullptr) << "U+" << std::hex << int(c);
    const std::u32string harvest = U"Harvest — Урожай";
    Corvane::Font title;
    title.Load("fonts/title26.fnt");
    // A 2-pixel outline on both sides adds 4 pixels per character: the 16 characters of this
    // string add 64.
    EXPECT_EQ(title.GetTextSize(u"Harvest — Урожай", 1.0f, 1.0f, 1.0f, 1.0f).x,
              float(FreeTypeWidth(harvest, 26, std::string(CORVANE_FONT_DIR) + "/DejaVuSans-Bold.ttf") + 4 * int(harvest.size())));
}

TEST(CharacterSet, NamedRangesAndTextFilesSkipWhatHasNoGlyphSlot)
{
    CharacterSet named;
    named.AddNamed("latin1");
    named.AddNamed("cyrillic");
    // The two ranges share no code, so their counts add.
    EXPECT_EQ(named.Characters().size(), 96u + 96u);
    EXPECT_TRUE(named.Characters().count(0xe9) && named.Characters().count(0x44f));
    EXPECT_THROW(named.AddNamed("greek"), ToolError);

    // Only a and b survive: the BOM, the tab, CR and LF are dropped, and so is the emoji, which
    // lies beyond U+FFFF.
    TestSupport::WriteFile("text.txt", "\xEF\xBB\xBF" "a\tb\r\n\xF0\x9F\x8D\x8E"); // BOM, tab, CR LF, an emoji
    CharacterSet set;
    set.AddTextFile("text.txt");
    EXPECT_EQ(set.Characters(), (std::set<char32_t>{U'a', U'b'}));
    TestSupport::WriteFile("latin1.txt", "caf\xE9");
    // The lone byte E9 is not valid UTF-8, so a Latin-1 file is refused rather than misread.
    EXPECT_THROW(set.AddTextFile("latin1.txt"), ToolError);
}
