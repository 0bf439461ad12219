#include <gtest/gtest.h>
#include <regex>

#include "Log/LogManager.h"
#include "TestSupport.h"

using namespace Corvane;

TEST(LogManager, LogFileIsEmptiedAtStartAndLinesCarryTheTime)
{
    TestSupport::WriteFile("log.log", "old contents\n");
    {
        LogManager log(LogManager::LOG_FILE);
        log.Write("Creating DirectInput");
        LogWrite("value %d", 7);
    }
    std::string text = TestSupport::ReadFile("log.log");
    EXPECT_TRUE(std::regex_match(text, std::regex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]: Creating DirectInput\n"
                                                  "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]: value 7\n")))
        << text;
    {
        LogManager quiet(0);
        quiet.Write("Creating %s", "DirectInput");
        EXPECT_FALSE(quiet.HasWatchPanel());
    }
    EXPECT_EQ(TestSupport::ReadFile("log.log"), text) << "with no flags nothing is written";
}

TEST(LogManager, OverlongLineIsCutNotFatal)
{
    LogManager log(LogManager::LOG_FILE);
    log.Write("%s", std::string(10000, 'x').c_str());
    EXPECT_EQ(TestSupport::ReadFile("log.log").size(), 10 + LogManager::kLineBuffer - 1 + 1);
}

TEST(LogManager, WatchPanelKeepsOneSortedLinePerKey)
{
    LogManager log(LogManager::LOG_WATCH);
    ASSERT_TRUE(log.HasWatchPanel());
    log.SetWatch("fdf", "true");
    log.SetWatch("b", "1");
    log.SetWatch("fdf", "false");
    EXPECT_EQ(log.GetWatchLines(), (std::vector<std::string>{"b = 1", "fdf = false"}));
}
