// chargen: builds a character set from its text source: the body parts drawn as plain shapes into a sheet,
// a skeleton, key-framed animations made from motion templates, and the list file that names them.

#include "CharGen/CharacterSource.h"
#include "CharGen/MotionBaker.h"
#include "CharGen/PartSheet.h"
#include "CharGen/SetWriter.h"
#include "ToolKit/CommandLine.h"

namespace {

// Usage text given to the tool description. It lists the files written and the source lines, with
// their defaults in parentheses.
const char* kUsage =
    "[--media DIR] SOURCE.txt\n"
    "Builds the character set described in SOURCE.txt into the media folder DIR (default .), which also holds\n"
    "the pictures the source lays in (the goods icons). The set is named after the source: NAME.txt writes\n"
    "  NAME.lua                       the list: \"SkeletonFile\", \"SkeletonTable\", \"List\" ({name, file} per\n"
    "                                 animation), \"ObjList\" (where carried goods sit: for every carrying\n"
    "                                 animation and every goods frame, angle, sX, sY, pX, pY) and the sprite\n"
    "                                 tables the source names\n"
    "  characters/NAME/sheet.png      every frame of every body part\n"
    "  characters/NAME/skeleton.lua   the bones (\"Skeleton\"), \"OffsetUp\", \"OffsetCenterHeadX\", \"OffsetCenterHeadY\"\n"
    "  characters/NAME/parts.lua      a sprite table per bone with a picture\n"
    "  characters/NAME/ANIM.lua       an animation: \"TimeList\" and a key list per bone\n"
    "and the files the sprite lines name. Every name on disk is lower case.\n"
    "\n"
    "Source lines ('#' starts a comment; $NAME anywhere is the colour a palette line gave NAME):\n"
    "  include FILE                   the lines of FILE, found beside the file that names it\n"
    "  palette NAME=C ...             colours for the drawings; a later line replaces an earlier one\n"
    "  offset [up=N] [head=X,Y]       OffsetUp (12) and the thought bubble's offset (0,-40)\n"
    "  size S                         the parts drawn S times as large, joints and shifts alike (1)\n"
    "  goodsicons file=NAME grid=C,R  the goods icons, cell n the goods of index n\n"
    "  bone NAME [parent=P joint=X,Y z=Z]\n"
    "                                 a bone: the first, without parent, is the root (it has no picture); the\n"
    "                                 others hang from P with their pivot at X,Y from P's. Greater Z is drawn\n"
    "                                 further back. The drawing lines after it draw into every frame around\n"
    "                                 the pivot (0,0), after 'frame N' into frame N only. A bone given again\n"
    "                                 is replaced\n"
    "  more NAME [frame=N]            further drawing lines for a bone\n"
    "  drop NAME                      takes a bone away, with the bones hanging from it\n"
    "  goods NAME size=S              the bone's frames: 0 empty, n the goods icon n-1 at S x S on the pivot\n"
    "  sprite TABLE [loop] frames=N size=W,H [speed=F] [file=NAME.lua]\n"
    "                                 a sprite table of N frames W x H, drawn by the drawing lines after it\n"
    "                                 ((0,0) at a frame's top-left; 'frame N' as for bones), in the list\n"
    "                                 file or in a file of its own\n"
    "  motion NAME times=T,T,... [move=DX,DY] [rootx=...] [rooty=...] [size=...]\n"
    "                                 a motion: each key's time from the one before (the first 0); the figure\n"
    "                                 moved by DX,DY by the last key in step with time, plus rootx and rooty\n"
    "                                 at each key, and scaled by size\n"
    "  pose MOTION BONE CHANNEL=... ... a bone's channels in a motion, one value for every key or one per key:\n"
    "                                 angle (degrees turned against its parent), dx, dy (its pivot shifted),\n"
    "                                 sx, sy (its scale), frame, z, flip (drawn flipped across)\n"
    "  overlay NAME BONE CHANNEL=V .. fixed channels laid over a motion's keys; 'carry' makes the 1 forms of\n"
    "                                 every animation and 'carry2' the 2 forms\n"
    "  anim NAME [mirror] [carry] motion=M [keys=N] [overlay=O+O] [BONE.CHANNEL=...]\n"
    "                                 the animation NAME with its forms NAME1 and NAME2: motion M (spread over\n"
    "                                 N keys), mirrored left to right, overlays laid over it, channels of its\n"
    "                                 own (these first, then the form's overlay, then O, then the motion).\n"
    "                                 The 1 and 2 forms carry goods; 'carry' has the base form carry too.\n"
    "                                 An animation named like another's form (bush1 beside bush) takes\n"
    "                                 that form's place\n"
    "  objlist all                    every animation carries goods\n"
    "  hold at=X,Y                    where carried goods sit from the goods bone's parent (0,0)\n"
    "The goods bone is the bone named obj_right. Drawing lines are imagegen's rect, ellipse, polygon, line,\n"
    "repeat, text and picture (see imagegen --help).\n";

// Runs the build in order: read the source named by the positional argument, draw and pack the
// part sheet, bake every animation form, then write the files. The sheet and the bake read only
// the set, so neither depends on the other. Both must exist before SetWriter, which keeps
// references to them.
void Generate(const Tools::CommandLine& line)
{
    // The media folder defaults to the current folder; the goods icons are read from it and all
    // output goes into it.
    const std::string media = line.Text("media", ".");
    const Tools::CharacterSet set = Tools::CharacterSource::Read(line.Positionals()[0]);
    // PartSheet does all its drawing and packing in its constructor. It throws ToolError when a
    // bone draws up to its canvas edge or the sheet would pass 4096 pixels a side.
    const Tools::PartSheet sheet(set, media);
    // Bake returns every animation in up to three forms, in source order, each with one key per
    // time for every bone.
    const std::vector<Tools::BakedAnimation> animations = Tools::MotionBaker(set).Bake();
    // Write removes characters/NAME under the media folder before writing, so files from an
    // earlier build of the set are dropped. Its list of written names isn't used here.
    Tools::SetWriter(set, sheet, animations).Write(media);
}

} // namespace

// The process result is whatever RunTool returns for this description, the arguments and Generate.
int main(int argc, char** argv)
{
    // Describes the tool by its name and usage text; the media entry matches the --media option
    // that Generate reads through line.Text.
    Tools::ToolDescription tool{"chargen", kUsage, {"media"}, {}, 1};
    return Tools::RunTool(tool, argc, argv, Generate);
}
