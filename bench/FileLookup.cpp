// Costs of the lookups the loaders make by the thousand: a file found in the second search folder, the
// same with a name in the wrong case, and reading a table of four numbers from a data script.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "File/FileSysManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"

using namespace Corvane;
namespace fs = std::filesystem;

namespace {
// A media/ and fsdata/ pair of 200 small files each in a temporary folder, made once.
struct DataTree {
    DataTree()
    {
        std::string pattern = (fs::temp_directory_path() / "bench-files-XXXXXX").string();
        root = mkdtemp(pattern.data());
        fs::create_directories(root / "media");
        fs::create_directories(root / "fsdata" / "textures");
        for (int k = 0; k < 200; ++k) {
            std::ofstream(root / "media" / ("other" + std::to_string(k) + ".txt")) << "x";
            std::ofstream(root / "fsdata" / "textures" / ("tile" + std::to_string(k) + ".png")) << "tile data";
        }
        std::ofstream(root / "fsdata" / "rects.lua") << "Rects = {}\nfor i = 1, 100 do Rects[i] = {i, i + 1, i + 2, i + 3} end\n";
        fs::path previous = fs::current_path();
        fs::current_path(root);
        files = new FileSysManager();
        fs::current_path(previous);
        files->AddPath("media");
        files->AddPath("fsdata");
    }
    ~DataTree()
    {
        delete files;
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    fs::path root;
    FileSysManager* files = nullptr;
};

DataTree& Tree()
{
    static DataTree tree;
    return tree;
}

void Find(benchmark::State& state, const char* name)
{
    FileSysManager* files = Tree().files;
    for (auto _ : state) {
        FileData data;
        benchmark::DoNotOptimize(files->FindFileData(name, "rb", data));
    }
}
BENCHMARK_CAPTURE(Find, InSecondFolder, "textures/tile57.png");
BENCHMARK_CAPTURE(Find, WithNameInOtherCase, "Textures\\Tile57.PNG");

void ReadFourNumbers(benchmark::State& state)
{
    Tree();
    LuaScript script;
    script.LoadFile("rects.lua");
    LuaStackGuard outer(script.GetState());
    LuaObject rects = script.GetGlobal("Rects");
    float a, b, c, d;
    int i = 0;
    for (auto _ : state) {
        LuaStackGuard guard(script.GetState());
        benchmark::DoNotOptimize(rects.GetByIndex(1 + i++ % 100).GetNumbers4(a, b, c, d));
    }
}
BENCHMARK(ReadFourNumbers);
} // namespace

BENCHMARK_MAIN();
