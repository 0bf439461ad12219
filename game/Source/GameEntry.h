#pragma once
// The game's entry: prepares the process (crash report), builds the application, lets one copy run,
// reads the profiles and hands over to the engine's frame loop. The program's main is RunGame(); a test or
// a benchmark that steps frames itself uses the pieces, on an application of its own if it likes.

#include <memory>
#include <string>
#include <vector>

class GameApplication;
class ProfileManager;

struct GameEntryOptions {
    // Off in-process (tests): the test framework and the sanitizers report crashes their own way.
    bool crashReport = true;
    // The "Dump" box after the report, shown by the program started afresh: only where main hands its
    // arguments to the box first (the program's own main).
    bool crashBox = false;
    // The folders to look for the content in, in order; empty: the program's own (beside it, then the
    // installed data folder).
    std::vector<std::string> contentFolders;
};

class GameEntry {
public:
    // Runs the given application, or the game's own when null.
    explicit GameEntry(std::unique_ptr<GameApplication> application = nullptr,
                       GameEntryOptions options = GameEntryOptions());
    ~GameEntry();

    GameEntry(const GameEntry&) = delete;
    GameEntry& operator=(const GameEntry&) = delete;

    // Everything before the frame loop, then the engine's start. False when there is nothing to step
    // (another copy runs, the window cannot be made, or Init gave up); Finish then gives the exit code.
    bool Start();
    // The exit code when no content was found.
    static constexpr int kNoContentExitCode = 2;
    // One frame; false once the game has ended.
    bool Step();
    // The exit code; the profiles and the application are gone afterwards (and the single-instance lock
    // with them).
    int Finish();

    GameApplication* GetApplication() const { return mApplication.get(); }

private:
    std::unique_ptr<GameApplication> mApplication;
    std::unique_ptr<ProfileManager> mProfiles;
    GameEntryOptions mOptions;
    bool mEngineStarted = false;
    bool mFinished = false;
    int mExitCode = 0;
    int mStartFailure = 0;
};

// The whole run, as the program's main calls it with its arguments: the exit code. A start that only
// shows the crash's box (the program started afresh by its crashed copy) shows it and ends.
int RunGame(int argc, char** argv);
