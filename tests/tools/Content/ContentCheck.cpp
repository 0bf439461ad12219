#include "ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <lua.hpp>
#include <map>
#include <set>

#include "File/FileSysManager.h"
#include "GlyphCoverage.h"
#include "LuaWalk.h"
#include "File/LocaleManager.h"
#include "Render/JpegDecoder.h"
#include "Render/PngDecoder.h"
#include "Script/LuaScript.h"
#include "Sound/SoundOGG.h"
#include "TestSupport.h"
#include "ToolKit/FileUtil.h"
#include "ToolKit/JpegFile.h"
#include "ToolKit/LuaDataFile.h"
#include "ToolKit/OggDecoder.h"
#include "ToolKit/ToolError.h"

namespace fs = std::filesystem;

namespace {

// Every OpenGL 3.3-class device takes textures of 8192 pixels a side; a larger picture fails to load on some.
constexpr int kMaxTextureSide = 8192;
const std::set<std::string> kLuaDataKinds = {".lua", ".fnt", ".audio", ".particle", ".gui", ".mesh", ".anim", ".ani", ".cfg"};

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// One spelling of a path, however its folder was given ("media/", "./media").
std::string Normal(const std::string& path)
{
    return fs::path(path).lexically_normal().generic_string();
}

std::string Extension(const std::string& name)
{
    return Lower(fs::path(name).extension().string());
}

std::set<std::string> GlobalNames(lua_State* L, bool tablesOnly)
{
    std::set<std::string> names;
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    EachField(L, [&] {
        if (lua_type(L, -2) == LUA_TSTRING && (!tablesOnly || lua_istable(L, -1)))
            names.insert(lua_tostring(L, -2));
    });
    lua_pop(L, 1);
    return names;
}

// The global tables a data file made: those of the state's globals that were not there before it ran.
std::vector<std::string> NewTables(lua_State* L, const std::set<std::string>& before)
{
    std::vector<std::string> tables;
    for (const std::string& table : GlobalNames(L, true))
        if (!before.count(table))
            tables.push_back(table);
    return tables;
}

// Calls visit(key, field, value) for every string value under a string key in the table on the top of the
// stack and in the tables below it; key is the path from the file's global ("Menu.Play.Caption"). A table
// met twice, or nested deeper than any layout, is not walked again.
template <typename Visit>
void EachStringField(lua_State* L, const std::string& where, int depth, std::set<const void*>& seen, Visit& visit)
{
    if (depth > 32 || !seen.insert(lua_topointer(L, -1)).second)
        return;
    EachField(L, [&] {
        const std::string key = where + KeyText(L);
        if (lua_istable(L, -1))
            return EachStringField(L, key, depth + 1, seen, visit);
        if (lua_type(L, -1) == LUA_TSTRING && lua_type(L, -2) == LUA_TSTRING)
            visit(key, std::string(lua_tostring(L, -2)), std::string(lua_tostring(L, -1)));
    });
}

template <typename Visit>
void EachStringField(lua_State* L, const std::vector<std::string>& tables, Visit visit)
{
    std::set<const void*> seen;
    for (const std::string& table : tables) {
        lua_getglobal(L, table.c_str());
        EachStringField(L, table, 0, seen, visit);
        lua_pop(L, 1);
    }
}

// The string at the key of the table at the index; type tells what the key holds.
std::string Field(lua_State* L, int index, const char* key, int& type)
{
    lua_getfield(L, index, key);
    type = lua_type(L, -1);
    std::string value = type == LUA_TSTRING ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return value;
}

class Checker {
public:
    explicit Checker(const std::vector<std::string>& folders) : mFolders(folders) {}

    std::vector<std::string> Run()
    {
        // The engine's data layer finds the files it runs through its search folders, as the program does.
        Corvane::FileSysManager searchFolders;
        for (const std::string& folder : mFolders)
            searchFolders.AddPath(folder);
        std::vector<std::pair<std::string, std::string>> files; // path, name relative to its folder
        for (const std::string& folder : mFolders) {
            std::error_code error;
            if (!fs::is_directory(folder, error))
                Problem(folder + ": the content folder is missing");
            else
                for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error))
                    // Dot files are placeholders that keep empty folders in the repository; the program never reads them.
                    if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
                        files.emplace_back(entry.path().string(), fs::relative(entry.path(), folder).generic_string());
        }
        std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        // Sound lists first: layouts may name their sounds.
        std::stable_partition(files.begin(), files.end(), [](const auto& f) { return Extension(f.second) == ".audio"; });
        for (const auto& [path, name] : files)
            CheckFile(path, name);
        CheckCaptions();
        return mProblems;
    }

