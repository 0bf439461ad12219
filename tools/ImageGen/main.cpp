// imagegen: draws a picture from a text description into a PNG (with alpha), or a JPEG with its "_a.jpg"
// alpha companion when the output name ends in ".jpg".

#include "ImageGen/ImageScript.h"
#include "ToolKit/CommandLine.h"
#include "ToolKit/JpegFile.h"
#include "ToolKit/PngFile.h"
#include "ToolKit/ToolError.h"

namespace {

// Usage text handed to RunTool as part of the tool's description. Besides the options it documents
// every command of the description language that ImageScript reads, so it should change whenever a
// command or paint key changes.
const char* kUsage =
    "[--media DIR] SOURCE.txt OUTPUT.png|OUTPUT.jpg\n"
    "Draws the picture described in SOURCE.txt. A .jpg output also writes OUTPUT_a.jpg, its alpha as grey.\n"
    "  --media DIR   media folder where the fonts named in the description are found (default .)\n"
    "Commands (one a line, # starts a comment):\n"
    "  canvas W H [fill=C]\n"
    "  rect X Y W H [radius=R] PAINT\n"
    "  ellipse CX CY RX [RY] PAINT\n"
    "  polygon X Y X Y X Y ... PAINT\n"
    "  line X0 Y0 X1 Y1 colour=C [width=N]\n"
    "  text X Y W H \"caption\" font=NAME.fnt [colour=C] [align=left|centre|right]\n"
    "  button X Y W H look=normal|over|pressed|disabled [colour=C] [radius=R] [caption=\"...\" font=NAME.fnt] [text=C]\n"
    "  repeat N DX DY      the next command N times, moved DX across and DY down more each time;\n"
    "                      the next command may be a repeat too (a grid)\n"
    "  grid COLS ROWS      cuts the canvas into COLS x ROWS frames of equal size, numbered row by row from 0\n"
    "  frame N [source=FILE]\n"
    "                      the commands after it draw in frame N, clipped to it; FILE (found beside SOURCE.txt),\n"
    "                      a description whose canvas is the frame's size, is drawn there first\n"
    "  picture X Y file=NAME [cell=N grid=C,R | src=X,Y,W,H] [size=W,H]\n"
    "                      a picture of the media folder (a cell N of a C x R grid of equal parts, row by\n"
    "                      row, or the part src) laid with its top-left corner at X Y, scaled to W x H\n"
    "PAINT is fill=C or gradient=C,C [direction=vertical|horizontal|radial], and/or stroke=C [width=N],\n"
    "and [mode=over|erase]: erase takes the paint off what is drawn (by its alpha), leaving the shape clear;\n"
    "a radial gradient runs from the middle of the shape's box (first colour) to its edge (second colour).\n"
    "C is #rrggbb or #rrggbbaa.\n";

// The size test runs first so that compare never starts before the text's first character. For
// example, "a.png" (5 chars) against ".png" (4) compares from offset 1, while "png" against ".png"
// is rejected at once.
bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Reads the source and output names as the first two positionals and draws the description through
// ImageScript. The output's ending picks the writer. Any ToolError thrown here or during drawing
// leaves through RunTool.
void Generate(const Tools::CommandLine& line)
{
    const std::string& source = line.Positionals()[0];
    const std::string& output = line.Positionals()[1];
    // The name is checked before any drawing, so a wrong ending costs no work.
    if (!EndsWith(output, ".png") && !EndsWith(output, ".jpg"))
        throw Tools::ToolError("the output name must end in .png or .jpg: " + output);
    // Fonts and pictures named in the description are looked up under this folder, which is "."
    // when --media is not given.
    Tools::ImageScript script(line.Text("media", "."));
    // The source path travels with its text so that frame sources named in it can be found beside
    // SOURCE.txt.
    Tools::RgbaImage image = script.Run(Tools::ReadTextSource(source), source).ToImage();
    // Quality 90. This writer also produces the "_a.jpg" alpha companion described in the usage.
    if (EndsWith(output, ".jpg"))
        Tools::WriteJpegWithAlpha(output, image, 90);
    else
        Tools::WritePng(output, image);
}

} // namespace

int main(int argc, char** argv)
{
    // The trailing 2 matches the two positionals Generate reads, and "media" is the only option
    // Generate asks for.
    Tools::ToolDescription tool{"imagegen", kUsage, {"media"}, {}, 2};
    return Tools::RunTool(tool, argc, argv, Generate);
}
