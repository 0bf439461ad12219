/*
 * Tests for small value types. Colour packs its channels into ARGB bytes after clamping and
 * rounding. Vector2 normalises to unit length but leaves a zero vector alone. IJ truncates floats
 * to integer cells, turning NaN into 0 and clamping values that do not fit.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Util/Colour.h"
#include "Util/IJ.h"
#include "Util/Vector2.h"

using namespace Corvane;

TEST(Colour, PacksClampedRoundedChannelsAsArgbAndNanAsZero)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The channels clamp to 1, 0.5 and 0, then scale by 255 and round: 0xFF, 0x80 and 0x00.
    EXPECT_EQ(Colour(1.5f, 0.5f, -0.2f, 1.0f).GetARGB(), 0xFFFF8000u);
    // Scaling 0.2, 0.4, 0.6 and 0.8 by 255 gives 51, 102, 153 and 204, that is 0x33, 0x66, 0x99
    // and 0xCC.
    EXPECT_EQ(Colour(0.2f, 0.4f, 0.6f, 0.8f).GetARGB(), 0xCC336699u);
    EXPECT_EQ(Colour(nan, 1.0f, nan, 1.0f).GetARGB(), 0xFF00FF00u);
}

TEST(Vector2, NormaliseKeepsAZeroVectorAndScalesOthersToLengthOne)
{
    Vector2 zero;
    zero.Normalise();
    EXPECT_EQ(zero, Vector2(0, 0));
    Vector2 v(3, 4);
    v.Normalise();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
}

TEST(IJ, TruncatesTowardZeroAndKeepsValuesNoIntegerHoldsInRange)
{
    IJ cell(2.9f, -1.7f);
    EXPECT_EQ(cell.i, 2);
    EXPECT_EQ(cell.j, -1);
    cell.Set(std::numeric_limits<float>::quiet_NaN(), 1e20f);
    EXPECT_EQ(cell.i, 0);
    // NaN becomes 0, and 1e20 is past the int32 range, so it clamps to INT32_MAX.
    EXPECT_EQ(cell.j, INT32_MAX);
    cell.Set(-1e20f, -std::numeric_limits<float>::infinity());
    // Large negative values and negative infinity both clamp to INT32_MIN.
    EXPECT_EQ(cell.i, INT32_MIN);
    EXPECT_EQ(cell.j, INT32_MIN);
}
