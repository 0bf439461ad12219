#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <thread>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Platform/CrashReport.h"
#include "Platform/DurableFile.h"
#include "Platform/Thread.h"
#include "TestSupport.h"

using namespace Corvane::Platform;

namespace {

// What the child's stderr is: a pipe the test reads, one filled full that nobody reads, or one whose reader
// is gone.
enum class StderrPipe { Read, Full, Closed };

// Runs the crash in a child process with the report installed, and the box when asked (this test program
// started afresh shows it, headless: its caption and text on stderr); returns the signal that ended the
// child (0 when it did not die of one) and what it and its box wrote on stderr.
int CrashChild(void (*crash)(), std::string& stderrText, bool withBox = true, const std::string& report = "BrevDump.dmp",
               StderrPipe stderrPipe = StderrPipe::Read)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return 0;
    if (stderrPipe == StderrPipe::Full) {
        fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK);
        while (write(pipeEnds[1], "full ", 5) > 0) {
        }
        fcntl(pipeEnds[1], F_SETFL, 0);
    } else if (stderrPipe == StderrPipe::Closed) {
        close(pipeEnds[0]);
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        // A report that blocks ends the child by SIGALRM instead of hanging the test; unread, within 2 s.
        alarm(stderrPipe == StderrPipe::Read ? 10 : 2);
        InstallCrashReport(report, withBox);
        crash();
        _exit(0);
    }
    close(pipeEnds[1]);
    char buffer[512];
    for (ssize_t n; stderrPipe == StderrPipe::Read && (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        stderrText.append(buffer, size_t(n));
    int status = 0;
    waitpid(child, &status, 0);
    if (stderrPipe != StderrPipe::Closed)
        close(pipeEnds[0]);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

int* volatile gNowhere = reinterpret_cast<int*>(16);
volatile bool gBottomless = true;

int Overflow(int depth)
{
    volatile char frame[512] = {char(depth)};
    return gBottomless ? Overflow(depth + 1) + frame[0] : depth;
}

// The test writes to it to let its crashing children go at the same moment.
int gStartingGun[2];

void CrashAtTheGun(int signal)
{
    char go;
    if (read(gStartingGun[0], &go, 1) == 1)
        raise(signal);
}

void WriteNowhere()
{
    *gNowhere = 1;
}

} // namespace

TEST(CrashReport, AFaultWritesTheSignalAddressAndStackThenEndsTheProcessByTheSameSignal)
{
    std::remove("BrevDump.dmp");
    std::string said;
    EXPECT_EQ(CrashChild(WriteNowhere, said), SIGSEGV);
    const std::string report = TestSupport::ReadFile("BrevDump.dmp");
    EXPECT_NE(report.find("Signal: 11 (SIGSEGV)\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Address: 0x0000000000000010\n"), std::string::npos) << report;
    // At least one frame of the stack, one line each.
    const size_t stack = report.find("Backtrace:\n");
    ASSERT_NE(stack, std::string::npos);
    EXPECT_GT(report.size(), stack + 12);
    EXPECT_NE(said.find("WrennaDump created.\n"), std::string::npos) << said;
    // The box is asked for once the report is written, naming the instruction that faulted.
    const std::string asked = "Dump\nExceptionAddress: 0x";
    const size_t box = said.find(asked);
    ASSERT_NE(box, std::string::npos) << said;
    EXPECT_GT(box, said.find("WrennaDump created.\n"));
    const uintptr_t at = std::stoull(said.substr(box + asked.size(), 16), nullptr, 16);
    const uintptr_t code = reinterpret_cast<uintptr_t>(&WriteNowhere);
    EXPECT_TRUE(at >= code && at < code + 256) << said;

    // A stack overflow on a thread the engine started: the report comes all the same.
    said.clear();
    EXPECT_EQ(CrashChild([] { StartThread([] { Overflow(0); }).join(); }, said, false), SIGSEGV);
    EXPECT_NE(said.find("WrennaDump created.\nExceptionAddress: 0x"), std::string::npos) << said;
}

TEST(CrashReport, ASignalSentIsReportedWithItsSenderAndWithoutAnAddress)
{
    std::string said;
    EXPECT_EQ(CrashChild([] { std::abort(); }, said), SIGABRT);
    std::string report = TestSupport::ReadFile("BrevDump.dmp");
    EXPECT_NE(report.find("Signal: 6 (SIGABRT)\nSent by: process "), std::string::npos) << report;
    EXPECT_NE(report.find(" (this process), user " + std::to_string(getuid()) + "\n"), std::string::npos) << report;
    EXPECT_NE(said.find("Dump\nOpppsss!!!\n"), std::string::npos) << said;

    // A fault's signal sent by another process: its sender, not an address, and not a fault's box.
    said.clear();
    EXPECT_EQ(CrashChild([] {
        if (fork() == 0)
            _exit(kill(getppid(), SIGSEGV));
        for (;;)
            pause();
    }, said), SIGSEGV);
    report = TestSupport::ReadFile("BrevDump.dmp");
    EXPECT_NE(report.find("Signal: 11 (SIGSEGV)\nSent by: process "), std::string::npos) << report;
    EXPECT_EQ(report.find("this process"), std::string::npos) << report;
    EXPECT_EQ(report.find("Address:"), std::string::npos) << report;
    EXPECT_NE(said.find("Dump\nOpppsss!!!\n"), std::string::npos) << said;
}

TEST(CrashReport, AReportThatCannotBeWrittenLeavesTheOneBeforeAndIsSaid)
{
    // A temporary left by a crash while its report was written does not stand in the way of the next.
    std::remove("BrevDump.dmp");
    TestSupport::WriteFile("BrevDump.dmp.tmp", "left by a crash while it wrote");
    std::string said;
    EXPECT_EQ(CrashChild(WriteNowhere, said, false), SIGSEGV);
    EXPECT_NE(TestSupport::ReadFile("BrevDump.dmp").find("(SIGSEGV)"), std::string::npos) << said;
    EXPECT_NE(said.find("WrennaDump created.\n"), std::string::npos) << said;

    // A disk too full for it: the report before stands, and stderr says the new one failed. Without the box
    // its text is a line on stderr.
    said.clear();
    EXPECT_EQ(CrashChild([] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit full{8, 8};
        setrlimit(RLIMIT_FSIZE, &full);
        raise(SIGILL);
    }, said, false), SIGILL);
    EXPECT_NE(TestSupport::ReadFile("BrevDump.dmp").find("(SIGSEGV)"), std::string::npos);
    EXPECT_NE(said.find("WrennaDumpWriteDump failed. Error: " + std::to_string(EFBIG) + " \n"), std::string::npos) << said;
    EXPECT_EQ(said.find("created"), std::string::npos) << said;
    EXPECT_NE(said.find("Opppsss!!!\n"), std::string::npos) << said;
    EXPECT_EQ(said.find("Dump\n"), std::string::npos) << said;

    // A folder there cannot be replaced.
    std::remove("BrevDump.dmp");
    mkdir("BrevDump.dmp", 0700);
    said.clear();
    EXPECT_EQ(CrashChild(WriteNowhere, said, false), SIGSEGV);
    EXPECT_NE(said.find("CreateFile failed. Error: 21 \nThe crash report "), std::string::npos) << said;
    EXPECT_NE(said.find("/BrevDump.dmp could not be written: Is a directory\nExceptionAddress: "), std::string::npos) << said;
    for (const std::string& name : ListFolder("."))
        EXPECT_NE(name.rfind("BrevDump.dmp.tmp.", 0), 0u) << name;
    rmdir("BrevDump.dmp");

    // However long the folder, the line is whole, reason and end.
    const std::string tooDeep = std::string(5000, 'f') + "/BrevDump.dmp";
    said.clear();
    EXPECT_EQ(CrashChild(WriteNowhere, said, false, tooDeep), SIGSEGV);
    EXPECT_NE(said.find("CreateFile failed. Error: " + std::to_string(ENAMETOOLONG) + " \nThe crash report "), std::string::npos) << said;
    EXPECT_NE(said.find("/" + tooDeep + " could not be written: File name too long\nExceptionAddress: "),
              std::string::npos) << said;
}

