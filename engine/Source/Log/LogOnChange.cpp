/*
 * Compares each formatted line with the line at the same position in the previous report before
 * writing it.
 */
#include "Log/LogOnChange.h"

#include <cstdarg>
#include <cstdio>

#include "Log/LogManager.h"

namespace Corvane {

void LogOnChange::Begin()
{
    mLast.swap(mNow);
    mNow.clear();
    mRepeating = true;
}

void LogOnChange::Write(const char* format, ...)
{
    if (!IsTracing())
        return;
    char line[LogManager::kLineBuffer];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // Once one line differs or the report runs longer, every later line is written until the next
    // Begin.
    mRepeating = mRepeating && mNow.size() < mLast.size() && mLast[mNow.size()] == line;
    mNow.emplace_back(line);
    if (!mRepeating)
        LogTrace("%s", line);
}

} // namespace Corvane
