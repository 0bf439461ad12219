#pragma once
// Opens a web address in the user's browser. The address goes to xdg-open as one argument of a program
// started directly, never through a shell, and only an http or https address is ever passed on: nothing
// found in a data folder is run.

#include <string>

namespace Corvane::Platform {

// True for a single http:// or https:// address with a host, without blanks or control characters.
bool IsWebAddress(const std::string& text);
// Starts xdg-open with the address and does not wait for it. False when the text is no web address or
// the program cannot be started.
bool OpenWebAddress(const std::string& address);

} // namespace Corvane::Platform
