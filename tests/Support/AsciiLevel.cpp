/*
 * Builds level contents from text rows: the constructor fills a legend and playable defaults,
 * Legend and Map edit them in call order, and Bytes or Grid turn the same contents into a level
 * file's bytes or the field grid a load gives. A Legend change affects only Map calls made after
 * it.
 */
#include "AsciiLevel.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

AsciiLevel::AsciiLevel()
{
    const uint16_t floor = 2;
    mLegend = {
        {'.', {0, 0}}, {'=', {floor, 0}}, {'L', {34, 0}},
        {'H', {floor, 10}}, {'S', {floor, 17}}, {'W', {floor, 14}},
        {'g', {floor, 5}}, {'G', {floor, 4}}, {'B', {floor, 26}}, {'b', {floor, 25}},
        {'<', {floor, 2}}, {'>', {floor, 3}},
        {'T', {66, 1}}, {'|', {0, 1}},
        {'w', {0, 69}}, {'s', {0, 78}},
        {'1', {floor, 79}}, {'2', {floor, 80}}, {'3', {floor, 81}}, {'4', {floor, 82}}, {'5', {floor, 83}},
    };
    mContents.goldMinutes = 3;
    mContents.silverMinutes = 5;
    mContents.money = 500;
    mContents.goals[0] = LevelFile::GoalSlot{1, 5};
    mContents.customers = {1, 2, 3, 4, 5, 6, 7, 8, 9};
}

AsciiLevel& AsciiLevel::Legend(char symbol, uint16_t tile, uint16_t object)
{
    mLegend[symbol] = {tile, object};
    return *this;
}

AsciiLevel& AsciiLevel::Map(const std::vector<std::string>& rows, int32_t firstRow)
{
    for (size_t r = 0; r < rows.size(); ++r) {
        // With firstRow 2, three rows write rows 2, 3 and 4; a negative firstRow wraps past kRows
        // and writes nothing.
        const uint32_t j = uint32_t(firstRow) + uint32_t(r);
        EXPECT_LT(j, LevelFile::kRows) << "the map runs past the last row";
        EXPECT_LE(rows[r].size(), LevelFile::kColumns) << "row " << j << " is wider than the field";
        // The checks are non-fatal, so the loop itself stops at the field's edge; characters past
        // the last column are dropped the same way.
        if (j >= LevelFile::kRows)
            break;
        for (uint32_t i = 0; i < rows[r].size() && i < LevelFile::kColumns; ++i) {
            auto found = mLegend.find(rows[r][i]);
            EXPECT_NE(found, mLegend.end()) << "no legend for '" << rows[r][i] << "' in row " << j;
            // An unknown character leaves that cell as the contents already held it.
            if (found == mLegend.end())
                continue;
            mContents.tiles[LevelFile::Contents::Cell(i, j)] = found->second.first;
            mContents.objects[LevelFile::Contents::Cell(i, j)] = found->second.second;
        }
    }
    return *this;
}

std::vector<uint8_t> AsciiLevel::Bytes() const
{
    LevelFile file;
    // Rejected contents only record a failure: the bytes are still written and returned.
    EXPECT_TRUE(file.SetContents(mContents, "ascii.lev")) << file.GetError();
    return file.Write();
}

FieldGrid AsciiLevel::Grid() const
{
    FieldGrid grid;
    grid.SetMode(mContents.backdrop);
    // Every cell is copied, including rows Map never touched.
    for (uint32_t i = 0; i < LevelFile::kColumns; ++i) {
        for (uint32_t j = 0; j < LevelFile::kRows; ++j) {
            grid.SetTile(int32_t(i), int32_t(j), mContents.tiles[LevelFile::Contents::Cell(i, j)]);
            grid.SetObjectCode(int32_t(i), int32_t(j), mContents.objects[LevelFile::Contents::Cell(i, j)]);
        }
    }
    return grid;
}

void AsciiLevel::KeepAsFuzzSeed(const std::string& name, const std::vector<uint8_t>& bytes)
{
    TestSupport::WriteFile(std::string(CORVANE_BINARY_DIR) + "/fuzz-seeds/levelfile/" + name, std::string(bytes.begin(), bytes.end()));
}
