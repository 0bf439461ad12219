#include <cmath>
#include <gtest/gtest.h>

#include "FontBaker/CharacterSet.h"
#include "FontBaker/FontBaker.h"
#include "FontBaker/FontTable.h"
#include "ImageGen/BitmapFont.h"
#include "ImageGen/ImageScript.h"
#include "../ToolTestSupport.h"
#include "TestSupport.h"
#include "ToolKit/FileUtil.h"
#include "ToolKit/PngFile.h"
#include "ToolKit/ToolError.h"

using namespace Tools;

namespace {

Canvas Draw(const std::string& source)
{
    ImageScript script("media");
    return script.Run(ParseTextSource(source, "pic.txt"), "pic.txt");
}

std::string ErrorOf(const std::string& source)
{
    return ToolErrorOf([&] { Draw(source); });
}

// Bakes a small white font into media/fonts/test.fnt for the label tests.
void BakeTestFont()
{
    FontStyle style;
    style.facePath = std::string(CORVANE_FONT_DIR) + "/DejaVuSans.ttf";
    style.size = 14;
    CharacterSet set;
    set.AddNamed("ascii");
    BakedFont font = FontBaker(style).Bake(set.Characters());
    WritePng("media/fonts/test.png", font.sheet);
    WriteWholeFile("media/fonts/test.fnt", FontTableText(font, "fonts/test.png", "test"));
}

} // namespace

TEST(ImageScript, ShapesCoverTheirPixels)
{
    struct Case {
        const char* source;
        int x, y;
        float alpha;
    };
    const char* rect = "canvas 10 10\nrect 2 3 4 5 fill=#336699\n";
    const char* rounded = "canvas 40 40\nrect 0 0 40 40 radius=12 fill=#ffffff\n";
    const char* stroke = "canvas 20 20\nrect 0 0 20 20 stroke=#ff0000 width=3\n";
    // A U shape: the notch between the arms stays clear.
    const char* u = "canvas 30 30\npolygon 0 0 10 0 10 20 20 20 20 0 30 0 30 30 0 30 fill=#ffffff\n";
    for (const Case& c : std::initializer_list<Case>{{rect, 2, 3, 1}, {rect, 5, 7, 1}, {rect, 1, 3, 0}, {rect, 6, 3, 0}, {rect, 2, 8, 0},
             {rounded, 0, 0, 0}, {rounded, 20, 0, 1}, {stroke, 0, 10, 1}, {stroke, 2, 10, 1}, {stroke, 3, 10, 0}, {stroke, 10, 10, 0},
             {u, 5, 5, 1}, {u, 15, 5, 0}, {u, 15, 25, 1}})
        EXPECT_FLOAT_EQ(Draw(c.source).Pixel(c.x, c.y).a, c.alpha) << c.source << " at " << c.x << "," << c.y;
    Rgba inside = Draw(rect).Pixel(2, 3);
    EXPECT_NEAR(inside.r, 0x33 / 255.0f, 1e-5);
    EXPECT_NEAR(inside.b, 0x99 / 255.0f, 1e-5);
}

TEST(ImageScript, EdgesBlendGradientsRunAndTranslucentPaintLaysOver)
{
    // The circle's rim is blended, neither its own black nor the white below.
    Rgba rim = Draw("canvas 40 40\nrect 0 0 40 40 fill=#ffffff\nellipse 20 20 10.3 fill=#000000\n").Pixel(30, 20);
    EXPECT_TRUE(rim.r > 0.1f && rim.r < 0.9f) << rim.r;
    Canvas down = Draw("canvas 4 100\nrect 0 0 4 100 gradient=#000000,#ffffff\n");
    EXPECT_LT(down.Pixel(1, 0).r, 0.01f);
    EXPECT_GT(down.Pixel(1, 99).r, 0.99f);
    EXPECT_NEAR(down.Pixel(1, 50).r, 0.505f, 0.01f);
    Canvas across = Draw("canvas 100 4\nrect 0 0 100 4 gradient=#ff0000,#0000ff direction=horizontal\n");
    EXPECT_GT(across.Pixel(0, 1).r, 0.99f);
    EXPECT_GT(across.Pixel(99, 1).b, 0.99f);
    Rgba p = Draw("canvas 4 4\nrect 0 0 4 4 fill=#0000ff\nrect 0 0 4 4 fill=#ff000080\n").Pixel(1, 1);
    EXPECT_FLOAT_EQ(p.a, 1.0f);
    EXPECT_NEAR(p.r, 0.502f, 0.01f);
    EXPECT_NEAR(p.b, 0.498f, 0.01f);
}

