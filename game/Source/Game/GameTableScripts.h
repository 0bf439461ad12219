/*
 * Holds each frame script as a constexpr byte array whose length is the script's step count.
 * GameTables.cpp copies every array into the table of the same name and takes each last step as
 * length - 1, so adding or removing an entry moves where a reader's counter stops. WellWaterFrames
 * is copied into all three water tables, and SpareFrames holds the same thirteen values as
 * ThiefBagFrames.
 */
#pragma once
// The compiled-in values of the game's frame scripts, copied into the frame tables when the level screen
// is made. Each entry is the 1-based frame shown at that step (0: nothing drawn). The long crop scripts
// grow a frame or two per step and end in a loop of their last frames, where a clamped counter rests.
// Only GameTables.cpp includes this file.

#include <cstdint>

namespace GameTableScripts {

inline constexpr uint8_t SpareFrames[] = {
    1, 2, 3, 4, 5, 6, 7, 8, 8, 9, 10, 5, 6,
};
// 12 steps, so the last step is 11; steps 4 to 11 repeat 5, 6, 5, 7 twice.
inline constexpr uint8_t CropFrames_T0[] = {
    1, 2, 3, 4, 5, 6, 5, 7, 5, 6, 5, 7,
};
// T2 and T1 both have 9 steps, so both last steps are 8.
inline constexpr uint8_t CropFrames_T2[] = {
    1, 2, 3, 4, 3, 5, 3, 6, 3,
};
inline constexpr uint8_t CropFrames_T1[] = {
    1, 2, 3, 4, 5, 6, 5, 3, 5,
};
// The three 'U' scripts share their first 42 steps, the last two their first 53.
inline constexpr uint8_t CropFrames_U1[] = {
    1, 2, 4, 3, 4, 5, 4, 3, 4, 4, 5, 5, 5, 6, 6, 7, 7, 7, 8, 8,
    8, 9, 9, 10, 10, 10, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 15, 15, 15, 16,
    16, 16, 16, 17, 18, 18, 19, 20, 20, 21, 21, 22, 23, 23, 24, 24, 25, 26, 27, 24,
    25, 26, 27, 24,
};
// U1 has 64 steps, this one 71 and U3 75, giving last steps 63, 70 and 74.
inline constexpr uint8_t CropFrames_U2[] = {
    1, 2, 4, 3, 4, 5, 4, 3, 4, 4, 5, 5, 5, 6, 6, 7, 7, 7, 8, 8,
    8, 9, 9, 10, 10, 10, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 15, 15, 15, 16,
    16, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 26, 26, 27, 28, 29, 30, 31, 33,
    34, 35, 36, 37, 38, 39, 36, 37, 38, 39, 36,
};
// Ends by alternating 49 with 50 and 52, the frames among which the clamped counter rests.
inline constexpr uint8_t CropFrames_U3[] = {
    1, 2, 4, 3, 4, 5, 4, 3, 4, 4, 5, 5, 5, 6, 6, 7, 7, 7, 8, 8,
    8, 9, 9, 10, 10, 10, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 15, 15, 15, 16,
    16, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 26, 27, 29, 30, 32, 34, 35, 37,
    38, 40, 41, 43, 45, 46, 48, 50, 49, 52, 49, 50, 49, 52, 49,
};
// 10 steps, so the last step is 9; CropLastStep_U keeps it after the three growing scripts.
inline constexpr uint8_t CropFrames_UAfter[] = {
    13, 13, 13, 13, 13, 13, 12, 11, 10, 1,
};
// Four entries: GameTables.cpp fills this table but adds no last step for it.
inline constexpr uint8_t CropFrames_UStill[] = {
    49, 36, 24, 13,
};
// 72 steps (last step 71); V1 and V2 below have 64 and 63.
inline constexpr uint8_t CropFrames_V0[] = {
    16, 14, 13, 14, 15, 14, 13, 14, 13, 13, 12, 12, 12, 11, 11, 10, 10, 10, 9, 9,
    8, 8, 8, 7, 7, 6, 6, 6, 5, 5, 4, 4, 4, 3, 3, 3, 2, 2, 1, 1,
    1, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5, 6, 6, 7, 7, 7, 8, 8, 9, 9,
    9, 10, 10, 10, 11, 9, 10, 9, 11, 12, 11, 9,
};
inline constexpr uint8_t CropFrames_V1[] = {
    12, 13, 14, 13, 12, 13, 14, 13, 14, 15, 15, 16, 16, 15, 15, 14, 14, 13, 13, 12,
    12, 11, 11, 10, 10, 9, 9, 8, 8, 7, 7, 6, 5, 5, 4, 4, 3, 3, 2, 2,
    1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 8, 10, 11,
    10, 8, 9, 8,
};
inline constexpr uint8_t CropFrames_V2[] = {
    13, 14, 15, 14, 13, 14, 15, 14, 15, 16, 16, 15, 15, 14, 14, 13, 13, 12, 11, 11,
    10, 10, 9, 9, 8, 8, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 1, 1, 2, 2,
    3, 3, 4, 4, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 9, 10, 9, 11,
    12, 11, 9,
};
// Counts 1 to 11 straight, which is 11 steps with last step 10.
inline constexpr uint8_t CropFrames_VTop[] = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,
};
// 56 steps, last step 55, the same length as W0.
inline constexpr uint8_t CropFrames_W[] = {
    1, 2, 3, 4, 5, 4, 6, 3, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5,
    5, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 8,
    8, 9, 9, 9, 9, 9, 9, 9, 10, 9, 10, 11, 12, 11, 10, 9,
};
// The pieces over a 'W' plant appear one after another, after a pause of nothing drawn.
inline constexpr uint8_t CropFrames_W0[] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 5,
    6, 7, 8, 8, 9, 8, 7, 7, 8, 7, 8, 9, 8, 7, 8, 9,
};
// 38 empty steps before frame 1, against W0's 34 and W2's 44; 47 steps in all, last step 46.
inline constexpr uint8_t CropFrames_W1[] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2,
    3, 4, 5, 6, 7, 8, 9,
};
// 53 steps, last step 52.
inline constexpr uint8_t CropFrames_W2[] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
};
inline constexpr uint8_t CropFrames_WAfter[] = {
    9, 11, 6, 3, 2, 1,
};
// Like UStill, four entries with no last-step entry.
inline constexpr uint8_t CropFrames_WStill[] = {
    14, 15, 16, 9,
};
// 68 steps; X1 and X2 have 71 and 53, so the last steps are 67, 70 and 52.
inline constexpr uint8_t CropFrames_X0[] = {
    1, 2, 3, 4, 5, 6, 25, 26, 27, 28, 27, 27, 26, 25, 24, 24, 23, 22, 21, 21,
    20, 19, 19, 18, 17, 16, 16, 15, 14, 13, 13, 12, 11, 11, 10, 9, 8, 8, 7, 8,
    9, 9, 10, 11, 12, 12, 13, 14, 14, 15, 16, 17, 17, 18, 19, 20, 20, 21, 22, 22,
    24, 20, 21, 22, 21, 20, 24, 20,
};
inline constexpr uint8_t CropFrames_X1[] = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 10, 10, 11, 11, 11, 12, 12, 13, 13, 14,
    14, 14, 15, 15, 16, 16, 16, 17, 17, 18, 18, 19, 19, 19, 20, 20, 21, 21, 21, 22,
    22, 23, 23, 24, 24, 24, 25, 25, 26, 26, 26, 27, 27, 28, 28, 29, 29, 29, 30, 30,
    31, 31, 31, 32, 31, 30, 31, 32, 33, 32, 31,
};
inline constexpr uint8_t CropFrames_X2[] = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 12, 13, 13, 14, 15, 15, 16, 17,
    17, 18, 19, 19, 20, 21, 21, 22, 23, 23, 24, 25, 25, 26, 27, 27, 28, 29, 29, 30,
    31, 31, 30, 29, 29, 30, 27, 28, 29, 28, 27, 30, 27,
};
// 15 steps (last step 14); the two cut scripts below have 9 (last step 8) and open on a single
// growing frame. All three end 7, 6, 5, 4, 2, 1.
inline constexpr uint8_t CropFrames_X0Cut[] = {
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 6, 5, 4, 2, 1,
};
inline constexpr uint8_t CropFrames_X1Cut[] = {
    31, 7, 7, 7, 6, 5, 4, 2, 1,
};
inline constexpr uint8_t CropFrames_X2Cut[] = {
    27, 7, 7, 7, 6, 5, 4, 2, 1,
};
// Each pail and water script has 18 steps, so all six WellLastStep entries are 17.
inline constexpr uint8_t WellPailFrames0[] = {
    1, 2, 3, 4, 5, 1, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
};
inline constexpr uint8_t WellPailFrames1[] = {
    1, 1, 2, 3, 4, 5, 6, 7, 8, 1, 9, 10, 11, 12, 13, 14, 15, 8,
};
inline constexpr uint8_t WellPailFrames2[] = {
    1, 1, 1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
};
// The three kinds of water run the same script.
inline constexpr uint8_t WellWaterFrames[] = {
    1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
};
// The same values as SpareFrames.
inline constexpr uint8_t ThiefBagFrames[] = {
    1, 2, 3, 4, 5, 6, 7, 8, 8, 9, 10, 5, 6,
};

} // namespace GameTableScripts
