#include "Platform/CrashReport.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include "Platform/Dialog.h"
#include "Platform/DurableFile.h"
#include "Platform/Thread.h"

extern char** environ;

namespace Corvane::Platform {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = int(sizeof kSignals / sizeof kSignals[0]);
constexpr int kMaxFrames = 64;

// Everything the handler needs is ready before a crash: it may allocate nothing. The paths are made when
// the handler is installed, as long as they come.
char sNoPath[] = "";
// The report; empty when there is no folder for it.
char* sPath = sNoPath;
// The report is written under this name beside it, and takes its own name once it is whole. The name is
// this process's own: two processes crashing at once never write into nor rename each other's.
char* sTemporary = sNoPath;
char* sFolder = sNoPath;
// The program's own file, open since the handler was installed, to start afresh for the box (-1: no box):
// not whatever stands at its path when it crashes (an update's new binary, anything put there). Its path
// only names the copy.
int sProgramFile = -1;
char sProgram[4096];
char sBoxArgument[] = "--corvane-crash-box";
char sBoxCaption[] = "Dump";
// In the copy that shows the box: its process.
pid_t sBoxCopy = 0;
struct sigaction sPrevious[kSignalCount];
bool sInstalled = false;
// The priority the box's copy starts with: the installing thread's, not that of whichever thread crashed.
int sNice = 0;
int sPolicy = SCHED_OTHER;
sched_param sPriority{};
// The thread handling the first fatal signal (0: none yet), that signal, and the report while it is open.
std::atomic<long> sHandlingThread{0};
int sFirstSignal = 0;
std::atomic<int> sOpenReport{-1};

const char* SignalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

// stderr may be a pipe that nobody reads, full: a write there would block for good, and the crash would end
// neither by its signal nor with its box. Each write waits a moment at most for room; once stderr had none,
// or its reader is gone, nothing more is written to it in this crash.
constexpr int kStderrWaitMs = 200;
bool sStderrStuck = false;

bool StderrTakesMore(int waitMs)
{
    if (sStderrStuck)
        return false;
    pollfd end{STDERR_FILENO, POLLOUT, 0};
    int ready;
    while ((ready = poll(&end, 1, waitMs)) < 0 && errno == EINTR) {
    }
    sStderrStuck = ready != 1 || (end.revents & POLLOUT) == 0 || (end.revents & (POLLERR | POLLNVAL)) != 0;
    return !sStderrStuck;
}

// A line built in a fixed buffer: no stdio and no allocation in a signal handler. Given a file, it is
// written out in pieces as it grows, so that no length cuts it (a report's path may be as long as the system
// takes, and longer); without one it is cut at the buffer's end (the box's short text).
class Line {
public:
    Line() = default;
    explicit Line(int fd) : mFd(fd) {}

    Line& Add(const char* s)
    {
        while (*s)
            Put(*s++);
        return *this;
    }
    Line& Decimal(unsigned long value)
    {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = char('0' + value % 10);
            value /= 10;
        } while (value && n < 24);
        while (n > 0)
            Put(digits[--n]);
        return *this;
    }
    Line& Hex(uintptr_t value)
    {
        Add("0x");
        for (int shift = int(sizeof value * 8) - 4; shift >= 0; shift -= 4)
            Put("0123456789abcdef"[(value >> shift) & 0xF]);
        return *this;
    }
    // Writes what is left to the line's file: true when every piece of it was written whole.
    bool End()
    {
        Flush();
        return mWhole;
    }
    // The text of a line without a file, as a C string.
    char* Terminated()
    {
        mText[mLength < sizeof mText ? mLength : sizeof mText - 1] = '\0';
        return mText;
    }
    bool WriteTo(int fd) const { return WriteWhole(fd, mText, mLength); }

