#include "Platform/CrashReport.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include "Platform/Dialog.h"

extern char** environ;

namespace Corvane::Platform {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = int(sizeof kSignals / sizeof kSignals[0]);
constexpr int kMaxFrames = 64;

// Everything the handler needs is ready before a crash: it may allocate nothing.
char sPath[4096];
// The program, to start afresh for the box; empty: no box.
char sProgram[4096];
char sBoxArgument[] = "--corvane-crash-box";
char sBoxCaption[] = "Dump";
struct sigaction sPrevious[kSignalCount];
bool sInstalled = false;
// A stack of its own, so that a stack overflow can still be reported.
alignas(16) char sAlternateStack[64 * 1024];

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

// A tiny line builder over a fixed buffer: no stdio in a signal handler.
struct Line {
    char text[160];
    size_t length = 0;

    Line& Add(const char* s)
    {
        while (*s && length < sizeof text)
            text[length++] = *s++;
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
        while (n > 0 && length < sizeof text)
            text[length++] = digits[--n];
        return *this;
    }
    Line& Hex(uintptr_t value)
    {
        Add("0x");
        for (int shift = int(sizeof value * 8) - 4; shift >= 0; shift -= 4)
            if (length < sizeof text)
                text[length++] = "0123456789abcdef"[(value >> shift) & 0xF];
        return *this;
    }
    // The text as a C string, cut to fit.
    char* Terminated()
    {
        if (length >= sizeof text)
            length = sizeof text - 1;
        text[length] = '\0';
        return text;
    }
    void WriteTo(int fd) const
    {
        size_t done = 0;
        while (done < length) {
            const ssize_t n = write(fd, text + done, length - done);
            if (n <= 0)
                return;
            done += size_t(n);
        }
    }
};

// The faults whose address tells where it happened; for the others only that something went wrong.
bool HasFaultAddress(int signal, const siginfo_t* info)
{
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

// Starts the program afresh to show the box and waits until it is answered. The copy is made by the raw
// system call, not fork(): the C library's fork handlers take the allocator's locks, which the crashed
// thread may hold. The child only replaces itself. False when no box could be asked for.
bool ShowBox(char* text)
{
    if (sProgram[0] == '\0')
        return false;
    char* arguments[] = {sProgram, sBoxArgument, sBoxCaption, text, nullptr};
    const long child = syscall(SYS_clone, long(SIGCHLD), 0L, 0L, 0L, 0L);
    if (child == 0) {
        execve(sProgram, arguments, environ);
        _exit(127);
    }
    if (child < 0)
        return false;
    int status = 0;
    while (waitpid(pid_t(child), &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Handler(int signal, siginfo_t* info, void* context)
{
    const int savedErrno = errno;
    const uintptr_t address = info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0;
    const int fd = open(sPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Line().Add("CreateFile failed. Error: ").Decimal(unsigned(errno)).Add(" \n").WriteTo(STDERR_FILENO);
    } else {
        Line().Add("Signal: ").Decimal(unsigned(signal)).Add(" (").Add(SignalName(signal)).Add(")\n").WriteTo(fd);
        Line().Add("Address: ").Hex(address).Add("\n").WriteTo(fd);
        Line().Add("Backtrace:\n").WriteTo(fd);
        void* frames[kMaxFrames];
        const int count = backtrace(frames, kMaxFrames);
        backtrace_symbols_fd(frames, count, fd);
        const bool closed = close(fd) == 0;
        if (closed)
            Line().Add("WrennaDump created.\n").WriteTo(STDERR_FILENO);
        else
            Line().Add("WrennaDumpWriteDump failed. Error: ").Decimal(unsigned(errno)).Add(" \n").WriteTo(STDERR_FILENO);
    }
    Line box;
    if (HasFaultAddress(signal, info))
        box.Add("ExceptionAddress: ").Hex(InstructionAddress(context, address));
    else
        box.Add("Opppsss!!!");
    if (!ShowBox(box.Terminated()))
        box.Add("\n").WriteTo(STDERR_FILENO);
    errno = savedErrno;
    // The handler was reset to the default on entry; the signal, blocked until we return, then ends the
    // process the ordinary way (a core file where the system keeps them).
    raise(signal);
}

} // namespace

bool InstallCrashReport(const std::string& fileName, bool withBox)
{
    sProgram[0] = '\0';
    if (withBox) {
        const ssize_t n = readlink("/proc/self/exe", sProgram, sizeof sProgram - 1);
        sProgram[n > 0 ? size_t(n) : 0] = '\0';
    }
    if (sInstalled)
        RemoveCrashReport();
    std::string path = fileName;
    if (path.empty() || path[0] != '/') {
        char cwd[sizeof sPath];
        if (getcwd(cwd, sizeof cwd))
            path = std::string(cwd) + "/" + fileName;
    }
    if (path.size() >= sizeof sPath)
        return false;
    std::memcpy(sPath, path.c_str(), path.size() + 1);

    // The first backtrace loads the unwinder, which allocates: done here, not in the handler.
    void* warm[2];
    backtrace(warm, 2);

    stack_t stack{};
    stack.ss_sp = sAlternateStack;
    stack.ss_size = sizeof sAlternateStack;
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = &Handler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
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
    AskOkCancel(argv[2], argv[3]);
    return true;
}

void RemoveCrashReport()
{
    if (!sInstalled)
        return;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &sPrevious[i], nullptr);
    sInstalled = false;
}

} // namespace Corvane::Platform