TEST(ImageScript, MistakesNameTheLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "pic.txt: the description is empty"},
        {"rect 0 0 1 1 fill=#ffffff\n", "pic.txt:1: the description must begin with 'canvas W H'"},
        {"canvas 0 10\n", "pic.txt:1: the canvas must be 1 to 4096 whole pixels each way"},
        {"canvas 8 8\n\nstar 1 1\n", "pic.txt:3: unknown command 'star'"},
        {"canvas 8 8\nrect 0 0 4 4\n", "pic.txt:2: 'rect' needs fill=, gradient= or stroke="},
        {"canvas 8 8\nrect 0 0 4 4 fil=#ffffff\n", "pic.txt:2: 'rect' has no option 'fil'"},
        {"canvas 8 8\nrect 0 0 4 4 5 fill=#ffffff\n", "pic.txt:2: 'rect' takes 4 words, found '5' too many"},
        {"canvas 8 8\npolygon 0 0 4 4 fill=#ffffff\n", "pic.txt:2: 'polygon' needs three or more corners, each as x y"},
        {"canvas 8 8\nbutton 0 0 8 8 look=hover\n", "pic.txt:2: look must be normal, over, pressed or disabled, not 'hover'"},
        {"canvas 8 8\ntext 0 0 8 8 \"Hi\" font=fonts/none.fnt\n", "pic.txt:2: font fonts/none.fnt: "},
        {"canvas 8 8\nrect 0 0 4 4 gradient=#000000,#ffffff direction=spiral\n", "pic.txt:2: direction must be vertical, horizontal or radial"},
        {"canvas 8 8\nrect 0 0 4 4 fill=#ffffff\nrepeat 2 4 0\n", "pic.txt:3: 'repeat' needs a command after it"},
        {"canvas 8 8\nrepeat 0 4 0\nrect 0 0 4 4 fill=#ffffff\n", "pic.txt:2: the count must be a whole number from 1 to 4096"},
        {"canvas 8 8\nrepeat 2.5 4 0\nrect 0 0 4 4 fill=#ffffff\n", "pic.txt:2: the count must be a whole number from 1 to 4096"},
        {"canvas 8 8\nrepeat 2 4\nrect 0 0 4 4 fill=#ffffff\n", "pic.txt:2: 'repeat' needs a shift down"},
        {"canvas 8 8\nrepeat 2 4 0\nstar 1 1\n", "pic.txt:3: unknown command 'star'"},
        {"canvas 8 8\nrepeat 2 4 0\ncanvas 4 4\n", "pic.txt:3: 'canvas' may only be the first command"},
        {"canvas 40 20\nframe 1\n", "pic.txt:2: 'frame' needs a 'grid' before it"},
        {"canvas 40 20\ngrid 3 2\n", "pic.txt:2: the grid must cut the canvas into whole frames of equal size"},
        {"canvas 40 20\ngrid 4 2\nframe 8\n", "pic.txt:3: the grid has frames 0 to 7"},
        {"canvas 8 8\npicture 0 0\n", "pic.txt:2: 'picture' needs file=NAME"},
        {"canvas 8 8\npicture 0 0 file=none.png\n", "pic.txt:2: picture none.png: "},
    };
    // A message ending in ": " is followed by another's reason (the font reader's).
    for (const auto& [source, message] : cases) {
        const std::string error = ErrorOf(source), expected = message;
        EXPECT_EQ(expected.ends_with(": ") ? error.substr(0, expected.size()) : error, expected) << source;
    }
}

