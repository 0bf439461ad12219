/*
 * Checks that FontManager hands out one Font per file name, whatever its letter case, and an empty
 * Font that is never null for a file that cannot be read. The fixture writes mixed.fnt with its
 * sheet and keeps a texture manager for that sheet without building a whole render system.
 */
#include <gtest/gtest.h>

#include "File/FileSysManager.h"
#include "FontFixture.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "TestSupport.h"

using namespace Corvane;

namespace {
class FontManagerTest : public ::testing::Test {
protected:
    void SetUp() override { FontFixture::WriteFont("mixed.fnt"); }

    FileSysManager mFiles;
    FontFixture::SheetTextures mTextures;
};
} // namespace

TEST_F(FontManagerTest, OneFontServesEveryLetterCaseOfItsName)
{
    FontManager fonts;
    Font* lower = fonts.GetFont("mixed.fnt");
    Font* upper = fonts.GetFont("MIXED.Fnt");
    EXPECT_EQ(lower, upper);
    EXPECT_EQ(fonts.GetFontCount(), 1u);
    // The shared font really did read its glyphs.
    EXPECT_NE(lower->GetGlyph(u'a'), nullptr);
}

TEST_F(FontManagerTest, AMissingFontIsAnEmptyFontNotNull)
{
    TestSupport::AssertRecorder asserts;
    FontManager fonts;
    Font* missing = fonts.GetFont("Absent.fnt");
    ASSERT_NE(missing, nullptr);
    // The empty font has no glyph slots.
    EXPECT_EQ(missing->GetSlotCount(), 0u);
    // Asked again, the same empty font comes back without reading again.
    EXPECT_EQ(fonts.GetFont("absent.fnt"), missing);
    EXPECT_EQ(asserts.Count(), 0u);
}

