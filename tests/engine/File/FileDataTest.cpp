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
