#include "ProgramProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "TestSupport.h"

namespace fs = std::filesystem;

namespace TestSupport {

// An address of a kind libdbus and GLib both refuse at once, so nothing is started in its stead.
const char* const kNoSessionBus = "disabled:";

Program::Program(const fs::path& program, const fs::path& folder, const fs::path& dataHome,
                 const std::function<void()>& prepare)
    : mErrors(dataHome.string() + ".stderr")
{
    fs::create_directories(dataHome);
    mStart = std::chrono::steady_clock::now();
    mPid = fork();
    if (mPid == 0) {
        setpgid(0, 0);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus, 1);
        // A sanitizer build of the program checks for leaks as it exits, and meets what the software
        // driver keeps from libraries already unloaded, which no suppression can name; the program's
        // own memory is checked by the tests that run the game in their process.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        if (prepare)
            prepare();
        if (!freopen(mErrors.c_str(), "w", stderr) || chdir(folder.c_str()) != 0)
            _exit(126);
        execl(program.c_str(), "brambleton", static_cast<char*>(nullptr));
        _exit(127);
    }
}

Program::~Program()
{
    if (mPid > 0)
        kill(-mPid, SIGKILL);
    if (mPid > 0 && !mDone)
        waitpid(mPid, nullptr, 0);
}

std::string Program::Errors() const
{
    return ReadFile(mErrors);
}

void Program::Close()
{
    Send(SIGTERM);
}

void Program::Send(int signal)
{
    if (mPid > 0 && !mDone)
        kill(mPid, signal);
}

Ended Program::Wait(std::chrono::milliseconds limit)
{
    Ended ended;
    int status = 0;
    for (auto waited = std::chrono::milliseconds(0); waited <= limit; waited += std::chrono::milliseconds(10)) {
        if (!mDone && waitpid(mPid, &status, WNOHANG) == mPid) {
            mDone = true;
            ended.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            ended.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ended.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
    ended.errors = ReadFile(mErrors);
    return ended;
}

} // namespace TestSupport
