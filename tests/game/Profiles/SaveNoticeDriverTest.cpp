// What a player and a reader of the log learn of trouble with the saves: the shipped program started on a
// damaged list writes it to "brambleton.log" in the per-user folder (the previous run's log kept beside it)
// and to stderr; in the game, a damaged file put aside and a save that fails on a full disk each write their
// line (a failed save to stderr too) and show one short notice with one OK, once a run (picture save_notice
// under build/screenshots/), which holds a level under it; a crash of the program leaves its report beside the saves and asks for its box.

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "GUI/NoticeGui.h"
#include "Game/GamePanel.h"
#include "Gui/GuiContainer.h"
#include "GameDriver.h"
#include "Platform/DurableFile.h"
#include "Profile.h"
#include "ProgramProcess.h"

namespace fs = std::filesystem;

namespace {

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The program itself in folder, its per-user folder under dataHome, until the condition holds on what it wrote
// to stderr or ten seconds pass; then it is stopped by the signal given. The condition's last answer; errors
// holds all it wrote to stderr.
bool RunProgramUntil(const std::string& folder, const std::string& dataHome, std::string& errors,
                     const std::function<bool(const std::string&)>& condition, int ending = SIGKILL)
{
    TestSupport::Program program(CORVANE_RUN_DIR "/brambleton", folder, dataHome);
    bool held = false;
    for (int i = 0; i < 200 && !held; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        held = condition(program.Errors());
    }
    program.Send(ending);
    errors = program.Wait(std::chrono::seconds(20)).errors;
    return held;
}

} // namespace

TEST(SaveNotice, TheShippedProgramLogsADamagedListToItsLogFileAndStderrKeepsThePreviousLogAndReportsACrash)
{
    const std::string home = fs::current_path().string() + "/notice-program";
    const std::string folder = home + "/userdata/brambleton";
    fs::remove_all(home);
    fs::create_directories(folder);
    for (const char* content : {"media", "fsdata"})
        fs::create_directory_symlink(std::string(CORVANE_RUN_DIR) + "/" + content, home + "/" + content);
    TestSupport::WriteFile(folder + "/Users.dat", std::string(30, 'Z'));
    TestSupport::WriteFile(folder + "/brambleton.log", "the run before\n");
    const std::string log = folder + "/brambleton.log";
    std::string stderrText;
    ASSERT_TRUE(RunProgramUntil(home, home + "/userdata", stderrText, [&](const std::string&) {
        return TestSupport::ReadFile(log).find("Damaged profile list") != std::string::npos;
    }, SIGABRT));
    const std::string text = TestSupport::ReadFile(log);
    EXPECT_EQ(Count(text, "Damaged profile list: " + folder + "/Users.dat, moved to " + folder + "/Users.dat.bad"), 1u)
        << text;
    EXPECT_EQ(TestSupport::ReadFile(log + ".1"), "the run before\n");
    EXPECT_EQ(TestSupport::ReadFile(folder + "/Users.dat.bad"), std::string(30, 'Z'));
    EXPECT_EQ(Count(stderrText, "Warning: Damaged profile list"), 1u) << stderrText;
    // Ended by a fault: the report beside the saves, then the box, headless its caption and text on stderr.
    EXPECT_NE(TestSupport::ReadFile(folder + "/BrevDump.dmp").find("(SIGABRT)"), std::string::npos);
    EXPECT_GT(stderrText.find("Dump\nOpppsss!!!\n"), stderrText.find("WrennaDump created.")) << stderrText;
    EXPECT_NE(stderrText.find("Dump\nOpppsss!!!\n"), std::string::npos) << stderrText;
    fs::remove_all(home);
}