TEST(CrashReport, AStderrThatIsFullAndUnreadOrWhoseReaderIsGoneNeitherHangsNorChangesTheEnd)
{
    for (const StderrPipe stderrPipe : {StderrPipe::Full, StderrPipe::Closed}) {
        for (const bool withBox : {true, false}) {
            SCOPED_TRACE(std::string(stderrPipe == StderrPipe::Full ? "full" : "closed") + (withBox ? ", box" : ""));
            std::remove("BrevDump.dmp");
            std::string said;
            EXPECT_EQ(CrashChild(WriteNowhere, said, withBox, "BrevDump.dmp", stderrPipe), SIGSEGV);
            EXPECT_NE(TestSupport::ReadFile("BrevDump.dmp").find("Signal: 11 (SIGSEGV)\n"), std::string::npos);
        }
    }
}

TEST(CrashReport, OfTwoProcessesCrashingAtOnceEachWritesItsOwnAndTheOneWhoseReportStandsSaysCreated)
{
    for (int round = 0; round < 50; ++round) {
        ASSERT_EQ(pipe(gStartingGun), 0);
        std::string said[2];
        std::thread bus([&] { CrashChild([] { CrashAtTheGun(SIGBUS); }, said[1], false); });
        CrashChild([] {
            usleep(20000); // the other one waits by then
            (void)!write(gStartingGun[1], "go", 2);
            CrashAtTheGun(SIGSEGV);
        }, said[0], false);
        bus.join();
        close(gStartingGun[0]);
        close(gStartingGun[1]);
        const std::string report = TestSupport::ReadFile("BrevDump.dmp");
        const int standing = report.find("Signal: 7 (SIGBUS)\n") == 0 ? 1 : 0;
        EXPECT_NE(report.find("\nBacktrace:\n"), std::string::npos) << report;
        EXPECT_NE(said[standing].find("WrennaDump created.\n"), std::string::npos) << said[standing] << report;
        EXPECT_EQ((said[0] + said[1]).find("failed"), std::string::npos) << said[0] << said[1];
        ASSERT_EQ(ListFolder(".").size(), 1u) << ListFolder(".").back();
    }
}
