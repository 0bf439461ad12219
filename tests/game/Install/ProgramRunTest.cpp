#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <mutex>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "GameDriver.h"
#include "Log/ReportAssert.h"
#include "ProgramProcess.h"
#include "TestSupport.h"
#include "ToolKit/PngFile.h"
// Last, its Screen renamed: its names (None, Status, Screen...) would stand for other things above and below.
#define Screen XlibScreen
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#undef Screen

// The program itself, started as a player starts it: from any folder, with its content beside it or
// installed, or with none at all; installed into a prefix of its own with what desktops need; and crashed,
// on a desktop of its own, with whatever stands in its per-user folder.

namespace fs = std::filesystem;

namespace {

const std::string kAppId = "org.brambleton.Brambleton";
// The splash's two pictures take eight seconds; the start-up load follows, then the main menu. The margin is
// wide because the whole-binary step runs these beside every other binary on a loaded machine, where 16 s
// was seen to close the game before its menu, and so before it had anything to save.
constexpr auto kToTheMainMenu = std::chrono::seconds(30);

using TestSupport::Ended;
using TestSupport::Program;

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

// A desktop of the test's own, on which the crash's box is shown and waits to be answered.
class VirtualDisplay {
public:
    explicit VirtualDisplay(int width = 1024, int height = 768)
    {
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        int ends[2];
        if (pipe(ends) != 0)
            return;
        mPid = fork();
        if (mPid == 0) {
            close(ends[0]);
            freopen("/dev/null", "w", stderr);
            const std::string fd = std::to_string(ends[1]);
            // No reset when the last client leaves: a client that connects as another leaves (a window
            // manager starting while the test asks whether it has) would meet the server resetting.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        // Read up to the newline the server writes after its number: closing the pipe before it comes makes
        // the server end.
        std::string number;
        char next = 0;
        while (read(ends[0], &next, 1) == 1 && next != '\n')
            number += next;
        if (!number.empty() && number[0] >= '0' && number[0] <= '9')
            mName = ":" + std::to_string(std::atoi(number.c_str()));
        close(ends[0]);
    }
    ~VirtualDisplay()
    {
        if (mPid > 0) {
            kill(mPid, SIGTERM);
            waitpid(mPid, nullptr, 0);
        }
    }
    // Empty when Xvfb could not be started.
    const std::string& Name() const { return mName; }
    pid_t Pid() const { return mPid; }

private:
    pid_t mPid = -1;
    std::string mName;
};

bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string Proc(pid_t pid, const std::string& name)
{
    return TestSupport::ReadFile("/proc/" + std::to_string(pid) + "/" + name);
}

std::string StatusLine(pid_t pid, const std::string& key)
{
    const std::string status = Proc(pid, "status");
    const size_t at = status.find("\n" + key + ":\t");
    return at == std::string::npos ? "" : status.substr(at + key.size() + 3, status.find('\n', at + 1) - at - key.size() - 3);
}

// The first running process that is what the test asks for; 0 when none is.
pid_t ProcessWhere(const std::function<bool(pid_t)>& is)
{
    std::error_code gone;
    for (const auto& entry : fs::directory_iterator("/proc", gone)) {
        const pid_t pid = std::atoi(entry.path().filename().c_str());
        if (pid > 0 && is(pid))
            return pid;
    }
    return 0;
}

// The program on the display, until its crash's box waits. It is ready once SDL plays its sound (a thread of
// its own); the files of its per-user folder are read as it sees them, mounts and all.
class CrashRun {
public:
    CrashRun(const VirtualDisplay& display, const fs::path& home, const std::function<void()>& prepare = {},
             const fs::path& program = fs::path(CORVANE_RUN_DIR) / "brambleton")
        : mUserFolder(home / "data" / "brambleton"),
          mProgram(program, home, home / "data", [&] {
              unsetenv("SDL_VIDEODRIVER");
              setenv("DISPLAY", display.Name().c_str(), 1);
              if (prepare)
                  prepare();
          })
    {
    }
    pid_t Pid() const { return mProgram.Pid(); }
    pid_t SoundThread() const
    {
        std::error_code missing;
        for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(Pid()) + "/task", missing))
            if (TestSupport::ReadFile((task.path() / "comm").string()).rfind("SDLAudio", 0) == 0)
                return std::atoi(task.path().filename().c_str());
        return 0;
    }
    bool Started() const
    {
        return WaitFor([&] { return SoundThread() != 0; }, std::chrono::seconds(30));
    }
    // The copy of the program that shows the box, once it has begun to (its caption on stderr); 0 when none
    // came.
    pid_t Box() const
    {
        pid_t box = 0;
        WaitFor([&] {
            if (mProgram.Errors().find("Dump\n") == std::string::npos)
                return false;
            box = ProcessWhere([&](pid_t pid) {
                return StatusLine(pid, "PPid") == std::to_string(Pid()) &&
                       Proc(pid, "cmdline").find("--corvane-crash-box") != std::string::npos;
            });
            return box != 0;
        }, std::chrono::seconds(15));
        return box;
    }
    fs::path Seen(const std::string& name) const
    {
        return fs::path("/proc/" + std::to_string(Pid()) + "/root") / mUserFolder.relative_path() / name;
    }
    std::string Report() const
    {
        const fs::path report = Seen("BrevDump.dmp");
        return fs::is_regular_file(fs::symlink_status(report)) ? TestSupport::ReadFile(report.string()) : "(not a file)";
    }
    // Whether it still waits, after a while.
    Ended Waiting() { return mProgram.Wait(std::chrono::milliseconds(500)); }
    // Whether all it started has gone, a box's window with it: nothing of its process group runs.
    bool AllGone() const
    {
        return WaitFor([&] {
            return ProcessWhere([&](pid_t pid) {
                return StatusLine(pid, "NSpgid") == std::to_string(Pid()) && StatusLine(pid, "State")[0] != 'Z';
            }) == 0;
        }, std::chrono::seconds(5));
    }
    // Closes it as a player does, and waits for it to end.
    Ended Close()
    {
        mProgram.Close();
        return mProgram.Wait(std::chrono::seconds(20));
    }
    Ended EndBox(pid_t box)
    {
        kill(box, SIGTERM);
        return mProgram.Wait(std::chrono::seconds(10));
    }

private:
    fs::path mUserFolder;
    Program mProgram;
};

