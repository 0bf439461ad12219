#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <gtest/gtest.h>

#include "ContentEngine.h"
#include "GameContentCheck.h"
#include "Render/AnimatedMesh.h"
#include "TestSupport.h"
#include "ToolKit/PngFile.h"

using TestSupport::WriteFile;
using Problems = std::vector<std::string>;

namespace {

const std::vector<std::string> kFolders = {"media", "fsdata"};

// A layout with a button, a text and a caption global, as a small spec names them: the file in the case the
// game writes it, found on disk in lower case.
const std::vector<WindowLayoutRow> kDialogSpec = {
    {"Dialog.gui", "Dialog", "DIALOG_OK", "button"},
    {"Dialog.gui", "Dialog", "DIALOG_TEXT", "text"},
    {"Dialog.gui", "", "Hint", "caption"},
    {"Dialog.gui", "", "Area", "numbers4"},
};
const char* const kDialogLayout = "Dialog = { { Type = \"button\", Name = \"DIALOG_OK\" }, { Type = \"text\", Name = \"DIALOG_TEXT\" } }\n";
const char* const kDialogGlobals = "Hint = \"dialog_hint\"\nArea = { 1, 2, 3, 4 }\n";

const std::vector<GameEffectRow> kEffectSpec = {{"Puff.particle", "Puff", 2}};
const std::vector<GameSpriteRow> kSpriteRows = {{"Post.lua", "Post", 4}};

// A set drawn with its first picture, which its clip waits for for 3 seconds at most.
const std::vector<ClipSetRow> kSetRows = {{"walk.anim", 2, true, 3.0f}};

// A one-cell mesh of spark.png with the key frames given.
std::string Quad(const std::string& frames)
{
    return "{ Image = \"spark.png\", SrcRect = { 0, 0, 4, 4 }, NumsCell = { 2, 2 }, Animation = { FramesList = { " + frames +
           " } } }\n";
}

std::string ClipSet(const std::vector<std::string>& meshes, const std::string& tables)
{
    std::string list = "MeshList = {";
    for (const std::string& mesh : meshes)
        list += " \"" + mesh + "\",";
    return list + " }\nImageList = { \"spark.png\" }\n" + tables;
}

std::string Emitter(const std::string& keys)
{
    return "{ Sprite = { Image = \"spark.png\" }, ParticlesQuota = 4, LifeTime = 50, " + keys + " }";
}

// A map settings file of `levels` entries, the first two naming the items a new profile shows; `extra` is
// put into the list's table.
std::string MapSettings(int levels, const std::string& extra = "", const std::string& globals = "ProgressStartLevel = 1\nProgressSwapLevel = 20\n")
{
    std::string text = "MapSettings = {\n";
    for (int i = 0; i < levels; ++i)
        text += i == 0 ? "{ sceneryItem = 28, shopItems = {} },\n"
                : i == 1 ? "{ sceneryItem = 29 },\n"
                         : "{ sceneryItem = " + std::to_string(i < 30 ? i - 2 : -1) + ", shopItems = { { id = 30, upgrade = 1 } } },\n";
    return text + extra + "}\n" + globals;
}

// "AchievementGui.lua" defining ids 0 to 14, all texts in the string table, with `extra` entries after them;
// `without` (as "Id = 7,") takes that id's key out.
void WriteAchievements(const std::string& extra, const std::string& without = "")
{
    std::string text = "AchievementsData = {\n";
    for (int id = 0; id < 15; ++id) {
        const std::string key = "Id = " + std::to_string(id) + ",";
        text += "{ " + (key == without ? std::string() : key) + " Header = \"a_head\", Description = \"a_text\", Prize = 5, MaxProgress = " +
                std::to_string(id) + " },\n";
    }
    WriteFile("media/achievementgui.lua", text + extra + "}\n");
    WriteFile("fsdata/strings.xml", "<root><e><text>a_head</text><translate>H</translate></e><e><text>a_text</text><translate>D</translate></e></root>");
}

// The text with the first `from` replaced.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    return text.replace(text.find(from), from.size(), to);
}

// The new-character window: its three pictures cut from one 64 x 32 picture, laid out 32, 16 and 16 wide.
void NewCharacterWindow()
{
    Tools::WritePng("media/folk.png", Tools::RgbaImage(64, 32));
    std::string layout = "NewCharacterGui = {\n";
    for (const auto& [name, size] : {std::pair{"NC_CHARACTER", 32}, {"NC_MAXSTUFF", 16}, {"NC_WALK_TYPE", 16}})
        layout += std::string("{ Type = \"image\", Name = \"") + name + "\", Image = \"folk.png\", SrcRect = {0, 0, " +
                  std::to_string(size) + ", " + std::to_string(size) + "} },\n";
    WriteFile("media/newcharactergui.gui", layout + "}\n");
}

