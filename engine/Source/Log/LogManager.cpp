#include "Log/LogManager.h"

#include <cstdarg>
#include <ctime>

namespace Corvane {

CORVANE_DEFINE_ACCESSOR(LogManager)

static const char* const kLogFileName = "log.log";

LogManager::LogManager(uint32_t flags)
{
    mBuffer[0] = 0;
    if (flags & LOG_FILE)
        mFiles[kLogFileName] = std::fopen(kLogFileName, "w"); // stays in the map even when it failed to open
    if (flags & LOG_DIALOG)
        mLogDialog = std::make_unique<DialogOutput>();
    if (flags & LOG_WATCH)
        mWatch = std::make_unique<WatchPanel>();
    if (flags & LOG_TRACE)
        mTraceDialog = std::make_unique<DialogOutput>();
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
    std::lock_guard<std::mutex> lock(mMutex);
    va_list args;
    va_start(args, format);
    std::vsnprintf(mBuffer, sizeof mBuffer, format, args);
    va_end(args);

    auto it = mFiles.find(kLogFileName);
    if (mLogDialog) {
        std::fprintf(stderr, "%s\n", mBuffer);
        ++mLogDialog->lines;
    }
    if (it != mFiles.end() && it->second) {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        std::fprintf(it->second, "%02d:%02d:%02d: %s\n", local.tm_hour, local.tm_min, local.tm_sec, mBuffer);
        std::fflush(it->second);
    }
}

void LogWrite(const char* format, ...)
{
    LogManager* log = LogManager::GetSingletonPtr();
    if (!log)
        return;
    char line[LogManager::kLineBuffer];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    log->Write("%s", line);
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