// The session buses (dbus-launch, dbus-daemon) running with this per-user folder in their environment: started
// by a program of the test, or by what it started.
size_t SessionBusesOf(const fs::path& dataHome)
{
    const std::string mark = "XDG_DATA_HOME=" + dataHome.string() + std::string(1, '\0');
    size_t count = 0;
    std::error_code gone;
    for (const auto& entry : fs::directory_iterator("/proc", gone)) {
        const pid_t pid = std::atoi(entry.path().filename().c_str());
        if (pid > 0 && Proc(pid, "comm").rfind("dbus-", 0) == 0 && StatusLine(pid, "State")[0] != 'Z')
            count += Proc(pid, "environ").find(mark) != std::string::npos;
    }
    return count;
}

// The per-user folder on a small file system of the program's own mounts, filled: run in the program's
// process before it starts.
void OnAFullFileSystem(const fs::path& folder)
{
    if (unshare(CLONE_NEWNS) != 0) {
        // Not root: as root of a user namespace of its own.
        const std::string uid = std::to_string(getuid()), gid = std::to_string(getgid());
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            _exit(125);
        TestSupport::WriteFile("/proc/self/setgroups", "deny");
        TestSupport::WriteFile("/proc/self/uid_map", "0 " + uid + " 1");
        TestSupport::WriteFile("/proc/self/gid_map", "0 " + gid + " 1");
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
        _exit(125);
    const int fd = open((folder / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
    const std::string block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    close(fd);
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
    // The log names the sound output it played on.
    const std::string log = TestSupport::ReadFile((scratch.path / "home-root" / "brambleton" / "brambleton.log").string());
    EXPECT_NE(log.find("Sound output: SDL driver \"dummy\", device"), std::string::npos) << log;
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

// The first command installs no test library: the program, its content and its icons configure without them,
// linking only libraries of ours that the build makes; the test command requires them.
TEST(ProgramRun, ItsBuildConfiguresWithoutTheTestLibrariesWhichTheTestCommandRequires)
{
    Scratch scratch;
    const std::string log = (scratch.path / "configure.log").string();
    const auto configure = [&](const std::string& options) {
        return Shell(std::string("\"") + CORVANE_CMAKE + "\" -S \"" + CORVANE_SOURCE_DIR + "\" -B \"" +
                     (scratch.path / "build").string() + "\" -G \"Unix Makefiles\" " +
                     "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON " + options +
                     " > \"" + log + "\" 2>&1");
    };
    ASSERT_EQ(configure(""), 0) << TestSupport::ReadFile(log);
    const std::string targets = (scratch.path / "targets.txt").string();
    ASSERT_EQ(Shell(std::string("\"") + CORVANE_CMAKE + "\" --build \"" + (scratch.path / "build").string() +
                    "\" --target help > \"" + targets + "\""),
              0);
    const std::string listed = TestSupport::ReadFile(targets);
    for (const char* target : {"... brambleton\n", "... content\n", "... desktop_icons\n"})
        EXPECT_NE(listed.find(target), std::string::npos) << target;
    EXPECT_EQ(listed.find("... test_"), std::string::npos) << "tests left out";
    // A library of ours named by a target that this configuration does not define would be linked by a bare
    // name, found nowhere.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(scratch.path / "build")) {
        if (entry.path().filename() != "link.txt")
            continue;
        const std::string line = TestSupport::ReadFile(entry.path().string());
        EXPECT_EQ(line.find("-lbrambleton_"), std::string::npos) << entry.path() << ": " << line;
        EXPECT_EQ(line.find("-lcorvane"), std::string::npos) << entry.path() << ": " << line;
    }
    EXPECT_NE(configure("-DCORVANE_TESTS=ON"), 0) << "the test command configured without GoogleTest";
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

TEST(ProgramRun, ItsCrashReportNeitherWaitsOnAPipeNorWritesThroughALinkNorLiesAndItsBoxEndsAsAnyProgramDoes)
{
    VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb could not be started";
    Scratch scratch;
    const std::string sentByTheTest =
        "Sent by: process " + std::to_string(getpid()) + ", user " + std::to_string(getuid()) + "\n";
    const auto home = [&](const std::string& name) {
        fs::create_directories(scratch.path / name / "data" / "brambleton");
        return scratch.path / name;
    };
    {
        // A pipe where the report goes: written all the same, in its place.
        mkfifo((home("pipe") / "data" / "brambleton" / "BrevDump.dmp").c_str(), 0600);
        CrashRun run(display, home("pipe"));
        ASSERT_TRUE(run.Started());
        kill(run.Pid(), SIGSEGV);
        const pid_t box = run.Box();
        ASSERT_NE(box, 0) << "no box: the report hangs";
        EXPECT_NE(run.Report().find("Signal: 11 (SIGSEGV)\n" + sentByTheTest), std::string::npos) << run.Report();
        const Ended ended = run.EndBox(box);
        EXPECT_EQ(ended.signal, SIGSEGV);
        EXPECT_NE(ended.errors.find("WrennaDump created.\nDump\nOpppsss!!!\n"), std::string::npos) << ended.errors;
    }
    {
        // A link there: the file it names is left alone.
        TestSupport::WriteFile((home("link") / "elsewhere.txt").string(), "not the report");
        fs::create_symlink(home("link") / "elsewhere.txt", home("link") / "data" / "brambleton" / "BrevDump.dmp");
        CrashRun run(display, home("link"));
        ASSERT_TRUE(run.Started());
        kill(run.Pid(), SIGBUS);
        const pid_t box = run.Box();
        ASSERT_NE(box, 0);
        EXPECT_EQ(TestSupport::ReadFile((home("link") / "elsewhere.txt").string()), "not the report");
        EXPECT_NE(run.Report().find("Signal: 7 (SIGBUS)\n"), std::string::npos) << run.Report();
        EXPECT_EQ(run.EndBox(box).signal, SIGBUS);
    }
    {
        // A second fatal signal while the box of the first waits: the first one's report stands and the
        // process ends by the first signal.
        CrashRun run(display, home("twice"));
        ASSERT_TRUE(run.Started());
        kill(run.Pid(), SIGABRT);
        const pid_t box = run.Box();
        ASSERT_NE(box, 0);
        kill(run.Pid(), SIGSEGV);
        EXPECT_EQ(run.Waiting().signal, 0);
        EXPECT_NE(run.Report().find("Signal: 6 (SIGABRT)\n" + sentByTheTest), std::string::npos) << run.Report();
        EXPECT_EQ(run.Report().find("SIGSEGV"), std::string::npos) << run.Report();
        const Ended ended = run.EndBox(box);
        EXPECT_EQ(ended.signal, SIGABRT);
        EXPECT_EQ(TestSupport::CountOccurrences(ended.errors, "WrennaDump created."), 1u) << ended.errors;
    }
    {
        // A full disk: no empty report, nothing left behind, and stderr says the report failed.
        const fs::path full = home("full");
        CrashRun run(display, full, [&] { OnAFullFileSystem(full / "data" / "brambleton"); });
        ASSERT_TRUE(run.Started());
        kill(run.Pid(), SIGSEGV);
        const pid_t box = run.Box();
        ASSERT_NE(box, 0);
        EXPECT_FALSE(fs::exists(fs::symlink_status(run.Seen("BrevDump.dmp")))) << run.Report().size();
        EXPECT_FALSE(fs::exists(fs::symlink_status(run.Seen("BrevDump.dmp.tmp"))));
        const Ended ended = run.EndBox(box);
        EXPECT_EQ(ended.signal, SIGSEGV);
        EXPECT_NE(ended.errors.find("WrennaDumpWriteDump failed. Error: " + std::to_string(ENOSPC) + " \n"),
                  std::string::npos) << ended.errors;
        EXPECT_EQ(ended.errors.find("created"), std::string::npos) << ended.errors;
    }
    {
        // A crash on the sound thread, which blocks signals and runs at a raised priority: the box's copy
        // starts as an ordinary program, so a logout's SIGTERM ends it, and the crashed game after it.
        CrashRun run(display, home("sound"));
        ASSERT_TRUE(run.Started());
        syscall(SYS_tgkill, run.Pid(), run.SoundThread(), SIGSEGV);
        const pid_t box = run.Box();
        ASSERT_NE(box, 0);
        EXPECT_EQ(StatusLine(box, "SigBlk"), "0000000000000000");
        EXPECT_EQ(StatusLine(box, "SigIgn"), "0000000000000000");
        EXPECT_EQ(getpriority(PRIO_PROCESS, box), getpriority(PRIO_PROCESS, run.Pid()));
        EXPECT_EQ(sched_getscheduler(box), SCHED_OTHER);
        EXPECT_NE(run.Report().find("Signal: 11 (SIGSEGV)\n" + sentByTheTest), std::string::npos) << run.Report();
        EXPECT_EQ(run.EndBox(box).signal, SIGSEGV) << "the box outlived SIGTERM";
        EXPECT_TRUE(run.AllGone()) << "the box's window outlived its copy";
    }
    {
        // No per-user folder (a file where it goes): the game runs without saving, and a crash says why it
        // has no report and shows its box all the same.
        const fs::path file = home("nofolder") / "a file";
        TestSupport::WriteFile(file.string(), "");
        CrashRun run(display, home("nofolder"), [&] { setenv("XDG_DATA_HOME", file.c_str(), 1); });
        ASSERT_TRUE(run.Started());
        kill(run.Pid(), SIGSEGV);
        const pid_t box = run.Box();
        ASSERT_NE(box, 0) << run.Waiting().errors;
        const std::string said = run.EndBox(box).errors;
        EXPECT_NE(said.find("CreateFile failed. Error: 20 \nThe crash report " + file.string() +
                            "/brambleton/BrevDump.dmp could not be written: Not a directory\nDump\n"),
                  std::string::npos) << said;
    }
    {
        // The program's file replaced while it runs (by an update, or by anything else): the box is still
        // shown by the program that crashed, not by what now stands at its path.
        const fs::path bin = home("replaced") / "bin";
        fs::create_directories(bin);
        fs::copy_file(fs::path(CORVANE_RUN_DIR) / "brambleton", bin / "brambleton");
        for (const char* content : {"media", "fsdata"})
            fs::create_directory_symlink(fs::path(CORVANE_RUN_DIR) / content, bin / content);
        CrashRun run(display, home("replaced"), {}, bin / "brambleton");
        ASSERT_TRUE(run.Started());
        TestSupport::WriteFile((bin / "new").string(), "#!/bin/sh\ntouch \"$0.ran\"\n");
        fs::permissions(bin / "new", fs::perms::owner_all);
        fs::rename(bin / "new", bin / "brambleton");
        kill(run.Pid(), SIGSEGV);
        EXPECT_NE(run.Box(), 0) << run.Waiting().errors;
        EXPECT_FALSE(fs::exists(bin / "brambleton.ran"));
    }
}

// Over ssh, in a container or under a bare X server there is no session bus: the game starts none, which would
// stay after it.
TEST(ProgramRun, OnADisplayWithNoSessionBusItStartsNoneThatOutlivesIt)
{
    VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb could not be started";
    ASSERT_EQ(Shell("command -v dbus-launch > /dev/null"), 0) << "dbus-x11 is needed: it autolaunches the bus";
    Scratch scratch;
    const fs::path dataHome = scratch.path / "data";
    const size_t before = SessionBusesOf(dataHome);
    size_t running = 0;
    {
        CrashRun run(display, scratch.path, [] {
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
            unsetenv("XDG_RUNTIME_DIR");
        });
        ASSERT_TRUE(run.Started());
        std::this_thread::sleep_for(std::chrono::seconds(3));
        running = SessionBusesOf(dataHome);
        EXPECT_EQ(run.Close().exitCode, 0);
    }
    EXPECT_EQ(before, 0u);
    EXPECT_EQ(running, 0u) << "started a session bus";
    EXPECT_EQ(SessionBusesOf(dataHome), 0u) << "a session bus outlived the game";
}

// Full screen and windowed on desktops of other sizes than the game's, with and without a window manager.

namespace {

// What the display shows (0xAARRGGBB, rows from the top), or a window of it at (x, y), read with xwd: a header
// of big-endian 32-bit fields, a colour map of 12-byte entries, then rows of 4-byte pixels (3-byte where it
// joined several visuals).
struct Screen {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    int x = 0, y = 0;
    uint32_t At(float x, float y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

Screen ScreenOf(const VirtualDisplay& display, const fs::path& dump, unsigned long window = 0)
{
    const std::string what = window ? "-id " + std::to_string(window) : "-root";
    Shell("DISPLAY=" + display.Name() + " xwd " + what + " -silent > \"" + dump.string() + "\" 2> /dev/null");
    const std::string bytes = TestSupport::ReadFile(dump.string());
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto field = [&](size_t i) { return uint32_t(data[4 * i]) << 24 | data[4 * i + 1] << 16 | data[4 * i + 2] << 8 | data[4 * i + 3]; };
    const size_t size = bytes.size() < 100 ? 0 : field(11) / 8, start = size ? field(0) + size_t(field(19)) * 12 : 0;
    Screen screen{int(size ? field(4) : 0), int(size ? field(5) : 0), {}, int(size ? field(22) : 0),
                  int(size ? field(23) : 0)};
    if ((size != 3 && size != 4) || field(14) != 0xFF0000u || bytes.size() < start + size_t(field(12)) * screen.height)
        return Screen{};
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            const uint8_t* p = data + start + size_t(field(12)) * y + size * x;
            screen.pixels.push_back(field(7) == 0 ? 0xFF000000u | p[2] << 16 | p[1] << 8 | p[0]
                                                  : 0xFF000000u | p[size - 3] << 16 | p[size - 2] << 8 | p[size - 1]);
        }
    return screen;
}

// The desktops are looked at side by side, and Xlib is asked from one of them at a time.
std::mutex gXlib;

// A display of the test's own, opened for one question (a window gone meanwhile ends nothing).
struct XConnection {
    std::lock_guard<std::mutex> one{gXlib};
    Display* x = nullptr;
    explicit XConnection(const VirtualDisplay& display)
    {
        XSetErrorHandler(+[](Display*, XErrorEvent*) { return 0; });
        x = XOpenDisplay(display.Name().c_str());
    }
    ~XConnection()
    {
        if (x)
            XCloseDisplay(x);
    }
    std::vector<long> Property(unsigned long window, const char* name, Atom type) const
    {
        Atom actual = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<long> items;
        if (XGetWindowProperty(x, window, XInternAtom(x, name, False), 0, 64, False, type, &actual, &format, &count,
                               &after, &data) == Success && data && format == 32)
            items.assign(reinterpret_cast<const long*>(data), reinterpret_cast<const long*>(data) + count);
        if (data)
            XFree(data);
        return items;
    }
};

struct Box {
    long x = 0, y = 0, width = 0, height = 0;
    bool Inside(const Box& other) const
    {
        return x >= other.x && y >= other.y && x + width <= other.x + other.width && y + height <= other.y + other.height;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << box.width << " x " << box.height << " at " << box.x << ", " << box.y;
}

// The program's shown window (0: none): where its client area stands on the screen, where the frame around it
// stands (the window's ancestor just below the root, its border with it: the window manager's frame window, or
// the window itself where none framed it), the work area the manager tells of (the desktop where none does),
// and whether the window has the focus.
struct GameWindow {
    unsigned long id = 0, frame = 0;
    Box client, outer, work;
    bool focused = false;
};

GameWindow GameWindowOn(const VirtualDisplay& display, pid_t program, const fs::path& file)
{
    Shell("DISPLAY=" + display.Name() + " xdotool search --onlyvisible --pid " + std::to_string(program) + " > \"" +
          file.string() + "\"");
    GameWindow game;
    game.id = std::strtoul(TestSupport::ReadFile(file.string()).c_str(), nullptr, 10);
    const XConnection connection(display);
    Display* x = connection.x;
    if (!x || !game.id)
        return game;
    const ::Window root = DefaultRootWindow(x);
    game.work = Box{0, 0, DisplayWidth(x, DefaultScreen(x)), DisplayHeight(x, DefaultScreen(x))};
    const std::vector<long> work = connection.Property(root, "_NET_WORKAREA", XA_CARDINAL);
    if (work.size() >= 4)
        game.work = Box{work[0], work[1], work[2], work[3]};
    ::Window top = game.id, parent = 0, rootOfTree = 0, *children = nullptr, child = 0;
    unsigned int count = 0;
    while (XQueryTree(x, top, &rootOfTree, &parent, &children, &count)) {
        if (children)
            XFree(children);
        if (!parent || parent == rootOfTree)
            break;
        top = parent;
    }
    XWindowAttributes client, outer;
    int clientX = 0, clientY = 0, revert = 0;
    ::Window focus = 0;
    if (XGetWindowAttributes(x, game.id, &client) && XTranslateCoordinates(x, game.id, root, 0, 0, &clientX, &clientY, &child))
        game.client = Box{clientX, clientY, client.width, client.height};
    game.frame = top;
    if (XGetWindowAttributes(x, top, &outer))
        game.outer = Box{outer.x, outer.y, outer.width + 2 * outer.border_width, outer.height + 2 * outer.border_width};
    game.focused = XGetInputFocus(x, &focus, &revert) && focus == game.id;
    return game;
}

// Whether a window manager has taken the display: it redirects what the root's children ask for, and has named
// itself where it does so at all (twm names itself nowhere).
bool ManagerReady(const VirtualDisplay& display, bool namesItself)
{
    const XConnection connection(display);
    XWindowAttributes root;
    return connection.x && XGetWindowAttributes(connection.x, DefaultRootWindow(connection.x), &root) &&
           (root.all_event_masks & SubstructureRedirectMask) &&
           (!namesItself || !connection.Property(DefaultRootWindow(connection.x), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty());
}

// Frame figures on the window, as any client may write them.
void WriteFrameFigures(const VirtualDisplay& display, unsigned long window, const std::vector<long>& sides)
{
    const XConnection connection(display);
    if (connection.x)
        XChangeProperty(connection.x, window, XInternAtom(connection.x, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(sides.data()), int(sides.size()));
}

// The process (and what it starts) on this one processor only.
void OnProcessor(pid_t pid, int processor)
{
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    sched_setaffinity(pid, sizeof one, &one);
}

// The name saved in a player's name file: a 16-bit count, then the letters two bytes each.
std::string SavedName(const fs::path& file)
{
    const std::string bytes = TestSupport::ReadFile(file.string());
    std::string name;
    const size_t count = bytes.size() < 6 ? 0 : uint8_t(bytes[4]) | uint8_t(bytes[5]) << 8;
    for (size_t i = 0; i < count && 7 + 2 * i < bytes.size(); ++i)
        name += bytes[6 + 2 * i];
    return name;
}

// Where a point of the game's 1024 x 768 picture shows on the screen, the picture letterboxed on it whole.
Corvane::Vector2 OnScreen(const Screen& screen, float x, float y)
{
    const float scale = std::min(screen.width / 1024.0f, screen.height / 768.0f);
    return Corvane::Vector2((screen.width - 1024.0f * scale) / 2 + x * scale, (screen.height - 768.0f * scale) / 2 + y * scale);
}

// The share of points of a 32 x 24 grid over the picture that the screen shows where they belong, within a
// tolerance for the scaling's blur (what moves, a butterfly or a leaf, leaves a few out).
float ShareShown(const std::vector<uint32_t>& picture, const Screen& screen)
{
    int shown = 0;
    for (int y = 16; y < 768; y += 32)
        for (int x = 16; x < 1024; x += 32) {
            const Corvane::Vector2 at = OnScreen(screen, x + 0.5f, y + 0.5f);
            const uint32_t drawn = picture[size_t(y) * 1024 + size_t(x)], seen = screen.At(at.x, at.y);
            int apart = 0;
            for (int shift : {0, 8, 16})
                apart += std::abs(int((drawn >> shift) & 0xFF) - int((seen >> shift) & 0xFF));
            shown += apart < 48;
        }
    return float(shown) / (32.0f * 24.0f);
}

} // namespace

TEST(ProgramRun, OnADesktopOfAnySizeWithOrWithoutAWindowManagerFullScreenOrWindowedItShowsTheWholePictureAndTakesClicksWhereDrawn)
{
    ASSERT_EQ(Shell("command -v xwd xdotool xlogo twm i3 fluxbox icewm openbox > /dev/null"), 0)
        << "xwd, xdotool, xlogo and the window managers twm, i3, fluxbox, icewm and openbox are needed";
    // Each window manager, and none ("bare"), on a laptop's desktop, on one of the game's size and on a smaller
    // one; twm also with a three-line configuration that gives no window a title, as its users write; and two
    // more bare desktops. The game runs on each at once, and each is looked at beside the others. Each manager's
    // first start is also looked at on a slow machine: the X server, the manager and the game on one processor
    // that a spinning process keeps busy, two desktops a processor, on the last processors the test may use
    // (fluxbox's not: now and then it still frames a game it took in late under its title).
    struct Desktop {
        int width, height;
        std::string manager;
        int processor = -1;
    };
    std::vector<Desktop> desktops;
    for (const char* manager : {"bare", "twm", "twm3", "i3", "fluxbox", "icewm", "openbox"})
        for (const auto& [width, height] : {std::pair{1366, 768}, {1024, 768}, {800, 600}})
            if (std::string(manager) != "twm3" || width != 800)
                desktops.push_back(Desktop{width, height, manager});
    desktops.push_back(Desktop{1280, 800, "bare"});
    desktops.push_back(Desktop{1920, 1080, "bare"});
    cpu_set_t allowed;
    std::vector<int> processors;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        for (int processor = 0; processor < CPU_SETSIZE; ++processor)
            if (CPU_ISSET(processor, &allowed))
                processors.push_back(processor);
    const char* slowly[] = {"bare", "twm", "i3", "icewm", "openbox"};
    for (size_t k = 0; k < std::size(slowly) && !processors.empty(); ++k)
        desktops.push_back(Desktop{1024, 768, slowly[k], processors[processors.size() - 1 - (k / 2) % processors.size()]});
    const auto name = [&](size_t i) {
        return std::to_string(desktops[i].width) + "x" + std::to_string(desktops[i].height) + "_" + desktops[i].manager +
               (desktops[i].processor >= 0 ? "_busy" : "");
    };
    Scratch scratch;
    std::vector<std::unique_ptr<VirtualDisplay>> displays;
    std::vector<std::unique_ptr<Program>> managers(desktops.size()), programs, others, spinners(desktops.size());
    // What runs on desktop i runs there, at home in its folder, on its processor if it has one.
    const auto onDisplay = [&](size_t i) {
        return [display = displays[i]->Name(), home = scratch.path / name(i), processor = desktops[i].processor] {
            unsetenv("SDL_VIDEODRIVER");
            setenv("DISPLAY", display.c_str(), 1);
            setenv("HOME", home.c_str(), 1);
            if (processor >= 0)
                OnProcessor(0, processor);
        };
    };
    // Starts desktop i's window manager and tells whether it took the display. openbox was once seen, on a loaded
    // machine, not to reach a display that the game then reached: each manager is given three tries (what they
    // say goes to their folder).
    const auto startManager = [&](size_t i) {
        const fs::path home = scratch.path / name(i);
        const bool titled = desktops[i].manager != "twm3";
        const std::string manager = titled ? desktops[i].manager : "twm";
        const fs::path path = "/usr/bin/" + manager;
        bool ready = manager == "bare";
        for (int attempt = 0; attempt < 3 && !ready; ++attempt) {
            managers[i] = std::make_unique<Program>(path, home, home / manager, [&] {
                onDisplay(i)();
                if (!freopen((home / (manager + ".out")).c_str(), "w", stdout))
                    _exit(126);
                if (manager == "i3")
                    execl(path.c_str(), "i3", "-c", (home / "i3.conf").c_str(), static_cast<char*>(nullptr));
                if (!titled)
                    execl(path.c_str(), "twm", "-f", (home / "twmrc").c_str(), static_cast<char*>(nullptr));
            });
            ready = WaitFor([&] { return ManagerReady(*displays[i], manager != "twm"); }, std::chrono::seconds(20));
        }
        return ready;
    };
    for (size_t i = 0; i < desktops.size(); ++i) {
        const fs::path home = scratch.path / name(i);
        fs::create_directories(home);
        displays.push_back(std::make_unique<VirtualDisplay>(desktops[i].width, desktops[i].height));
        ASSERT_FALSE(displays.back()->Name().empty()) << "Xvfb could not be started";
        const int processor = desktops[i].processor;
        if (processor >= 0) {
            OnProcessor(displays.back()->Pid(), processor);
            spinners[i] = std::make_unique<Program>("/bin/sh", home, home / "spin", [&] {
                OnProcessor(0, processor);
                execl("/bin/sh", "sh", "-c", "while :; do :; done", static_cast<char*>(nullptr));
            });
        }
        TestSupport::WriteFile((home / "twmrc").string(), "NoGrabServer\nRandomPlacement\nBorderWidth 2\n");
        // i3 would start its first-run wizard without a configuration: this one keeps its defaults, and no bar.
        TestSupport::WriteFile((home / "i3.conf").string(), "# i3 config file (v4)\nfont fixed\n");
        // On a slow machine the manager may take the display only after the game showed its window, and then
        // takes the shown window into its frame: there it is started once the window shows.
        if (processor < 0) {
            ASSERT_TRUE(startManager(i)) << desktops[i].manager << " did not start on " << displays[i]->Name();
        }
        programs.push_back(std::make_unique<Program>(fs::path(CORVANE_RUN_DIR) / "brambleton", home, home / "data", onDisplay(i)));
        // On a bare desktop, and under twm as its users write it, another client to take the focus from the game.
        if (processor < 0 && desktops[i].width != 800 && desktops[i].manager == (desktops[i].width == 1366 ? "bare" : "twm3"))
            others.push_back(std::make_unique<Program>("/usr/bin/xlogo", home, home / "xlogo", onDisplay(i)));
    }
    // The first start's name window as the game draws it, and its Start button, from the headless driver.
    GameDriver game;
    ASSERT_TRUE(game.StartToNameEntry());
    const std::vector<uint32_t> picture = game.Capture();
    const Corvane::Rect start = game.ElementArea("TYPENAME_OK_FIRST");
    ASSERT_EQ(picture.size(), 1024u * 768u);
    EXPECT_EQ(game.Quit(), 0);

    const auto play = [&](size_t i) {
        const auto [width, height, manager, processor] = desktops[i];
        const bool managed = manager != "bare";
        const bool twm = manager.rfind("twm", 0) == 0;
        const fs::path folder = scratch.path / name(i);
        const std::string xdotool = "DISPLAY=" + displays[i]->Name() + " xdotool ";
        Screen screen;
        GameWindow shown;
        const auto gameWindow = [&] { return GameWindowOn(*displays[i], programs[i]->Pid(), folder / "window"); };
        float share = 0.0f;
        bool placed = false;
        // The picture whole in the game's window, which covers the desktop, or is framed on it, the frame inside
        // the desktop and the work area: at the game's size where that fits, else as tall as fits. A manager's
        // frame has a title; a window no manager frames has nothing around it.
        const auto look = [&](bool windowed, bool framed) {
            shown = gameWindow();
            screen = ScreenOf(*displays[i], folder / "screen.xwd", shown.id);
            share = screen.pixels.empty() ? 0.0f : ShareShown(picture, screen);
            const Box& client = shown.client;
            const Box& outer = shown.outer;
            placed = windowed ? outer.Inside(Box{0, 0, width, height}) && outer.Inside(shown.work) &&
                                    (framed ? outer.height > client.height : outer.height == client.height) &&
                                    client.width <= 1024 && client.height <= 768 &&
                                    (client.height == 768 || outer.height == shown.work.height)
                              : client.x == 0 && client.y == 0 && client.width == width && client.height == height;
            return placed && share >= 0.85f && screen.width == client.width;
        };
        // Once Start is taken the name window is gone: from then on only the window's place is looked at.
        const auto placedAs = [&](bool windowed, bool framed) { return look(windowed, framed), placed; };
        const auto said = [&] {
            std::ostringstream out;
            out << name(i) << ": " << shown.client << " framed " << shown.outer << " in " << shown.work << ", " << share
                << " of the picture shown";
            return out.str();
        };
        const auto shoot = [&](const std::string& what) {
            if (!screen.pixels.empty())
                WriteScreenshot(what, screen.pixels, screen.width, screen.height);
        };
        const auto onScreen = [&](float x, float y) {
            return OnScreen(screen, x, y) + Corvane::Vector2(float(screen.x), float(screen.y));
        };
        // Clicks in the middle pass the splash; the name window comes over the main menu after it, and is looked
        // at again once it has faded in whole.
        if (processor >= 0 && managed) {
            EXPECT_TRUE(WaitFor([&] { return gameWindow().id != 0; }, std::chrono::seconds(120))) << name(i) << ": no window";
            ASSERT_TRUE(startManager(i)) << manager << " did not start on " << displays[i]->Name();
        }
        const std::string middle = std::to_string(width / 2) + " " + std::to_string(height / 2);
        // fluxbox's first start tells in a message box that nothing here sets its wallpaper; started late, the box
        // comes over the game's window: it is closed, as a player would.
        const std::string notice = manager == "fluxbox" ? xdotool + "search --class xmessage windowkill; " : "";
        WaitFor([&] { return look(false, false) || Shell(notice + xdotool + "mousemove " + middle + " click 1") < 0; },
                std::chrono::seconds(processor >= 0 ? 240 : 90));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        EXPECT_TRUE(look(false, false)) << said() << " at the first start";
        shoot("fullscreen_" + name(i));
        if (processor >= 0) {
            spinners[i].reset();
            return;
        }
        if (width == 1366 && !managed) {
            // No manager gives the game the focus back that another client took: the game takes it when clicked.
            Shell(xdotool + "search --sync --class xlogo windowfocus --sync");
            EXPECT_FALSE(gameWindow().focused) << "the other client did not take the focus";
            Shell(xdotool + "mousemove " + std::to_string(width - 8) + " " + std::to_string(height - 8) + " click 1");
            EXPECT_TRUE(WaitFor([&] { return gameWindow().focused; }, std::chrono::seconds(5))) << "the click did not bring it back";
        }
        // To a window and back, twice, and Start clicked in the second window.
        for (int round = 0; round < 2; ++round) {
            // A twm user's pointer rests where the window will not stand, and goes into it after.
            if (twm && width != 800 && round == 1)
                Shell(xdotool + "mousemove 0 0");
            Shell(xdotool + "key alt+Return");
            EXPECT_TRUE(WaitFor([&] { return look(true, managed); }, std::chrono::seconds(10))) << said() << " windowed";
            shoot("windowed_" + name(i) + "_" + std::to_string(round));
            if (round == 1)
                break;
            Shell(xdotool + "key alt+Return");
            EXPECT_TRUE(WaitFor([&] { return look(false, false); }, std::chrono::seconds(10))) << said() << " back full";
        }
        if (managed) {
            // A caption of 4000 rows, as any client may write it on the window, is not believed: the window stays.
            const GameWindow before = gameWindow();
            WriteFrameFigures(*displays[i], before.id, {0, 0, 4000, 0});
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            EXPECT_TRUE(look(true, managed)) << said() << " after a 4000-row caption was written";
            EXPECT_EQ(shown.client.width, before.client.width) << said();
        }
        // Under openbox, where another client moves the window partly off the desktop just after a switch, it is
        // placed again, once: moved so again, it stays, as a player may want it.
        if (width == 1366 && manager == "openbox") {
            const GameWindow before = gameWindow();
            const std::string id = std::to_string(before.id);
            for (const bool windowed : {false, true}) {
                Shell(xdotool + "key alt+Return");
                EXPECT_TRUE(WaitFor([&] { return look(windowed, windowed); }, std::chrono::seconds(10)))
                    << said() << " after a hand move and resize, or a switch";
            }
            if (manager == "openbox") {
                Shell(xdotool + "windowmove " + id + " -60 -40");
                EXPECT_TRUE(WaitFor([&] { return placedAs(true, true); }, std::chrono::seconds(5)))
                    << said() << ": not placed again once partly off the desktop";
                Shell(xdotool + "windowmove " + id + " -60 -40");
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                EXPECT_FALSE(placedAs(true, true)) << said() << ": placed again a window moved off a second time";
                for (const bool windowed : {false, true}) {
                    Shell(xdotool + "key alt+Return");
                    EXPECT_TRUE(WaitFor([&] { return look(windowed, windowed); }, std::chrono::seconds(10))) << said();
                }
            }
        }
        // Under twm, which gives a window without a title no focus, and leaves it with another client that took
        // it: the pointer into the name field, a click, and a name typed, as fast as a player types or faster.
        // Alt+Enter reaches the game then. Elsewhere keys come a few frames apart, as a player's do.
        const std::string typed = twm && width != 800 ? "Brambleton2026x" : "Wren";
        if (twm && width != 800) {
            const bool other = manager == "twm3" && width == 1024;
            if (other) {
                Shell(xdotool + "search --sync --class xlogo windowmove --sync 0 0 windowfocus --sync");
                EXPECT_FALSE(gameWindow().focused) << "the other client did not take the focus";
            }
            const Corvane::Vector2 field = onScreen(512, 364);
            Shell(xdotool + "mousemove " + std::to_string(int(field.x)) + " " + std::to_string(int(field.y)) + " sleep 0.3 click 1");
            EXPECT_TRUE(WaitFor([&] { return gameWindow().focused; }, std::chrono::seconds(10))) << said() << ": the click gave no focus";
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            Shell(xdotool + "type --delay " + (width == 1024 ? "10 " : "120 ") + typed);
            if (other) {
                for (const bool windowed : {false, true}) {
                    Shell(xdotool + "key alt+Return");
                    EXPECT_TRUE(WaitFor([&] { return look(windowed, windowed); }, std::chrono::seconds(10)))
                        << said() << ": Alt+Enter did not reach the game the click gave the focus";
                }
            }
        } else {
            Shell(xdotool + "type --delay 250 Wren");
        }
        const Corvane::Vector2 at = onScreen((start.left + start.right) / 2, (start.top + start.bottom) / 2);
        Shell(xdotool + "mousemove " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)) + " mousedown 1 sleep 0.2 mouseup 1");
        // The new player's files are written as Start takes the click.
        const fs::path named = folder / "data" / "brambleton" / "Save0_name.dat";
        EXPECT_TRUE(WaitFor([&] { return fs::exists(named); }, std::chrono::seconds(10))) << name(i) << ": Start did not take the click";
        if (twm) {
            EXPECT_EQ(SavedName(named), typed) << name(i) << ": the name typed was not taken whole";
        }
        if (managed) {
            // The manager ends, its figures left on the window: the window is the player's alone, and full screen
            // is the whole desktop again. A click gives the game the focus where nobody else does.
            managers[i]->Close();
            const Ended ended = managers[i]->Wait(std::chrono::seconds(10));
            EXPECT_TRUE(ended.exitCode >= 0 || ended.signal != 0) << manager << " did not end";
            EXPECT_TRUE(WaitFor([&] { return placedAs(true, false); }, std::chrono::seconds(10)))
                << said() << ": not placed unframed once the manager ended";
            const Corvane::Vector2 sky = onScreen(512, 8);
            Shell(xdotool + "mousemove " + std::to_string(int(sky.x)) + " " + std::to_string(int(sky.y)) + " click 1");
            EXPECT_TRUE(WaitFor([&] { return gameWindow().focused; }, std::chrono::seconds(10))) << said() << ": no focus";
        }
        Shell(xdotool + "key alt+Return");
        EXPECT_TRUE(WaitFor([&] { return placedAs(false, false); }, std::chrono::seconds(10)))
            << said() << (managed ? ": not full again once the manager ended" : ": not full again");
        if (managed) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            look(false, false);
            shoot("fullscreen_" + name(i) + "_ended");
        }
    };
    std::vector<std::thread> sideBySide;
    for (size_t i = 0; i < desktops.size(); ++i)
        sideBySide.emplace_back(play, i);
    for (std::thread& desktop : sideBySide)
        desktop.join();
    for (auto& program : programs)
        program->Close();
    for (size_t i = 0; i < programs.size(); ++i)
        EXPECT_EQ(programs[i]->Wait(std::chrono::seconds(20)).exitCode, 0) << name(i);
}