private:
    enum class Use { Picture, Sound, Font, AnyFile };

    void Problem(const std::string& line) { mProblems.push_back(line); }

    void CheckFile(const std::string& path, const std::string& name)
    {
        if (name != Lower(name))
            Problem(name + ": the name is not lower case");
        std::error_code error;
        const std::string kind = Extension(name);
        if (fs::file_size(path, error) == 0)
            Problem(name + ": the file is empty");
        else if (kind == ".png" || kind == ".jpg")
            CheckPicture(path, name);
        else if (kind == ".ogg")
            CheckSound(path, name);
        else if (kLuaDataKinds.count(kind))
            CheckLuaData(path, name);
    }

    void CheckCaptions()
    {
        if (mTexts.empty())
            return;
        const FileTexts& first = mTexts.front();
        if (Find("strings.xml").empty())
            return Problem(first.file + ": " + first.texts.captions.front().key + " names a caption, but no folder holds strings.xml");
        // The engine's string table decides: an unknown name is its fatal check, recorded here instead.
        TestSupport::AssertRecorder asserts;
        Corvane::LocaleManager strings;
        strings.Load("strings.xml");
        if (asserts.Count() > 0)
            return Problem("strings.xml: the string table does not load");
        for (const auto& [file, texts] : mTexts)
            for (const NamedValue& caption : texts.captions) {
                asserts.Clear();
                const std::u16string text = strings.getStringByNameAsUtf16(caption.value);
                if (asserts.Count() > 0) {
                    Problem(file + ": " + caption.key + " names the caption " + caption.value + ", which strings.xml lacks");
                    continue;
                }
                // Which font draws which caption is the layout's own affair: every font of the file must
                // draw every caption of it.
                std::set<std::string> fonts;
                for (const NamedValue& font : texts.fonts)
                    if (auto glyphs = mGlyphs.find(Normal(Find(font.value))); fonts.insert(Lower(font.value)).second && glyphs != mGlyphs.end())
                        if (const std::u16string missing = glyphs->second.Missing(text); !missing.empty())
                            Problem(file + ": " + caption.key + " names the caption " + caption.value + ", but " + font.value +
                                " (" + font.key + ") has no glyph for " + GlyphCoverage::Describe(missing));
            }
    }

    // Decodes a picture once; false (with the problem reported) when it does not decode.
    bool CheckPicture(const std::string& path, const std::string& name)
    {
        if (mDecoded.count(path))
            return mDecoded[path];
        const bool jpeg = Extension(name) == ".jpg";
        std::string bytes = Tools::ReadWholeFile(path);
        const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
        // The program decodes by what the bytes are and refuses sides its graphics device does not take: decoded
        // here without that limit, so that a picture too large is told apart from a broken one.
        const int noLimit = std::numeric_limits<int>::max();
        int width = 0, height = 0;
        if (Corvane::JpegImage image; jpeg && Corvane::LooksLikeJpeg(data, bytes.size()) && Corvane::DecodeJpeg(data, bytes.size(), noLimit, image))
            width = image.width, height = image.height;
        if (Corvane::PngImage image; !jpeg && Corvane::LooksLikePng(data, bytes.size()) && Corvane::DecodePng(data, bytes.size(), noLimit, image))
            width = image.width, height = image.height;
        std::string problem;
        if (width == 0)
            problem = std::string("the picture does not decode (the engine's decoder refuses it: a ") + (jpeg ? "grey or colour JPEG" : "PNG") + " is expected)";
        else if (width > kMaxTextureSide || height > kMaxTextureSide)
            problem = "the picture is " + std::to_string(width) + " x " + std::to_string(height) + ", more than the " +
                std::to_string(kMaxTextureSide) + " pixels a side that a graphics device need take";
        else if (jpeg) // the engine pads a cut-off JPEG out and draws it half grey; the tools' reader calls that damage
            try {
                Tools::ReadJpeg(path);
            } catch (const Tools::ToolError& error) {
                problem = std::string("the picture does not decode (") + error.what() + ")";
            }
        if (!problem.empty()) {
            Problem(name + ": " + problem);
            return mDecoded[path] = false;
        }
        mDecoded[path] = true;
        mPictureSizes[path] = {width, height};
        // A companion of another size is silently dropped by the program, which then draws the JPEG opaque.
        const std::string companion = Tools::AlphaCompanionName(path), companionName = Tools::AlphaCompanionName(name);
        if (jpeg && name.size() > 6 && name.compare(name.size() - 6, 6, "_a.jpg") != 0 && fs::exists(companion) &&
            CheckPicture(companion, companionName) && mPictureSizes[companion] != mPictureSizes[path])
            Problem(companionName + ": the alpha companion's size differs from " + name + "'s");
        return true;
    }

    // Decodes a sound whole by the engine's own decoder, the way a sound list's entry is played, once.
    bool CheckSound(const std::string& path, const std::string& name)
    {
        if (mDecoded.count(path))
            return mDecoded[path];
        std::string bytes = Tools::ReadWholeFile(path);
        Corvane::SoundOGG decoder;
        if (!decoder.OpenMemory(bytes.data(), bytes.size())) {
            Problem(name + ": the sound does not decode (not a mono or stereo Ogg Vorbis stream)");
            return mDecoded[path] = false;
        }
        std::vector<uint8_t> buffer(65536);
        uint64_t decoded = 0;
        for (int got = int(buffer.size()); got == int(buffer.size());) {
            got = decoder.Read(buffer.data(), int(buffer.size()), false);
            decoded += uint64_t(got);
        }
        const bool whole = Tools::OggEndsWithLastPage(bytes), full = decoder.GetTotalBytes() != 0 && decoded == decoder.GetTotalBytes();
        if (!full || !whole)
            Problem(name + ": the sound does not decode to its full length (" + std::to_string(decoded) + " of " +
                std::to_string(decoder.GetTotalBytes()) + " bytes" + (whole ? "" : ", the stream is cut off") + ")");
        return mDecoded[path] = full && whole;
    }

    std::string Find(const std::string& name) const
    {
        for (const std::string& folder : mFolders) {
            std::error_code error;
            if (std::string path = folder + "/" + Lower(name); fs::is_regular_file(path, error))
                return path;
        }
        return "";
    }

    void CheckNamed(const std::string& name, const std::string& key, const std::string& target, Use use)
    {
        const std::string path = Find(target), kind = Extension(target), named = name + ": " + key + " names " + target;
        if (target.empty())
            Problem(name + ": " + key + " is empty");
        else if (path.empty())
            Problem(named + ", which is in no content folder");
        else if (use == Use::Picture && kind != ".png" && kind != ".jpg")
            Problem(named + ", which is not a .png or .jpg picture");
        else if (use == Use::Picture && !CheckPicture(path, Lower(target)))
            Problem(named + ", which does not decode");
        else if (use == Use::Sound && !CheckSound(path, Lower(target)))
            Problem(named + ", which does not decode whole");
        else if (use == Use::Font && kind != ".fnt")
            Problem(named + ", which is not a .fnt font");
    }

    void CheckLuaData(const std::string& path, const std::string& name)
    {
        Corvane::LuaScript script;
        lua_State* L = script.GetState();
        const std::set<std::string> before = GlobalNames(L, false);
        if (script.LoadFile(name) != 0) {
            // The engine only logs why; a plain run of the same text tells it with its line.
            std::string reason = "it does not load";
            try {
                Tools::LuaDataFile().Run(path);
            } catch (const Tools::ToolError& error) {
                reason = error.what();
            }
            return Problem(name + ": the Lua data does not run (" + reason + ")");
        }
        const std::vector<std::string> tables = NewTables(L, before);
        const std::string kind = Extension(name);
        if (kind == ".audio")
            return CheckSoundList(L, name); // its "File" keys are checked as sounds there
        if (kind == ".fnt")
            CheckFontTable(L, path, name);
        else if (kind == ".particle")
            CheckParticles(L, name, tables);
        else if (tables.empty() && GlobalNames(L, false).size() == before.size())
            Problem(name + ": the file defines no table and no other global");
        EachStringField(L, tables, [&](const std::string& key, const std::string& field, const std::string& value) {
            // A sprite made from "empty" has no picture on purpose.
            if (field == "Image" && value != "empty")
                CheckNamed(name, key, value, Use::Picture);
            else if (field == "Font" || field == "File")
                CheckNamed(name, key, value, field == "Font" ? Use::Font : Use::AnyFile);
            else if ((field == "SoundHover" || field == "SoundPressed") && !mSoundNames.count(value))
                Problem(name + ": " + key + " names the sound " + value + ", which no sound list holds");
        });
        CheckLists(L, name, tables);
        if (DataFileTexts texts = ListDataFileTexts(L, tables); !texts.captions.empty())
            mTexts.push_back({name, std::move(texts)});
    }

    // The lists the program reads by their global names: the pre-cache list "List" and a mesh set's
    // "ImageList" hold pictures, and its "MeshList" the names of mesh tables in the same file. The program
    // skips entries that are not strings.
    void CheckLists(lua_State* L, const std::string& name, const std::vector<std::string>& tables)
    {
        for (const char* list : {"List", "ImageList", "MeshList"}) {
            if (std::find(tables.begin(), tables.end(), list) == tables.end())
                continue;
            lua_getglobal(L, list);
            EachField(L, [&] {
                if (lua_type(L, -1) != LUA_TSTRING)
                    return;
                const std::string key = list + KeyText(L), value = lua_tostring(L, -1);
                if (list != std::string("MeshList"))
                    CheckNamed(name, key, value, Use::Picture);
                else if (std::find(tables.begin(), tables.end(), value) == tables.end())
                    Problem(name + ": " + key + " names the mesh " + value + ", which is no table of the file");
            });
            lua_pop(L, 1);
        }
    }

    void CheckFontTable(lua_State* L, const std::string& path, const std::string& name)
    {
        int type = LUA_TNIL;
        const std::string image = Field(L, LUA_GLOBALSINDEX, "Image", type);
        const bool hasImage = type == LUA_TSTRING;
        if (!hasImage)
            Problem(name + ": key Image is missing or not a string");
        lua_getglobal(L, "CharList");
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            return Problem(name + ": key CharList is missing or not a table");
        }
        lua_pushnil(L);
        const bool glyphs = lua_next(L, -2) != 0;
        lua_pop(L, glyphs ? 3 : 1); // the first key and value, and CharList
        if (!glyphs)
            Problem(name + ": CharList holds no glyph");
        else
            mGlyphs.emplace(Normal(path), GlyphCoverage(L));
        if (hasImage)
            CheckNamed(name, "Image", image, Use::Picture);
    }

    void CheckSoundList(lua_State* L, const std::string& name)
    {
        // The program reads a list "x.audio" through its table "x".
        const std::string table = fs::path(name).stem().string();
        lua_getglobal(L, table.c_str());
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            return Problem(name + ": the sound list's table " + table + " is missing");
        }
        EachField(L, [&] {
            if (!lua_istable(L, -1))
                return;
            const std::string where = table + KeyText(L);
            int type = LUA_TNIL;
            const std::string sound = Field(L, -1, "Name", type);
            if (sound.empty())
                Problem(name + ": " + where + ".Name is missing or empty");
            else if (!mSoundNames.insert(sound).second)
                Problem(name + ": " + where + ".Name " + sound + " is already the name of another sound");
            const std::string file = Field(L, -1, "File", type);
            if (type != LUA_TSTRING)
                Problem(name + ": " + where + ".File is missing or not a string");
            else
                CheckNamed(name, where + ".File", file, Use::Sound);
        });
        lua_pop(L, 1);
    }

    void CheckParticles(lua_State* L, const std::string& name, const std::vector<std::string>& tables)
    {
        if (tables.empty())
            Problem(name + ": the file defines no particle system table");
        for (const std::string& table : tables) {
            lua_getglobal(L, table.c_str());
            int emitters = 0;
            EachField(L, [&] {
                if (!lua_istable(L, -1))
                    return;
                lua_getfield(L, -1, "Sprite");
                emitters += lua_istable(L, -1) ? 1 : 0;
                lua_pop(L, 1);
                // The program stops on a life time of 0, which would divide each particle's rates by zero.
                lua_getfield(L, -1, "LifeTime");
                const bool zero = lua_type(L, -1) == LUA_TNUMBER && lua_tonumber(L, -1) == 0.0;
                lua_pop(L, 1);
                if (zero)
                    Problem(name + ": " + table + KeyText(L) + ".LifeTime is 0");
            });
            lua_pop(L, 1);
            if (emitters == 0)
                Problem(name + ": " + table + " has no emitter with a Sprite table");
        }
    }

    const std::vector<std::string>& mFolders;
    std::vector<std::string> mProblems;
    std::set<std::string> mSoundNames; // every "Name" of every sound list
    struct FileTexts {
        std::string file;
        DataFileTexts texts;
    };
    std::vector<FileTexts> mTexts; // of every data file that names a caption
    std::map<std::string, GlyphCoverage> mGlyphs; // font path -> the characters it draws
    std::map<std::string, bool> mDecoded; // path -> decoded well
    std::map<std::string, std::pair<int, int>> mPictureSizes;
};

} // namespace

std::vector<std::string> CheckContent(const std::vector<std::string>& folders)
{
    return Checker(folders).Run();
}

DataFileTexts ListDataFileTexts(lua_State* L, const std::vector<std::string>& tables)
{
    DataFileTexts texts;
    EachStringField(L, tables, [&](const std::string& key, const std::string& field, const std::string& value) {
        if (field == "Caption" && !value.empty())
            texts.captions.push_back({key, value});
        else if (field == "Font")
            texts.fonts.push_back({key, value});
    });
    return texts;
}

DataFileTexts ListDataFileTexts(const std::string& path)
{
    Tools::LuaDataFile file;
    const std::set<std::string> before = GlobalNames(file.State(), false);
    file.Run(path);
    return ListDataFileTexts(file.State(), NewTables(file.State(), before));
}