    static bool WriteWhole(int fd, const char* data, size_t size)
    {
        size_t done = 0;
        while (done < size) {
            if (fd == STDERR_FILENO && !StderrTakesMore(kStderrWaitMs))
                return false;
            const ssize_t n = write(fd, data + done, size - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && fd == STDERR_FILENO)
                sStderrStuck = true; // already non-blocking and full, or its reader gone
            if (n <= 0)
                return false;
            done += size_t(n);
        }
        return true;
    }

private:
    void Put(char c)
    {
        if (mLength == sizeof mText && mFd >= 0)
            Flush();
        if (mLength < sizeof mText)
            mText[mLength++] = c;
    }
    void Flush()
    {
        mWhole = WriteWhole(mFd, mText, mLength) && mWhole;
        mLength = 0;
    }

    int mFd = -1;
    bool mWhole = true;
    char mText[160];
    size_t mLength = 0;
};

// The failure's line and, on the next, in words, which report could not be written and why.
void SayError(const char* what, int error)
{
    Line(STDERR_FILENO).Add(what).Add(" Error: ").Decimal(unsigned(error)).Add(" \n").End();
    const char* reason = strerrordesc_np(error); // unlike strerror, safe in a signal handler
    Line why(STDERR_FILENO);
    why.Add("The crash report ");
    if (sPath[0] == '\0')
        why.Add("could not be written: there is no per-user folder for it\n");
    else
        why.Add(sPath).Add(" could not be written: ").Add(reason ? reason : "unknown error").Add("\n");
    why.End();
}

// A signal another process (or this one, as abort does) sent, rather than a fault: it has a sender, and
// no address.
bool IsSent(const siginfo_t* info)
{
    return info && (info->si_code == SI_USER || info->si_code == SI_QUEUE || info->si_code == SI_TKILL);
}

sigset_t FatalSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kSignals)
        sigaddset(&set, signal);
    return set;
}

// The faults whose address tells where it happened; for the others only that something went wrong.
bool HasFaultAddress(int signal, const siginfo_t* info)
{
    if (IsSent(info))
        return false;
    if (signal == SIGSEGV || signal == SIGBUS)
        return true;
    return signal == SIGFPE && info && info->si_code == FPE_INTDIV;
}

