#pragma once
// The fatal check: a broken invariant is written to "Assert.txt" and put to the user, who may end the
// program (Cancel) or go on (OK). Tests replace the question with a handler of their own.

#include <functional>
#include <string>

namespace Corvane {

enum AssertAnswer { ASSERT_OK = 1, ASSERT_CANCEL = 2 };

// Receives the full report text and answers ASSERT_OK or ASSERT_CANCEL.
using AssertHandler = std::function<int(const std::string& report)>;

// Installs a handler in place of the message box; an empty handler restores the message box.
void SetAssertHandler(AssertHandler handler);

// Where the report is written: "Assert.txt" in the working folder unless the program names another file
// (the game keeps it in the per-user folder); an empty path writes none. A report that is not written is
// said on stderr, with why.
void SetAssertReportFile(const std::string& path);

// Builds the report text exactly as it is written to "Assert.txt".
std::string BuildAssertReport(const std::string& tag, const std::string& message, const char* file, int line);

// Writes the report, asks the user; Cancel ends the process with exit code -1. Returns the answer.
int ReportAssert(const std::string& tag, const std::string& message, const char* file, int line);

// Called by a check site after OK: breaks into the debugger only when one is attached.
void BreakIfDebugged();

} // namespace Corvane

#define CORVANE_CHECK_TAG(tag, condition, message)                                                               \
    do {                                                                                                         \
        if (!(condition)) {                                                                                      \
            if (::Corvane::ReportAssert((tag), (message), __FILE__, __LINE__) == ::Corvane::ASSERT_OK)           \
                ::Corvane::BreakIfDebugged();                                                                    \
        }                                                                                                        \
    } while (0)

// Engine checks carry the engine's tag.
#define CORVANE_CHECK(condition, message) CORVANE_CHECK_TAG("Corvane.dll", condition, message)
