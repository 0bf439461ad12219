#pragma once
// Blocking message boxes: an OK/Cancel question and an error notice. The text always goes to stderr as
// well; with no display that is all, and the question's answer is OK.

#include <string>

namespace Corvane::Platform {

// Returns 1 for OK, 2 for Cancel.
int AskOkCancel(const std::string& caption, const std::string& text);

// An error the program cannot go on from, told before it ends.
void ShowError(const std::string& caption, const std::string& text);

} // namespace Corvane::Platform
