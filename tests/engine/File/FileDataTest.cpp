#include <gtest/gtest.h>

#include <cstring>

#include "File/FileData.h"

using namespace Corvane;

namespace {
FileData Holding(const char* text)
{
    FileData data;
    uint32_t size = uint32_t(std::strlen(text));
    std::memcpy(data.Allocate(size), text, size);
    return data;
}
} // namespace

TEST(FileData, NewObjectIsEmptyAndReadsNothing)
{
    FileData data;
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(data.GetData(), nullptr);
    EXPECT_EQ(data.GetSize(), 0u);
    EXPECT_EQ(data.Read(buffer, 4), 0u);
    EXPECT_EQ(buffer[0], 'x');
}

TEST(FileData, AllocatedBlockEndsInZeroByte)
{
    FileData data = Holding("abc");
    ASSERT_NE(data.GetData(), nullptr);
    EXPECT_EQ(data.GetSize(), 3u);
    EXPECT_EQ(data.GetData()[3], '\0');
    EXPECT_STREQ(data.GetData(), "abc");
}

TEST(FileData, ReadAdvancesTheCursorAndStopsAtTheEnd)
{
    FileData data = Holding("abcdef");
    char buffer[8] = {};
    EXPECT_EQ(data.Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_EQ(data.GetRemaining(), 2u);

    // More than is left: only the rest is copied.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(data.Read(buffer, 0xFFFFFFFFu), 2u);
    EXPECT_EQ(std::string(buffer, 3), "efx");
    EXPECT_EQ(data.Read(buffer, 1), 0u);
}

TEST(FileData, ZeroCountCopiesNothing)
{
    FileData data = Holding("ab");
    char buffer[2] = {'x', 'x'};
    EXPECT_EQ(data.Read(buffer, 0), 0u);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(data.GetRemaining(), 2u);
}

TEST(FileData, FreeEmptiesEverything)
{
    FileData data = Holding("abc");
    data.Free();
    char buffer[4];
    EXPECT_EQ(data.GetData(), nullptr);
    EXPECT_EQ(data.GetSize(), 0u);
    EXPECT_EQ(data.GetRemaining(), 0u);
    EXPECT_EQ(data.Read(buffer, 4), 0u);
}

TEST(FileData, RefillingReplacesTheOldContents)
{
    FileData data = Holding("first");
    char buffer[8];
    data.Read(buffer, 2);
    std::memcpy(data.Allocate(2), "xy", 2);
    EXPECT_EQ(data.GetRemaining(), 2u);
    EXPECT_STREQ(data.GetData(), "xy");
}

TEST(FileData, MovingHandsOverTheBlock)
{
    FileData source = Holding("abc");
    FileData target = std::move(source);
    EXPECT_EQ(source.GetData(), nullptr);
    EXPECT_STREQ(target.GetData(), "abc");
}
