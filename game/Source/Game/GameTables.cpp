/*
 * Defines the global frame tables and fills them from the compiled-in scripts. InitGameTables
 * first empties everything through FreeGameTables, then appends each script in turn. Only after a
 * family's scripts are in does it derive that family's last steps, since AddLastStep reads the
 * filled count. The 'W' offsets come from local 12-row arrays, and the three water tables share
 * one script. Every table Init fills must also be cleared in FreeGameTables, or a second Init
 * would append a second copy.
 */
#include "Game/GameTables.h"

#include <iterator>

#include "Game/GameTableScripts.h"

using Corvane::Array;
using Corvane::Vector2;

// The tables have no names: they never trace their reallocations.
Array<uint8_t> SpareFrames;
Array<uint8_t> CropFrames_T0;
Array<uint8_t> CropFrames_T2;
Array<uint8_t> CropFrames_T1;
Array<uint8_t> CropFrames_U1;
Array<uint8_t> CropFrames_U2;
Array<uint8_t> CropFrames_U3;
Array<uint8_t> CropFrames_UAfter;
Array<uint8_t> CropFrames_UStill;
Array<uint8_t> CropFrames_V0;
Array<uint8_t> CropFrames_V1;
Array<uint8_t> CropFrames_V2;
Array<uint8_t> CropFrames_VTop;
Array<uint8_t> CropFrames_W;
Array<uint8_t> CropFrames_W0;
Array<uint8_t> CropFrames_W1;
Array<uint8_t> CropFrames_W2;
Array<uint8_t> CropFrames_WAfter;
Array<uint8_t> CropFrames_WStill;
Array<uint8_t> CropFrames_X0;
Array<uint8_t> CropFrames_X1;
Array<uint8_t> CropFrames_X2;
Array<uint8_t> CropFrames_X0Cut;
Array<uint8_t> CropFrames_X1Cut;
Array<uint8_t> CropFrames_X2Cut;
// One entry per script of the crop, in the order InitGameTables adds them rather than the order of
// the declarations above.
Array<float> CropLastStep_T;
Array<float> CropLastStep_U;
Array<float> CropLastStep_V;
Array<float> CropLastStep_W;
Array<float> CropLastStep_X;
// Twelve offsets each, filled from the kOffsetsW arrays below.
Array<Vector2> CropOffsets_W0;
Array<Vector2> CropOffsets_W1;
Array<Vector2> CropOffsets_W2;
Array<uint8_t> WellPailFrames0;
Array<uint8_t> WellPailFrames1;
Array<uint8_t> WellPailFrames2;
// Three separate tables with the same content; WellLastStep gives each its own entry.
Array<uint8_t> WellWaterFrames0;
Array<uint8_t> WellWaterFrames1;
Array<uint8_t> WellWaterFrames2;
// Pails 0 to 2 at indexes 0 to 2, then water 0 to 2 at indexes 3 to 5.
Array<float> WellLastStep;
Array<uint8_t> ThiefBagFrames;

namespace {

// Offsets of the 'W' pieces for the plant's frames 1 to 12; the pieces show from frame 8 (piece 0) and
// frame 9 (pieces 1 and 2) on.
constexpr float kOffsetsW0[12][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
                                      {-7, -26}, {-7, -26}, {-5, -21}, {-3, -11}, {-5, -12}};
// Example: plant frame 10 reads index 9, which is (14, 6) here, while piece 0 takes (-5, -21) from
// the same index of the row above.
constexpr float kOffsetsW1[12][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
                                      {0, 0}, {14, 1}, {14, 6}, {15, 9}, {14, 12}};
constexpr float kOffsetsW2[12][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
                                      {0, 0}, {-20, 8}, {-22, 11}, {-20, 12}, {-21, 16}};

// Appends each value in order without clearing first, so the table must start empty, as
// FreeGameTables leaves it.
template <typename T, size_t N>
void Fill(Array<T>& table, const T (&values)[N])
{
    for (const T& value : values)
        table.Add(value);
}

// Row i becomes entry i as Vector2(x, y), so an offset's index is the plant frame less 1.
void FillOffsets(Array<Vector2>& table, const float (&values)[12][2])
{
    for (const auto& offset : values)
        table.Add(Vector2(offset[0], offset[1]));
}

// A reader clamps its counter here, so the entry must be exact: the script's length - 1.
void AddLastStep(Array<float>& steps, const Array<uint8_t>& script)
{
    // Every script passed here is filled first and has entries, so the count is at least 1; for
    // example, CropFrames_T0's 12 entries give 11.
    steps.Add(float(uint32_t(script.GetUsed() - 1)));
}

} // namespace

