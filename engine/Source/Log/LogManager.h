#pragma once
// Formatted log lines to the outputs chosen at start-up: the file "log.log", a log window (stderr here),
// a key/value watch panel and a trace window. With no flags nothing is written anywhere.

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
    enum Flags : uint32_t { LOG_FILE = 1, LOG_DIALOG = 2, LOG_WATCH = 4, LOG_TRACE = 8 };

    explicit LogManager(uint32_t flags);
    ~LogManager() override;

    // printf-style; an over-long line is cut at the buffer's end.
    void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));

    bool HasWatchPanel() const { return mWatch != nullptr; }
    // Sets one key of the watch panel (the caller checks that the panel exists).
    void SetWatch(const std::string& key, const std::string& value);
    // The panel's lines "key = value" in ascending key order.
    std::vector<std::string> GetWatchLines() const;

    static constexpr size_t kLineBuffer = 4096;

private:
    struct DialogOutput {
        uint32_t lines = 0;
    };
    struct WatchPanel {
        std::map<std::string, std::string> entries;
    };

    std::unique_ptr<DialogOutput> mLogDialog;
    std::unique_ptr<WatchPanel> mWatch;
    std::unique_ptr<DialogOutput> mTraceDialog;
    std::map<std::string, FILE*> mFiles;
    mutable std::mutex mMutex;
    char mBuffer[kLineBuffer];
};

CORVANE_DECLARE_ACCESSOR(LogManager)

// Writes through the log manager when one exists, and does nothing otherwise (early start-up, tools, tests).
void LogWrite(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace Corvane
