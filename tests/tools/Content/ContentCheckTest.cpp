/*
 * These tests check CheckContent in two ways. First, the shipped run folders must give no problem
 * at all. Second, a scratch content folder is rebuilt for each case, the case writes broken or
 * tricky files into it, and the problems found must match the expected fragments one for one. A
 * last test reads a font table through GlyphCoverage and checks which records count as glyphs and
 * how missing characters are listed and described. CheckWith deletes and rewrites "media" and
 * "fsdata" in the working directory before every case, so no case sees another's files.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "ContentCheck.h"
#include "GlyphCoverage.h"
#include "SoundGen/OggWriter.h"
#include "SoundGen/Synth.h"
#include "TestSupport.h"
#include "ToolKit/JpegFile.h"
#include "ToolKit/PngFile.h"
#include "ToolKit/ToolError.h"

using namespace Tools;
using TestSupport::WriteFile;

namespace {

// The sample count passed to Mix is seconds * 44100 plus 2205; for 0.02 s that is 882 + 2205 =
// 3087.
void WriteSound(const std::string& path, double seconds)
{
    Voice voice;
    voice.length = seconds;
    WriteOgg(path, Synth::Mix({voice}, int(seconds * 44100) + 2205, false), 0.5f);
}

// A small content folder of good files (a picture, a sound, a font over the picture, a sound list), then the
// broken entries of a case; the problems the check finds, each of which must name the file and key.
std::vector<std::string> CheckWith(const std::function<void()>& breakIt)
{
    // Clearing both folders first keeps an earlier case's files out of this one; fsdata is created
    // so the second folder exists even when a case writes nothing there.
    std::filesystem::remove_all("media");
    std::filesystem::remove_all("fsdata");
    std::filesystem::create_directories("fsdata");
    // The good baseline: small.fnt names apple.png and has a glyph for code 65, and
    // audiolist.audio holds the sound tick, so a case can name "fonts/small.fnt" or "tick" and
    // expect them found.
    WritePng("media/sprites/apple.png", RgbaImage(16, 8));
    WriteSound("media/sounds/tick.ogg", 0.02);
    WriteFile("media/fonts/small.fnt", "Image = \"sprites/apple.png\"\nCharList = { { 65, 0, 0, 8, 8 } }\n");
    WriteFile("media/audiolist.audio", "audiolist = { { Name = \"tick\", File = \"sounds/tick.ogg\", Volume = 1 } }\n");
    // breakIt runs after the baseline, so a case may overwrite small.fnt, tick.ogg or
    // audiolist.audio to break them.
    breakIt();
    return CheckContent({"media", "fsdata"});
}

} // namespace

TEST(ContentCheck, GeneratedAndHandWrittenContentPasses)
{
    // The shipped content must pass clean; on failure every problem line is printed.
    std::string run = CORVANE_RUN_DIR;
    std::vector<std::string> problems = CheckContent({run + "/media", run + "/fsdata"});
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
}

TEST(ContentCheck, EachBrokenEntryIsReportedWithItsFileAndKeyAndGoodOnesPass)
{
    struct Case {
        std::function<void()> breakIt;
        // A case passes when the problem count equals this list's size and each fragment is a
        // substring of some problem; an empty list means no problem at all.
        std::vector<std::string> problems; // each found in one problem line, and no other problem
    };
    // Used by two cases, once without strings.xml and once with one lacking menu_quit; Blank's
    // empty caption names no text, so it never adds a problem.
    const auto menu = [] {
        WriteFile("media/gui/menu.gui", "Menu = { Play = { Type = \"button\", Caption = \"menu_play\" },\n"
                                        "         Quit = { Type = \"button\", Caption = \"menu_quit\" }, Blank = { Caption = \"\" } }\n");
    };
    const std::vector<Case> cases = {
        // Names are found in any folder whatever their case; a sprite made from "empty" has no picture on purpose;
        // list entries that are not strings are skipped, as the program skips them.
        {[] {
             // sky.png sits in fsdata while scene.lua names "Back/Sky.PNG", so the name must be
             // found in the second folder despite its case.
             WritePng("fsdata/back/sky.png", RgbaImage(4, 4));
             WriteFile("media/sample/scene.lua", "Scene = { Sky = { Image = \"Back/Sky.PNG\" }, Apple = { Image = \"sprites/apple.png\" } }\n"
                                                 "Tree = { Parts = { { Image = \"empty\" } } }\n");
             // 5 and the nested table are not strings and must be skipped, as must 3 in MeshList
             // below.
             WriteFile("media/cachelist.lua", "List = { \"sprites/apple.png\", \"Back/Sky.png\", 5, { \"nested\" } }\n");
             WriteFile("media/arrow.mesh", "MeshList = { \"Arrow\", 3 }\nImageList = { \"sprites/apple.png\" }\nArrow = { NumsCell = { 2, 2 } }\n");
         },
         {}},
        {[] {
             // Indexes in the problems count from 1, as Lua does: the second list entry is
             // List[2].
             WriteFile("media/cachelist.lua", "List = { \"sprites/apple.png\", \"gui/frame.png\" }\n");
             WriteFile("media/arrow.mesh", "MeshList = { \"Arrow\", \"Tail\" }\nImageList = { \"sprites/apple.png\", \"sprites/arrow.png\" }\n"
                                           "Arrow = { NumsCell = { 2, 2 } }\n");
         },
         {"cachelist.lua: List[2] names gui/frame.png, which is in no content folder",
          "arrow.mesh: ImageList[2] names sprites/arrow.png, which is in no content folder",
          "arrow.mesh: MeshList[2] names the mesh Tail, which is no table of the file"}},
        // A data file of plain values (names of texts, say) defines something; one that keeps everything local
        // defines nothing the program could read.
        {[] {
             // lines.lua defines only plain globals and passes; hidden.lua keeps its table local
             // and gives the one problem.
             WriteFile("media/sample/lines.lua", "first = \"menu_play\"\nsecond = 2\n");
             WriteFile("media/sample/hidden.lua", "local Hero = { Image = \"sprites/apple.png\" }\n");
         },
         {"sample/hidden.lua: the file defines no table and no other global"}},
        {[] { WriteFile("media/sample/sprites.lua", "Hero = { Image = \"sprites/hero.png\", Pos = { 1, 2 } }\n"); },
         {"sample/sprites.lua: Hero.Image names sprites/hero.png, which is in no content folder"}},
        {[] {
             // A bad sound is reported twice: once as a file, once at the list entry that names
             // it.
             WriteFile("media/sounds/bad.ogg", "OggS, then nothing a decoder wants");
             WriteFile("media/audiolist.audio", "audiolist = { { Name = \"tick\", File = \"sounds/tick.ogg\" }, { Name = \"bad\", File = \"sounds/bad.ogg\" } }\n");
         },
         {"audiolist.audio: audiolist[2].File names sounds/bad.ogg, which does not decode whole", "sounds/bad.ogg: the sound does not decode ("}},
        {[] {
             // whole.ogg lies outside both folders, so only its truncated copy (the first two
             // thirds of the bytes) is checked.
             WriteSound("whole.ogg", 1.5);
             std::string bytes = TestSupport::ReadFile("whole.ogg");
             WriteFile("media/sounds/tick.ogg", bytes.substr(0, bytes.size() * 2 / 3));
         },
         {"sounds/tick.ogg: the sound does not decode", "audiolist.audio: audiolist[1].File names sounds/tick.ogg, which does not decode whole"}},
        {[] {
             WriteFile("media/sprites/empty.png", "");
             // The upper-case name is in fsdata, showing the lower-case rule holds in every
             // folder.
             WritePng("fsdata/Title.png", RgbaImage(2, 2));
         },
         {"sprites/empty.png: the file is empty", "Title.png: the name is not lower case"}},
        {[] {
             // The PNG signature is present but the body is torn, so the decoder must refuse it.
             WriteFile("media/sprites/torn.png", "\x89PNG\r\n\x1a\n but torn");
             WriteJpegWithAlpha("media/back/hill.jpg", RgbaImage(16, 16), 90);
             // narrow.jpg is 15 x 16; only its alpha companion is copied next to the 16 x 16
             // hill.jpg, so the sizes differ by one column.
             WriteJpegWithAlpha("narrow.jpg", RgbaImage(15, 16), 90);
             std::filesystem::copy_file("narrow_a.jpg", "media/back/hill_a.jpg", std::filesystem::copy_options::overwrite_existing);
             // 8193 is one pixel over the 8192-pixel side in the expected message.
             WritePng("media/back/banner.png", RgbaImage(8193, 2));
         },
         {"sprites/torn.png: the picture does not decode (the engine's decoder refuses it", "back/banner.png: the picture is 8193 x 2, more than the 8192 pixels a side",
          "back/hill_a.jpg: the alpha companion's size differs from back/hill.jpg's"}},
        {[] {
             // Overwriting the baseline font with an empty CharList gives one problem; none.fnt
             // gives two, since Image is a number and CharList is absent.
             WriteFile("media/fonts/small.fnt", "Image = \"sprites/apple.png\"\nCharList = {}\n");
             WriteFile("media/fonts/none.fnt", "Image = 5\n");
         },
         {"fonts/small.fnt: CharList holds no glyph", "fonts/none.fnt: key Image is missing or not a string",
          "fonts/none.fnt: key CharList is missing or not a table"}},
        {[] {
             // "tick" is already named in audiolist.audio, and the second entry has no Name; in
             // other.audio the table does not carry the file's stem "other".
             WriteFile("media/extra.audio", "extra = { { Name = \"tick\", File = \"sounds/tick.ogg\" }, { File = \"sounds/tick.ogg\" } }\n");
             WriteFile("media/other.audio", "wrongname = {}\n");
         },
         {"extra.audio: extra[1].Name tick is already the name of another sound", "extra.audio: extra[2].Name is missing or empty",
          "other.audio: the sound list's table other is missing"}},
        {[] {
             // Play names a font and sound that exist; only Quit's missing font and unknown sound
             // are reported.
             WriteFile("media/gui/menu.gui", "Menu = { Play = { Type = \"button\", Font = \"fonts/small.fnt\", SoundPressed = \"tick\" },\n"
                                             "         Quit = { Type = \"button\", Font = \"fonts/big.fnt\", SoundPressed = \"boom\" } }\n");
         },
         {"gui/menu.gui: Menu.Quit.Font names fonts/big.fnt, which is in no content folder",
          "gui/menu.gui: Menu.Quit.SoundPressed names the sound boom, which no sound list holds"}},
        {[] { WriteFile("media/fx/puff.particle", "puff = { A = { Sprite = { Image = \"sprites/apple.png\" }, LifeTime = 0 } }\nnone = { B = { LifeTime = 10 } }\n"); },
         {"fx/puff.particle: puff.A.LifeTime is 0", "fx/puff.particle: none has no emitter with a Sprite table"}},
        // The engine only logs why Lua does not run; the check tells the line.
        {[] { WriteFile("media/sample/broken.lua", "Table = {\n  Image = \"sprites/apple.png\"\n  Pos = { 1, 2 }\n}\n"); },
         {"sample/broken.lua: the Lua data does not run (media/sample/broken.lua:3:"}},
        {menu, {".Caption names a caption, but no folder holds strings.xml"}},
        {[&] {
             // strings.xml goes into fsdata while the layout lies in media, so the table is found
             // in any folder.
             menu();
             WriteFile("fsdata/strings.xml", "<root><e><text>menu_play</text><translate>Play</translate></e></root>");
         },
         {"gui/menu.gui: Menu.Quit.Caption names the caption menu_quit, which strings.xml lacks"}},
        // Captions count in every Lua data file, not only in ".gui" layouts.
        {[] {
             // panel.lua is no ".gui" layout, yet its captions are checked.
             WriteFile("fsdata/strings.xml", "<root><e><text>menu_play</text><translate>Play</translate></e></root>");
             WriteFile("media/gui/panel.lua", "Panel = { Play = { Caption = \"menu_play\" }, Quit = { Caption = \"menu_quit\" } }\n");
         },
         {"gui/panel.lua: Panel.Quit.Caption names the caption menu_quit, which strings.xml lacks"}},
        // Every font a file names must draw every caption of it; a newline needs no glyph.
        {[] {
             // "title" needs A, Ä and B (the newline needs none); "plain" needs only A. wide.fnt
             // has all three and small.fnt only A, so the single problem is small.fnt drawing
             // "title", because every font of the file must draw every caption.
             WriteFile("fsdata/strings.xml", "<root><e><text>title</text><translate>A\nA\u00c4B</translate></e>"
                                             "<e><text>plain</text><translate>AAA</translate></e></root>");
             WriteFile("media/fonts/wide.fnt", "Image = \"sprites/apple.png\"\nCharList = { { 65, 0, 0, 8, 8 }, { 196, 0, 0, 8, 8 }, { 66, 0, 0, 8, 8 } }\n");
             // "Fonts/Wide.fnt" must resolve despite its case, or a missing-file problem would
             // appear too.
             WriteFile("media/gui/title.lua", "Title = { Head = { Caption = \"title\", Font = \"Fonts/Wide.fnt\" },\n"
                                              "          Body = { Caption = \"plain\", Font = \"fonts/small.fnt\" } }\n");
         },
         {"gui/title.lua: Title.Head.Caption names the caption title, but fonts/small.fnt (Title.Body.Font) has no glyph for '\u00c4' (U+00C4), 'B' (U+0042)"}},
    };
    // Each case starts from the rebuilt baseline, so its problems are its own.
    for (size_t i = 0; i < cases.size(); ++i) {
        std::vector<std::string> problems = CheckWith(cases[i].breakIt);
        EXPECT_EQ(problems.size(), cases[i].problems.size()) << "case " << i << ":\n" << testing::PrintToString(problems);
        for (const std::string& expected : cases[i].problems)
            EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(expected) != std::string::npos; }))
                << "case " << i << " lacks: " << expected << "\n" << testing::PrintToString(problems);
    }
}

TEST(ContentCheck, GlyphCoverageReadsTheFontTableAsTheEngineDoes)
{
    // The last record repeats code 65, which must not raise the count; 20013 is U+4E2D.
    WriteFile("glyphs.fnt", "Image = \"x.png\"\nCharList = { { 65.7, 0, 0, 8, 8 }, { 66, 0, 0, 8 }, \"C\", { 70000, 0, 0, 8, 8 },\n"
                            "  { -1, 0, 0, 8, 8 }, { 20013, 0, 0, 8, 8 }, { 65, 9, 0, 8, 8 } }\n");
    const GlyphCoverage glyphs = GlyphCoverage::Read("glyphs.fnt");
    // 65.7 is truncated to 'A'; a short record, a non-table entry and codes without a slot give no glyph.
    EXPECT_EQ(glyphs.Count(), 2u);
    EXPECT_TRUE(glyphs.Has(u'A') && glyphs.Has(u'\u4e2d'));
    EXPECT_FALSE(glyphs.Has(u'B') || glyphs.Has(u'C') || glyphs.Has(char16_t(0xFFFF)));
    // Missing keeps input order and lists each character once: B appears twice but is listed once,
    // the newline is skipped, and the tab is kept.
    EXPECT_EQ(glyphs.Missing(u"AB\n\u4e2d\tBA"), u"B\t");
    // Printable characters are quoted before their code; the tab shows only as its code.
    EXPECT_EQ(GlyphCoverage::Describe(u"B\t\u00e9"), "'B' (U+0042), (U+0009), '\u00e9' (U+00E9)");
    // A font file that no folder holds throws rather than giving an empty coverage.
    EXPECT_THROW(GlyphCoverage::Read("nothing.fnt"), ToolError);
}
