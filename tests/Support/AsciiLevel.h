#pragma once
// Levels drawn as text for tests. Each row of the field is a string of up to 16 characters, each standing
// for a tile and an object code by the legend; rows not given stay empty. Everything else in the file
// gets playable defaults (one goal, nine customers) that a test may change through Contents().
//
// Default legend:
//   .  nothing                      =  floor (tile 2)            L  ladder (tile 34)
//   H  storehouse on floor          S  shop on floor             W  well on floor
//   g  garden, bought, on floor     G  garden for sale           B  building 26, bought   b  for sale
//   <  first signpost on floor      >  second signpost on floor
//   T  top of a rope column for sale (tile 66, object 1)         |  rope cell (object 1)
//   w  worker marker                s  service cell              1..5  queue places 79..83 on floor

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Game/FieldGrid.h"
#include "Game/LevelFile.h"

class AsciiLevel {
public:
    AsciiLevel();

    // The character stands for this tile and object code.
    AsciiLevel& Legend(char symbol, uint16_t tile, uint16_t object);
    // Row 0 first. A row longer than 16 characters or an unknown character fails the test.
    AsciiLevel& Map(const std::vector<std::string>& rows, int32_t firstRow = 0);

    LevelFile::Contents& Contents() { return mContents; }
    // The file's bytes (the contents must be acceptable to the level file).
    std::vector<uint8_t> Bytes() const;
    // The tiles, objects and mode as the field holds them after loading.
    FieldGrid Grid() const;

    // Keeps a good level file where the level file reader's fuzzing starts from (scripts/fuzz.sh).
    static void KeepAsFuzzSeed(const std::string& name, const std::vector<uint8_t>& bytes);

private:
    std::map<char, std::pair<uint16_t, uint16_t>> mLegend;
    LevelFile::Contents mContents;
};
