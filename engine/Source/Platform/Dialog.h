#pragma once
// Blocking message boxes: an OK/Cancel question and a message with one OK. The text always goes to stderr as
// well; with no display that is all, and the question's answer is OK.

#include <string>

namespace Corvane::Platform {

// Returns 1 for OK, 2 for Cancel.
int AskOkCancel(const std::string& caption, const std::string& text);
// A message with one OK, for what ends the program (no content, a broken install); with no display only
// stderr.
void ShowMessage(const std::string& caption, const std::string& text);

} // namespace Corvane::Platform