// Map settings whose second level brings someone new, and the string table with "nc_x".
void NewCharacterLevel(const std::string& keys)
{
    WriteFile("fsdata/strings.xml", "<root><e><text>nc_x</text><translate>Hi</translate></e></root>");
    WriteFile("media/mapsettings.lua", Replace(MapSettings(67), "{ sceneryItem = 29 }", "{ sceneryItem = 29, newCharacter = { " + keys + " } }"));
}

} // namespace

TEST(GameContentCheck, TheShippedContentKeepsTheGamesRules)
{
    const std::string run = CORVANE_RUN_DIR;
    Problems problems = CheckGameContent({run + "/media", run + "/fsdata"});
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
    // The sixteen windows (the storehouse with its two questions, the name entry and the deletion with their
    // second layouts), the main menu's box and the clips' skip button; the level panel's top bar and its twelve
    // pages.
    std::set<std::string> layouts;
    for (const WindowLayoutRow& row : WindowLayoutSpec())
        if (!row.table.empty())
            layouts.insert(row.table);
    EXPECT_EQ(layouts.size(), 24u);
    std::set<std::string> panel;
    for (const WindowLayoutRow& row : PanelLayoutSpec())
        if (!row.table.empty())
            panel.insert(row.table);
    EXPECT_EQ(panel.size(), 13u);
    // The six clips' fourteen picture sets.
    EXPECT_EQ(ClipSetRows().size(), 14u);
    // The eleven effects of the game's effect list, the entity manager's theft and building-bought, the
    // garden's upgrade; the walkers' teleport, the helpers' magic puff.
    EXPECT_EQ(GameEffectSpec().size(), 14u + 1u + 1u);
    // The signpost, the task icons, the flying money's coin, the panel's nine sprites, the shop's icons, the
    // three hints' arrows, the crops, the seeds, the garden's looks, the shop's goods, the storehouse's five
    // looks and the well's six; the map's two, the board's two and the upgrade shop's three; the main menu's
    // rewards, eyes and four butterflies; the buildings' signboard, work display, doors and smoke; the shop
    // counter's five and the storehouse window's nine; the finger over a pausing customer; the thief's bag,
    // cage and coins; the level map's three butterflies.
    EXPECT_EQ(GameSpriteRows().size(), 61u + 4u + 33u + 9u + 14u + 1u + 7u + 3u);
}

// The game draws a hint arrow (the field's, and the upgrade shop's smaller one) at its point less (118, 177):
// the tip, the middle of the picture's bottom row, must touch the point at the bottom of each bounce, and
// nowhere go below it.
TEST(GameContentCheck, TheHintArrowsTipTouchesItsPointAtTheBottomOfEachOneSecondBounce)
{
    const std::string run = CORVANE_RUN_DIR;
    ContentEngine engine({run + "/media", run + "/fsdata"});
    for (auto [file, bounce] : {std::pair{"hintarrow.mesh", 15.0f}, {"shoparrow.mesh", 10.0f}}) {
        SCOPED_TRACE(file);
        Corvane::AnimatedMesh arrow(file, "Arrow");
        ASSERT_EQ(arrow.GetColumns() * arrow.GetRows(), 4);
        ASSERT_FALSE(arrow.GetFrames().empty());
        EXPECT_FLOAT_EQ(arrow.GetFrames().back().mTime, 1.0f) << "one bounce a second";
        arrow.SetLoop(true);
        const auto tip = [&] {
            float left = 0, right = 0, bottom = 0, y = 0;
            arrow.GetVertex(1, 0, &left, &bottom, nullptr, nullptr);
            arrow.GetVertex(1, 1, &right, &y, nullptr, nullptr);
            EXPECT_FLOAT_EQ(y, bottom) << "the bottom row stays level";
            return Corvane::Vector2((left + right) / 2, bottom);
        };
        float lowest = -1e9f, highest = 1e9f;
        for (int step = 0; step <= 100; ++step) { // one bounce, a hundredth of a second at a time
            arrow.SetTime(float(step) / 100.0f);
            arrow.Update(0.0f);
            const Corvane::Vector2 at = tip();
            EXPECT_FLOAT_EQ(at.x, 118.0f) << "at " << step << " hundredths";
            lowest = std::max(lowest, at.y), highest = std::min(highest, at.y);
            if (step == 50) {
                EXPECT_FLOAT_EQ(at.y, 177.0f) << "half a second into the bounce";
            }
        }
        EXPECT_FLOAT_EQ(lowest, 177.0f);
        EXPECT_LT(highest, 177.0f - bounce) << "a bounce the eye catches";
        // Past the end of a bounce the next one starts from the top.
        arrow.SetTime(0.99f);
        EXPECT_TRUE(arrow.Update(0.02f));
        EXPECT_FLOAT_EQ(tip().y, highest);
    }
}

