#pragma once
// Formatted log lines to the outputs chosen at start-up: the file "log.log" (or a file opened later, once
// the program knows where it may write), a log window (stderr here) and a key/value watch panel. Warnings and
// errors can also go to stderr on their own. The trace lines (running commentary: a character's steps, an
// animation's end, a click on a panel) go to the same outputs, but only while tracing is on. With no flags
// nothing is written anywhere. The file is bounded: past kRotateBytes, or a quarter of the disk's free space
// when it is opened or moved aside, it is moved aside as "<path>.0" and begun afresh, so a traced run keeps
// its latest lines and one older part, and never fills a disk. The program's saves come first: the file never
// takes the last kKeepFree bytes of the disk. Short of room it lets its older part go (moving the file aside
// as at its bound); when that is not enough, lines are left out, and the first line written again says how
// many. A line that cannot be written (a full disk) is lost, never waited for.

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Util/Singleton.h"

namespace Corvane {

class LogManager : public Singleton<LogManager> {
public:
    // LOG_HELD: the lines written before OpenFile are kept and go into the file it opens.
    // LOG_WARNINGS: warnings and errors also go to stderr.
    // LOG_TRACE: tracing is on from the start.
    enum Flags : uint32_t { LOG_FILE = 1, LOG_DIALOG = 2, LOG_WATCH = 4, LOG_TRACE = 8, LOG_HELD = 16, LOG_WARNINGS = 32 };
    enum class Severity { Info, Warning, Error };

    explicit LogManager(uint32_t flags);
    ~LogManager() override;

    // printf-style; an over-long line is cut at the buffer's end.
    void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // A line of that severity: a warning or an error says so at its start, and goes to stderr too with
    // LOG_WARNINGS.
    void WriteLine(Severity severity, const char* line);

    // Writes from now on to path, the previous run's file kept as "<path>.1" (and its older part, if it had
    // one, as "<path>.1.0"); the held lines go first. False when it cannot be opened (the lines then go on to
    // the outputs there are).
    bool OpenFile(const std::string& path);
    const std::string& GetFilePath() const { return mFilePath; }

    // Whether LogTrace writes; switched on or off at any time, from any thread.
    bool IsTracing() const { return mTracing.load(std::memory_order_relaxed); }
    void SetTracing(bool on) { mTracing.store(on, std::memory_order_relaxed); }

    bool HasWatchPanel() const { return mWatch != nullptr; }
    // Sets one key of the watch panel (the caller checks that the panel exists).
    void SetWatch(const std::string& key, const std::string& value);
    // The panel's lines "key = value" in ascending key order.
    std::vector<std::string> GetWatchLines() const;

    static constexpr size_t kLineBuffer = 4096;
    // A traced level writes some 25 KB a minute of play: this keeps its last few hours.
    static constexpr size_t kRotateBytes = size_t(4) << 20;
    // A smaller bound, for tests.
    void SetRotateBytes(size_t bytes);
    // The room the file leaves the program's saves. A save takes its file's size again for the temporary copy
    // written beside the file it replaces; this keeps that for a save of 16 KB (a level in progress, the
    // largest, is some 8 KB) and the small files written with it, twice over.
    static constexpr size_t kKeepFree = size_t(64) << 10;

private:
    struct DialogOutput {
        uint32_t lines = 0;
    };
    struct WatchPanel {
        std::map<std::string, std::string> entries;
    };

    // Writes a stamped line to the file, first moving the file aside when the line would take it past the
    // bound or, short of room, when an older part would make room; else the line is left out. Called with the
    // mutex held.
    void Put(const std::string& line);
    // Writes text at the file's end when the disk has room for it beside kKeepFree; false, and nothing
    // written, when it has not.
    bool Append(const std::string& text);
    // Moves the file aside as "<path>.0" (its older part goes) and begins it afresh; false when it cannot
    // be opened again.
    bool MoveAside();
    // The bound for the file's part begun now: kRotateBytes, or a quarter of the free space beside it if that
    // is less.
    void Bound();

    std::unique_ptr<DialogOutput> mLogDialog;
    std::unique_ptr<WatchPanel> mWatch;
    std::atomic<bool> mTracing{false};
    FILE* mFile = nullptr;
    std::string mFilePath = "log.log";
    size_t mWritten = 0;
    // The older part's size (0: there is none in this run), the lines left out since the last one written,
    // and the disk's block, in which the file takes room.
    size_t mOlder = 0;
    size_t mLeftOut = 0;
    size_t mBlock = 4096;
    size_t mRotateBytes = kRotateBytes;
    size_t mBound = kRotateBytes;
    bool mHold = false;
    bool mWarningsToStderr = false;
    std::vector<std::string> mHeld;
    mutable std::mutex mMutex;
    char mBuffer[kLineBuffer];
};

CORVANE_DECLARE_ACCESSOR(LogManager)

// Writes through the log manager when one exists, and does nothing otherwise (early start-up, tools, tests).
void LogWrite(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same for something that went wrong but has a way out (a file set aside, a fallback used), and for
// what could not be saved or cannot go on.
void LogWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A trace line, written as LogWrite writes it while tracing is on; otherwise nothing, not even formatted.
void LogTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Whether LogTrace writes now (false with no log manager).
bool IsTracing();

} // namespace Corvane
