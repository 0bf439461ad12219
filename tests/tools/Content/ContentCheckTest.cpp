#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

#include "ContentCheck.h"
#include "SoundGen/OggWriter.h"
#include "SoundGen/Synth.h"
#include "TestSupport.h"
#include "ToolKit/JpegFile.h"
#include "ToolKit/PngFile.h"

using namespace Tools;

namespace {

// A small content folder of good files: a picture, a sound, a font over the picture, a sound list.
class BrokenContent : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::remove_all("media");
        std::filesystem::remove_all("fsdata");
        WritePng("media/sprites/apple.png", RgbaImage(16, 8));
        Voice tick;
        tick.length = 0.02;
        WriteOgg("media/sounds/tick.ogg", Synth::Mix({tick}, 4410, false), 0.5f);
        Write("media/fonts/small.fnt", "Image = \"sprites/apple.png\"\nCharList = { { 65, 0, 0, 8, 8 } }\n");
        Write("media/audiolist.audio", "audiolist = { { Name = \"tick\", File = \"sounds/tick.ogg\", Volume = 1 } }\n");
        std::filesystem::create_directories("fsdata");
    }

    static void Write(const std::string& path, const std::string& text) { TestSupport::WriteFile(path, text); }

    std::vector<std::string> Check() { return ContentCheck({"media", "fsdata"}).Run(); }

    static bool Has(const std::vector<std::string>& problems, const std::string& text)
    {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
    }
};

std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

} // namespace