TEST(SaveNotice, ADamagedFileAndAFailedSaveEachWriteTheirLineAndShowOneNoticeOnce)
{
    GameDriver game;
    ASSERT_TRUE(game.StartToMainMenu());
    ASSERT_EQ(game.Quit(), 0);
    const std::string folder = game.DataHome() + "/brambleton";
    std::string progress = TestSupport::ReadFile(folder + "/Save0_5.dat");
    ASSERT_FALSE(progress.empty());
    TestSupport::WriteFile(folder + "/Save0_5.dat", progress.substr(0, 9));

    // The next run puts the file aside as it reads the player's progress, and says so once over the menu.
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.SkipSplash());
    ASSERT_TRUE(game.WaitForScreen(GameDriver::kMainMenu));
    ASSERT_TRUE(game.WaitForWindow(NoticeGui::kWindow));
    game.StepFor(0.8f);
    ASSERT_FALSE(game.Screenshot("save_notice").empty());
    ASSERT_NE(game.FindElement("NOTICE_FILE_SET_ASIDE_TEXT"), nullptr);
    EXPECT_EQ(game.FindElement("NOTICE_SAVE_FAILED_TEXT"), nullptr);
    ASSERT_TRUE(game.ClickElement("NOTICE_OK"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    game.StepFor(1.0f);
    EXPECT_EQ(game.CurrentWindow(), GameDriver::kNoWindow);
    const std::string log = TestSupport::ReadFile(folder + "/brambleton.log");
    EXPECT_EQ(Count(log, "Damaged progress file: " + folder + "/Save0_5.dat, moved to"), 1u) << log;

    // A full disk: the options' OK saves the settings and fails; the notice comes once, not at each save.
    Corvane::Platform::SetWriteSeam([](size_t, size_t) { return size_t(0); });
    testing::internal::CaptureStderr();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(game.ClickElement("MAINMENU_OPTIONS"));
        ASSERT_TRUE(game.WaitForWindow(5));
        ASSERT_TRUE(game.ClickElement("OPT_OK_BUTTON"));
        ASSERT_TRUE(game.WaitUntil([&] { return game.CurrentWindow() != 5; }, 120));
        if (round == 0) {
            ASSERT_TRUE(game.WaitForWindow(NoticeGui::kWindow));
            ASSERT_NE(game.FindElement("NOTICE_SAVE_FAILED_TEXT"), nullptr);
            ASSERT_TRUE(game.ClickElement("NOTICE_OK"));
        }
        ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
        game.StepFor(0.5f);
        EXPECT_EQ(game.CurrentWindow(), GameDriver::kNoWindow) << round;
    }
    Corvane::Platform::SetWriteSeam(nullptr);
    const std::string errors = testing::internal::GetCapturedStderr();
    const std::string after = TestSupport::ReadFile(folder + "/brambleton.log");
    // In the log and on stderr alike.
    EXPECT_EQ(Count(after, "Error: Could not write " + folder + "/Save0_1.dat"), 2u) << after;
    EXPECT_EQ(Count(errors, "Error: Could not write " + folder + "/Save0_1.dat"), 2u) << errors;
    EXPECT_EQ(game.Quit(), 0);
}

