// fontbake: bakes a TrueType face into a glyph sheet PNG and the ".fnt" table the engine's fonts read.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "FontBaker/CharacterSet.h"
#include "FontBaker/FontBaker.h"
#include "FontBaker/FontTable.h"
#include "ToolKit/CommandLine.h"
#include "ToolKit/FileUtil.h"
#include "ToolKit/PngFile.h"
#include "ToolKit/ToolError.h"

namespace {

// CORVANE_FONT_DIR is joined to the text by string-literal concatenation, so it has to expand to a
// string literal.
const char* kUsage =
    "[options] NAME.fnt\n"
    "Writes MEDIA/NAME.fnt and its glyph sheet MEDIA/NAME.png.\n"
    "  --media DIR            media folder NAME is relative to (default .)\n"
    "  --face FILE            TrueType face; a bare file name is looked for in --font-dir (default DejaVuSans.ttf)\n"
    "  --font-dir DIR         folder of faces (default " CORVANE_FONT_DIR ")\n"
    "  --size PIXELS          em size in pixels, 4..256 (default 16)\n"
    "  --colour #rrggbb[aa]   glyph colour (default #ffffff)\n"
    "  --outline PIXELS       outline width around each glyph, 0..16 (default 0)\n"
    "  --outline-colour C     outline colour (default #000000)\n"
    "  --chars SETS           comma-separated: ascii, latin1, cyrillic (default ascii)\n"
    "  --strings FILES        comma-separated UTF-8 text files whose characters are baked too\n";

// Empty pieces are dropped: "ascii,,latin1" yields two names, and an empty string yields none,
// which is how the --strings default adds no files.
std::vector<std::string> SplitCommas(const std::string& text)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

Tools::Rgba ColourOption(const Tools::CommandLine& line, const std::string& name, const std::string& fallback)
{
    std::string text = line.Text(name, fallback);
    std::optional<Tools::Rgba> colour = Tools::ParseRgba(text);
    // ParseRgba yields an empty optional when the text is not a colour, and the error quotes the
    // text as it was given.
    if (!colour)
        throw Tools::ToolError("option --" + name + " must be a colour #rrggbb or #rrggbbaa, not '" + text + "'");
    return *colour;
}

int WholeNumber(const Tools::CommandLine& line, const std::string& name, int fallback)
{
    double value = line.Number(name, fallback);
    // Rejects fractions and magnitudes above a million, which keeps the int conversion in range;
    // the real size and outline ranges are checked by FontBaker.
    if (value != std::floor(value) || std::fabs(value) > 1e6)
        throw Tools::ToolError("option --" + name + " must be a whole number of pixels");
    return int(value);
}

void Bake(const Tools::CommandLine& line)
{
    std::string name = line.Positionals()[0];
    // The name needs at least one character before ".fnt": "x.fnt" passes and ".fnt" alone fails.
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".fnt") != 0)
        throw Tools::ToolError("the output name must end in .fnt: " + name);
    std::string media = line.Text("media", ".");

    Tools::FontStyle style;
    std::string face = line.Text("face", "DejaVuSans.ttf");
    // A face with no '/' is a bare file name and is looked up in the font folder; any other path
    // is used as given.
    style.facePath = face.find('/') == std::string::npos ? line.Text("font-dir", CORVANE_FONT_DIR) + "/" + face : face;
    style.size = WholeNumber(line, "size", 16);
    style.colour = ColourOption(line, "colour", "#ffffff");
    style.outline = WholeNumber(line, "outline", 0);
    style.outlineColour = ColourOption(line, "outline-colour", "#000000");

    Tools::CharacterSet characters;
    // The whole character set is gathered, and any bad set name or file is reported, before the
    // face is opened.
    for (const std::string& set : SplitCommas(line.Text("chars", "ascii")))
        characters.AddNamed(set);
    for (const std::string& file : SplitCommas(line.Text("strings", "")))
        characters.AddTextFile(file);

    Tools::FontBaker baker(style);
    Tools::BakedFont font = baker.Bake(characters.Characters());
    // Missing glyphs are only notes: the font is still written, without them.
    for (char32_t missing : font.missing)
        std::fprintf(stderr, "fontbake: note: %s has no glyph for U+%04X\n", face.c_str(), unsigned(missing));

    // The sheet sits beside the table: "ui/small.fnt" gives "ui/small.png", and both are written
    // under the media folder.
    std::string imageName = name.substr(0, name.size() - 4) + ".png";
    // Goes into the table's header, for example "DejaVuSans.ttf at 16 px, outline 2 px".
    std::string origin = std::filesystem::path(face).filename().string() + " at " + std::to_string(style.size) + " px" +
        (style.outline > 0 ? ", outline " + std::to_string(style.outline) + " px" : "");
    Tools::WritePng(media + "/" + imageName, font.sheet);
    Tools::WriteWholeFile(media + "/" + name, Tools::FontTableText(font, imageName, origin));
}

} // namespace

int main(int argc, char** argv)
{
    Tools::ToolDescription tool{"fontbake", kUsage,
        {"media", "face", "font-dir", "size", "colour", "outline", "outline-colour", "chars", "strings"}, {}, 1};
    return Tools::RunTool(tool, argc, argv, Bake);
}