// The address of the instruction that faulted, which the box names (the report keeps the memory it
// touched). Where this build cannot read the processor's registers, the signal's own address.
uintptr_t InstructionAddress(const void* context, uintptr_t fallback)
{
    if (!context)
        return fallback;
    const mcontext_t& registers = static_cast<const ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
    return uintptr_t(registers.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return uintptr_t(registers.pc);
#else
    (void)registers;
    return fallback;
#endif
}

// The copy for the box starts as an ordinary program, whichever thread crashed: a thread may block signals
// (so that neither Ctrl+C nor a logout could end the box) and run at a raised priority, and a copy keeps
// both across exec.
void StartOrdinary()
{
    struct sigaction ordinary {};
    ordinary.sa_handler = SIG_DFL;
    sigemptyset(&ordinary.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal)
        sigaction(signal, &ordinary, nullptr);
    sched_setscheduler(0, sPolicy, &sPriority);
    setpriority(PRIO_PROCESS, 0, sNice);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Starts the program afresh to show the box and waits until it is answered. The copy is made by the raw
// system call, not fork(): the C library's fork handlers take the allocator's locks, which the crashed
// thread may hold. The child only replaces itself. False when no box could be asked for.
bool ShowBox(char* text)
{
    if (sProgramFile < 0)
        return false;
    char* arguments[] = {sProgram, sBoxArgument, sBoxCaption, text, nullptr};
    // The copy writes the box's text on stderr too: where that has no room, it writes it nowhere rather than
    // hang there, and the crash with it.
    const bool quiet = !StderrTakesMore(0);
    const long child = syscall(SYS_clone, long(SIGCHLD), 0L, 0L, 0L, 0L);
    if (child == 0) {
        const int nowhere = quiet ? open("/dev/null", O_WRONLY) : -1;
        if (nowhere >= 0 && dup2(nowhere, STDERR_FILENO) >= 0 && nowhere != STDERR_FILENO)
            close(nowhere);
        StartOrdinary();
        fexecve(sProgramFile, arguments, environ);
        _exit(127);
    }
    if (child < 0)
        return false;
    int status = 0;
    while (waitpid(pid_t(child), &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// backtrace_symbols_fd cannot tell whether its writes failed: each frame's line goes through a pipe and on
// into the report by checked writes. Without a pipe, the bare addresses.
bool WriteBacktrace(int fd)
{
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    int ends[2];
    const bool piped = pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0;
    bool written = true;
    for (int i = 0; i < count && written; ++i) {
        if (!piped) {
            written = Line(fd).Hex(uintptr_t(frames[i])).Add("\n").End();
            continue;
        }
        backtrace_symbols_fd(&frames[i], 1, ends[1]);
        char chunk[256];
        for (ssize_t n; written && (n = read(ends[0], chunk, sizeof chunk)) > 0;)
            written = Line::WriteWhole(fd, chunk, size_t(n));
    }
    if (piped) {
        close(ends[0]);
        close(ends[1]);
    }
    return written;
}

// Gives the report its name and says on stderr whether it was written: "created" only while the report at
// the name is this one, not another process's that crashed at the same time and came after it.
void PlaceReport(int fd, bool written)
{
    struct stat own {}, placed {};
    fstat(fd, &own);
    switch (PlaceTemporaryFile(fd, written, sTemporary, sPath, sFolder)) {
    case PlaceResult::Placed:
        if (stat(sPath, &placed) == 0 && placed.st_dev == own.st_dev && placed.st_ino == own.st_ino)
            Line(STDERR_FILENO).Add("WrennaDump created.\n").End();
        else
            Line(STDERR_FILENO).Add("WrennaDump written, and at once replaced by another crash's report.\n").End();
        break;
    case PlaceResult::NotWritten: SayError("WrennaDumpWriteDump failed.", errno); break;
    case PlaceResult::NotRenamed: SayError("CreateFile failed.", errno); break;
    }
}

// The report is a new file that takes the report's name only when it is whole: it never blocks on nor
// writes through whatever was at that name (a pipe, a link), and a report that cannot be written leaves
// the one before.
void WriteReport(int signal, const siginfo_t* info)
{
    errno = ENOENT;
    const int fd = sPath[0] != '\0' ? CreateTemporaryFile(sTemporary) : -1;
    if (fd < 0) {
        SayError("CreateFile failed.", errno);
        return;
    }
    sOpenReport = fd;
    bool written = Line(fd).Add("Signal: ").Decimal(unsigned(signal)).Add(" (").Add(SignalName(signal)).Add(")\n").End();
    if (IsSent(info)) {
        Line sender(fd);
        sender.Add("Sent by: process ").Decimal(unsigned(info->si_pid));
        if (info->si_pid == getpid())
            sender.Add(" (this process)");
        written = written && sender.Add(", user ").Decimal(unsigned(info->si_uid)).Add("\n").End();
    } else {
        const uintptr_t address = info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0;
        written = written && Line(fd).Add("Address: ").Hex(address).Add("\n").End();
    }
    written = written && Line(fd).Add("Backtrace:\n").End() && WriteBacktrace(fd);
    if (sOpenReport.exchange(-1) == fd)
        PlaceReport(fd, written);
}

// Ends the process by the signal, as it would have ended without the report (a core file where the system
// keeps them).
[[noreturn]] void EndBy(int signal)
{
    struct sigaction ordinary {};
    ordinary.sa_handler = SIG_DFL;
    sigemptyset(&ordinary.sa_mask);
    sigaction(signal, &ordinary, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);
}

// A fatal signal while the first is handled: the first one's report stands and the process ends by the
// first signal. On another thread it waits for that; one sent to this thread lets the report go on; a fault
// here, while the report was written, keeps what it holds.
void AnotherSignal(bool onTheHandlingThread, const siginfo_t* info)
{
    if (!onTheHandlingThread)
        for (;;)
            pause();
    if (IsSent(info))
        return;
    // What the report holds so far is this crash's, cut short: it takes the name, and stderr says so.
    const int fd = sOpenReport.exchange(-1);
    if (fd >= 0) {
        PlaceTemporaryFile(fd, true, sTemporary, sPath, sFolder);
        SayError("WrennaDumpWriteDump failed.", EFAULT);
    }
    EndBy(sFirstSignal);
}

void Handler(int signal, siginfo_t* info, void* context)
{
    const int savedErrno = errno;
    const long self = syscall(SYS_gettid);
    long handling = 0;
    if (!sHandlingThread.compare_exchange_strong(handling, self)) {
        AnotherSignal(handling == self, info);
        errno = savedErrno;
        return;
    }
    sFirstSignal = signal;
    // The fatal signals were held off until this thread was known to be the one handling; from here one
    // that comes on this thread comes in over the report, as AnotherSignal.
    const sigset_t fatal = FatalSignals();
    sigprocmask(SIG_UNBLOCK, &fatal, nullptr);
    // A stderr whose reader is gone fails its writes here instead of ending the process by SIGPIPE: the
    // crash ends by its own signal. The box's copy starts with no signal held.
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    sigprocmask(SIG_BLOCK, &brokenPipe, nullptr);
    WriteReport(signal, info);
    Line box;
    if (HasFaultAddress(signal, info))
        box.Add("ExceptionAddress: ").Hex(InstructionAddress(context, info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0));
    else
        box.Add("Opppsss!!!");
    if (!ShowBox(box.Terminated()))
        box.Add("\n").WriteTo(STDERR_FILENO);
    EndBy(signal);
}

// Puts a copy of the text in place of the one the slot held (no handler is installed meanwhile).
void Keep(char*& slot, const std::string& text)
{
    if (slot != sNoPath)
        std::free(slot);
    slot = text.empty() ? sNoPath : strdup(text.c_str());
    if (!slot)
        slot = sNoPath;
}

} // namespace

bool InstallCrashReport(const std::string& fileName, bool withBox)
{
    RemoveCrashReport();
    if (withBox) {
        sProgramFile = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
        const ssize_t n = readlink("/proc/self/exe", sProgram, sizeof sProgram - 1);
        sProgram[n > 0 ? size_t(n) : 0] = '\0';
    }
    std::string path = fileName;
    if (!path.empty() && path[0] != '/') {
        if (char* cwd = getcwd(nullptr, 0)) {
            path = std::string(cwd) + "/" + fileName;
            std::free(cwd);
        }
    }
    const std::string temporary = path.empty() ? "" : TemporaryPathFor(path) + "." + std::to_string(getpid());
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
    // However long, the paths are kept: a report that cannot be written there says so and why.
    Keep(sPath, path);
    Keep(sTemporary, temporary);
    Keep(sFolder, folder);

    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, 0);
    sNice = errno == 0 ? nice : 0;
    sPolicy = sched_getscheduler(0);
    if (sPolicy < 0 || sched_getparam(0, &sPriority) != 0) {
        sPolicy = SCHED_OTHER;
        sPriority = sched_param{};
    }

    // The first backtrace loads the unwinder, which allocates: done here, not in the handler.
    void* warm[2];
    backtrace(warm, 2);

    // The other threads are given theirs as they start (Platform/Thread.h).
    GiveThreadSignalStack();

    struct sigaction action {};
    action.sa_sigaction = &Handler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    action.sa_mask = FatalSignals();
    bool ok = true;
    for (int i = 0; i < kSignalCount; ++i)
        ok = sigaction(kSignals[i], &action, &sPrevious[i]) == 0 && ok;
    sInstalled = true;
    return ok;
}

bool ShowCrashBoxIfAsked(int argc, char** argv)
{
    if (argc < 4 || std::strcmp(argv[1], sBoxArgument) != 0)
        return false;
    // The box's window may belong to a child (SDL draws it in a process of its own): it goes with this
    // copy, however this copy ends (a logout's SIGTERM), rather than staying on the desktop alone.
    sBoxCopy = getpid();
    pthread_atfork(nullptr, nullptr, [] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != sBoxCopy)
            _exit(1);
    });
    AskOkCancel(argv[2], argv[3]);
    return true;
}

void RemoveCrashReport()
{
    if (sProgramFile >= 0)
        close(sProgramFile);
    sProgramFile = -1;
    if (!sInstalled)
        return;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &sPrevious[i], nullptr);
    sInstalled = false;
}

} // namespace Corvane::Platform
