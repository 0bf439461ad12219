#pragma once
// A level's readable text source and the level file's contents it stands for. A source names what the
// file stores as numbers (backdrop, goods, customers) and draws the grids as 26 rows of 16 tokens
// (TileLegend); Print writes contents back as the one canonical source that parses to them, so a level
// compiled and dumped again reads as it was written, comments aside.

#include <string>

#include "Game/LevelFile.h"
#include "Util/IJ.h"

class TileLegend;

class LevelSource {
public:
    explicit LevelSource(const TileLegend& legend) : mLegend(legend) {}

    // The contents a source describes; a mistake is a ToolError naming the file, the line and what is wrong.
    LevelFile::Contents Parse(const std::string& text, const std::string& file) const;
    // The canonical source of the contents, with a comment naming each grid's rows and columns.
    std::string Print(const LevelFile::Contents& contents) const;
    // The text without comments and blank lines, its words one space apart: sources equal in this form
    // are the same source.
    static std::string Canonical(const std::string& text);

    // Decorations placed "on" a cell stand with their feet just inside the cell's floor; a bush there
    // hides the thief who starts on that cell.
    static void DecorationAnchor(int32_t i, int32_t j, float& x, float& y);
    // The cell whose anchor lies nearest to a decoration's position.
    static Corvane::IJ DecorationCell(float x, float y);
    // Why a decoration cannot stand there (not on the 1024 x 768 screen); empty when it can.
    static std::string DecorationPlaceFault(float x, float y);

private:
    const TileLegend& mLegend;
};
