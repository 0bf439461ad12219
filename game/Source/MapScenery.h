#pragma once
// Where the level map lays its scenery meshes, in screen points: the painted landscape is drawn to fit them,
// and the content check reads them to find the water a player can see and the mills' hubs.

#include <cstdint>

namespace MapScenery {

// The mill's three blades over the map's mill, each a single cell whose corners lie on the painted mill.
inline constexpr float kBladeCorners[3][8] = {
    {474, 366, 511, 369, 484, 404, 514, 397},
    {527, 338, 578, 342, 531, 397, 580, 390},
    {560, 362, 597, 365, 570, 400, 600, 393},
};

// The water meshes' points on the painted banks, row by row: the left point, then the right one.
struct WaterPoints {
    const char* name;
    uint16_t rows;
    float points[8][4];
};
inline constexpr WaterPoints kWater[5] = {
    {"river_1", 4, {{879, 295, 881, 340}, {933, 301, 911, 341}, {999, 349, 917, 348}, {989, 432, 875, 392}}},
    {"river_2", 5, {{612, 306, 634, 346}, {530, 340, 603, 358}, {528, 378, 592, 378}, {555, 419, 602, 391},
                    {609, 451, 652, 415}}},
    {"river_3", 8, {{586, 480, 635, 469}, {591, 521, 652, 503}, {647, 570, 718, 570}, {642, 621, 724, 620},
                    {628, 676, 724, 637}, {666, 722, 717, 669}, {758, 746, 767, 676}, {954, 736, 931, 666}}},
    {"river_4", 7, {{159, 240, 177, 240}, {162, 317, 175, 317}, {164, 329, 182, 338}, {141, 332, 141, 339},
                    {95, 342, 127, 342}, {97, 354, 240, 354}, {94, 455, 250, 456}}},
    {"pond", 2, {{48, 402, 408, 402}, {48, 496, 408, 496}}},
};
// The wheel's top-left corner; its picture is 64 x 64.
inline constexpr float kWheelCorner[2] = {117.0f, 290.0f};

} // namespace MapScenery
