#pragma once
// A blocking OK/Cancel question box. With no display the text goes to stderr and the answer is OK.

#include <string>

namespace Corvane::Platform {

// Returns 1 for OK, 2 for Cancel.
int AskOkCancel(const std::string& caption, const std::string& text);

} // namespace Corvane::Platform
