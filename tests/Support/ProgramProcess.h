#pragma once
// The program itself (or another one a test needs beside it: a window manager, a second client) started as a
// process of its own, the way every test that runs the real program starts it.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>

namespace TestSupport {

// What a test gives every process it starts as its session bus: none. Without any, libdbus on an X display
// autolaunches one (dbus-launch and a dbus-daemon) that stays after the process, until the display ends.
extern const char* const kNoSessionBus;

struct Ended {
    int exitCode = -1; // -1: killed or still running when given up
    int signal = 0;    // the signal that ended it
    double seconds = 0.0;
    std::string errors; // what it wrote to stderr
};

// Starts the program in the folder with the given per-user folder, headless as the tests run everything
// unless prepare, run just before, changes that; its stderr goes to a file beside the per-user folder. It
// and what it starts are a process group of their own, killed whole when the test lets it go.
class Program {
public:
    Program(const std::filesystem::path& program, const std::filesystem::path& folder,
            const std::filesystem::path& dataHome, const std::function<void()>& prepare = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t Pid() const { return mPid; }
    std::string Errors() const;
    // Asks it to close, as the window's close button would (SDL hears SIGTERM as a quit).
    void Close();
    void Send(int signal);
    // Waits at most limit for it to end.
    Ended Wait(std::chrono::milliseconds limit);

private:
    pid_t mPid = -1;
    bool mDone = false;
    std::string mErrors;
    std::chrono::steady_clock::time_point mStart;
};

} // namespace TestSupport
