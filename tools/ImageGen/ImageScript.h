#pragma once
// Runs an image description: a text source whose first command sets the canvas and whose further commands
// draw on it, in order:
//   canvas W H [fill=C]
//   rect X Y W H [radius=R] PAINT          ellipse CX CY RX [RY] PAINT          polygon X Y X Y X Y ... PAINT
//   line X0 Y0 X1 Y1 colour=C [width=N]
//   text X Y W H "caption" font=NAME.fnt [colour=C] [align=left|centre|right]
//   button X Y W H look=normal|over|pressed|disabled [colour=C] [radius=R] [caption="..." font=NAME.fnt] [text=C]
//   repeat N DX DY      (the next command N times, moved by DX, DY more each time; it may be a repeat too)
//   grid COLS ROWS      (cuts the canvas into frames of equal size, numbered row by row from 0)
//   frame N [source=FILE]  (the commands after it draw in frame N, clipped to it; FILE, a description whose
//                       canvas is the frame's size, is drawn there first; FILE is found beside this one)
//   picture X Y file=NAME [cell=N grid=C,R | src=X,Y,W,H] [size=W,H]
//                       (a picture of the media folder, or a part of it, laid with its top-left corner at X Y,
//                       scaled to W x H; cell N of a C x R grid is the N-th of equal parts, row by row)
// where PAINT is fill=C or gradient=C,C [direction=vertical|horizontal|radial], and/or stroke=C [width=N] (a
// band inside the edge), with mode=erase taking the paint's cover off the canvas instead (its alpha as the
// strength) for clear openings. A radial gradient runs from the middle of the shape's box to its edge. Colours
// are #rrggbb or #rrggbbaa.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ImageGen/BitmapFont.h"
#include "ImageGen/Canvas.h"
#include "ToolKit/TextSource.h"

namespace Tools {

class ImageScript {
public:
    // Fonts are read from the media folder by the names the description gives.
    explicit ImageScript(std::string mediaFolder) : mMediaFolder(std::move(mediaFolder)) {}

    // A bad command or value is a ToolError naming the source's file and line.
    Canvas Run(const std::vector<SourceLine>& lines, const std::string& source);
    // Draws drawing commands (no 'canvas', 'grid' or 'frame') on a canvas the caller made, at its origin and
    // within its clip: other tools draw parts of their pictures with the same commands.
    void Draw(Canvas& canvas, const std::vector<SourceLine>& lines);

private:
    const BitmapFont& Font(const SourceLine& line, const std::string& name);
    // Draws the command at line i (a repeat with the command after it); the index of the next command.
    size_t Execute(Canvas& canvas, const std::vector<SourceLine>& lines, size_t i);
    size_t Repeat(Canvas& canvas, const std::vector<SourceLine>& lines, size_t i);
    void Grid(Canvas& canvas, const SourceLine& line);
    void Frame(Canvas& canvas, const SourceLine& line);
    void DrawSource(Canvas& canvas, const SourceLine& line, int width, int height);
    void DrawShape(Canvas& canvas, const SourceLine& line);
    void DrawLine(Canvas& canvas, const SourceLine& line);
    void DrawText(Canvas& canvas, const SourceLine& line);
    void DrawButton(Canvas& canvas, const SourceLine& line);
    void DrawPicture(Canvas& canvas, const SourceLine& line);
    // A picture of the media folder, read once.
    const RgbaImage& Picture(const SourceLine& line, const std::string& name);
    void DrawCaption(Canvas& canvas, const SourceLine& line, const std::string& caption, const std::string& fontName,
        float x, float y, float w, float h, const std::string& align, const Rgba& colour);

    std::string mMediaFolder;
    // The folder of the description being run, where the sources it names are found.
    std::string mFolder;
    int mGridColumns = 0;
    int mGridRows = 0;
    // A frame's source draws plain commands only: no grid or frames of its own.
    bool mInSource = false;
    std::map<std::string, std::unique_ptr<BitmapFont>> mFonts;
    std::map<std::string, RgbaImage> mPictures;
};

} // namespace Tools