TEST(ImageScript, RadialGradientsRunFromTheMiddleOfTheBoxToItsEdge)
{
    // A soft spot: opaque white in the middle fading to clear at the rim, the same every way round.
    Canvas spot = Draw("canvas 40 40\nellipse 20 20 20 gradient=#ffffffff,#ffffff00 direction=radial\n");
    EXPECT_GT(spot.Pixel(19, 19).a, 0.95f);
    EXPECT_NEAR(spot.Pixel(29, 19).a, 0.5f, 0.05f);
    for (auto [x, y] : {std::pair{10, 19}, std::pair{19, 10}, std::pair{19, 29}})
        EXPECT_NEAR(spot.Pixel(x, y).a, spot.Pixel(29, 19).a, 0.01f) << x << "," << y;
    EXPECT_LT(spot.Pixel(38, 19).a, 0.1f);
    // On a wide box the gradient is an ellipse fitted to it: both ends of both axes reach the second colour.
    Canvas wide = Draw("canvas 80 20\nrect 0 0 80 20 gradient=#ff0000,#0000ff direction=radial\n");
    EXPECT_GT(wide.Pixel(40, 10).r, 0.9f);
    EXPECT_GT(wide.Pixel(0, 10).b, 0.95f);
    EXPECT_GT(wide.Pixel(40, 0).b, 0.9f);
    EXPECT_NEAR(wide.Pixel(20, 10).r, wide.Pixel(40, 5).r, 0.05f) << "halfway out along each axis";
}

TEST(ImageScript, RepeatDrawsTheNextCommandMovedFurtherEachTime)
{
    // Three squares ten pixels apart, and the command after the repeated one drawn once.
    Canvas row = Draw("canvas 60 20\nrepeat 3 10 0\nrect 0 0 5 5 fill=#ffffff\nrect 0 10 5 5 fill=#ff0000\n");
    for (int x : {2, 12, 22})
        EXPECT_FLOAT_EQ(row.Pixel(x, 2).a, 1.0f) << x;
    for (int x : {7, 17, 32})
        EXPECT_FLOAT_EQ(row.Pixel(x, 2).a, 0.0f) << x;
    EXPECT_FLOAT_EQ(row.Pixel(2, 12).a, 1.0f);
    EXPECT_FLOAT_EQ(row.Pixel(12, 12).a, 0.0f);

    // A repeat of a repeat lays a grid; shifts may be negative and lines and polygons move too.
    Canvas grid = Draw("canvas 40 40\nrepeat 2 0 20\nrepeat 2 20 0\npolygon 2 2 8 2 8 8 2 8 fill=#ffffff\n"
                       "repeat 2 -20 0\nline 25 35 35 35 colour=#00ff00 width=2\n");
    for (auto [x, y] : {std::pair{5, 5}, std::pair{25, 5}, std::pair{5, 25}, std::pair{25, 25}})
        EXPECT_FLOAT_EQ(grid.Pixel(x, y).a, 1.0f) << x << "," << y;
    EXPECT_FLOAT_EQ(grid.Pixel(15, 15).a, 0.0f);
    EXPECT_GT(grid.Pixel(30, 35).g, 0.9f);
    EXPECT_GT(grid.Pixel(10, 35).g, 0.9f);

    // Each copy of a radial gradient is centred on its own shape.
    Canvas spots = Draw("canvas 40 10\nrepeat 2 20 0\nellipse 10 5 5 gradient=#ffffffff,#ffffff00 direction=radial\n");
    EXPECT_GT(spots.Pixel(29, 4).a, 0.8f);
    EXPECT_NEAR(spots.Pixel(29, 4).a, spots.Pixel(9, 4).a, 1e-5f);
}

