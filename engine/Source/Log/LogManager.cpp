#include "Log/LogManager.h"

#include <cstdarg>
#include <cstring>
#include <ctime>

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

} // namespace

LogManager::LogManager(uint32_t flags)
{
    mBuffer[0] = 0;
    mHold = (flags & LOG_HELD) != 0;
    mWarningsToStderr = (flags & LOG_WARNINGS) != 0;
    if ((flags & LOG_FILE) && !mHold)
        mFiles[kLogFileName] = std::fopen(kLogFileName, "w"); // stays in the map even when it failed to open
    if (flags & LOG_DIALOG)
        mLogDialog = std::make_unique<DialogOutput>();
    if (flags & LOG_WATCH)
        mWatch = std::make_unique<WatchPanel>();
    mTracing = (flags & LOG_TRACE) != 0;
}

LogManager::~LogManager()
{
    for (auto& [name, file] : mFiles)
        if (file)
            std::fclose(file);
    mFiles.clear();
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
    auto it = mFiles.find(mFilePath);
    if (it != mFiles.end() && it->second) {
        std::fputs(Stamped(mBuffer).c_str(), it->second);
        std::fflush(it->second);
    } else if (mHold && mHeld.size() < 1000) {
        mHeld.push_back(Stamped(mBuffer));
    }
}

bool LogManager::OpenFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (auto& [name, file] : mFiles)
        if (file)
            std::fclose(file);
    mFiles.clear();
    std::rename(path.c_str(), (path + ".1").c_str()); // none on a first run
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    mFilePath = path;
    mFiles[path] = file;
    for (const std::string& line : mHeld)
        std::fputs(line.c_str(), file);
    std::fflush(file);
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
