#include <gtest/gtest.h>

#include <memory>

#include "File/FileSysManager.h"
#include "File/LocaleManager.h"
#include "Log/LogManager.h"
#include "TestSupport.h"

using namespace Corvane;

namespace {
class LocaleManagerTest : public ::testing::Test {
protected:
    void SetUp() override { mFiles.AddPath(TestSupport::DataPath("locale")); }

    FileSysManager mFiles;
    LocaleManager mLocale;
};
} // namespace

TEST_F(LocaleManagerTest, CyrillicComesBackAsOneUnitPerLetter)
{
    mLocale.Load("strings.xml");
    EXPECT_EQ(mLocale.getStringByNameAsUtf16("hello_ru"), u"Привет");
    EXPECT_EQ(mLocale.getStringByNameAsUtf16("hello_ru").size(), 6u);
    EXPECT_EQ(mLocale.getStringByNameAsUtf16("game_name"), u"Brambleton");
}

TEST_F(LocaleManagerTest, CharactersOutsideTheBasicPlaneBecomeSurrogatePairs)
{
    mLocale.Load("strings.xml");
    std::u16string text = mLocale.getStringByNameAsUtf16("smile");
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(text[0], u'a');
    EXPECT_EQ(uint16_t(text[1]), 0xD83D);
    EXPECT_EQ(uint16_t(text[2]), 0xDE00);
    EXPECT_EQ(text[3], u'b');
}

TEST_F(LocaleManagerTest, LaterEntryOfTheSameNameWins)
{
    mLocale.Load("strings.xml");
    EXPECT_EQ(mLocale.getStringByNameAsUtf16("duplicate"), u"second");
    // A second file adds to the table and replaces what it names again.
    mLocale.Load("extra.xml");
    EXPECT_EQ(mLocale.getStringByNameAsUtf16("game_name"), u"Brambleton Deluxe");
    EXPECT_EQ(mLocale.getStringByNameAsUtf16("extra"), u"more");
    EXPECT_EQ(mLocale.getStringByNameAsUtf16("hello_ru"), u"Привет");
}

TEST_F(LocaleManagerTest, CdataAndEmptyTranslationsAreRead)
{
    mLocale.Load("strings.xml");
    EXPECT_EQ(mLocale.getStringByNameAsUtf16("cdata"), u"<b>bold</b> & more");
    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(mLocale.getStringByNameAsUtf16("empty"), u"");
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(LocaleManagerTest, EmptyNameGivesEmptyTextWithoutACheck)
{
    mLocale.Load("strings.xml"); // holds an entry without a name
    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(mLocale.getStringByNameAsUtf16(""), u"");
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(LocaleManagerTest, MissingNameIsLoggedAndChecked)
{
    mLocale.Load("strings.xml");
    LogManager log(LogManager::LOG_FILE);
    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(mLocale.getStringByNameAsUtf16("no_such_name"), u"");
    EXPECT_TRUE(asserts.Saw("Don't find getStringByNameAsUtf16: no_such_name"));
    EXPECT_NE(TestSupport::ReadFile("log.log").find("Don't find getStringByNameAsUtf16: no_such_name"),
              std::string::npos);
}

TEST_F(LocaleManagerTest, InvalidUtf8IsCheckedAndReplaced)
{
    mLocale.Load("invalid_utf8.xml");
    TestSupport::AssertRecorder asserts;
    std::u16string text = mLocale.getStringByNameAsUtf16("bad");
    EXPECT_TRUE(asserts.Saw("No utf8"));
    EXPECT_EQ(text.substr(0, 2), u"ok");
    EXPECT_EQ(text.substr(text.size() - 3), u"end");
    EXPECT_NE(text.find(u'\uFFFD'), std::u16string::npos);
    asserts.Clear();
    EXPECT_EQ(mLocale.getStringByNameAsUtf16("good"), u"fine");
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(LocaleManagerTest, MissingFileIsCheckedAndKeepsTheTable)
{
    mLocale.Load("strings.xml");
    TestSupport::AssertRecorder asserts;
    mLocale.Load("absent.xml");
    EXPECT_TRUE(asserts.Saw("File not load: absent.xml"));
    EXPECT_EQ(mLocale.getStringByNameAsUtf16("game_name"), u"Brambleton");
}

TEST_F(LocaleManagerTest, BrokenFileIsLoggedWithTheParserStatusAndNotApplied)
{
    LogManager log(LogManager::LOG_FILE);
    TestSupport::AssertRecorder asserts;
    mLocale.Load("broken.xml");
    mLocale.Load("no_root.xml");
    std::string logged = TestSupport::ReadFile("log.log");
    EXPECT_NE(logged.find("Cannot parse broken.xml: Start-end tags mismatch"), std::string::npos) << logged;
    EXPECT_NE(logged.find("Cannot parse no_root.xml"), std::string::npos) << logged;
    EXPECT_EQ(asserts.Count(), 0u);

    EXPECT_EQ(mLocale.getStringByNameAsUtf16("a"), u"");
    EXPECT_TRUE(asserts.Saw("Don't find getStringByNameAsUtf16: a"));
}

TEST_F(LocaleManagerTest, DrawingLookupReportsAnUnknownNameOnlyOnce)
{
    mLocale.Load("strings.xml");
    TestSupport::AssertRecorder asserts;
    std::u16string out = u"stale";
    mLocale.GetStringForDrawing("no_such_caption", out);
    EXPECT_EQ(out, u"");
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_TRUE(asserts.Saw("Don't find getStringByNameAsUtf16: no_such_caption"));
    for (int frame = 0; frame < 3; ++frame)
        mLocale.GetStringForDrawing("no_such_caption", out);
    EXPECT_EQ(out, u"");
    EXPECT_EQ(asserts.Count(), 1u);
    // Another unknown name has its own report.
    mLocale.GetStringForDrawing("other_caption", out);
    EXPECT_EQ(asserts.Count(), 2u);
}

TEST_F(LocaleManagerTest, DrawingLookupGivesTheTranslation)
{
    mLocale.Load("strings.xml");
    TestSupport::AssertRecorder asserts;
    std::u16string out;
    mLocale.GetStringForDrawing("hello_ru", out);
    EXPECT_EQ(out, u"Привет");
    mLocale.GetStringForDrawing("", out);
    EXPECT_EQ(out, u"");
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(LocaleManagerTest, DrawingLookupReportsBrokenTextOnceAndStillGivesIt)
{
    mLocale.Load("invalid_utf8.xml");
    TestSupport::AssertRecorder asserts;
    std::u16string out;
    mLocale.GetStringForDrawing("bad", out);
    mLocale.GetStringForDrawing("bad", out);
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_TRUE(asserts.Saw("No utf8"));
    EXPECT_EQ(out.substr(0, 2), u"ok");
}