TEST(SaveNotice, WithoutTheLockTheGameSaysWhyAndNeitherItNorASecondStartWritesAnything)
{
    GameDriver game;
    const std::string folder = game.DataHome() + "/brambleton";
    // A folder where the lock file goes: the lock cannot be taken, but the folder could be written.
    fs::create_directories(folder + "/brambleton.lock");
    ASSERT_TRUE(game.StartToMainMenu("Nobody"));
    ASSERT_TRUE(game.WaitForWindow(NoticeGui::kWindow));
    ASSERT_NE(game.FindElement("NOTICE_NO_LOCK_TEXT"), nullptr);
    ASSERT_TRUE(game.ClickElement("NOTICE_OK"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
    ASSERT_TRUE(game.ClickElement("MAINMENU_OPTIONS"));
    ASSERT_TRUE(game.WaitForWindow(5));
    ASSERT_TRUE(game.ClickElement("OPT_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));

    // A second start beside it runs unlocked too, and writes nothing either.
    const auto saysUnsaved = [](const std::string& said) { return said.find("without saving") != std::string::npos; };
    std::string said;
    RunProgramUntil(game.WorkFolder(), game.DataHome(), said, saysUnsaved);
    EXPECT_NE(said.find("Warning: No single-instance lock"), std::string::npos);
    EXPECT_EQ(game.Quit(), 0);

    // A file where the per-user folder goes: the warning names the folder that could not be made.
    const std::string blocked = fs::absolute(game.WorkFolder() + "/blocked").string();
    TestSupport::WriteFile(blocked + "/brambleton", "");
    RunProgramUntil(game.WorkFolder(), blocked, said, saysUnsaved);
    EXPECT_NE(said.find("No single-instance lock in \"" + blocked + "/brambleton\""), std::string::npos) << said;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"brambleton.lock"});
}

TEST(SaveNotice, OverALevelTheNoticeHoldsThePanelUntilItsOk)
{
    GameDriver game;
    const std::string folder = game.DataHome() + "/brambleton";
    ASSERT_TRUE(game.StartFirstLevel(1));
    game.StepFor(1.0f);
    ASSERT_EQ(game.Quit(), 0);
    const std::string saved = TestSupport::ReadFile(folder + "/Save0_4.dat");
    ASSERT_GT(saved.size(), 40u);
    TestSupport::WriteFile(folder + "/Save0_4.dat", saved.substr(0, 40));

    // The Menu button under the notice takes no click; after its OK it opens the game menu.
    auto heldUntilOk = [&](const char* text, const char* picture) {
        ASSERT_TRUE(game.WaitForWindow(NoticeGui::kWindow));
        EXPECT_EQ(game.CurrentScreen(), GameDriver::kGame);
        ASSERT_NE(game.FindElement(text), nullptr);
        game.StepFor(0.8f);
        ASSERT_FALSE(game.Screenshot(picture).empty());
        const Corvane::GuiContainer* top = GamePanel::GetSingletonPtr()->GetTopInfo();
        const Corvane::GuiElement* menu = top ? top->GetByName(GamePanel::kMenuButton) : nullptr;
        ASSERT_NE(menu, nullptr);
        game.ClickMiddle(ElementAreaOf(*menu));
        game.StepFor(0.5f);
        EXPECT_EQ(game.CurrentWindow(), NoticeGui::kWindow);
        ASSERT_TRUE(game.ClickElement("NOTICE_OK"));
        ASSERT_TRUE(game.WaitForWindow(GameDriver::kNoWindow));
        ASSERT_TRUE(game.ClickElement("GAMEPANELMENU"));
        ASSERT_TRUE(game.WaitForWindow(3));
    };

    // A damaged saved level, continued: put aside, the level starts afresh, the notice after the briefing.
    ASSERT_TRUE(game.StartToMap());
    ASSERT_TRUE(game.ClickLevel(1, 13));
    ASSERT_TRUE(game.ClickElement("CONTINUE_OK"));
    ASSERT_TRUE(game.WaitForWindow(1));
    ASSERT_TRUE(game.ClickElement("TASKLEVEL_OK_BUTTON"));
    heldUntilOk("NOTICE_FILE_SET_ASIDE_TEXT", "save_notice_over_level");

    // A failed save of the settings from the in-level options: the notice after the game menu.
    Corvane::Platform::SetWriteSeam([](size_t, size_t) { return size_t(0); });
    ASSERT_TRUE(game.ClickElement("GAMEMENU_SETTINGS_BUTTON"));
    ASSERT_TRUE(game.WaitForWindow(5));
    ASSERT_TRUE(game.ClickElement("OPT_OK_BUTTON"));
    ASSERT_TRUE(game.WaitForWindow(3));
    Corvane::Platform::SetWriteSeam(nullptr);
    ASSERT_TRUE(game.ClickElement("GAMEMENU_CONTINUE_BUTTON"));
    heldUntilOk("NOTICE_SAVE_FAILED_TEXT", "save_notice_after_game_menu");
    EXPECT_EQ(game.Quit(), 0);
}
