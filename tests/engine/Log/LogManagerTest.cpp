/*
 * Each test builds a LogManager with a set of flags, writes through its methods or through the
 * free functions LogWrite, LogWarning, LogError and LogTrace (which reach whichever manager is
 * alive), and then reads the files back from the working directory. The tests cover emptying the
 * file at start, the time prefix on each line, cutting long lines, the watch panel, held logs that
 * keep lines until OpenFile names a file, keeping the previous run's files, rotation into bounded
 * parts, tracing, and leaving disk space free. The tests share the names log.log and run.log, so a
 * test that needs a file absent removes it first.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <regex>

#include "Log/LogManager.h"
#include "Log/LogOnChange.h"
#include "TestSupport.h"

using namespace Corvane;

TEST(LogManager, LogFileIsEmptiedAtStartAndLinesCarryTheTime)
{
    // Old text is planted so that the check below proves the constructor empties the file rather
    // than appending to it.
    TestSupport::WriteFile("log.log", "old contents\n");
    {
        // The file is read only after this block ends, once the manager has been destroyed.
        LogManager log(LogManager::LOG_FILE);
        log.Write("Creating DirectInput");
        // LogWrite needs no manager argument: it writes through the manager from the line above,
        // the only one alive.
        LogWrite("value %d", 7);
    }
    std::string text = TestSupport::ReadFile("log.log");
    // Each line must be an hh:mm:ss time, then ": ", then the message; the regex checks only the
    // shape of the time, not its value.
    EXPECT_TRUE(std::regex_match(text, std::regex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]: Creating DirectInput\n"
                                                  "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]: value 7\n")))
        << text;
    {
        // With flags 0 there is neither a file nor a watch panel, so the formatted write must
        // leave the file byte for byte as the first block left it.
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
    // The expected size is 10 prefix bytes ("12:34:56: " is 8 + 2), then kLineBuffer - 1 message
    // characters, then the newline. For example, a buffer of 1024 would give 1034 bytes from the
    // 10000-character line.
    EXPECT_EQ(TestSupport::ReadFile("log.log").size(), 10 + LogManager::kLineBuffer - 1 + 1);
}

TEST(LogManager, WatchPanelKeepsOneSortedLinePerKey)
{
    LogManager log(LogManager::LOG_WATCH);
    ASSERT_TRUE(log.HasWatchPanel());
    // Setting fdf twice leaves one line with its latest value, and the lines come back as "key =
    // value", sorted by key so that "b" comes before "fdf".
    log.SetWatch("fdf", "true");
    log.SetWatch("b", "1");
    log.SetWatch("fdf", "false");
    EXPECT_EQ(log.GetWatchLines(), (std::vector<std::string>{"b = 1", "fdf = false"}));
}

TEST(LogManager, AHeldLogGoesIntoTheFileOpenedLaterAndThePreviousRunsFileIsKept)
{
    TestSupport::WriteFile("run.log", "the run before\n");
    std::filesystem::remove("log.log");
    {
        // LOG_HELD keeps lines in memory; the lines checked at 151 show that they reach run.log
        // once OpenFile names it.
        LogManager log(LogManager::LOG_FILE | LogManager::LOG_HELD);
        LogWrite("before the folder is known");
        EXPECT_EQ(TestSupport::ReadFile("run.log"), "the run before\n");
        EXPECT_FALSE(std::filesystem::exists("log.log")); // a held log writes nothing until it knows where
        // Opening run.log moves the previous run's file aside to run.log.1 (checked at 149) before
        // the held and later lines go in.
        ASSERT_TRUE(log.OpenFile("run.log"));
        LogWrite("after");
        EXPECT_EQ(log.GetFilePath(), "run.log");
    }
    EXPECT_EQ(TestSupport::ReadFile("run.log.1"), "the run before\n");
    const std::string text = TestSupport::ReadFile("run.log");
    EXPECT_TRUE(std::regex_match(text, std::regex("..:..:..: before the folder is known\n..:..:..: after\n"))) << text;
    // A held log that never learns where it may write writes nowhere.
    {
        LogManager log(LogManager::LOG_FILE | LogManager::LOG_HELD);
        // This manager is destroyed without OpenFile ever being called, so "lost" must not appear
        // in any default file.
        LogWrite("lost");
    }
    EXPECT_FALSE(std::filesystem::exists("log.log"));
}

TEST(LogManager, WarningsAndErrorsSayWhatTheyAreAndAlsoGoToStderr)
{
    std::filesystem::remove("log.log");
    LogManager log(LogManager::LOG_FILE | LogManager::LOG_WARNINGS);
    // Stderr is captured only around the three writes, so the plain line must be absent from it
    // while the warning and error appear with their "Warning: " and "Error: " prefixes.
    testing::internal::CaptureStderr();
    LogWrite("plain");
    LogWarning("file %s set aside", "a.dat");
    LogError("could not write %s", "b.dat");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: file a.dat set aside\nError: could not write b.dat\n");
    const std::string text = TestSupport::ReadFile("log.log");
    EXPECT_NE(text.find(": plain\n"), std::string::npos);
    EXPECT_NE(text.find(": Warning: file a.dat set aside\n"), std::string::npos);
    EXPECT_NE(text.find(": Error: could not write b.dat\n"), std::string::npos);
}

TEST(LogManager, TraceLinesAreWrittenAsOthersOnlyWhileTracingIsOn)
{
    // LogTrace is called before any manager exists, and tracing then reads as off.
    LogTrace("no log manager: nothing, and no fault");
    EXPECT_FALSE(IsTracing());
    std::filesystem::remove("log.log");
    {
        LogManager log(LogManager::LOG_FILE);
        // A LogOnChange line is written only while tracing is on and only when it differs from the
        // last one written. The write made while tracing was off does not count as the last one:
        // the first write after SetTracing(true) appears in the file, and the identical write
        // after it does not.
        LogOnChange steering;
        LogTrace("off %d", 1);
        steering.Begin();
        steering.Write("steering %d", 1);
        LogWrite("plain");
        log.SetTracing(true);
        EXPECT_TRUE(IsTracing());
        LogTrace("on %d", 2);
        steering.Begin();
        steering.Write("steering %d", 1);
        steering.Begin();
        steering.Write("steering %d", 1); // the same state again
        log.SetTracing(false);
        LogTrace("off %d", 3);
    }
    const std::string text = TestSupport::ReadFile("log.log");
    EXPECT_TRUE(std::regex_match(text, std::regex("..:..:..: plain\n..:..:..: on 2\n..:..:..: steering 1\n"))) << text;
    {
        // LOG_TRACE turns tracing on from construction, with no SetTracing call.
        LogManager traced(LogManager::LOG_FILE | LogManager::LOG_TRACE);
        EXPECT_TRUE(traced.IsTracing());
        LogTrace("from the start");
    }
    EXPECT_NE(TestSupport::ReadFile("log.log").find(": from the start\n"), std::string::npos);
}

TEST(LogManager, TheFileIsBoundedWithOneOlderPartAndTheNextRunKeepsBothAsThePreviousRuns)
{
    // Each run's OpenFile moves run.log to run.log.1 and run.log.0 to run.log.1.0; removing all
    // three names makes the first pass start with no older part.
    for (const char* name : {"run.log", "run.log.0", "run.log.1.0"})
        std::filesystem::remove(name);
    for (int run = 0; run < 3; ++run) {
        LogManager log(LogManager::LOG_FILE | LogManager::LOG_HELD);
        log.SetRotateBytes(2000);
        ASSERT_TRUE(log.OpenFile("run.log"));
        // The run before's two parts are kept as its own; one never moved aside leaves no older part.
        const std::string latest = TestSupport::ReadFile("run.log.1"), older = TestSupport::ReadFile("run.log.1.0");
        EXPECT_FALSE(std::filesystem::exists("run.log.0"));
        // A find result of 8 means that the note is the file's first line, right after its
        // 8-character time. On pass 1 the older part holds it because run 0 rotated. On pass 2 run
        // 1 had never rotated, so there is no older part and no note.
        const size_t goesOn = older.find(": The log goes on; its earlier lines are in run.log.0\n");
        EXPECT_EQ(goesOn, run == 1 ? 8u : std::string::npos);
        // After run 0, both kept parts fit the 2000-byte bound and the latest part ends with the
        // last of its 500 lines.
        EXPECT_TRUE(run != 1 || (latest.size() <= 2000 && older.size() <= 2000 && latest.ends_with(": line 499\n")));
        for (int i = 0; i < (run == 0 ? 500 : 5); ++i)
            LogWrite("line %d", i);
    }
}

TEST(LogManager, OnANearlyFullDiskTheFileLeavesTheSavesTheirRoomLettingItsOlderPartGoFirst)
{
    std::filesystem::create_directory("disk");
    // The directory "disk" is mounted as a small disk so that free space can be set exactly;
    // without root the test is skipped.
    TestSupport::SmallDisk disk("disk");
    if (!disk.Mounted())
        GTEST_SKIP() << "only root can mount the small disk this test writes on";
    // Another program leaves the saves' room and 40 KB.
    disk.LeaveFree(LogManager::kKeepFree + (40 << 10));
    LogManager log(LogManager::LOG_FILE | LogManager::LOG_HELD);
    ASSERT_TRUE(log.OpenFile("disk/run.log"));
    size_t least = SIZE_MAX;
    // The smallest free space seen after any line must never drop below kKeepFree, so the log
    // keeps within the 40 KB and gives up its older part to stay there.
    for (int i = 0; i < 3000; ++i) {
        LogWrite("line %d of a long run", i);
        least = std::min(least, TestSupport::SmallDisk::Free("disk"));
    }
    EXPECT_GE(least, LogManager::kKeepFree);
    // The latest lines are kept, and some older ones.
    EXPECT_TRUE(TestSupport::ReadFile("disk/run.log").ends_with(": line 2999 of a long run\n"));
    EXPECT_GT(TestSupport::ReadFile("disk/run.log.0").size(), 4000u);

    // With none of it left, what the file's last block cannot take is left out, and the first line written
    // once there is room says how much.
    disk.LeaveFree(0);
    for (int i = 0; i < 100; ++i)
        LogWrite("left out %d", i);
    disk.LeaveFree(LogManager::kKeepFree + (40 << 10));
    LogWrite("room again");
    // The older and latest parts are joined because the note and "room again" may fall on either
    // side of a rotation; the $ requires them to be the last two lines.
    const std::string parts = TestSupport::ReadFile("disk/run.log.0") + TestSupport::ReadFile("disk/run.log");
    std::smatch note;
    ASSERT_TRUE(std::regex_search(parts, note, std::regex(": (\\d+) lines? (was|were) left out here: the disk was nearly full\n"
                                                         "..:..:..: room again\n$"))) << parts;
    EXPECT_GT(std::stoul(note[1]), 0u);
    // Every one of the 100 "left out" lines either reached a file or is counted in the note, so
    // the two add up exactly.
    EXPECT_EQ(TestSupport::CountOccurrences(parts, ": left out ") + std::stoul(note[1]), 100u) << parts;
}
