#pragma once
// The trace lines of something that reports its state over and over (a helper's steering, once a tick):
// each report is a few lines begun with Begin, and a line that stands where it stood in the report before,
// after lines that did too, is not written again. So a state shows once, and again after the report has
// changed. With tracing off nothing is formatted or kept.

#include <string>
#include <vector>

namespace Corvane {

class LogOnChange {
public:
    // Ends the report under way (even an empty one, which is a state of its own) and starts the next.
    void Begin();
    // printf-style, through LogTrace unless the report so far repeats the one before.
    void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    std::vector<std::string> mLast;
    std::vector<std::string> mNow;
    bool mRepeating = true;
};

} // namespace Corvane
