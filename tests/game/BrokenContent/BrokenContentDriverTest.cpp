// A broken install: one shipped file missing, empty or a script that never ends. The game says so at most
// once, naming the file, and goes on with a fallback (a picture, a sound, a level, the settings), or, where
// it cannot go on (the string table, the body font), ends with that one message and a non-zero code.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

#include "GUI/NoticeGui.h"
#include "GameDriver.h"
#include "Map.h"
#include "PlayByClicks.h"
#include "ScriptedPlayer.h"

namespace fs = std::filesystem;

namespace {

// A linked folder made a real one of links to what it holds, so that one of its files can change without
// touching the shipped content.
void Unfold(const fs::path& folder)
{
    if (!fs::is_symlink(folder))
        return;
    const fs::path shipped = fs::read_symlink(folder);
    fs::remove(folder);
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(shipped))
        fs::create_symlink(entry.path(), folder / entry.path().filename());
}

// The driver's content with the files given changed: nullopt removes one, a text replaces it.
void Override(GameDriver& game, const std::map<std::string, std::optional<std::string>>& files)
{
    for (const auto& [path, text] : files) {
        fs::path folder = game.WorkFolder();
        for (const fs::path& part : fs::path(path).parent_path())
            Unfold(folder /= part);
        const fs::path target = fs::path(game.WorkFolder()) / path;
        ASSERT_FALSE(fs::is_symlink(target.parent_path())) << path;
        fs::remove(target);
        if (text)
            TestSupport::WriteFile(target.string(), *text);
    }
}

constexpr int kStartQuestion = 12;

// The stderr of what runs, as the program's user sees it.
struct Stderr {
    Stderr() { testing::internal::CaptureStderr(); }
    std::string Take() { return testing::internal::GetCapturedStderr(); }
};

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The game started on content with that file changed, and let run while it runs, up to the first
// player's name; ends it: the exit code and what went to stderr.
int StartBroken(const std::string& file, std::optional<std::string> text, std::string& errors, bool& started)
{
    GameDriver game;
    Override(game, {{file, text}});
    Stderr capture;
    started = game.Start() && game.SkipSplash();
    game.StepFor(3.0f);
    const int code = game.Finish();
    errors = capture.Take();
    EXPECT_EQ(game.Asserts().Count(), 0u) << game.Asserts().Reports().front();
    return code;
}

} // namespace

TEST(BrokenContent, WithoutTheStringTableTheBodyFontOrAWholeLayoutTheGameSaysSoOnceAndEndsWithItsCode)
{
    struct Case {
        std::string file;
        std::optional<std::string> text;
        int code;
        bool started = false; // found only once the game runs
    };
    std::vector<Case> cases;
    for (const std::string file : {"fsdata/strings.xml", "media/font01.fnt"})
        for (const std::optional<std::string>& text : {std::optional<std::string>(), std::optional<std::string>("")})
            cases.push_back({file, text, 3});
    // Every window's layout, cut to half or zeroed (what a crash leaves on some file systems), and the main
    // menu's, a script of another name.
    for (const auto& entry : fs::directory_iterator(fs::path(CORVANE_RUN_DIR) / "media")) {
        if (entry.path().extension() != ".gui" && entry.path().filename() != "menu_button.lua")
            continue;
        const std::string whole = TestSupport::ReadFile(entry.path().string());
        const std::string file = "media/" + entry.path().filename().string();
        cases.push_back({file, whole.substr(0, whole.size() / 2), 4});
        cases.push_back({file, std::string(whole.size(), '\0'), 4});
    }
    // A layout that is not there at all is found when its window is first built, as the screens load
    // behind the splash: the players' list, the level's panel and its briefing.
    for (const std::string file : {"media/profiles.gui", "media/panel.gui", "media/tasklevelgui.gui"})
        cases.push_back({file, std::nullopt, 4, true});
    ASSERT_GE(cases.size(), 4u + 2 * 18);
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.file + (!broken.text ? " missing" : broken.text->empty() ? " empty" : " damaged"));
        std::string errors;
        bool started = true;
        EXPECT_EQ(StartBroken(broken.file, broken.text, errors, started), broken.code);
        EXPECT_EQ(started, broken.started) << errors;
        const std::string named = fs::path(broken.file).filename().string();
        EXPECT_EQ(Count(errors, "The game's file \"" + named + "\" is missing or damaged"), 1u) << errors;
    }
}

