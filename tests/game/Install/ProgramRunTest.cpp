#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "GameDriver.h"
#include "Log/ReportAssert.h"
#include "TestSupport.h"
#include "ToolKit/PngFile.h"

// The program itself, started as a player starts it: from any folder, with its content beside it or
// installed, or with none at all; and installed into a prefix of its own with what desktops need.

namespace fs = std::filesystem;

namespace {

const std::string kAppId = "org.brambleton.Brambleton";
// The splash's two pictures take eight seconds; the start-up load follows, then the main menu. The margin is
// wide because the whole-binary step runs these beside every other binary on a loaded machine, where 16 s
// was seen to close the game before its menu, and so before it had anything to save.
constexpr auto kToTheMainMenu = std::chrono::seconds(30);

struct Ended {
    int exitCode = -1; // -1: killed or still running when given up
    double seconds = 0.0;
    std::string errors; // what it wrote to stderr
};

// A scratch folder of the test's own, gone with it.
struct Scratch {
    fs::path path;
    Scratch()
    {
        std::string pattern = (fs::temp_directory_path() / "brambleton-run-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Scratch()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// Starts the program in the folder with the given per-user folder, headless as the tests run everything.
class Program {
public:
    Program(const fs::path& program, const fs::path& folder, const fs::path& dataHome)
        : mErrors(dataHome.string() + ".stderr")
    {
        fs::create_directories(dataHome);
        mStart = std::chrono::steady_clock::now();
        mPid = fork();
        if (mPid == 0) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
            setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
            // A sanitizer build of the program checks for leaks as it exits, and meets what the software
            // driver keeps from libraries already unloaded, which no suppression can name; the program's
            // own memory is checked by the tests that run the game in their process.
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            if (!freopen(mErrors.c_str(), "w", stderr) || chdir(folder.c_str()) != 0)
                _exit(126);
            execl(program.c_str(), "brambleton", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Program()
    {
        if (mPid > 0 && !mDone) {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
    }
    // Asks it to close, as the window's close button would (SDL hears SIGTERM as a quit).
    void Close() { kill(mPid, SIGTERM); }
    Ended Wait(std::chrono::milliseconds limit)
    {
        Ended ended;
        int status = 0;
        for (auto waited = std::chrono::milliseconds(0); waited <= limit; waited += std::chrono::milliseconds(10)) {
            if (waitpid(mPid, &status, WNOHANG) == mPid) {
                mDone = true;
                ended.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ended.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
        ended.errors = TestSupport::ReadFile(mErrors);
        return ended;
    }

private:
    pid_t mPid = -1;
    bool mDone = false;
    std::string mErrors;
    std::chrono::steady_clock::time_point mStart;
};

std::vector<std::string> Listing(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A run that reached the game proper and was then closed: exit code 0, no fatal check on the way, and
// the saves the closing game writes in the per-user folder, together with the lock and nothing else.
void ExpectPlayedAndClosed(const Ended& ended, const fs::path& userFolder)
{
    EXPECT_EQ(ended.exitCode, 0) << ended.errors;
    EXPECT_EQ(ended.errors.find("ERROR NOTIFICATION"), std::string::npos) << ended.errors;
    EXPECT_EQ(ended.errors.find("no game content"), std::string::npos) << ended.errors;
    ASSERT_TRUE(fs::is_directory(userFolder));
    const std::vector<std::string> files = Listing(userFolder);
    EXPECT_NE(std::find(files.begin(), files.end(), "Users.dat"), files.end()) << "saved at the end";
    EXPECT_EQ(std::find(files.begin(), files.end(), "Assert.txt"), files.end());
}

int Shell(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(ProgramRun, StartedFromTheRootOrAnEmptyFolderItFindsItsContentBesideItselfAndWritesNothingThere)
{
    Scratch scratch;
    const fs::path program = fs::path(CORVANE_RUN_DIR) / "brambleton";
    const fs::path empty = scratch.path / "empty";
    fs::create_directories(empty);
    const bool rootHadReports = fs::exists("/Assert.txt") || fs::exists("/BrevDump.dmp");
    Program fromRoot(program, "/", scratch.path / "home-root");
    Program fromEmpty(program, empty, scratch.path / "home-empty");
    std::this_thread::sleep_for(kToTheMainMenu);
    fromRoot.Close();
    fromEmpty.Close();
    const Ended root = fromRoot.Wait(std::chrono::seconds(20));
    const Ended elsewhere = fromEmpty.Wait(std::chrono::seconds(20));
    ExpectPlayedAndClosed(root, scratch.path / "home-root" / "brambleton");
    ExpectPlayedAndClosed(elsewhere, scratch.path / "home-empty" / "brambleton");
    EXPECT_TRUE(Listing(empty).empty()) << Listing(empty).front();
    if (!rootHadReports) {
        EXPECT_FALSE(fs::exists("/Assert.txt") || fs::exists("/BrevDump.dmp"));
    }
}

TEST(ProgramRun, WithNoContentAnywhereItSaysWhereItLookedInOneLineAndEndsAtOnceWithAnError)
{
    // The program alone in a bin folder: nothing beside it, nothing in the share folder beside that.
    Scratch scratch;
    fs::create_directories(scratch.path / "bin");
    fs::copy_file(fs::path(CORVANE_RUN_DIR) / "brambleton", scratch.path / "bin" / "brambleton");
    // A data folder with only half the content counts as none.
    fs::create_directories(scratch.path / "share" / "brambleton" / "media");
    const fs::path folder = scratch.path / "elsewhere";
    fs::create_directories(folder);
    Program run(scratch.path / "bin" / "brambleton", folder, scratch.path / "home");
    const Ended ended = run.Wait(std::chrono::seconds(10));
    EXPECT_EQ(ended.exitCode, 2);
    EXPECT_LT(ended.seconds, 2.0);
    const std::string bin = (scratch.path / "bin").string();
    const std::string share = (scratch.path / "share" / "brambleton").string();
    EXPECT_EQ(ended.errors, "no game content found in " + bin + " or " + share + " (each needs media/ and fsdata/)\n");
    EXPECT_TRUE(Listing(folder).empty());
}

TEST(ProgramRun, InstalledIntoAPrefixItCarriesAValidLauncherEntryMetadataAndIconsAndRunsFromAnotherFolder)
{
    Scratch scratch;
    const fs::path prefix = scratch.path / "prefix";
    ASSERT_EQ(Shell(std::string("\"") + CORVANE_CMAKE + "\" --install \"" + CORVANE_BINARY_DIR + "\" --prefix \"" +
                    prefix.string() + "\" > \"" + (scratch.path / "install.log").string() + "\""),
              0)
        << TestSupport::ReadFile((scratch.path / "install.log").string());

    EXPECT_TRUE(fs::is_regular_file(prefix / "bin" / "brambleton"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "brambleton" / "fsdata" / "strings.xml"));
    EXPECT_EQ(fs::file_size(prefix / "share" / "brambleton" / "media" / "cursor.png"),
              fs::file_size(fs::path(CORVANE_RUN_DIR) / "media" / "cursor.png"));
    for (int size : {48, 128, 256}) {
        const fs::path icon = prefix / "share" / "icons" / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) /
                              "apps" / (kAppId + ".png");
        ASSERT_TRUE(fs::is_regular_file(icon)) << icon;
        const Tools::RgbaImage picture = Tools::ReadPng(icon.string());
        EXPECT_EQ(picture.width, size);
        EXPECT_EQ(picture.height, size);
        // The barn's red wall in the middle, the sky above it, both drawn.
        const uint8_t* middle = &picture.pixels[(size_t(size) * size_t(size * 5 / 8) + size_t(size * 3 / 8)) * 4];
        EXPECT_GT(middle[0], 150) << size;
        EXPECT_LT(middle[2], 90) << size;
        EXPECT_EQ(middle[3], 255) << size;
    }
    const fs::path desktop = prefix / "share" / "applications" / (kAppId + ".desktop");
    const fs::path metainfo = prefix / "share" / "metainfo" / (kAppId + ".metainfo.xml");
    ASSERT_TRUE(fs::is_regular_file(desktop));
    ASSERT_TRUE(fs::is_regular_file(metainfo));
    EXPECT_EQ(Shell("desktop-file-validate \"" + desktop.string() + "\""), 0);
    EXPECT_EQ(Shell("appstreamcli validate --no-net \"" + metainfo.string() + "\" > /dev/null"), 0);

    const fs::path folder = scratch.path / "elsewhere";
    fs::create_directories(folder);
    Program run(prefix / "bin" / "brambleton", folder, scratch.path / "home");
    std::this_thread::sleep_for(kToTheMainMenu);
    run.Close();
    ExpectPlayedAndClosed(run.Wait(std::chrono::seconds(20)), scratch.path / "home" / "brambleton");
    EXPECT_TRUE(Listing(folder).empty());
}

TEST(ProgramRun, AFatalCheckIsWrittenIntoThePerUserFolderBesideTheSavesNotIntoTheStartingFolder)
{
    GameDriver game;
    ASSERT_TRUE(game.Start());
    CORVANE_CHECK_TAG("Game.exe", false, "a broken invariant");
    ASSERT_EQ(game.Asserts().Reports().size(), 1u);
    const std::string report = TestSupport::ReadFile(game.DataHome() + "/brambleton/Assert.txt");
    EXPECT_NE(report.find("a broken invariant"), std::string::npos);
    EXPECT_FALSE(fs::exists(fs::path(game.WorkFolder()) / "Assert.txt"));
    EXPECT_EQ(game.Quit(), 0);
}