TEST(GameContentCheck, EachBrokenEntryIsReportedWithItsFileAndKey)
{
    struct Case {
        std::function<void()> write;
        std::function<Problems()> check;
        std::vector<std::string> problems; // each found in one problem line, and no other problem
    };
    const auto layouts = [] { return CheckWindowLayouts(kFolders, kDialogSpec); };
    const auto effects = [] { return CheckGameEffects(kFolders, kEffectSpec); };
    const auto map = [] { return CheckMapSettings(kFolders); };
    const auto sprites = [] { return CheckGameSprites(kFolders, kSpriteRows); };
    const auto sets = [] { return CheckClipSets(kFolders, kSetRows); };
    const auto hints = [] { return CheckHintFiles(kFolders); };
    // Hint files: every listed hint has a frame (its own or its data's); fourteen customers' hints.
    const auto hintFiles = [](const std::string& game, int customers) {
        WriteFile("media/gamehint.lua", game);
        std::string list = "HintList = { ";
        std::string tables;
        for (int k = 0; k < customers; ++k) {
            list += "\"C" + std::to_string(k) + "\", ";
            tables += "C" + std::to_string(k) + " = { data = { windowStyle = {} } }\n";
        }
        WriteFile("media/characterhint.lua", list + "}\n" + tables);
        WriteFile("media/maphint.lua", "HintList = {}\n");
    };
    const auto picture = [] { Tools::WritePng("media/post.png", Tools::RgbaImage(64, 16)); };
    const auto achievements = [] { return CheckAchievements(kFolders); };
    const auto strings = [] { WriteFile("fsdata/strings.xml", "<root><e><text>dialog_hint</text><translate>Hi</translate></e></root>"); };
    const std::vector<Case> cases = {
        // Window layouts: elements by name and kind, as the game builds them; the file's globals by type.
        {[&] {
             strings();
             WriteFile("media/dialog.gui", std::string(kDialogLayout) + kDialogGlobals);
         },
         layouts, {}},
        {[&] {
             strings();
             WriteFile("media/dialog.gui", std::string("Dialog = { { Type = \"button\", Name = \"DIALOG_OKAY\" },"
                                                       " { Type = \"button\", Name = \"Dialog_Text\" } }\n") + kDialogGlobals);
         },
         layouts, {"Dialog.gui: Dialog.DIALOG_OK is missing", "Dialog.gui: Dialog.DIALOG_TEXT is spelt Dialog_Text"}},
        {[&] {
             strings();
             WriteFile("media/dialog.gui", std::string("Dialog = { { Type = \"text\", Name = \"DIALOG_OK\" },"
                                                       " { Type = \"list\", Name = \"DIALOG_TEXT\" } }\n") + kDialogGlobals);
         },
         layouts, {"Dialog.gui: Dialog.DIALOG_OK is a text, not a button", "Dialog.gui: Dialog.DIALOG_TEXT is a list, not a text"}},
        {[&] {
             WriteFile("fsdata/strings.xml", "<root></root>");
             WriteFile("media/dialog.gui", std::string("Other = {}\nHint = 5\nArea = { 1, 2, 3 }\n"));
         },
         layouts,
         {"Dialog.gui: Dialog does not build as the game builds it", "Dialog.gui: Dialog.DIALOG_OK is missing",
          "Dialog.gui: Dialog.DIALOG_TEXT is missing", "Dialog.gui: Hint is number, not a string", "Dialog.gui: Area is not a list of four numbers"}},
        {[&] { WriteFile("media/dialog.gui", std::string(kDialogLayout) + kDialogGlobals); }, layouts,
         {"Dialog.gui: Hint names the caption dialog_hint, which strings.xml lacks"}},
        {[] {}, layouts, {"Dialog.gui: the layout file is in no content folder"}},
        // Game effects: every emitter ends by itself, the table holds as many as the game places.
        {[] { WriteFile("media/puff.particle", "Puff = { " + Emitter("PartSysLifeTime = 5") + ", " + Emitter("PartSysLifeTime = 2, Loop = 0") + " }\n"); },
         effects, {}},
        {[] {
             WriteFile("media/puff.particle", "Puff = { Smoke = " + Emitter("PartSysLifeTime = 5, Loop = 1") + ", " + Emitter("") +
                                                  ", NoSprite = { Loop = 1 } }\n");
         },
         effects,
         {"Puff.particle: Puff.Smoke.Loop is set", "Puff.particle: Puff[1].PartSysLifeTime is not above 0",
          "Puff.particle: Puff still runs after 5 seconds"}},
        {[] { WriteFile("media/puff.particle", "Puff = { " + Emitter("PartSysLifeTime = 0") + " }\nOther = {}\n"); },
         effects,
         {"Puff.particle: Puff[1].PartSysLifeTime is not above 0", "Puff.particle: Puff has 1 emitters, the game places 2",
          "Puff.particle: Puff shows no particle in its first second"}},
        {[] { WriteFile("media/puff.particle", "Smoke = {}\n"); }, effects, {"Puff.particle: the table Puff is missing"}},
        {[] {
             WriteFile("media/puff.particle", "Puff = { " + Emitter("PartSysLifeTime = 5, PartSysStartTime = 12") + ", " +
                                                  Emitter("PartSysLifeTime = 5, PartSysStartTime = 15") + " }\n");
         },
         effects, {"Puff.particle: Puff shows no particle in its first second"}},
        {[] { WriteFile("media/puff.particle", "Puff = { " + Emitter("PartSysLifeTime = 5") + ", " + Emitter("PartSysLifeTime = 60") + " }\n"); },
         effects, {"Puff.particle: Puff still runs after 5 seconds"}},
        // A clip's own effects: as many emitters as the clip moves, loop as they may.
        {[] { WriteFile("media/puff.particle", "Puff = { " + Emitter("Loop = 1") + ", " + Emitter("") + " }\n"); },
         [] { return CheckGameEffects(kFolders, {{"Puff.particle", "Puff", 2, false}}); }, {}},
        {[] { WriteFile("media/puff.particle", "Puff = { " + Emitter("Loop = 1") + " }\n"); },
         [] { return CheckGameEffects(kFolders, {{"Puff.particle", "Puff", 2, false}}); },
         {"Puff.particle: Puff has 1 emitters, the game places 2"}},
        // Clip sets: the meshes their clip names, each with key frames for every point, and a last set that
        // ends in time.
        {[] { WriteFile("media/walk.anim", ClipSet({"Body", "Legs"}, "Body = " + Quad("{ 0, 0,0, 8,0, 0,8, 8,8 }") +
                                                                         "Legs = " + Quad("{ 0, 0,0, 8,0, 0,8, 8,8 }, { 2.5, 1,0, 9,0, 1,8, 9,8 }"))); },
         sets, {}},
        {[] {
             WriteFile("media/walk.anim", "MeshList = { \"Body\" }\nBody = " + Quad("{ 0, 0,0, 8,0, 0,8, 8,8 }, { 1, 0,0, 8,0 }") +
                                              "\nLegs = " + Quad(""));
         },
         sets,
         {"walk.anim: MeshList holds 1 meshes, the clip names 2", "walk.anim: ImageList holds no picture",
          "walk.anim: Body: key frame 2 places 2 points of 4"}},
        {[] { WriteFile("media/walk.anim", ClipSet({"Body", "Legs"}, "Body = " + Quad("{ 0, 0,0, 8,0, 0,8, 8,8 }") + "Legs = " + Quad(""))); },
         sets, {"walk.anim: Legs has no key frames: it would play for ever"}},
        {[] { WriteFile("media/walk.anim", ClipSet({"Body", "Legs"}, "Body = " + Quad("{ 0, 0,0, 8,0, 0,8, 8,8 }, { 3.5, 0,0, 8,0, 0,8, 8,8 }") +
                                                                         "Legs = " + Quad("{ 0, 0,0, 8,0, 0,8, 8,8 }"))); },
         sets, {"walk.anim: the set plays for 3.5"}},
        {[] {}, sets, {"walk.anim: the set file is in no content folder"}},
        // A part whose drawing runs on past its rectangle in the sheet, and one reaching past the sheet's side.
        {[] {
             Tools::RgbaImage sheet(12, 4);
             std::fill(sheet.pixels.begin(), sheet.pixels.end(), uint8_t(255));
             Tools::WritePng("media/sheet.png", sheet);
             const std::string keys = "NumsCell = { 2, 2 }, Animation = { FramesList = { { 0, 0,0, 8,0, 0,8, 8,8 } } } }\n";
             WriteFile("media/walk.anim", ClipSet({"Body", "Legs"}, "Body = { Image = \"sheet.png\", SrcRect = { 0, 0, 6, 4 }, " + keys +
                                                                         "Legs = { Image = \"sheet.png\", SrcRect = { 8, 0, 14, 4 }, " + keys));
         },
         sets, {"walk.anim: Body cuts its drawing at its right edge (4 pixels", "walk.anim: Legs reaches past the side of sheet.png"}},
        // Frame-picked sprites: a picture, and as many frames as the game picks from.
        {[&] {
             picture();
             WriteFile("media/post.lua", "Post = { Image = \"post.png\", SrcRect = { 0, 0, 64, 16 }, Animation = { FramesCols = 4 } }\n");
         },
         sprites, {}},
        {[&] {
             picture();
             WriteFile("media/post.lua", "Post = { Image = \"post.png\", SrcRect = { 0, 0, 64, 16 }, Animation = { FramesCols = 3 } }\n");
         },
         sprites, {"Post.lua: Post has 3 frames, the game draws 4"}},
        {[] { WriteFile("media/post.lua", "Post = { Image = \"gone.png\", Animation = { FramesCols = 4 } }\nOther = {}\n"); }, sprites,
         {"Post.lua: Post has no picture"}},
        {[] { WriteFile("media/post.lua", "Other = {}\n"); }, sprites, {"Post.lua: the table Post is missing"}},
        {[] {}, sprites, {"Post.lua: the sprite file is in no content folder"}},
        // Achievements: each id the game reports defined once, whole numbers, texts in the string table.
        {[] { WriteAchievements(""); }, achievements, {}},
        {[] {
             WriteAchievements("{ Id = 3, Header = \"a_head\", Description = \"a_text\", Prize = 1, MaxProgress = 1 },\n"
                               "{ Id = 15, Header = \"a_head\", Description = \"a_text\", Prize = 1, MaxProgress = 1 },\n"
                               "Extra = { Id = 2.5, Header = \"a_gone\", Description = 4, Prize = -1, MaxProgress = \"9\" },\n",
                               "Id = 7,");
         },
         achievements,
         {"AchievementGui.lua: AchievementsData[16].Id 3 is already defined by AchievementGui.lua: AchievementsData[4]",
          "AchievementGui.lua: AchievementsData[17].Id is not an achievement the game reports, 0 to 14",
          "AchievementGui.lua: AchievementsData.Extra.Id is not an achievement",
          "AchievementGui.lua: AchievementsData[8].Id is not an achievement",
          "AchievementGui.lua: AchievementsData.Extra.Header names the caption a_gone, which strings.xml lacks",
          "AchievementGui.lua: AchievementsData.Extra.Description is number, not a string",
          "AchievementGui.lua: AchievementsData.Extra.Prize is not a whole number from 0",
          "AchievementGui.lua: AchievementsData.Extra.MaxProgress is not a whole number from 0",
          "AchievementGui.lua: AchievementsData defines no achievement 7, which the game reports"}},
        {[] { WriteFile("media/achievementgui.lua", "AchievementGui = {}\n"); }, achievements,
         {"AchievementGui.lua: AchievementsData is missing or not a table"}},
        // Map settings: 67 levels in a plain list, keys of the types the game reads, each scenery item once.
        {[] { WriteFile("media/mapsettings.lua", MapSettings(67)); }, map, {}},
        {[] { WriteFile("media/mapsettings.lua", MapSettings(66)); }, map, {"MapSettings.lua: MapSettings holds 66 levels, the game has 67"}},
        {[] { WriteFile("media/mapsettings.lua", MapSettings(67, "Bonus = { sceneryItem = 1 },\n")); }, map,
         {"MapSettings.lua: MapSettings.Bonus is not an entry of the list of levels"}},
        {[] {
             std::string text = Replace(MapSettings(67), "sceneryItem = 3,", "sceneryItem = 30,");
             text = Replace(Replace(text, "sceneryItem = 4,", "sceneryItem = 2,"), "{ id = 30, upgrade = 1 }", "{ id = 300, upgrade = \"1\" }");
             WriteFile("media/mapsettings.lua", text);
         },
         map,
         {"MapSettings.lua: MapSettings[6].sceneryItem is not -1 or a map item from 0 to 29",
          "MapSettings.lua: MapSettings[7].sceneryItem 2 is already the item of level 5",
          "MapSettings.lua: MapSettings[3].shopItems[1].id is not a whole number from 0 to 255",
          "MapSettings.lua: MapSettings[3].shopItems[1].upgrade is not a whole number from 0"}},
        {[] {
             std::string text = Replace(MapSettings(67, "", "ProgressStartLevel = 0\n"), "sceneryItem = 28", "sceneryItem = -1");
             text = Replace(Replace(text, "{ sceneryItem = 10,", "{ sceneryItem = 28,"),
                            "{ sceneryItem = 11, shopItems = { { id = 30, upgrade = 1 } } }", "7");
             WriteFile("media/mapsettings.lua", text);
         },
         map,
         {"MapSettings.lua: ProgressStartLevel is not a level number from 1 to 67", "MapSettings.lua: ProgressSwapLevel is not a level number",
          "MapSettings.lua: MapSettings[14] is not a table", "MapSettings names the scenery item 28 (shown in a new profile) in none of its first 5 levels"}},
        {[] { WriteFile("media/mapsettings.lua", "Settings = {}\nProgressStartLevel = 1\nProgressSwapLevel = 20\n"); }, map, {"MapSettings.lua: MapSettings is missing or not a table"}},
        {[&] { hintFiles("HintList = { \"Own\", 3, \"Data\" }\nOwn = { windowStyle = {} }\nData = { data = { windowStyle = {} } }\n", 14); },
         hints, {}},
        {[&] { hintFiles("HintList = { \"Bare\", \"Nowhere\" }\nBare = { data = { delay = 1 } }\n", 13); }, hints,
         {"GameHint.lua: the hint Bare has no windowStyle", "GameHint.lua: the hint Nowhere has no windowStyle",
          "CharacterHint.lua: HintList names 13 hints, one per customer kind needs 14"}},
        {[] { WriteFile("media/gamehint.lua", "Hints = {}\n"); }, hints,
         {"GameHint.lua: HintList is missing", "CharacterHint.lua: the hint file is in no content folder",
          "MapHint.lua: the hint file is in no content folder"}},
        // A level's new character: a description of strings.xml, and parts of the window's pictures of the
        // sizes it is laid out for.
        {[] { NewCharacterWindow(); NewCharacterLevel("description = \"nc_x\", iconRect = {32, 0, 64, 32}, "
                                                      "maxStuffRect = {16, 16, 32, 32}, walkTypeRect = {0, 0, 16, 16}"); },
         map, {}},
        {[] { NewCharacterWindow(); NewCharacterLevel("description = \"nc_gone\", iconRect = {40, 0, 72, 32}, "
                                                      "maxStuffRect = {0, 0, 20, 16}, walkTypeRect = {0, 0, 16}"); },
         map,
         {"MapSettings[2].newCharacter.description names the caption nc_gone, which strings.xml lacks",
          "MapSettings[2].newCharacter.iconRect reaches outside NC_CHARACTER's picture",
          "MapSettings[2].newCharacter.maxStuffRect is not the size NC_MAXSTUFF is laid out for",
          "MapSettings[2].newCharacter.walkTypeRect is not four whole numbers"}},
        {[] { NewCharacterLevel("description = 5"); }, map,
         {"NewCharacterGui.gui: NC_CHARACTER shows no picture", "MapSettings[2].newCharacter.description is not a string"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        std::filesystem::remove_all("media");
        std::filesystem::remove_all("fsdata");
        std::filesystem::create_directories("media");
        std::filesystem::create_directories("fsdata");
        Tools::WritePng("media/spark.png", Tools::RgbaImage(4, 4));
        cases[i].write();
        Problems problems = cases[i].check();
        EXPECT_EQ(problems.size(), cases[i].problems.size()) << "case " << i << ":\n" << testing::PrintToString(problems);
        for (const std::string& expected : cases[i].problems)
            EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(expected) != std::string::npos; }))
                << "case " << i << " lacks: " << expected << "\n" << testing::PrintToString(problems);
    }
}