TEST(BrokenContent, AMissingOrEmptyPictureSoundOrConfigIsToldOnceAndTheGameGoesOnWithoutIt)
{
    // The main menu's music, the settings' defaults, a button's click, spring's back picture, which level 1
    // shows, and the effects' star, which a level asks for hundreds of times as it starts.
    for (const auto& [file, text] : std::vector<std::pair<std::string, std::optional<std::string>>>{
             {"media/sounds/mainmenu.ogg", ""}, {"fsdata/config.cfg", std::nullopt},
             {"media/sounds/click_button.ogg", std::nullopt}, {"media/bk1.jpg", ""},
             {"media/effects/star.png", std::nullopt}}) {
        SCOPED_TRACE(file);
        GameDriver game;
        Override(game, {{file, text}});
        Stderr capture;
        const bool level = file.ends_with(".jpg") || file.ends_with(".png");
        const bool started = level ? game.StartFirstLevel(1) : game.StartToMainMenu();
        const std::string errors = capture.Take();
        ASSERT_TRUE(started) << errors;
        game.StepFor(1.0f);
        EXPECT_EQ(game.CurrentScreen(), level ? GameDriver::kGame : GameDriver::kMainMenu);
        EXPECT_EQ(game.CurrentWindow(), GameDriver::kNoWindow);
        if (level) {
            ASSERT_FALSE(game.Screenshot("broken_picture").empty());
        }
        EXPECT_EQ(game.Quit(), 0);
        const std::string name = fs::path(file).filename().string();
        EXPECT_EQ(Count(errors, "Warning: "), 1u) << errors;
        EXPECT_EQ(Count(errors, name), 1u) << errors;
        const std::string log = TestSupport::ReadFile(game.DataHome() + "/brambleton/brambleton.log");
        EXPECT_EQ(Count(log, name), 1u) << log.substr(0, 3000);
        EXPECT_EQ(game.Asserts().Count(), 0u) << game.Asserts().Reports().front();
    }
}

TEST(BrokenContent, AFileOfZeroBytesOnlyIsTakenAsAnEmptyOneOrADamagedEffectIsToldOnceAndLevelOneIsWon)
{
    // What a crash leaves on some file systems: the file's length, and zeros in place of its text; or a
    // file cut short. The game goes on without them: the level's looks, its effects, the map's settings.
    const std::vector<std::string> files{"fsdata/config.cfg", "media/audiolist1.audio", "media/cachelist.lua",
                                         "media/mapsettings.lua", "media/garden.lua", "media/shop.lua"};
    const std::string effect = "media/bushthief.particle";
    const std::string whole = TestSupport::ReadFile(std::string(CORVANE_RUN_DIR) + "/" + effect);
    GameDriver game(PlayByClicks::Headless());
    for (const std::string& file : files)
        Override(game, {{file, std::string(300, '\0')}});
    Override(game, {{effect, whole.substr(0, whole.size() / 2)}});
    Stderr capture;
    ASSERT_TRUE(game.StartFirstLevel(1));
    ScriptedPlayer player(game);
    const bool won = player.PlayToGoals(240.0f);
    EXPECT_TRUE(won) << player.WhyNotWon();
    EXPECT_EQ(game.CurrentScreen(), GameDriver::kGame);
    EXPECT_EQ(game.Quit(), 0);
    const std::string errors = capture.Take();
    for (const std::string& file : files) {
        const std::string told = "Warning: Empty file, taken as missing: " + file + " (only zero bytes)\n";
        EXPECT_EQ(Count(errors, told), 1u) << errors;
        EXPECT_EQ(Count(errors, fs::path(file).filename().string()), 1u) << errors;
    }
    EXPECT_EQ(Count(errors, "Error: Lua error: bushthief.particle:"), 1u) << errors;
    EXPECT_EQ(Count(errors, "bushthief.particle"), 1u) << errors;
    EXPECT_EQ(game.Asserts().Count(), 0u) << game.Asserts().Reports().front();
}

