/*
 * These tests cover ReportAssert, which formats a report from the module name, description, file
 * and line, writes it to the report file, passes it to the handler set with SetAssertHandler, and
 * returns that handler's answer. CORVANE_CHECK reports only when its condition is false, and an
 * ASSERT_CANCEL answer ends the process. SetAssertReportFile chooses where the report goes. Each
 * test that changes the handler or the report file sets it back to nullptr or "Assert.txt" before
 * it ends.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "Log/ReportAssert.h"
#include "TestSupport.h"

using namespace Corvane;

TEST(ReportAssert, WritesTheReportToAssertTxtAndAsksTheHandler)
{
    std::string asked;
    // The handler copies the report it is given, and its ASSERT_OK becomes ReportAssert's return
    // value.
    SetAssertHandler([&](const std::string& report) {
        asked = report;
        return int(ASSERT_OK);
    });
    ReportAssert("Game.exe", "first", "a.cpp", 1);
    int answer = ReportAssert("Corvane.dll", "mRenderSystem==NULL (Application::ResetDevice)", "App/Application.cpp", 42);
    SetAssertHandler(nullptr);

    // The labels must match byte for byte as the report spells them. The handler gets no trailing
    // newline, while the file gets one.
    const std::string expected = "DLL Name:\n  Corvane.dll\n\nDeSrciption:\n  mRenderSystem==NULL "
                                 "(Application::ResetDevice)\n\nFile:\n  App/Application.cpp\n\nLine:\n  42";
    EXPECT_EQ(answer, ASSERT_OK);
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(TestSupport::ReadFile("Assert.txt"), expected + "\n") << "the second report replaces the first";
}

TEST(ReportAssert, CheckMacroReportsOnlyWhenTheConditionFails)
{
    // The recorder counts the reports made while it exists, and Saw matches text inside them: here
    // the module name and this source file's name.
    TestSupport::AssertRecorder asserts;
    CORVANE_CHECK(1 + 1 == 2, "never");
    EXPECT_EQ(asserts.Count(), 0u);
    CORVANE_CHECK(false, "broken");
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_TRUE(asserts.Saw("Corvane.dll"));
    EXPECT_TRUE(asserts.Saw("ReportAssertTest.cpp"));
}

TEST(ReportAssertDeathTest, CancelEndsTheProcessWithMinusOne)
{
    // The threadsafe style runs the test binary again in the child process, so the handler set
    // inside EXPECT_EXIT is all that the child process uses.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SetAssertHandler([](const std::string&) { return int(ASSERT_CANCEL); });
            ReportAssert("Corvane.dll", "fatal", "x.cpp", 3);
            std::exit(0); // not reached when Cancel works
        },
        ::testing::ExitedWithCode(255), "");
}

TEST(ReportAssert, TheReportGoesToTheFileTheProgramNamesOrNowhereWhenItNamesNone)
{
    TestSupport::AssertRecorder asserts;
    std::filesystem::create_directories("reports");
    SetAssertReportFile("reports/Assert.txt");
    ReportAssert("Game.exe", "named", "a.cpp", 7);
    // An empty name writes no file, so no default Assert.txt may appear, but the handler is still
    // asked.
    SetAssertReportFile("");
    ReportAssert("Game.exe", "nowhere", "a.cpp", 8);
    SetAssertReportFile("Assert.txt");
    EXPECT_NE(TestSupport::ReadFile("reports/Assert.txt").find("named"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("Assert.txt"));
    EXPECT_EQ(asserts.Count(), 2u) << "asked both times all the same";

    // A link at its name is replaced, not written through; so is a pipe (held open here, or writing to it
    // would wait for a reader for good).
    TestSupport::WriteFile("elsewhere.txt", "not the report");
    std::filesystem::remove("reports/Assert.txt");
    std::filesystem::create_symlink("../elsewhere.txt", "reports/Assert.txt");
    mkfifo("Assert.txt", 0600);
    // The read end is opened non-blocking so that this open returns at once; with a reader
    // present, a writer's open of the pipe would not wait either.
    const int reader = open("Assert.txt", O_RDONLY | O_NONBLOCK);
    SetAssertReportFile("reports/Assert.txt");
    ReportAssert("Game.exe", "through a link", "a.cpp", 9);
    SetAssertReportFile("Assert.txt");
    ReportAssert("Game.exe", "into a pipe", "a.cpp", 10);
    close(reader);
    EXPECT_EQ(TestSupport::ReadFile("elsewhere.txt"), "not the report");
    EXPECT_NE(TestSupport::ReadFile("reports/Assert.txt").find("through a link"), std::string::npos);
    // symlink_status does not follow links, so this checks that the pipe was replaced by a regular
    // file rather than written through.
    ASSERT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status("Assert.txt")));
    EXPECT_NE(TestSupport::ReadFile("Assert.txt").find("into a pipe"), std::string::npos);
    std::filesystem::remove("Assert.txt");

    // A file where its folder goes, or no folder at all: stderr says so, and why.
    TestSupport::WriteFile("notafolder", "");
    testing::internal::CaptureStderr();
    SetAssertReportFile("notafolder/Assert.txt");
    ReportAssert("Game.exe", "no folder", "a.cpp", 11);
    SetAssertReportFile("");
    // With an empty name there is no file to write, and stderr says so in its own words.
    ReportAssert("Game.exe", "no home", "a.cpp", 12);
    SetAssertReportFile("Assert.txt");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("The report notafolder/Assert.txt could not be written: Not a directory\n"), std::string::npos) << said;
    EXPECT_NE(said.find("The report could not be written: there is no per-user folder for it\n"), std::string::npos) << said;
}