TEST(ImageScript, RepeatedLabelsLandOnWholePixels)
{
    BakeTestFont();
    Canvas once = Draw("canvas 100 40\ntext 0 0 40 20 \"Hi\" font=fonts/test.fnt\n");
    Canvas twice = Draw("canvas 100 40\nrepeat 2 50.4 20\ntext 0 0 40 20 \"Hi\" font=fonts/test.fnt\n");
    // The second copy is the first moved by (50, 20), pixel for pixel.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            ASSERT_FLOAT_EQ(twice.Pixel(x, y).a, once.Pixel(x, y).a) << x << "," << y;
            ASSERT_FLOAT_EQ(twice.Pixel(x + 50, y + 20).a, once.Pixel(x, y).a) << x << "," << y;
        }
}

TEST(ImageScript, LabelsAreDrawnWithTheBakedFontCentredInTheirBox)
{
    BakeTestFont();
    BitmapFont font("media", "fonts/test.fnt");
    int width = font.Width(U"Hello");
    EXPECT_EQ(font.Width(U"Hel\u4e2dlo"), width) << "a character without a glyph takes no space";

    Canvas canvas = Draw("canvas 100 40\ntext 0 0 100 40 \"Hello\" font=fonts/test.fnt colour=#ff0000\n");
    const int left = int(std::floor((100 - width) / 2.0f));
    int inked = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x) {
            const Rgba p = canvas.Pixel(x, y);
            inked += p.a > 0.5f;
            EXPECT_TRUE(p.a <= 0.5f || (x >= left && x <= left + width)) << "ink outside the centred text at " << x << "," << y;
            EXPECT_TRUE(p.a <= 0.99f || (p.r > 0.99f && p.g < 0.01f)) << "the glyphs' white is tinted red at " << x << "," << y;
        }
    EXPECT_GT(inked, 0) << "nothing was drawn";
}

// A label a few pixels wider than its box keeps inside it, its letters closer, and still reads as its letters:
// as many separate runs of ink across its middle row as it has when drawn with room.
TEST(ImageScript, ALabelALittleWiderThanItsBoxKeepsInsideIt)
{
    BakeTestFont();
    const int width = BitmapFont("media", "fonts/test.fnt").Width(U"Hello");
    auto inkColumns = [](const Canvas& canvas, int height) {
        std::vector<bool> inked(size_t(canvas.Width()), false);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                inked[size_t(x)] = inked[size_t(x)] || canvas.Pixel(x, y).a > 0.5f;
        return inked;
    };
    const std::string narrow = std::to_string(width - 3);
    const Canvas tight = Draw("canvas 60 20\ntext 10 0 " + narrow + " 20 \"Hello\" font=fonts/test.fnt\n");
    const std::vector<bool> inked = inkColumns(tight, 20);
    for (int x = 0; x < 60; ++x)
        EXPECT_TRUE(!inked[size_t(x)] || (x >= 10 && x < 10 + width - 3)) << "ink outside the box at " << x;
    const Canvas roomy = Draw("canvas 60 20\ntext 0 0 60 20 \"Hello\" font=fonts/test.fnt\n");
    auto runs = [](const std::vector<bool>& columns) {
        int count = 0;
        for (size_t x = 0; x < columns.size(); ++x)
            count += columns[x] && (x == 0 || !columns[x - 1]);
        return count;
    };
    EXPECT_EQ(runs(inked), runs(inkColumns(roomy, 20)));
}

