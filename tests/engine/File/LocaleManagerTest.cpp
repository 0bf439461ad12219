/*
 * Checks how the locale table loads string entries from XML files found through the file system's
 * search paths, hands them back as UTF-16, and reports missing names, missing files, bad UTF-8 and
 * files that cannot be parsed. Each test starts from a fresh fixture that logs to a file, adds the
 * locale data folder as a path and loads strings.xml. Later loads in a test add to that same
 * table. Reports are checked through an assert recorder and by searching the log file's text.
 */
#include <gtest/gtest.h>

#include "File/FileSysManager.h"
#include "File/LocaleManager.h"
#include "Log/LogManager.h"
#include "TestSupport.h"

using namespace Corvane;

namespace {
class LocaleManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The path has to be added before Load, so that "strings.xml" can be found by its bare
        // name.
        mFiles.AddPath(TestSupport::DataPath("locale"));
        mLocale.Load("strings.xml");
    }
    // Every lookup in these tests goes through this call; an unknown name gives an empty string
    // and a report.
    std::u16string Get(const char* name) { return mLocale.getStringByNameAsUtf16(name); }
    // Searches the whole text of log.log, so a match may come from any line written earlier to
    // that file.
    static bool LogHas(const std::string& text)
    {
        return TestSupport::ReadFile("log.log").find(text) != std::string::npos;
    }

    // Members are built in declaration order, so logging exists before the file system and the
    // locale table.
    LogManager mLog{LogManager::LOG_FILE};
    FileSysManager mFiles;
    LocaleManager mLocale;
};
} // namespace

TEST_F(LocaleManagerTest, TextComesBackAsUtf16WithSurrogatePairsBeyondTheBasicPlane)
{
    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(Get("hello_ru"), u"Привет");
    // Six UTF-16 units, because each of these letters lies in the basic plane and takes one unit.
    EXPECT_EQ(Get("hello_ru").size(), 6u);
    // A character beyond the basic plane comes back as a two-unit surrogate pair between 'a' and
    // 'b'.
    EXPECT_EQ(Get("smile"), (std::u16string{u'a', char16_t(0xD83D), char16_t(0xDE00), u'b'}));
    // The markup characters in this entry come back as plain text.
    EXPECT_EQ(Get("cdata"), u"<b>bold</b> & more");
    EXPECT_EQ(Get("empty"), u"");
    EXPECT_EQ(Get(""), u"") << "the file holds an entry without a name";
    // None of the lookups above raised an assert, not even the empty ones.
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(LocaleManagerTest, LaterEntryOfTheSameNameWins)
{
    // The data file holds two entries named duplicate, and the later one's value is returned.
    EXPECT_EQ(Get("duplicate"), u"second");
    // A second file adds to the table and replaces what it names again.
    mLocale.Load("extra.xml");
    // extra.xml replaces the "Brambleton" that strings.xml gave this name.
    EXPECT_EQ(Get("game_name"), u"Brambleton Deluxe");
    EXPECT_EQ(Get("extra"), u"more");
    EXPECT_EQ(Get("hello_ru"), u"Привет");
}

TEST_F(LocaleManagerTest, AMissingNameIsCheckedAndAMissingFileIsAnErrorThatKeepsTheTable)
{
    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(Get("no_such_name"), u"");
    // A missing name is both asserted and logged, with the same text.
    EXPECT_TRUE(asserts.Saw("Don't find getStringByNameAsUtf16: no_such_name"));
    EXPECT_TRUE(LogHas("Don't find getStringByNameAsUtf16: no_such_name"));
    EXPECT_FALSE(mLocale.Load("absent.xml"));
    // A missing file is logged as an error but not asserted.
    EXPECT_FALSE(asserts.Saw("File not load: absent.xml"));
    EXPECT_TRUE(LogHas("Error: File not load: absent.xml"));
    EXPECT_EQ(Get("game_name"), u"Brambleton") << "the table is kept";
}

TEST_F(LocaleManagerTest, InvalidUtf8IsCheckedAndReplaced)
{
    // The file is loaded before the recorder exists, so only the lookup's own reports are counted.
    mLocale.Load("invalid_utf8.xml");
    TestSupport::AssertRecorder asserts;
    std::u16string text = Get("bad");
    EXPECT_TRUE(asserts.Saw("No utf8"));
    EXPECT_EQ(text.substr(0, 2), u"ok");
    EXPECT_EQ(text.substr(text.size() - 3), u"end");
    // The bad bytes become U+FFFD, and the valid text on either side survives.
    EXPECT_NE(text.find(u'\uFFFD'), std::u16string::npos);
    // Clearing the recorder lets the count that follows stand for the next lookup alone.
    asserts.Clear();
    EXPECT_EQ(Get("good"), u"fine");
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(LocaleManagerTest, BrokenFileIsLoggedWithTheParserStatusAndNotApplied)
{
    TestSupport::AssertRecorder asserts;
    mLocale.Load("broken.xml");
    mLocale.Load("no_root.xml");
    EXPECT_TRUE(LogHas("Cannot parse broken.xml: Start-end tags mismatch"));
    EXPECT_TRUE(LogHas("Cannot parse no_root.xml"));
    // Parse failures are logged, never asserted; only the lookup below reports.
    EXPECT_EQ(asserts.Count(), 0u);
    EXPECT_EQ(Get("a"), u"");
    EXPECT_TRUE(asserts.Saw("Don't find getStringByNameAsUtf16: a"));
}

TEST_F(LocaleManagerTest, DrawingLookupGivesTheTextAndReportsEachProblemOnlyOnce)
{
    TestSupport::AssertRecorder asserts;
    std::u16string out = u"stale";
    // Three calls, as over three frames; only the first one reports.
    for (int frame = 0; frame < 3; ++frame)
        mLocale.GetStringForDrawing("no_such_caption", out);
    // An unknown name replaces the caller's old text with an empty string.
    EXPECT_EQ(out, u"");
    EXPECT_EQ(asserts.Count(), 1u);
    mLocale.GetStringForDrawing("other_caption", out);
    EXPECT_EQ(asserts.Count(), 2u) << "another unknown name has its own report";

    mLocale.Load("invalid_utf8.xml");
    mLocale.GetStringForDrawing("bad", out);
    mLocale.GetStringForDrawing("bad", out);
    // Two draws of the bad entry add only one report, the third in all.
    EXPECT_EQ(asserts.Count(), 3u);
    EXPECT_TRUE(asserts.Saw("No utf8"));
    EXPECT_EQ(out.substr(0, 2), u"ok");
}