TEST(BrokenContent, AMissingOrDamagedClipTextIsToldOnceAndTheClipPlaysWithoutSubtitles)
{
    for (const auto& [text, told] : std::vector<std::pair<std::optional<std::string>, std::string>>{
             {std::nullopt, "Warning: File not load: clip_text.lua"},
             {"", "Warning: Empty file, taken as missing: media/clip_text.lua\n"},
             {std::string(64, '\0'), "Warning: Empty file, taken as missing: media/clip_text.lua (only zero bytes)"},
             {"Text = {", "Error: Lua error: clip_text.lua:1:"}}) {
        SCOPED_TRACE(told);
        GameDriver::Options options;
        options.drawEvery = 4;
        GameDriver game(options);
        Override(game, {{"media/clip_text.lua", text}});
        Stderr capture;
        ASSERT_TRUE(game.StartToMainMenu());
        ASSERT_TRUE(game.ClickElement("MAINMENU_PLAY"));
        ASSERT_TRUE(game.WaitForScreen(GameDriver::kClips, 5));
        game.StepFor(10.0f); // the first line's time
        EXPECT_EQ(game.CurrentScreen(), GameDriver::kClips);
        ASSERT_FALSE(game.Screenshot("broken_clip_text").empty());
        ASSERT_TRUE(game.ClickElement("CLIP_SKIP_BUTTON"));
        ASSERT_TRUE(game.WaitForScreen(GameDriver::kGame, 600));
        EXPECT_EQ(game.Quit(), 0);
        const std::string errors = capture.Take();
        EXPECT_EQ(Count(errors, "clip_text.lua"), 1u) << errors;
        EXPECT_EQ(Count(errors, told), 1u) << errors;
        EXPECT_EQ(game.Asserts().Count(), 0u) << game.Asserts().Reports().front();
    }
}

TEST(BrokenContent, AMissingLevelIsRefusedAndTheMapSaysSoInANoticeAtEachTry)
{
    GameDriver game;
    Override(game, {{"media/lev01.lev", std::nullopt}});
    Stderr capture;
    ASSERT_TRUE(game.StartToMap());
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(game.ClickLevel(1, kStartQuestion));
        ASSERT_TRUE(game.ClickElement("STARTNEW_OK"));
        ASSERT_TRUE(game.WaitForWindow(NoticeGui::kWindow));
        EXPECT_EQ(game.CurrentScreen(), GameDriver::kMap);
        ASSERT_NE(game.FindElement("NOTICE_LEVEL_TITLE_TEXT"), nullptr);
        EXPECT_EQ(game.FindElement("NOTICE_TITLE_TEXT"), nullptr);
        ASSERT_TRUE(game.ClickElement("NOTICE_OK"));
        ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    }
    EXPECT_EQ(game.Quit(), 0);
    const std::string errors = capture.Take();
    EXPECT_EQ(Count(errors, "Level file lev01.lev is missing"), 2u) << errors;
    EXPECT_EQ(game.Asserts().Count(), 0u) << game.Asserts().Reports().front();
}

TEST(BrokenContent, AScriptThatNeverEndsAtStartUpOrAtALevelsLoadIsStoppedAndNamedAndTheGameGoesOn)
{
    GameDriver game;
    Override(game, {{"media/cachelist.lua", "while true do end\n"}, {"media/garden.lua", "while true do end\n"}});
    Stderr capture;
    ASSERT_TRUE(game.StartToMap());
    ASSERT_TRUE(game.StartLevelFromMap(1));
    game.StepFor(1.0f);
    EXPECT_EQ(game.CurrentScreen(), GameDriver::kGame);
    EXPECT_EQ(game.Quit(), 0);
    const std::string errors = capture.Take();
    EXPECT_GE(Count(errors, "Error: Lua error: cachelist.lua:1: the script ran past"), 1u) << errors;
    EXPECT_GE(Count(errors, "Error: Lua error: garden.lua:1: the script ran past"), 1u) << errors;
}