TEST(ImageScript, TheFourButtonLooksAreEasyToTellApart)
{
    BakeTestFont();
    const char* looks[] = {"normal", "over", "pressed", "disabled"};
    std::vector<Canvas> drawn;
    for (const char* look : looks)
        drawn.push_back(Draw(std::string("canvas 120 40\nbutton 0 0 120 40 colour=#4f9a3a caption=\"Go\" font=fonts/test.fnt look=") + look + "\n"));
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = i + 1; j < 4; ++j) {
            double difference = 0.0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 120; ++x) {
                    Rgba a = drawn[i].Pixel(x, y), b = drawn[j].Pixel(x, y);
                    difference += std::fabs(a.r * a.a - b.r * b.a) + std::fabs(a.g * a.a - b.g * b.a) + std::fabs(a.b * a.a - b.b * b.a);
                }
            EXPECT_GT(difference / (120.0 * 40.0), 0.04) << looks[i] << " and " << looks[j] << " look too much alike";
        }
    // Only the disabled look is grey: its middle has no hue.
    Rgba grey = drawn[3].Pixel(60, 30);
    EXPECT_NEAR(grey.r, grey.g, 0.03f);
    EXPECT_NEAR(grey.g, grey.b, 0.03f);
    // Pressing sinks the button: its top rows are clear.
    EXPECT_GT(drawn[0].Pixel(60, 1).a, 0.9f);
    EXPECT_FLOAT_EQ(drawn[2].Pixel(60, 1).a, 0.0f);
}

TEST(Canvas, ClearPixelsBesideShapesTakeTheirColour)
{
    Canvas canvas = Draw("canvas 10 10\nrect 0 0 5 10 fill=#20c040\n");
    RgbaImage image = canvas.ToImage();
    const uint8_t* beside = image.At(5, 5);
    EXPECT_EQ(beside[3], 0);
    EXPECT_EQ(beside[1], 0xc0);
    EXPECT_EQ(image.At(9, 5)[1], 0) << "far pixels stay black and clear";
}

TEST(ImageScript, FramesOfAGridTakeCommandsAndOtherSourcesClippedToThemselves)
{
    // A shape too big for its frame stays inside it; later commands keep to the frame until the next one.
    Canvas sheet = Draw("canvas 40 20\ngrid 4 2\nframe 5\nrect -5 -5 50 50 fill=#ff0000\nframe 2\n"
                        "ellipse 5 5 3 fill=#00ff00\nrect 8 0 2 2 fill=#0000ff\n");
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 20; ++y) {
            const bool five = x >= 10 && x < 20 && y >= 10;
            EXPECT_EQ(sheet.Pixel(x, y).r > 0.5f, five) << x << "," << y;
        }
    EXPECT_GT(sheet.Pixel(25, 5).g, 0.9f);
    EXPECT_GT(sheet.Pixel(29, 0).b, 0.9f);
    EXPECT_FLOAT_EQ(sheet.Pixel(30, 0).a, 0.0f);

    // Another description drawn into a frame, its fill and its repeats included, found beside this one.
    TestSupport::WriteFile("looks/spot.txt", "canvas 10 10 fill=#202020\nrepeat 2 5 0\nrect 1 1 2 2 fill=#ffffff\n");
    ImageScript script("media");
    TestSupport::WriteFile("looks/sheet.txt", "canvas 40 20\ngrid 4 2\nframe 7 source=spot.txt\nrect 0 8 10 2 fill=#ff0000\n");
    Canvas sourced = script.Run(ReadTextSource("looks/sheet.txt"), "looks/sheet.txt");
    EXPECT_NEAR(sourced.Pixel(30, 10).r, 0.125f, 0.01f);
    EXPECT_FLOAT_EQ(sourced.Pixel(31, 11).r, 1.0f);
    EXPECT_FLOAT_EQ(sourced.Pixel(36, 11).r, 1.0f);
    EXPECT_FLOAT_EQ(sourced.Pixel(33, 18).g, 0.0f);
    EXPECT_FLOAT_EQ(sourced.Pixel(29, 10).a, 0.0f);

    // A source that is missing, of another size, or with frames of its own.
    EXPECT_NE(ErrorOf("canvas 40 20\ngrid 4 2\nframe 1 source=looks/none.txt\n").find("pic.txt:3: "), std::string::npos);
    EXPECT_NE(ErrorOf("canvas 40 20\ngrid 2 2\nframe 1 source=looks/spot.txt\n").find("must be 20 x 10"), std::string::npos);
    TestSupport::WriteFile("looks/nested.txt", "canvas 10 10\ngrid 2 2\n");
    EXPECT_NE(ErrorOf("canvas 40 20\ngrid 4 2\nframe 0 source=looks/nested.txt\n").find("may not lay a grid"), std::string::npos);
}

