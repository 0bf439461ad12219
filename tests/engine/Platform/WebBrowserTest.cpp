/*
 * Tests that IsWebAddress accepts only a single, whole http or https address with a host.
 * OpenWebAddress hands such an address to xdg-open as exactly one argument; a fake xdg-open placed
 * first on PATH records what it received.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>

#include "Platform/WebBrowser.h"
#include "TestSupport.h"

using namespace Corvane::Platform;

TEST(WebBrowser, OnlyOneHttpOrHttpsAddressCountsAsAWebAddress)
{
    for (const char* good : {"http://example.org", "https://example.org/play?x=1&y=$HOME;rm", "https://a"})
        EXPECT_TRUE(IsWebAddress(good)) << good;
    // Refused: no host, other schemes, spaces, a second address after a newline, leading
    // whitespace and an upper-case scheme.
    for (const char* bad : {"", "http://", "https:///path", "ftp://example.org", "file:///etc/passwd",
                            "fscommand/wgame.exe", "http://a b", "http://a\nhttp://b", " http://a", "HTTP://a"})
        EXPECT_FALSE(IsWebAddress(bad)) << bad;
}

TEST(WebBrowser, TheAddressReachesXdgOpenAsOneArgumentWithNoShellBetween)
{
    // A fake xdg-open first on the path writes down what it was given.
    std::filesystem::create_directories("fakebin");
    const std::string out = std::filesystem::absolute("opened.txt").string();
    std::remove(out.c_str());
    // The script writes its argument count and first argument to a .part file and then renames it,
    // so the output file appears only once it is complete.
    TestSupport::WriteFile("fakebin/xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + out + ".part'\nmv '" +
                                                   out + ".part' '" + out + "'\n");
    chmod("fakebin/xdg-open", 0755);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (std::filesystem::absolute("fakebin").string() + ":" + oldPath).c_str(), 1);

    // Through a shell, the $( ) and backquotes in this address would run commands and create the
    // file "pwned".
    const std::string address = "https://example.org/a?b=1&c=$(touch${IFS}pwned);d`id`";
    EXPECT_FALSE(OpenWebAddress("fscommand/wgame.exe"));
    EXPECT_TRUE(OpenWebAddress(address));
    // Polls for up to 200 × 10 ms for the script's output.
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    setenv("PATH", oldPath.c_str(), 1);
    // "1|" means xdg-open received one argument, the address unchanged.
    EXPECT_EQ(TestSupport::ReadFile(out), "1|" + address);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}
