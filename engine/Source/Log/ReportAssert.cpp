/*
 * Keeps the report file path and the test handler behind one mutex. ReportAssert copies each of
 * them under the lock, then writes the report and asks the user with no lock held. So a handler
 * may itself call SetAssertHandler or SetAssertReportFile without waiting on the mutex it was read
 * under.
 */
#include "Log/ReportAssert.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <mutex>

#include "Platform/Debugger.h"
#include "Platform/Dialog.h"
#include "Platform/DurableFile.h"

namespace Corvane {

namespace {
std::mutex gHandlerMutex;
AssertHandler gHandler;
std::string gReportFile = "Assert.txt";
} // namespace

void SetAssertReportFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(gHandlerMutex);
    gReportFile = path;
}

void SetAssertHandler(AssertHandler handler)
{
    std::lock_guard<std::mutex> lock(gHandlerMutex);
    gHandler = std::move(handler);
}

std::string BuildAssertReport(const std::string& tag, const std::string& message, const char* file, int line)
{
    // Four headed sections, each value indented two spaces on the line below its heading; a null
    // file leaves the File section empty.
    return "DLL Name:\n  " + tag + "\n\nDeSrciption:\n  " + message + "\n\nFile:\n  " + (file ? file : "") +
           "\n\nLine:\n  " + std::to_string(line);
}

int ReportAssert(const std::string& tag, const std::string& message, const char* file, int line)
{
    const std::string report = BuildAssertReport(tag, message, file, line);
    std::string reportFile;
    {
        std::lock_guard<std::mutex> lock(gHandlerMutex);
        reportFile = gReportFile;
    }
    // Written as the saves are: a pipe or a link at the report's name is replaced, never waited on or written
    // through.
    const std::string text = report + "\n";
    if (reportFile.empty())
        std::fprintf(stderr, "The report could not be written: there is no per-user folder for it\n");
    else if (!Platform::ReplaceFile(reportFile, text.data(), text.size()))
        std::fprintf(stderr, "The report %s could not be written: %s\n", reportFile.c_str(), std::strerror(errno));

    AssertHandler handler;
    {
        std::lock_guard<std::mutex> lock(gHandlerMutex);
        handler = gHandler;
    }
    // The answer is taken as it comes: only ASSERT_CANCEL ends the process, and any other value
    // goes on and returns ASSERT_OK.
    int answer = handler ? handler(report) : Platform::AskOkCancel("ERROR NOTIFICATION...", report);
    if (answer == ASSERT_CANCEL)
        std::_Exit(-1); // at once, as the user asked: no destructor runs
    return ASSERT_OK;
}

void BreakIfDebugged()
{
    if (Platform::IsDebuggerAttached())
        Platform::BreakIntoDebugger();
}

} // namespace Corvane
