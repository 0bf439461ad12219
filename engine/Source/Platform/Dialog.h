#pragma once
// A blocking OK/Cancel question box, and a message with one OK. With no display the text goes to stderr and the answer is OK.

#include <string>

namespace Corvane::Platform {

// Returns 1 for OK, 2 for Cancel.
int AskOkCancel(const std::string& caption, const std::string& text);
// A message with one OK, for what ends the program; with no display only stderr.
void ShowMessage(const std::string& caption, const std::string& text);

} // namespace Corvane::Platform
