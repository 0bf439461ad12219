#pragma once
// A small character set for the tools' tests, built the way the build builds the game's: a goods sheet of
// 22 plain icons (cell n a grey of level 10 n + 20, 8 x 8, in an 11 x 2 grid), and a source of a root, a
// body, an arm and the goods bone, standing still and walking one cell, written and built into "media".

#include <string>

#include "CharGen/CharacterSource.h"
#include "CharGen/MotionBaker.h"
#include "CharGen/PartSheet.h"
#include "CharGen/SetWriter.h"
#include "TestSupport.h"
#include "ToolKit/PngFile.h"

namespace CharacterFixture {

inline const char* const kSource = R"(# A two-bone walker.
palette cloth=#3060c0 skin=#f0c8a0
goodsicons file=goods.png grid=11,2
bone root
bone body parent=root joint=0,-13 z=5
rect -8 -26 16 26 fill=$cloth
bone arm parent=body joint=0,-24 z=2
rect -2 0 4 18 fill=$skin
bone obj_right parent=arm joint=0,18 z=1
goods obj_right size=8
motion still times=0,0.5,0.5
motion walk times=0,0.25,0.25,0.25,0.25 move=-64,0
pose walk arm angle=-20,0,20,0,-20
overlay carry arm angle=70
anim stand motion=still
anim run motion=walk
)";

inline void WriteGoodsIcons(const std::string& media)
{
    Tools::RgbaImage sheet(88, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 88; ++x) {
            uint8_t* p = sheet.At(x, y);
            p[0] = p[1] = p[2] = uint8_t(10 * (y / 8 * 11 + x / 8) + 20);
            p[3] = 255;
        }
    Tools::WritePng(media + "/goods.png", sheet);
}

// Builds the source (by default the two-bone walker) as "NAME.txt" into the folder "media".
inline void Build(const std::string& name = "walker", const std::string& source = kSource)
{
    WriteGoodsIcons("media");
    TestSupport::WriteFile(name + ".txt", source);
    const Tools::CharacterSet set = Tools::CharacterSource::Read(name + ".txt");
    const Tools::PartSheet sheet(set, "media");
    const std::vector<Tools::BakedAnimation> animations = Tools::MotionBaker(set).Bake();
    Tools::SetWriter(set, sheet, animations).Write("media");
}

} // namespace CharacterFixture