void InitGameTables()
{
    // The level screen may be made again in one process (tests start several games): no second copy.
    FreeGameTables();

    namespace S = GameTableScripts;
    Fill(SpareFrames, S::SpareFrames);
    Fill(CropFrames_T0, S::CropFrames_T0);
    Fill(CropFrames_T2, S::CropFrames_T2);
    Fill(CropFrames_T1, S::CropFrames_T1);
    Fill(CropFrames_U1, S::CropFrames_U1);
    Fill(CropFrames_U2, S::CropFrames_U2);
    Fill(CropFrames_U3, S::CropFrames_U3);
    Fill(CropFrames_UAfter, S::CropFrames_UAfter);
    Fill(CropFrames_UStill, S::CropFrames_UStill);
    Fill(CropFrames_V0, S::CropFrames_V0);
    Fill(CropFrames_V1, S::CropFrames_V1);
    Fill(CropFrames_V2, S::CropFrames_V2);
    Fill(CropFrames_VTop, S::CropFrames_VTop);
    Fill(CropFrames_W, S::CropFrames_W);
    Fill(CropFrames_W0, S::CropFrames_W0);
    Fill(CropFrames_W1, S::CropFrames_W1);
    Fill(CropFrames_W2, S::CropFrames_W2);
    Fill(CropFrames_WAfter, S::CropFrames_WAfter);
    Fill(CropFrames_WStill, S::CropFrames_WStill);
    Fill(CropFrames_X0, S::CropFrames_X0);
    Fill(CropFrames_X1, S::CropFrames_X1);
    Fill(CropFrames_X2, S::CropFrames_X2);
    Fill(CropFrames_X0Cut, S::CropFrames_X0Cut);
    Fill(CropFrames_X1Cut, S::CropFrames_X1Cut);
    Fill(CropFrames_X2Cut, S::CropFrames_X2Cut);

    // Listed T0, T1, T2 so the entry index is the piece number, even though T2 is filled before
    // T1; the entries are 11, 8, 8.
    for (const Array<uint8_t>* script : {&CropFrames_T0, &CropFrames_T1, &CropFrames_T2})
        AddLastStep(CropLastStep_T, *script);
    // Entries 63, 70, 74 and 9; UStill gets none.
    for (const Array<uint8_t>* script : {&CropFrames_U1, &CropFrames_U2, &CropFrames_U3, &CropFrames_UAfter})
        AddLastStep(CropLastStep_U, *script);
    // Entries 71, 63, 62 and 10.
    for (const Array<uint8_t>* script : {&CropFrames_V0, &CropFrames_V1, &CropFrames_V2, &CropFrames_VTop})
        AddLastStep(CropLastStep_V, *script);
    // Entries 55, 55, 46, 52 and 5; WStill gets none.
    for (const Array<uint8_t>* script :
         {&CropFrames_W, &CropFrames_W0, &CropFrames_W1, &CropFrames_W2, &CropFrames_WAfter})
        AddLastStep(CropLastStep_W, *script);
    // Entries 67, 70, 52, 14, 8 and 8: the three growing scripts, then the three cut ones.
    for (const Array<uint8_t>* script : {&CropFrames_X0, &CropFrames_X1, &CropFrames_X2, &CropFrames_X0Cut,
                                         &CropFrames_X1Cut, &CropFrames_X2Cut})
        AddLastStep(CropLastStep_X, *script);

    FillOffsets(CropOffsets_W0, kOffsetsW0);
    FillOffsets(CropOffsets_W1, kOffsetsW1);
    FillOffsets(CropOffsets_W2, kOffsetsW2);

    Fill(WellPailFrames0, S::WellPailFrames0);
    Fill(WellPailFrames1, S::WellPailFrames1);
    Fill(WellPailFrames2, S::WellPailFrames2);
    Fill(WellWaterFrames0, S::WellWaterFrames);
    Fill(WellWaterFrames1, S::WellWaterFrames);
    Fill(WellWaterFrames2, S::WellWaterFrames);
    // Six entries of 17, since every pail and water script has 18 steps.
    for (const Array<uint8_t>* script : {&WellPailFrames0, &WellPailFrames1, &WellPailFrames2, &WellWaterFrames0,
                                         &WellWaterFrames1, &WellWaterFrames2})
        AddLastStep(WellLastStep, *script);

    Fill(ThiefBagFrames, S::ThiefBagFrames);
}

void FreeGameTables()
{
    SpareFrames.Clear();
    CropFrames_T0.Clear();
    CropFrames_T2.Clear();
    CropFrames_T1.Clear();
    CropFrames_U1.Clear();
    CropFrames_U2.Clear();
    CropFrames_U3.Clear();
    CropFrames_UAfter.Clear();
    CropFrames_UStill.Clear();
    CropFrames_V0.Clear();
    CropFrames_V1.Clear();
    CropFrames_V2.Clear();
    CropFrames_VTop.Clear();
    CropFrames_W.Clear();
    CropFrames_W0.Clear();
    CropFrames_W1.Clear();
    CropFrames_W2.Clear();
    CropFrames_WAfter.Clear();
    CropFrames_WStill.Clear();
    CropFrames_X0.Clear();
    CropFrames_X1.Clear();
    CropFrames_X2.Clear();
    CropFrames_X0Cut.Clear();
    CropFrames_X1Cut.Clear();
    CropFrames_X2Cut.Clear();
    // The derived last steps and offsets are cleared too; otherwise a second InitGameTables would
    // append after the old entries.
    CropLastStep_T.Clear();
    CropLastStep_U.Clear();
    CropLastStep_V.Clear();
    CropLastStep_W.Clear();
    CropLastStep_X.Clear();
    CropOffsets_W0.Clear();
    CropOffsets_W1.Clear();
    CropOffsets_W2.Clear();
    WellPailFrames0.Clear();
    WellPailFrames1.Clear();
    WellPailFrames2.Clear();
    WellWaterFrames0.Clear();
    WellWaterFrames1.Clear();
    WellWaterFrames2.Clear();
    WellLastStep.Clear();
    ThiefBagFrames.Clear();
}
