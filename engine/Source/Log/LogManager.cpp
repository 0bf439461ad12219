#include "Log/LogManager.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <sys/statvfs.h>

namespace Corvane {

CORVANE_DEFINE_ACCESSOR(LogManager)

static const char* const kLogFileName = "log.log";

namespace {

std::string Stamped(const char* line)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d: ", local.tm_hour, local.tm_min, local.tm_sec);
    return stamp + std::string(line) + "\n";
}

// The disk the file is on, as statvfs tells it: false when it cannot.
bool DiskOf(const std::string& file, struct statvfs& disk)
{
    const size_t slash = file.rfind('/');
    return ::statvfs(slash == std::string::npos ? "." : file.substr(0, slash + 1).c_str(), &disk) == 0;
}

} // namespace

LogManager::LogManager(uint32_t flags)
{
    mBuffer[0] = 0;
    mHold = (flags & LOG_HELD) != 0;
    mWarningsToStderr = (flags & LOG_WARNINGS) != 0;
    if ((flags & LOG_FILE) && !mHold && (mFile = std::fopen(kLogFileName, "w")))
        Bound();
    if (flags & LOG_DIALOG)
        mLogDialog = std::make_unique<DialogOutput>();
    if (flags & LOG_WATCH)
        mWatch = std::make_unique<WatchPanel>();
    mTracing = (flags & LOG_TRACE) != 0;
}

LogManager::~LogManager()
{
    if (mFile)
        std::fclose(mFile);
}

void LogManager::Write(const char* format, ...)
{
    char line[kLineBuffer];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    WriteLine(Severity::Info, line);
}

void LogManager::WriteLine(Severity severity, const char* text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    const char* prefix = severity == Severity::Warning ? "Warning: " : severity == Severity::Error ? "Error: " : "";
    std::snprintf(mBuffer, sizeof mBuffer, "%s%s", prefix, text);

    if (mLogDialog || (mWarningsToStderr && severity != Severity::Info)) {
        std::fprintf(stderr, "%s\n", mBuffer);
        if (mLogDialog)
            ++mLogDialog->lines;
    }
    if (mFile)
        Put(Stamped(mBuffer));
    else if (mHold && mHeld.size() < 1000)
        mHeld.push_back(Stamped(mBuffer));
}

void LogManager::Put(const std::string& line)
{
    if (mWritten > 0 && mWritten + line.size() > mBound && !MoveAside())
        return;
    const std::string text = mLeftOut == 0 ? line
                                           : Stamped((std::to_string(mLeftOut) + (mLeftOut == 1 ? " line was" : " lines were") +
                                                      " left out here: the disk was nearly full").c_str()) + line;
    // Short of room, the older part goes before a line does (a part with nothing in it stays: moved aside, it
    // would only take the older one's place).
    if (Append(text) || (mWritten > 0 && mOlder > 0 && MoveAside() && Append(text)))
        mLeftOut = 0;
    else
        ++mLeftOut;
}

bool LogManager::Append(const std::string& text)
{
    if (!mFile)
        return false;
    // Only a line that reaches into a further block of the disk takes room.
    const size_t blocks = (mWritten + mBlock - 1) / mBlock, after = (mWritten + text.size() + mBlock - 1) / mBlock;
    struct statvfs disk {};
    if (after > blocks && DiskOf(mFilePath, disk) &&
        uint64_t(disk.f_bavail) * disk.f_frsize < kKeepFree + (after - blocks) * mBlock)
        return false;
    // A full disk fails the write at once: the line is lost and the game goes on.
    std::fputs(text.c_str(), mFile);
    std::fflush(mFile);
    mWritten += text.size();
    return true;
}

bool LogManager::MoveAside()
{
    // Whatever fails here, the file stays bounded: a file that cannot be moved aside is emptied.
    std::fclose(mFile);
    const std::string older = mFilePath + ".0";
    mOlder = std::rename(mFilePath.c_str(), older.c_str()) == 0 ? mWritten : mOlder;
    mFile = std::fopen(mFilePath.c_str(), "w");
    mWritten = 0;
    if (!mFile)
        return false;
    Bound();
    const size_t slash = older.rfind('/');
    Append(Stamped(("The log goes on; its earlier lines are in " + older.substr(slash + 1)).c_str()));
    return true;
}

void LogManager::Bound()
{
    // Some hundred lines at least: on a full disk the file is not moved aside at every line.
    constexpr size_t kLeast = 16 << 10;
    struct statvfs disk {};
    mBound = mRotateBytes;
    if (DiskOf(mFilePath, disk)) {
        mBound = std::min(mBound, std::max(kLeast, size_t(disk.f_bavail) * size_t(disk.f_frsize) / 4));
        mBlock = std::max<size_t>(disk.f_frsize, 1);
    }
}

void LogManager::SetRotateBytes(size_t bytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mRotateBytes = bytes;
    Bound();
}

bool LogManager::OpenFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mFile)
        std::fclose(mFile);
    mFile = nullptr;
    // The previous run's file and its older part, if it was long enough to have one (none on a first run).
    std::rename(path.c_str(), (path + ".1").c_str());
    if (std::rename((path + ".0").c_str(), (path + ".1.0").c_str()) != 0)
        std::remove((path + ".1.0").c_str());
    mFile = std::fopen(path.c_str(), "w");
    if (!mFile)
        return false;
    mFilePath = path;
    mWritten = 0;
    mOlder = 0;
    Bound();
    for (const std::string& line : mHeld)
        Put(line);
    mHeld.clear();
    mHold = false;
    return true;
}

namespace {

void WriteFormatted(LogManager::Severity severity, const char* format, va_list args)
{
    LogManager* log = LogManager::GetSingletonPtr();
    if (!log)
        return;
    char line[LogManager::kLineBuffer];
    std::vsnprintf(line, sizeof line, format, args);
    log->WriteLine(severity, line);
}

} // namespace

void LogWarning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WriteFormatted(LogManager::Severity::Warning, format, args);
    va_end(args);
}

void LogError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WriteFormatted(LogManager::Severity::Error, format, args);
    va_end(args);
}

void LogWrite(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WriteFormatted(LogManager::Severity::Info, format, args);
    va_end(args);
}

bool IsTracing()
{
    const LogManager* log = LogManager::GetSingletonPtr();
    return log && log->IsTracing();
}

void LogTrace(const char* format, ...)
{
    if (!IsTracing())
        return;
    va_list args;
    va_start(args, format);
    WriteFormatted(LogManager::Severity::Info, format, args);
    va_end(args);
}

void LogManager::SetWatch(const std::string& key, const std::string& value)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mWatch)
        mWatch->entries[key] = value;
}

std::vector<std::string> LogManager::GetWatchLines() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<std::string> lines;
    if (mWatch)
        for (const auto& [key, value] : mWatch->entries)
            lines.push_back(key + " = " + value);
    return lines;
}

} // namespace Corvane
