#pragma once
// The frame tables that crops, the water well and the thief's loot bag play step by step while a level
// runs: frame scripts (1-based frame numbers, 0 for nothing drawn), the last step of each script (its
// length - 1, where a reader clamps its step counter) and the drawing offsets of a 'W' plant's pieces.
// Filled when the level screen is made, emptied when it goes.

#include <cstdint>

#include "Util/Array.h"
#include "Util/Vector2.h"

// Nobody reads it; it holds the loot bag's values.
extern Corvane::Array<uint8_t> SpareFrames;
// Crop 'T': piece 0, pieces 2 and above, piece 1.
extern Corvane::Array<uint8_t> CropFrames_T0;
extern Corvane::Array<uint8_t> CropFrames_T2;
extern Corvane::Array<uint8_t> CropFrames_T1;
// Crop 'U' growing with one, two or more pieces; after the harvest; the still frames by count.
extern Corvane::Array<uint8_t> CropFrames_U1;
extern Corvane::Array<uint8_t> CropFrames_U2;
extern Corvane::Array<uint8_t> CropFrames_U3;
extern Corvane::Array<uint8_t> CropFrames_UAfter;
extern Corvane::Array<uint8_t> CropFrames_UStill;
// Crop 'V': piece 0, piece 1, pieces 2 and above; the second layer, whose entries are frame indices as
// they stand.
extern Corvane::Array<uint8_t> CropFrames_V0;
extern Corvane::Array<uint8_t> CropFrames_V1;
extern Corvane::Array<uint8_t> CropFrames_V2;
extern Corvane::Array<uint8_t> CropFrames_VTop;
// Crop 'W': the plant, its pieces 0 to 2 over it, after the harvest, the still frames by count.
extern Corvane::Array<uint8_t> CropFrames_W;
extern Corvane::Array<uint8_t> CropFrames_W0;
extern Corvane::Array<uint8_t> CropFrames_W1;
extern Corvane::Array<uint8_t> CropFrames_W2;
extern Corvane::Array<uint8_t> CropFrames_WAfter;
extern Corvane::Array<uint8_t> CropFrames_WStill;
// Crop 'X': pieces 0, 1, 2 and above growing, then while each is cut.
extern Corvane::Array<uint8_t> CropFrames_X0;
extern Corvane::Array<uint8_t> CropFrames_X1;
extern Corvane::Array<uint8_t> CropFrames_X2;
extern Corvane::Array<uint8_t> CropFrames_X0Cut;
extern Corvane::Array<uint8_t> CropFrames_X1Cut;
extern Corvane::Array<uint8_t> CropFrames_X2Cut;
// Last steps: 'T' pieces 0, 1, 2; 'U' counts 1, 2, more, after; 'V' pieces 0, 1, 2, top layer; 'W' plant,
// pieces 0 to 2, after; 'X' pieces 0 to 2 growing, then cut.
extern Corvane::Array<float> CropLastStep_T;
extern Corvane::Array<float> CropLastStep_U;
extern Corvane::Array<float> CropLastStep_V;
extern Corvane::Array<float> CropLastStep_W;
extern Corvane::Array<float> CropLastStep_X;
// Offsets of the 'W' pieces 0 to 2, indexed by the plant's own frame - 1.
extern Corvane::Array<Corvane::Vector2> CropOffsets_W0;
extern Corvane::Array<Corvane::Vector2> CropOffsets_W1;
extern Corvane::Array<Corvane::Vector2> CropOffsets_W2;
// The well's pail by well level and its water by kind; the last steps of those six, by well level.
extern Corvane::Array<uint8_t> WellPailFrames0;
extern Corvane::Array<uint8_t> WellPailFrames1;
extern Corvane::Array<uint8_t> WellPailFrames2;
extern Corvane::Array<uint8_t> WellWaterFrames0;
extern Corvane::Array<uint8_t> WellWaterFrames1;
extern Corvane::Array<uint8_t> WellWaterFrames2;
extern Corvane::Array<float> WellLastStep;
// The thief's loot bag.
extern Corvane::Array<uint8_t> ThiefBagFrames;

// Fills every table with its compiled-in values, replacing what it held.
void InitGameTables();
// Empties every table.
void FreeGameTables();