TEST(ImageScript, AFramesSourceIsShiftedAndTurnedAboutTheFramesMiddle)
{
    // A bar from the middle to the right edge: shifted down, then turned a quarter clockwise (it points down).
    TestSupport::WriteFile("looks/bar.txt", "canvas 20 20\nrect 10 9 10 2 fill=#ff0000\n");
    TestSupport::WriteFile("looks/strip.txt", "canvas 60 20\ngrid 3 1\nframe 0 source=bar.txt\nframe 1 source=bar.txt dy=6\n"
                                              "frame 2 source=bar.txt turn=90\nrect 0 0 1 1 fill=#00ff00\n");
    ImageScript script("media");
    Canvas strip = script.Run(ReadTextSource("looks/strip.txt"), "looks/strip.txt");
    EXPECT_GT(strip.Pixel(16, 10).r, 0.9f);
    EXPECT_FLOAT_EQ(strip.Pixel(16, 16).a, 0.0f);
    EXPECT_GT(strip.Pixel(36, 16).r, 0.9f);
    EXPECT_FLOAT_EQ(strip.Pixel(36, 10).a, 0.0f);
    // Turned: below the middle, nothing right of it; the turn stays inside its own frame.
    EXPECT_GT(strip.Pixel(50, 16).r, 0.9f);
    EXPECT_FLOAT_EQ(strip.Pixel(56, 10).a, 0.0f);
    // Commands after the frame are neither shifted nor turned.
    EXPECT_GT(strip.Pixel(40, 0).g, 0.9f);
    EXPECT_NE(ErrorOf("canvas 40 20\ngrid 2 1\nframe 1 turn=30\n").find("give it one"), std::string::npos);
}

// A 4 x 2 sheet of eight 5 x 5 cells, cell n filled with grey level 30 n + 10 and a white corner pixel.
static void WriteCellSheet()
{
    RgbaImage sheet(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const int n = y / 5 * 4 + x / 5;
            const uint8_t grey = uint8_t(x % 5 == 0 && y % 5 == 0 ? 255 : 30 * n + 10);
            uint8_t* p = sheet.At(x, y);
            p[0] = p[1] = p[2] = grey;
            p[3] = 255;
        }
    WritePng("media/cells.png", sheet);
}

