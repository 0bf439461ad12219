/*
 * Checks that text is a plain http or https address and hands it to xdg-open as one argument of a
 * spawned process.
 */
#include "Platform/WebBrowser.h"

#include <spawn.h>
#include <sys/types.h>

extern char** environ;

namespace Corvane::Platform {

bool IsWebAddress(const std::string& text)
{
    size_t host = 0;
    if (text.rfind("http://", 0) == 0)
        host = 7;
    else if (text.rfind("https://", 0) == 0)
        host = 8;
    else
        return false;
    if (text.size() <= host || text[host] == '/')
        return false;
    // The whole text is checked; bytes above 0x7F, as in UTF-8, pass.
    for (unsigned char c : text)
        if (c <= ' ' || c == 0x7F)
            return false;
    return true;
}

bool OpenWebAddress(const std::string& address)
{
    if (!IsWebAddress(address))
        return false;
    std::string program = "xdg-open";
    std::string argument = address;
    // argv wants non-const char*, so writable copies are passed.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // xdg-open hands the address to the browser; the game does not wait for either.
    return posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) == 0;
}

} // namespace Corvane::Platform