TEST(ContentCheck, GeneratedAndHandWrittenContentPasses)
{
    std::string run = CORVANE_RUN_DIR;
    std::vector<std::string> problems = ContentCheck({run + "/media", run + "/fsdata"}).Run();
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(BrokenContent, GoodFolderHasNoProblem)
{
    std::vector<std::string> problems = Check();
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(BrokenContent, MissingPictureNamedByADescriptionNamesFileAndKey)
{
    Write("media/sample/sprites.lua", "Hero = { Image = \"sprites/hero.png\", Pos = { 1, 2 } }\nTree = { Parts = { { Image = \"empty\" } } }\n");
    std::vector<std::string> problems = Check();
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_EQ(problems[0], "sample/sprites.lua: Hero.Image names sprites/hero.png, which is in no content folder");
}

TEST_F(BrokenContent, SoundThatDoesNotDecodeNamesListAndKey)
{
    Write("media/sounds/bad.ogg", "OggS, then nothing a decoder wants");
    Write("media/audiolist.audio", "audiolist = { { Name = \"tick\", File = \"sounds/tick.ogg\" }, { Name = \"bad\", File = \"sounds/bad.ogg\" } }\n");
    std::vector<std::string> problems = Check();
    EXPECT_TRUE(Has(problems, "audiolist.audio: audiolist[2].File names sounds/bad.ogg, which does not decode whole")) << Joined(problems);
    EXPECT_TRUE(Has(problems, "sounds/bad.ogg: the sound does not decode (")) << Joined(problems);
}

TEST_F(BrokenContent, SoundCutShortIsNotItsFullLength)
{
    Voice long_;
    long_.length = 1.5;
    WriteOgg("whole.ogg", Synth::Mix({long_}, 2 * 44100, false), 0.5f);
    std::string bytes = TestSupport::ReadFile("whole.ogg");
    Write("media/sounds/tick.ogg", bytes.substr(0, bytes.size() * 2 / 3));
    std::vector<std::string> problems = Check();
    EXPECT_TRUE(Has(problems, "sounds/tick.ogg: the sound does not decode")) << Joined(problems);
    EXPECT_TRUE(Has(problems, "audiolist.audio: audiolist[1].File names sounds/tick.ogg, which does not decode whole")) << Joined(problems);
}

TEST_F(BrokenContent, EmptyFilesAndCapitalisedNamesAreReported)
{
    Write("media/sprites/empty.png", "");
    WritePng("fsdata/Title.png", RgbaImage(2, 2));
    std::vector<std::string> problems = Check();
    EXPECT_TRUE(Has(problems, "sprites/empty.png: the file is empty")) << Joined(problems);
    EXPECT_TRUE(Has(problems, "Title.png: the name is not lower case")) << Joined(problems);
}

TEST_F(BrokenContent, NamesAreFoundInAnyFolderWhateverTheirCase)
{
    WritePng("fsdata/back/sky.png", RgbaImage(4, 4));
    Write("media/sample/scene.lua", "Scene = { Sky = { Image = \"Back/Sky.PNG\" }, Apple = { Image = \"sprites/apple.png\" } }\n");
    std::vector<std::string> problems = Check();
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(BrokenContent, BrokenPicturesAndMismatchedCompanionsAreReported)
{
    Write("media/sprites/torn.png", "\x89PNG\r\n\x1a\n but torn");
    WriteJpegWithAlpha("media/back/hill.jpg", RgbaImage(16, 16), 90);
    WriteJpegWithAlpha("narrow.jpg", RgbaImage(15, 16), 90);
    std::filesystem::copy_file("narrow_a.jpg", "media/back/hill_a.jpg", std::filesystem::copy_options::overwrite_existing);
    WritePng("media/back/banner.png", RgbaImage(8193, 2));
    std::vector<std::string> problems = Check();
    EXPECT_TRUE(Has(problems, "sprites/torn.png: the picture does not decode (the engine's decoder refuses it")) << Joined(problems);
    EXPECT_TRUE(Has(problems, "back/banner.png: the picture is 8193 x 2, more than the 8192 pixels a side")) << Joined(problems);
    EXPECT_TRUE(Has(problems, "back/hill_a.jpg: the alpha companion's size differs from back/hill.jpg's")) << Joined(problems);
}

TEST_F(BrokenContent, FontTablesNeedTheirKeysAndGlyphsInsideTheSheet)
{
    Write("media/fonts/small.fnt", "Image = \"sprites/apple.png\"\nCharList = { { 65, 0, 0, 8, 8 }, { 66, 12, 0, 8, 8 } }\n");
    Write("media/fonts/none.fnt", "Image = 5\n");
    std::vector<std::string> problems = Check();
    EXPECT_TRUE(Has(problems, "fonts/small.fnt: CharList[2] lies outside sprites/apple.png")) << Joined(problems);
    EXPECT_TRUE(Has(problems, "fonts/none.fnt: key Image is missing or not a string")) << Joined(problems);
    EXPECT_TRUE(Has(problems, "fonts/none.fnt: key CharList is missing or not a table")) << Joined(problems);
}

TEST_F(BrokenContent, SoundListsNeedTheirTableAndDistinctNames)
{
    Write("media/extra.audio", "extra = { { Name = \"tick\", File = \"sounds/tick.ogg\" }, { File = \"sounds/tick.ogg\" } }\n");
    Write("media/other.audio", "wrongname = {}\n");
    std::vector<std::string> problems = Check();
    EXPECT_TRUE(Has(problems, "extra.audio: extra[1].Name tick is already the name of another sound")) << Joined(problems);
    EXPECT_TRUE(Has(problems, "extra.audio: extra[2].Name is missing or empty")) << Joined(problems);
    EXPECT_TRUE(Has(problems, "other.audio: the sound list's table other is missing")) << Joined(problems);
}

TEST_F(BrokenContent, LayoutsNameFontsAndListedSounds)
{
    Write("media/gui/menu.gui", "Menu = { Play = { Type = \"button\", Font = \"fonts/small.fnt\", SoundPressed = \"tick\" },\n"
                                "         Quit = { Type = \"button\", Font = \"fonts/big.fnt\", SoundPressed = \"boom\" } }\n");
    std::vector<std::string> problems = Check();
    ASSERT_EQ(problems.size(), 2u) << Joined(problems);
    EXPECT_TRUE(Has(problems, "gui/menu.gui: Menu.Quit.Font names fonts/big.fnt, which is in no content folder"));
    EXPECT_TRUE(Has(problems, "gui/menu.gui: Menu.Quit.SoundPressed names the sound boom, which no sound list holds"));
}

TEST_F(BrokenContent, ParticleSystemsNeedEmittersWithALifeTime)
{
    Write("media/fx/puff.particle", "puff = { A = { Sprite = { Image = \"sprites/apple.png\" }, LifeTime = 0 } }\nnone = { B = { LifeTime = 10 } }\n");
    std::vector<std::string> problems = Check();
    EXPECT_TRUE(Has(problems, "fx/puff.particle: puff.A.LifeTime is 0")) << Joined(problems);
    EXPECT_TRUE(Has(problems, "fx/puff.particle: none has no emitter with a Sprite table")) << Joined(problems);
}

TEST_F(BrokenContent, LuaThatDoesNotRunNamesTheFileAndLine)
{
    Write("media/sample/broken.lua", "Table = {\n  Image = \"sprites/apple.png\"\n  Pos = { 1, 2 }\n}\n");
    std::vector<std::string> problems = Check();
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_NE(problems[0].find("sample/broken.lua: the Lua data does not run ("), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("broken.lua:3:"), std::string::npos) << problems[0];
}

TEST_F(BrokenContent, LayoutCaptionsMustBeInTheStringTable)
{
    Write("media/gui/menu.gui", "Menu = { Play = { Type = \"button\", Caption = \"menu_play\" },\n"
                                "         Quit = { Type = \"button\", Caption = \"menu_quit\" }, Blank = { Caption = \"\" } }\n");
    EXPECT_TRUE(Has(Check(), ".Caption names a caption, but no folder holds strings.xml")) << Joined(Check());

    Write("fsdata/strings.xml", "<root><e><text>menu_play</text><translate>Play</translate></e></root>");
    std::vector<std::string> problems = Check();
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_EQ(problems[0], "gui/menu.gui: Menu.Quit.Caption names the caption menu_quit, which strings.xml lacks");
}