TEST(ImageScript, PicturesOfTheMediaFolderAreLaidInWholeOrByCellAndScaled)
{
    WriteCellSheet();
    // At its own size a picture, or a cell of it, is copied pixel for pixel, moved by the origin of a repeat.
    Canvas whole = Draw("canvas 30 12\npicture 3 1 file=cells.png\n");
    EXPECT_FLOAT_EQ(whole.Pixel(3, 1).r, 1.0f);
    EXPECT_NEAR(whole.Pixel(4, 2).r, 10 / 255.0f, 1e-6f);
    EXPECT_NEAR(whole.Pixel(22, 10).r, (30 * 7 + 10) / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(whole.Pixel(2, 1).a, 0.0f);
    Canvas cells = Draw("canvas 20 5\nrepeat 2 10 0\npicture 0 0 file=cells.png cell=6 grid=4,2\n");
    for (int x : {1, 11})
        EXPECT_NEAR(cells.Pixel(x, 2).r, (30 * 6 + 10) / 255.0f, 1e-6f) << x;
    EXPECT_FLOAT_EQ(cells.Pixel(10, 0).r, 1.0f);
    EXPECT_FLOAT_EQ(cells.Pixel(6, 2).a, 0.0f);
    Canvas part = Draw("canvas 10 10\npicture 0 0 file=cells.png src=6,1,3,2\n");
    EXPECT_NEAR(part.Pixel(2, 1).r, 40 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(part.Pixel(3, 0).a, 0.0f);

    // Scaled, a cell fills the box it is given and takes no colour from the cells beside it.
    Canvas big = Draw("canvas 20 20\npicture 0 0 file=cells.png cell=5 grid=4,2 size=20,20\n");
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            ASSERT_FLOAT_EQ(big.Pixel(x, y).a, 1.0f) << x << "," << y;
            ASSERT_GE(big.Pixel(x, y).r, (30 * 5 + 10) / 255.0f - 1e-5f) << "a neighbour's darker grey bled in at " << x << "," << y;
        }
    Canvas small = Draw("canvas 4 4\npicture 1 1 file=cells.png cell=3 grid=4,2 size=2.5,2.5\n");
    EXPECT_NEAR(small.Pixel(2, 2).r, (30 * 3 + 10) / 255.0f, 0.05f);
    EXPECT_GT(small.Pixel(3, 3).a, 0.1f);
    EXPECT_LT(small.Pixel(3, 3).a, 0.9f) << "the box's half-covered edge pixel is half covered";
    EXPECT_FLOAT_EQ(small.Pixel(0, 0).a, 0.0f);

    for (const char* wrong : {"cell=8 grid=4,2", "cell=1 grid=3,2", "cell=1", "cell=1 grid=4,2 src=0,0,1,1", "src=18,0,5,5", "size=0,4"})
        EXPECT_NE(ErrorOf(std::string("canvas 8 8\npicture 0 0 file=cells.png ") + wrong + "\n").find("pic.txt:2: "), std::string::npos)
            << wrong;
}

TEST(ImageScript, EraseCutsClearOpeningsOutOfWhatIsDrawn)
{
    // A hole through a green field keeps the colour of what stays around it; a half-strong cut halves the
    // cover; a soft gradient cut fades from clear to untouched.
    Canvas field = Draw("canvas 40 20\nrect 0 0 40 20 fill=#20c040\nellipse 10 10 5 fill=#000000 mode=erase\n"
                        "rect 20 0 5 20 fill=#00000080 mode=erase\n"
                        "rect 30 0 10 20 gradient=#000000ff,#00000000 direction=horizontal mode=erase\n");
    EXPECT_FLOAT_EQ(field.Pixel(10, 10).a, 0.0f);
    EXPECT_FLOAT_EQ(field.Pixel(2, 2).a, 1.0f);
    EXPECT_NEAR(field.Pixel(22, 10).a, 0.5f, 0.01f);
    EXPECT_NEAR(field.Pixel(22, 10).g, 0xc0 / 255.0f, 0.01f);
    EXPECT_LT(field.Pixel(30, 10).a, 0.1f);
    EXPECT_GT(field.Pixel(39, 10).a, 0.9f);
    // Painting over an opening fills it again; a wrong mode names the line.
    Canvas refilled = Draw("canvas 10 10\nrect 0 0 10 10 fill=#ffffff\nrect 0 0 10 10 fill=#000000 mode=erase\n"
                           "rect 0 0 5 10 fill=#ff0000\n");
    EXPECT_FLOAT_EQ(refilled.Pixel(2, 5).a, 1.0f);
    EXPECT_FLOAT_EQ(refilled.Pixel(7, 5).a, 0.0f);
    EXPECT_EQ(ErrorOf("canvas 8 8\nrect 0 0 4 4 fill=#ffffff mode=cut\n"), "pic.txt:2: mode must be over or erase");
}
