/*
 * Tests the game application's start-up: which search folders it takes from config.cfg, when it
 * writes trace lines, and which URL-file texts name one web address. Each helper writes
 * strings.xml and config.cfg in the current folder, then builds a fresh GameApplication and calls
 * PreInit, so each case reads only the files it just wrote. The first two tests record assert
 * reports and expect none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "File/FileSysManager.h"
#include "GameApplication.h"
#include "Log/LogManager.h"
#include "TestSupport.h"

namespace {

// The search folders the game reads from the given "config.cfg", after its own two.
std::vector<std::string> SearchFolders(const std::string& config)
{
    TestSupport::WriteFile("strings.xml", "<root></root>");
    // An empty config removes the file, so a config.cfg left by an earlier call does not carry
    // over.
    if (config.empty())
        std::remove("config.cfg");
    else
        TestSupport::WriteFile("config.cfg", config);
    GameApplication app;
    app.PreInit();
    std::vector<std::string> folders;
    // Only each path's last folder name is kept, so the expected lists do not depend on where the
    // test runs.
    for (const std::string& path : app.GetFileSysManager()->GetPaths())
        folders.push_back(std::filesystem::path(path).filename().string());
    return folders;
}

using Folders = std::vector<std::string>;

// Whether the game writes its trace lines, started with that environment variable and "config.cfg".
bool Tracing(const char* variable, const std::string& config)
{
    TestSupport::ScopedVariable environment(GameApplication::kTraceVariable, variable);
    TestSupport::WriteFile("strings.xml", "<root></root>");
    TestSupport::WriteFile("config.cfg", config);
    GameApplication app;
    app.PreInit();
    return app.GetLogManager()->IsTracing();
}

} // namespace

TEST(GameApplication, FurtherSearchFoldersComeFromTheConfigurationListUpToItsFirstGap)
{
    TestSupport::AssertRecorder asserts;
    // No FileSysLocal, a lone string or a lone number adds nothing past the two built-in folders.
    EXPECT_EQ(SearchFolders(""), (Folders{"media", "fsdata"}));
    EXPECT_EQ(SearchFolders("Other = 1"), (Folders{"media", "fsdata"}));
    EXPECT_EQ(SearchFolders("FileSysLocal = \"extra\""), (Folders{"media", "fsdata"}));
    EXPECT_EQ(SearchFolders("FileSysLocal = 5"), (Folders{"media", "fsdata"}));
    // Texts and numbers are folders; a table is skipped; the first nil ends the list.
    EXPECT_EQ(SearchFolders("FileSysLocal = { \"one\", 2, {}, \"three\", nil, \"four\" }"),
              (Folders{"media", "fsdata", "one", "2", "three"}));
    EXPECT_TRUE(asserts.Reports().empty()) << asserts.Reports().front();
}

TEST(GameApplication, TracingIsOnlyWhenTheEnvironmentOrTheConfigurationAsksForIt)
{
    TestSupport::AssertRecorder asserts;
    // An unset, empty or "0" variable leaves the choice to Trace in config, where true or 1 turns
    // tracing on; "1" or "yes" turns it on even against Trace = false.
    EXPECT_FALSE(Tracing(nullptr, "-- nothing asked"));
    EXPECT_FALSE(Tracing(nullptr, "DefaultSettings = {Music = 0.5}"));
    EXPECT_FALSE(Tracing("", "-- nothing asked"));
    EXPECT_FALSE(Tracing("0", "-- nothing asked"));
    EXPECT_TRUE(Tracing("1", "-- nothing asked"));
    EXPECT_TRUE(Tracing("yes", "Trace = false"));
    EXPECT_TRUE(Tracing(nullptr, "Trace = true"));
    EXPECT_TRUE(Tracing(nullptr, "Trace = 1"));
    EXPECT_FALSE(Tracing(nullptr, "Trace = 0"));
    EXPECT_FALSE(Tracing(nullptr, "Trace = false"));
    EXPECT_FALSE(Tracing("0", "Trace = nil"));
    EXPECT_TRUE(asserts.Reports().empty()) << asserts.Reports().front();
}

TEST(GameApplication, OnlyAUrlFileHoldingOneWebAddressNamesOne)
{
    const auto address = GameApplication::WebAddressOfUrlFile;
    // Surrounding spaces are trimmed; a file: or relative URL, two URL lines, or an address
    // followed by another line gives the empty string.
    EXPECT_EQ(address("[InternetShortcut]\r\nURL=https://example.org/play?a=1\r\nIconIndex=0\r\n"),
              "https://example.org/play?a=1");
    EXPECT_EQ(address("  http://example.org/  \n"), "http://example.org/");
    EXPECT_EQ(address(""), "");
    EXPECT_EQ(address("[InternetShortcut]\nURL=file:///usr/bin/xterm\n"), "");
    EXPECT_EQ(address("[InternetShortcut]\nURL=fscommand/wgame.exe\n"), "");
    EXPECT_EQ(address("URL=https://a.example\nURL=https://b.example\n"), "");
    EXPECT_EQ(address("https://a.example\nrm -rf /\n"), "");
}
