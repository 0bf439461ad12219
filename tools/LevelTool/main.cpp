// leveltool: compiles a level's text source into its level file, dumps a level file back into a source,
// and checks the game's levels as the game will read them.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "File/FileSysManager.h"
#include "Game/GameTables.h"
#include "Game/LevelTables.h"
#include "Game/TableCost.h"
#include "LevelTool/LevelChecker.h"
#include "LevelTool/LevelSource.h"
#include "LevelTool/TileLegend.h"
#include "ToolKit/CommandLine.h"
#include "ToolKit/FileUtil.h"
#include "ToolKit/ToolError.h"

namespace {

// Printed after the prefix "usage: leveltool ", both for --help and for an unknown command, so its
// first line completes that prefix.
const char* kUsage =
    "compile|dump|check ...\n"
    "  leveltool compile --legend LEGEND.txt --tiles TILES.txt SOURCE.txt OUTPUT.lev\n"
    "      compiles a level's source into its level file\n"
    "  leveltool dump --legend LEGEND.txt --tiles TILES.txt LEVEL.lev OUTPUT.txt\n"
    "      writes a level file back as its source\n"
    "  leveltool check --data FOLDER[,FOLDER...] [--levels N]\n"
    "      checks levNN.lev for NN = 1..N (default 67) with MapSettings.lua and the decoration scripts\n"
    "      found in the folders; prints each failure, the table of levels and the time it took\n"
    "A source holds, one a line (# starts a comment):\n"
    "  backdrop spring|summer|autumn|winter, gold M:SS, silver M:SS, money N,\n"
    "  goal GOODS AMOUNT (up to six), thief M:SS at I J, goods GOODS..., customers NAME...,\n"
    "  the grids 'layer 0'..'layer 2', 'tiles', 'objects' (each 26 rows of 16 legend tokens or @CODE),\n"
    "  decoration NAME on I J|at X Y [flag F] key K\n";

// Shared by compile and dump, which both read two positionals: what to read and what to write.
const char* kSourceUsage = "--legend LEGEND.txt --tiles TILES.txt INPUT OUTPUT\n";
const char* kCheckUsage = "--data FOLDER[,FOLDER...] [--levels N]\n";

TileLegend Legend(const Tools::CommandLine& line)
{
    // Both options are checked before TileLegend is built, so the empty defaults passed to Text
    // below are never used.
    if (!line.Has("legend") || !line.Has("tiles"))
        throw Tools::ToolError("--legend and --tiles are needed");
    return TileLegend(line.Text("legend", ""), line.Text("tiles", ""));
}

void Compile(const Tools::CommandLine& line)
{
    const TileLegend legend = Legend(line);
    const std::string& source = line.Positionals()[0];
    LevelFile file;
    // The source is parsed against the legend, then LevelFile::SetContents judges the contents. A
    // false return carries its message out as a ToolError, and the output file is not written.
    if (!file.SetContents(LevelSource(legend).Parse(Tools::ReadWholeFile(source), source), source))
        throw Tools::ToolError(file.GetError());
    const std::vector<uint8_t> bytes = file.Write();
    Tools::WriteWholeFile(line.Positionals()[1], std::string(bytes.begin(), bytes.end()));
}

void Dump(const Tools::CommandLine& line)
{
    const TileLegend legend = Legend(line);
    const std::string& input = line.Positionals()[0];
    const std::string bytes = Tools::ReadWholeFile(input);
    LevelFile file;
    // The raw bytes of the whole file are parsed from the string's buffer, which lives until the
    // end of the function.
    if (!file.Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), input))
        throw Tools::ToolError(file.GetError());
    // The dump starts with a line naming the input. Since '#' starts a comment in a source,
    // compiling the dump again ignores that line.
    Tools::WriteWholeFile(line.Positionals()[1], "# " + input + "\n" + LevelSource(legend).Print(file.GetContents()));
}

int Check(const Tools::CommandLine& line)
{
    // The count is read as a number, so the range test comes before the conversion. The comparison
    // with uint16_t(count) rejects fractions: 2.5 becomes 2, differs from 2.5, and fails.
    const double count = line.Number("levels", kLevelCount);
    if (count < 1 || count > kLevelCount || count != uint16_t(count))
        throw Tools::ToolError("--levels must lie between 1 and 67");
    // The timing includes registering the folders and setting up the tables, not just the checks.
    const auto start = std::chrono::steady_clock::now();
    Corvane::FileSysManager files;
    std::stringstream folders(line.Text("data", ""));
    // The list is split on commas. Empty pieces, as in "a,,b" or a trailing comma, add no path.
    for (std::string folder; std::getline(folders, folder, ',');)
        if (!folder.empty())
            files.AddPath(folder);
    TableCost costs;
    // The folders are added before the tables are initialised and the levels checked.
    InitLevelTables();
    InitGameTables();
    LevelChecker checker;
    const bool passed = checker.CheckLevels(uint16_t(count));
    for (const std::string& failure : checker.GetFailures())
        std::printf("%s\n", failure.c_str());
    std::printf("%s", checker.FormatTable().c_str());
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // Prints "all pass", or the failure count such as "3 failures". The temporary string lives
    // until the end of the full expression, so its c_str stays valid for printf.
    std::printf("checked %u levels in %lld ms: %s\n", unsigned(count), static_cast<long long>(took.count()),
        passed ? "all pass" : (std::to_string(checker.GetFailures().size()) + " failures").c_str());
    FreeGameTables();
    // The exit status is 1 when any level fails, so a script can test it.
    return passed ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // With no argument the command is empty and falls through to the error at the end.
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "compile")
        return Tools::RunTool({"leveltool compile", kSourceUsage, {"legend", "tiles"}, {}, 2}, argc - 1, argv + 1, Compile);
    if (command == "dump")
        return Tools::RunTool({"leveltool dump", kSourceUsage, {"legend", "tiles"}, {}, 2}, argc - 1, argv + 1, Dump);
    if (command == "check") {
        int result = 0;
        // RunTool's callback returns nothing, so Check's status is captured in result. A nonzero
        // status from RunTool itself takes precedence over it.
        const int ran = Tools::RunTool({"leveltool check", kCheckUsage, {"data", "levels"}, {}, 0}, argc - 1, argv + 1,
            [&](const Tools::CommandLine& line) { result = Check(line); });
        return ran != 0 ? ran : result;
    }
    // Help goes to stdout with status 0; an unknown command prints the same usage to stderr with
    // status 1.
    if (command == "--help") {
        std::printf("usage: leveltool %s", kUsage);
        return 0;
    }
    std::fprintf(stderr, "leveltool: expected compile, dump or check\nusage: leveltool %s", kUsage);
    return 1;
}
