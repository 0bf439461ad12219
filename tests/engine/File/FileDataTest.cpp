/*
 * Checks that FileData's Read copies from a cursor that moves forward and stops at the end. An
 * empty object reads nothing, and a request beyond what is left copies only the rest. After Free
 * the object has no data and reads nothing.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "File/FileData.h"

using namespace Corvane;

TEST(FileData, ReadAdvancesTheCursorAndNeverPastTheEnd)
{
    FileData data;
    char buffer[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(data.Read(buffer, 4), 0u) << "an empty object reads nothing";
    EXPECT_EQ(buffer[0], 'x');

    std::memcpy(data.Allocate(6), "abcdef", 6);
    EXPECT_EQ(data.Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_EQ(data.GetRemaining(), 2u);
    // More than is left: only the rest is copied.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(data.Read(buffer, 0xFFFFFFFFu), 2u);
    // The third byte is still 'x', so nothing was written past the two bytes left.
    EXPECT_EQ(std::string(buffer, 3), "efx");
    EXPECT_EQ(data.Read(buffer, 1), 0u);

    data.Free();
    EXPECT_EQ(data.GetData(), nullptr);
    EXPECT_EQ(data.GetSize(), 0u);
    EXPECT_EQ(data.Read(buffer, 4), 0u);
}
