/*
 * Reads an image description line by line and draws it onto a Canvas. Run checks the first
 * 'canvas' line, makes and fills the canvas, then passes each later line to Execute. Execute
 * dispatches by command name and returns the index of the next command to run, which lets Repeat
 * take in the command after it. Grid and Frame share mGridColumns and mGridRows and move the
 * canvas origin and clip, and the drawing commands after them inherit both. A frame's source is
 * another description run through the same Execute, with mInSource set and mFolder switched to the
 * source's folder. Fonts and pictures are loaded on first use and kept by name for the object's
 * lifetime.
 */
#include "ImageGen/ImageScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utf8.h>

#include "ToolKit/PngFile.h"
#include "ToolKit/ToolError.h"

namespace Tools {

namespace {

const Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Rgba kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// Linear blend of every channel, alpha included: t 0 gives a, t 1 gives b.
Rgba Mix(const Rgba& a, const Rgba& b, float t)
{
    return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Moves the colour toward white by t but keeps its own alpha, so a translucent base stays
// translucent; Darker does the same toward black.
Rgba Lighter(const Rgba& c, float t)
{
    return Mix(c, Rgba{1.0f, 1.0f, 1.0f, c.a}, t);
}

Rgba Darker(const Rgba& c, float t)
{
    return Mix(c, Rgba{0.0f, 0.0f, 0.0f, c.a}, t);
}

// The same colour drained to a light grey of its own brightness, for the disabled look.
Rgba Drained(const Rgba& c)
{
    // Brightness from the usual 0.3/0.59/0.11 luma weights; then 60% of the way to a fixed grey.
    // Pure red (1,0,0) gives grey 0.3, then 0.3 + (0.72 − 0.3) × 0.6 ≈ 0.55.
    float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return Mix(Rgba{grey, grey, grey, c.a}, Rgba{0.72f, 0.72f, 0.72f, c.a}, 0.6f);
}

Rgba ColourWord(const SourceLine& line, const std::string& key, const std::string& text)
{
    // Used for the two halves of gradient=, which arrive as plain text rather than through
    // SourceLine::Colour.
    std::optional<Rgba> colour = ParseRgba(text);
    if (!colour)
        line.Fail(key + " must be a colour #rrggbb or #rrggbbaa, not '" + text + "'");
    // Reached only with a colour, since Fail ends the command with a ToolError.
    return *colour;
}

float Positive(const SourceLine& line, size_t word, const char* what)
{
    double v = line.NumberWord(word, what);
    if (v <= 0.0)
        line.Fail(std::string(what) + " must be above 0");
    return float(v);
}

} // namespace

// Each font file is read once and kept in mFonts for the object's lifetime. The returned reference
// stays valid because map nodes do not move when other fonts are added.
const BitmapFont& ImageScript::Font(const SourceLine& line, const std::string& name)
{
    if (name.empty())
        line.Fail("'" + line.Command() + "' needs font=NAME.fnt");
    auto found = mFonts.find(name);
    if (found != mFonts.end())
        return *found->second;
    try {
        return *(mFonts[name] = std::make_unique<BitmapFont>(mMediaFolder, name));
    } catch (const ToolError& error) {
        // Leaves no entry under the name, so a later line naming the same font tries the file
        // again and reports its own error.
        mFonts.erase(name);
        line.Fail(std::string("font ") + name + ": " + error.what());
    }
}

// The first line of a description: 'canvas W H [fill=C]'.
static std::pair<int, int> CanvasSize(const std::vector<SourceLine>& lines, const std::string& source)
{
    // An empty description cannot be reported through a SourceLine, so the error names only the
    // source.
    if (lines.empty())
        throw ToolError(source + ": the description is empty");
    if (lines.front().Command() != "canvas")
        lines.front().Fail("the description must begin with 'canvas W H'");
    const SourceLine& first = lines.front();
    first.AllowOnly({"fill"});
    first.AllowWords(2);
    double w = first.NumberWord(1, "a width"), h = first.NumberWord(2, "a height");
    // Width and height must be whole numbers from 1 to 4096. For example, 2.5 fails the floor test
    // and 5000 fails the range.
    if (w < 1 || h < 1 || w > 4096 || h > 4096 || w != std::floor(w) || h != std::floor(h))
        first.Fail("the canvas must be 1 to 4096 whole pixels each way");
    return {int(w), int(h)};
}

static void FillCanvas(Canvas& canvas, const SourceLine& first, int w, int h)
{
    // A radius-0 rectangle the size of the canvas, drawn through the current origin and clip. In a
    // frame's source it therefore fills only that frame's cell. Without fill= the canvas keeps its
    // initial pixels.
    if (first.Has("fill"))
        canvas.Draw(Shape::RoundedRect(0, 0, float(w), float(h), 0), Paint::Plain(first.Colour("fill", kWhite)));
}

Canvas ImageScript::Run(const std::vector<SourceLine>& lines, const std::string& source)
{
    const auto [w, h] = CanvasSize(lines, source);
    Canvas canvas{w, h};
    FillCanvas(canvas, lines.front(), w, h);
    // Sources named by frame commands are found beside this description.
    mFolder = std::filesystem::path(source).parent_path().string();
    // The object may run several descriptions, so grid and source state from an earlier run is
    // cleared here while the font and picture caches are kept.
    mGridColumns = mGridRows = 0;
    mInSource = false;
    for (size_t i = 1; i < lines.size();)
        i = Execute(canvas, lines, i);
    // Frames and repeats leave an origin and clip behind, so they are reset to give the caller a
    // plain canvas.
    canvas.SetOrigin(0.0f, 0.0f);
    canvas.ClearClip();
    return canvas;
}

size_t ImageScript::Execute(Canvas& canvas, const std::vector<SourceLine>& lines, size_t i)
{
    const SourceLine& line = lines[i];
    const std::string& command = line.Command();
    // Repeat consumes its own line and the command after it, so it returns its own index instead
    // of i + 1.
    if (command == "repeat")
        return Repeat(canvas, lines, i);
    if (command == "rect" || command == "ellipse" || command == "polygon")
        DrawShape(canvas, line);
    else if (command == "line")
        DrawLine(canvas, line);
    else if (command == "text")
        DrawText(canvas, line);
    else if (command == "button")
        DrawButton(canvas, line);
    else if (command == "picture")
        DrawPicture(canvas, line);
    else if (command == "grid")
        Grid(canvas, line);
    else if (command == "frame")
        Frame(canvas, line);
    else if (command == "canvas")
        line.Fail("'canvas' may only be the first command");
    else
        line.Fail("unknown command '" + command + "'");
    return i + 1;
}

void ImageScript::Draw(Canvas& canvas, const std::vector<SourceLine>& lines)
{
    // A frame's source may not lay grids or choose frames, and neither may these commands.
    const bool inSource = mInSource;
    // With mInSource set, Grid and Frame fail, so caller-supplied commands cannot move the
    // caller's origin and clip to a grid. The old value is put back afterwards.
    mInSource = true;
    for (size_t i = 0; i < lines.size();)
        i = Execute(canvas, lines, i);
    mInSource = inSource;
}

size_t ImageScript::Repeat(Canvas& canvas, const std::vector<SourceLine>& lines, size_t i)
{
    const SourceLine& line = lines[i];
    line.AllowOnly({});
    line.AllowWords(3);
    const double count = line.NumberWord(1, "a count");
    const double dx = line.NumberWord(2, "a shift across"), dy = line.NumberWord(3, "a shift down");
    // The count is checked before any drawing, so a bad count draws nothing.
    if (count < 1 || count > 4096 || count != std::floor(count))
        line.Fail("the count must be a whole number from 1 to 4096");
    if (i + 1 >= lines.size())
        line.Fail("'repeat' needs a command after it");
    // The repeated command may itself be a repeat: two of them lay a grid.
    const float x = canvas.OriginX(), y = canvas.OriginY();
    size_t next = i + 1;
    for (int k = 0; k < int(count); ++k) {
        canvas.SetOrigin(x + float(k * dx), y + float(k * dy));
        // Each pass returns the same index: the line after the repeated command, or after the
        // whole nested repeat chain.
        next = Execute(canvas, lines, i + 1);
    }
    // Restoring the origin keeps the following commands from inheriting the last shift.
    canvas.SetOrigin(x, y);
    return next;
}

void ImageScript::Grid(Canvas& canvas, const SourceLine& line)
{
    if (mInSource)
        line.Fail("a frame's source may not lay a grid of its own");
    line.AllowOnly({});
    line.AllowWords(2);
    const double columns = line.NumberWord(1, "a column count"), rows = line.NumberWord(2, "a row count");
    // The canvas must divide evenly. For example, a 100-pixel-wide canvas cannot take 3 columns,
    // because 100 % 3 is 1.
    if (columns < 1 || rows < 1 || columns != std::floor(columns) || rows != std::floor(rows) ||
        canvas.Width() % int(columns) != 0 || canvas.Height() % int(rows) != 0)
        line.Fail("the grid must cut the canvas into whole frames of equal size");
    mGridColumns = int(columns);
    mGridRows = int(rows);
    // A new grid drops any frame's origin and clip, so the following commands draw on the whole
    // canvas again.
    canvas.SetOrigin(0.0f, 0.0f);
    canvas.ClearClip();
}

void ImageScript::Frame(Canvas& canvas, const SourceLine& line)
{
    if (mInSource)
        line.Fail("a frame's source may not choose frames");
    if (mGridColumns == 0)
        line.Fail("'frame' needs a 'grid' before it");
    line.AllowOnly({"source", "dx", "dy", "turn"});
    line.AllowWords(1);
    const double n = line.NumberWord(1, "a frame number");
    // Frames are numbered 0 to columns × rows − 1.
    if (n < 0 || n != std::floor(n) || n >= double(mGridColumns) * mGridRows)
        line.Fail("the grid has frames 0 to " + std::to_string(mGridColumns * mGridRows - 1));
    const int width = canvas.Width() / mGridColumns, height = canvas.Height() / mGridRows;
    // Row-major placement. On a 256 × 128 canvas with grid 4 2, each frame is 64 × 64, and frame 5
    // lies at x = 5 % 4 × 64 = 64, y = 5 / 4 × 64 = 64.
    const int x = int(n) % mGridColumns * width, y = int(n) / mGridColumns * height;
    canvas.SetOrigin(float(x), float(y));
    // The origin and clip stay set after Frame returns, so the commands after it draw inside this
    // frame until the next frame or grid.
    canvas.SetClip(x, y, x + width, y + height);
    if (!line.Has("source")) {
        if (line.Has("dx") || line.Has("dy") || line.Has("turn"))
            line.Fail("'dx', 'dy' and 'turn' move a frame's source: give it one");
        return;
    }
    // A strip of one shape shifted or turned step by step: each frame draws the source moved by (dx, dy)
    // and turned about its middle.
    const double dx = line.Value("dx", 0.0, -4096.0, 4096.0), dy = line.Value("dy", 0.0, -4096.0, 4096.0);
    // The shift is added on top of the frame's corner, so a strip of frames can each give a
    // different dx to animate one source.
    canvas.SetOrigin(float(x + dx), float(y + dy));
    // The pivot is the frame's middle in the source's own coordinates, since the origin already
    // sits at the frame's shifted corner.
    canvas.SetTurn(float(line.Value("turn", 0.0, -3600.0, 3600.0)), float(width) / 2.0f, float(height) / 2.0f);
    DrawSource(canvas, line, width, height);
    // Turn and shift apply only to the source; the frame's own following commands are drawn
    // unturned at its corner.
    canvas.SetTurn(0.0f, 0.0f, 0.0f);
    canvas.SetOrigin(float(x), float(y));
}

void ImageScript::DrawSource(Canvas& canvas, const SourceLine& line, int width, int height)
{
    std::filesystem::path path = line.Text("source", "");
    // A relative name is resolved against the folder of the description that names it, not the
    // working directory.
    if (path.is_relative())
        path = std::filesystem::path(mFolder) / path;
    std::vector<SourceLine> lines;
    try {
        lines = ReadTextSource(path.string());
    } catch (const ToolError& error) {
        line.Fail(error.what());
    }
    const auto [w, h] = CanvasSize(lines, path.string());
    // The source's canvas line must match the frame size exactly. For example, a 64 × 64 frame
    // needs 'canvas 64 64'.
    if (w != width || h != height)
        lines.front().Fail("a frame's source must be " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    FillCanvas(canvas, lines.front(), w, h);
    const std::string folder = mFolder;
    // Switching mFolder lets names inside the source resolve beside the source itself. The
    // caller's folder is restored after the loop.
    mFolder = path.parent_path().string();
    // Set so the source cannot lay its own grid or choose frames.
    mInSource = true;
    for (size_t i = 1; i < lines.size();)
        i = Execute(canvas, lines, i);
    mInSource = false;
    mFolder = folder;
}

const RgbaImage& ImageScript::Picture(const SourceLine& line, const std::string& name)
{
    auto found = mPictures.find(name);
    if (found != mPictures.end())
        return found->second;
    try {
        // Pictures are cached by name like fonts. The std::map node keeps the returned reference
        // valid as more pictures are added.
        return mPictures[name] = ReadPng((std::filesystem::path(mMediaFolder) / name).string());
    } catch (const ToolError& error) {
        // Leaves no entry under the name, so a later use retries the read.
        mPictures.erase(name);
        line.Fail(std::string("picture ") + name + ": " + error.what());
    }
}

void ImageScript::DrawPicture(Canvas& canvas, const SourceLine& line)
{
    line.AllowOnly({"file", "cell", "grid", "src", "size"});
    line.AllowWords(2);
    const float x = float(line.NumberWord(1, "x")), y = float(line.NumberWord(2, "y"));
    const std::string name = line.Text("file", "");
    if (name.empty())
        line.Fail("'picture' needs file=NAME");
    const RgbaImage& picture = Picture(line, name);
    // Without cell= or src=, the whole picture is the source rectangle.
    float sx = 0.0f, sy = 0.0f, sw = float(picture.width), sh = float(picture.height);
    if (line.Has("cell")) {
        if (line.Has("src"))
            line.Fail("'picture' takes cell= or src=, not both");
        const std::vector<double> grid = line.Numbers("grid");
        if (grid.size() != 2 || grid[0] < 1 || grid[1] < 1 || grid[0] != std::floor(grid[0]) || grid[1] != std::floor(grid[1]) ||
            picture.width % int(grid[0]) != 0 || picture.height % int(grid[1]) != 0)
            line.Fail("cell= needs grid=C,R cutting the picture into whole cells of equal size");
        const double cell = line.Value("cell", 0.0);
        if (cell < 0 || cell != std::floor(cell) || cell >= grid[0] * grid[1])
            line.Fail("the picture's grid has cells 0 to " + std::to_string(int(grid[0] * grid[1]) - 1));
        // Cell sizes use integer division, which the divisibility check above makes exact.
        sw = float(picture.width / int(grid[0]));
        sh = float(picture.height / int(grid[1]));
        // Cells run row by row. For a 128 × 64 picture with grid=4,2, cells are 32 × 32, and cell
        // 6 starts at sx = 6 % 4 × 32 = 64, sy = 6 / 4 × 32 = 32.
        sx = float(int(cell) % int(grid[0])) * sw;
        sy = float(int(cell) / int(grid[0])) * sh;
    } else if (line.Has("src")) {
        const std::vector<double> src = line.Numbers("src");
        // The rectangle must lie fully inside the picture and have positive size. For example,
        // src=100,0,40,10 on a 128-wide picture fails because 100 + 40 > 128.
        if (src.size() != 4 || src[0] < 0 || src[1] < 0 || src[2] <= 0 || src[3] <= 0 || src[0] + src[2] > picture.width ||
            src[1] + src[3] > picture.height)
            line.Fail("src=X,Y,W,H must lie inside the " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                      " picture");
        sx = float(src[0]), sy = float(src[1]), sw = float(src[2]), sh = float(src[3]);
    }
    // Without size=, the part is laid at its own size.
    float w = sw, h = sh;
    if (line.Has("size")) {
        const std::vector<double> size = line.Numbers("size");
        if (size.size() != 2 || size[0] <= 0 || size[1] <= 0 || size[0] > 4096 || size[1] > 4096)
            line.Fail("size=W,H must be two sizes above 0");
        w = float(size[0]), h = float(size[1]);
    }
    canvas.BlitScaled(picture, sx, sy, sw, sh, x, y, w, h);
}

void ImageScript::DrawShape(Canvas& canvas, const SourceLine& line)
{
    const std::string& command = line.Command();
    // radius is accepted only for rect; the other keys are shared by all three shapes.
    std::vector<std::string> keys = {"fill", "gradient", "direction", "stroke", "width", "mode"};
    if (command == "rect")
        keys.push_back("radius");
    line.AllowOnly(keys);

    std::vector<Shape> shapes;
    if (command == "rect") {
        line.AllowWords(4);
        shapes.push_back(Shape::RoundedRect(float(line.NumberWord(1, "x")), float(line.NumberWord(2, "y")), Positive(line, 3, "a width"),
            Positive(line, 4, "a height"), float(line.Value("radius", 0.0, 0.0, 4096.0))));
    } else if (command == "ellipse") {
        line.AllowWords(4);
        float rx = Positive(line, 3, "a radius");
        // RY is optional: with only three numbers the ellipse is a circle of radius RX.
        float ry = line.WordCount() > 4 ? Positive(line, 4, "a radius") : rx;
        shapes.push_back(Shape::Ellipse(float(line.NumberWord(1, "x")), float(line.NumberWord(2, "y")), rx, ry));
    } else {
        std::vector<float> corners;
        // Every positional word after the command is a coordinate, taken as x y pairs.
        for (size_t i = 1; i < line.WordCount(); ++i)
            corners.push_back(float(line.NumberWord(i, "a corner")));
        // The word count must be even and give at least three corners. For example, 5 numbers
        // fail, and so do 4.
        if (corners.size() < 6 || corners.size() % 2 != 0)
            line.Fail("'polygon' needs three or more corners, each as x y");
        shapes.push_back(Shape::Polygon(std::move(corners)));
    }

    if (!line.Has("fill") && !line.Has("gradient") && !line.Has("stroke"))
        line.Fail("'" + command + "' needs fill=, gradient= or stroke=");
    if (line.Has("fill") && line.Has("gradient"))
        line.Fail("'" + command + "' takes fill= or gradient=, not both");
    // direction= is parsed and checked even with fill=, though only a gradient uses it.
    const std::string direction = line.Text("direction", "vertical");
    Paint::Direction way = Paint::Direction::Vertical;
    if (direction == "horizontal")
        way = Paint::Direction::Horizontal;
    else if (direction == "radial")
        way = Paint::Direction::Radial;
    else if (direction != "vertical")
        line.Fail("direction must be vertical, horizontal or radial");
    const std::string mode = line.Text("mode", "over");
    if (mode != "over" && mode != "erase")
        line.Fail("mode must be over or erase");
    // mode=erase applies to the fill or gradient and to the stroke alike.
    const bool erase = mode == "erase";
    // The fill or gradient is drawn before the stroke, so the stroke band lies on top of it.
    if (line.Has("fill")) {
        Paint paint = Paint::Plain(line.Colour("fill", kWhite));
        paint.erase = erase;
        canvas.Draw(shapes.front(), paint);
    } else if (line.Has("gradient")) {
        std::string pair = line.Text("gradient", "");
        // Split at the first comma. For example, "#ff0000,#0000ff" gives from red and to blue.
        size_t comma = pair.find(',');
        if (comma == std::string::npos)
            line.Fail("gradient needs two colours: gradient=#rrggbb,#rrggbb");
        // Aggregate order is from, to, direction, erase, matching Paint's fields.
        Paint paint{ColourWord(line, "gradient", pair.substr(0, comma)), ColourWord(line, "gradient", pair.substr(comma + 1)), way, erase};
        canvas.Draw(shapes.front(), paint);
    }
    if (line.Has("stroke")) {
        Paint paint = Paint::Plain(line.Colour("stroke", kBlack));
        paint.erase = erase;
        // Stroke width defaults to 1, limited to the bounds given.
        canvas.Draw(shapes.front(), paint, float(line.Value("width", 1.0, 0.1, 512.0)));
    }
}

void ImageScript::DrawLine(Canvas& canvas, const SourceLine& line)
{
    line.AllowOnly({"colour", "width"});
    line.AllowWords(4);
    // colour= is required, even though a default is also passed below.
    if (!line.Has("colour"))
        line.Fail("'line' needs colour=");
    Shape shape = Shape::Line(float(line.NumberWord(1, "x0")), float(line.NumberWord(2, "y0")), float(line.NumberWord(3, "x1")),
        float(line.NumberWord(4, "y1")), float(line.Value("width", 1.0, 0.1, 512.0)));
    canvas.Draw(shape, Paint::Plain(line.Colour("colour", kBlack)));
}

void ImageScript::DrawCaption(Canvas& canvas, const SourceLine& line, const std::string& caption, const std::string& fontName,
    float x, float y, float w, float h, const std::string& align, const Rgba& colour)
{
    const BitmapFont& font = Font(line, fontName);
    // Invalid UTF-8 is rejected before conversion, so utf8to32 only sees valid text.
    if (!utf8::is_valid(caption.begin(), caption.end()))
        line.Fail("the caption is not UTF-8 text");
    std::u32string text = utf8::utf8to32(caption);
    int width = font.Width(text);
    // A caption a little wider than its box keeps inside it with its letters closer together (a pixel a gap
    // at most) rather than running over the box's edge.
    const int closer = std::max(0, width - int(std::floor(w)));
    // The narrowing is capped at one pixel per gap between characters. For example, 10 characters
    // give 9 gaps, so min(3, 9) = 3 and the width becomes 47. A single character cannot be
    // narrowed.
    width -= std::min(closer, std::max(0, int(text.size()) - 1));
    float left = x;
    if (align == "centre")
        left = x + (w - float(width)) * 0.5f;
    else if (align == "right")
        left = x + w - float(width);
    else if (align != "left")
        line.Fail("align must be left, centre or right");
    // Vertical centring uses the font's line height, not the glyphs' ink.
    float top = y + (h - float(font.LineHeight())) * 0.5f;
    // Positions are floored to whole pixels, and the narrowing amount is passed to the font's
    // drawing.
    font.Draw(canvas, text, int(std::floor(left)), int(std::floor(top)), colour, closer);
}

void ImageScript::DrawText(Canvas& canvas, const SourceLine& line)
{
    line.AllowOnly({"font", "colour", "align"});
    line.AllowWords(5);
    float x = float(line.NumberWord(1, "x")), y = float(line.NumberWord(2, "y"));
    float w = Positive(line, 3, "a width"), h = Positive(line, 4, "a height");
    // align defaults to centre and colour to white. Word 5 is the caption itself.
    DrawCaption(canvas, line, line.Word(5, "a caption"), line.Text("font", ""), x, y, w, h, line.Text("align", "centre"),
        line.Colour("colour", kWhite));
}

void ImageScript::DrawButton(Canvas& canvas, const SourceLine& line)
{
    line.AllowOnly({"look", "colour", "radius", "caption", "font", "text"});
    line.AllowWords(4);
    float x = float(line.NumberWord(1, "x")), y = float(line.NumberWord(2, "y"));
    float w = Positive(line, 3, "a width"), h = Positive(line, 4, "a height");
    // The body is h − 3 pixels tall, so this check keeps it at more than 3 pixels.
    if (h <= 6 || w <= 6)
        line.Fail("a button must be more than 6 pixels each way");
    std::string look = line.Text("look", "normal");
    Rgba base = line.Colour("colour", Rgba{0.36f, 0.62f, 0.27f, 1.0f});
    Rgba text = line.Colour("text", kWhite);
    float radius = float(line.Value("radius", 8.0, 0.0, 256.0));

    // The body stands 3 pixels above its shadow; pressing sinks it onto the shadow.
    const float lift = 3.0f;
    // The body leaves the bottom 3 pixels to the shadow. For example, h 40 gives a 37-pixel body
    // at y, with the shadow at y + 3 showing as a 3-pixel dark band below it.
    float bodyH = h - lift;
    float bodyY = y;
    Rgba top, bottom, edge;
    float edgeWidth = 2.0f;
    bool shine = true;
    if (look == "normal") {
        top = Lighter(base, 0.3f), bottom = base, edge = Darker(base, 0.5f);
    } else if (look == "over") {
        top = Lighter(base, 0.55f), bottom = Lighter(base, 0.2f), edge = Rgba{1.0f, 0.93f, 0.55f, 1.0f};
        edgeWidth = 3.0f;
    } else if (look == "pressed") {
        top = Darker(base, 0.35f), bottom = Darker(base, 0.05f), edge = Darker(base, 0.6f);
        // The pressed body moves down onto the shadow's place and loses its shine.
        bodyY = y + lift, shine = false;
    } else if (look == "disabled") {
        top = Drained(Lighter(base, 0.2f)), bottom = Drained(base), edge = Drained(Darker(base, 0.3f));
        text = Mix(Drained(text), Rgba{0.45f, 0.45f, 0.45f, text.a}, 0.5f);
        shine = false;
    } else {
        // Reached for any other look; Fail ends the command before the uninitialised colours are
        // used.
        line.Fail("look must be normal, over, pressed or disabled, not '" + look + "'");
    }

    // Layers, in order: translucent black shadow, top-to-bottom gradient body, white shine, edge
    // stroke. The shadow is skipped when pressed because the body covers its place.
    if (look != "pressed")
        canvas.Draw(Shape::RoundedRect(x, y + lift, w, bodyH, radius), Paint::Plain(Rgba{0.0f, 0.0f, 0.0f, 0.35f}));
    Shape body = Shape::RoundedRect(x, bodyY, w, bodyH, radius);
    canvas.Draw(body, Paint{top, bottom});
    if (shine) {
        float inset = edgeWidth + 1.0f;
        // The shine covers the top 40% of the body, inset one pixel inside the edge band. Its
        // corner radius shrinks by the inset so it follows the body's curve.
        canvas.Draw(Shape::RoundedRect(x + inset, bodyY + inset, w - 2 * inset, bodyH * 0.4f, std::max(radius - inset, 0.0f)),
            Paint{Rgba{1.0f, 1.0f, 1.0f, 0.35f}, Rgba{1.0f, 1.0f, 1.0f, 0.05f}});
    }
    // The edge is drawn last so the shine and gradient never cover it.
    canvas.Draw(body, Paint::Plain(edge), edgeWidth);
    if (line.Has("caption"))
        DrawCaption(canvas, line, line.Text("caption", ""), line.Text("font", ""), x, bodyY, w, bodyH, "centre", text);
}

} // namespace Tools
