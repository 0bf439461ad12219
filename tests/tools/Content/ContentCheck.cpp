#include "ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <lua.hpp>

#include "File/FileSysManager.h"
#include "File/LocaleManager.h"
#include "Render/JpegDecoder.h"
#include "Render/PngDecoder.h"
#include "Script/LuaScript.h"
#include "Sound/SoundOGG.h"
#include "ToolKit/FileUtil.h"
#include "ToolKit/JpegFile.h"
#include "ToolKit/LuaDataFile.h"
#include "ToolKit/OggDecoder.h"
#include "TestSupport.h"
#include "ToolKit/ToolError.h"

namespace fs = std::filesystem;

namespace {

const std::set<std::string> kLuaDataKinds = {".lua", ".fnt", ".audio", ".particle", ".gui", ".mesh", ".anim", ".ani", ".cfg"};

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string Extension(const std::string& name)
{
    return Lower(fs::path(name).extension().string());
}

// The globals a data file made: those that the fresh state did not already hold.
std::vector<std::string> NewGlobals(lua_State* L, const std::set<std::string>& before)
{
    std::vector<std::string> names;
    lua_pushnil(L);
    while (lua_next(L, LUA_GLOBALSINDEX) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING && !before.count(lua_tostring(L, -2)) && lua_istable(L, -1))
            names.push_back(lua_tostring(L, -2));
        lua_pop(L, 1);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::set<std::string> GlobalNames(lua_State* L)
{
    std::set<std::string> names;
    lua_pushnil(L);
    while (lua_next(L, LUA_GLOBALSINDEX) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING)
            names.insert(lua_tostring(L, -2));
        lua_pop(L, 1);
    }
    return names;
}

// How the key at the stack's index -2 (the key of a table walk) is written after its table's name.
std::string KeyText(lua_State* L)
{
    if (lua_type(L, -2) == LUA_TSTRING)
        return std::string(".") + lua_tostring(L, -2);
    if (lua_type(L, -2) == LUA_TNUMBER)
        return "[" + std::to_string(lua_tointeger(L, -2)) + "]";
    return "[?]";
}

std::string Field(lua_State* L, int index, const char* key, int& type)
{
    lua_getfield(L, index, key);
    type = lua_type(L, -1);
    std::string value = type == LUA_TSTRING ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return value;
}

} // namespace

std::vector<std::string> ContentCheck::Run()
{
    mProblems.clear();
    mCaptions.clear();
    // The engine's data layer finds the files it runs through its search folders, as the program does.
    Corvane::FileSysManager searchFolders;
    for (const std::string& folder : mFolders)
        searchFolders.AddPath(folder);
    std::vector<std::pair<std::string, std::string>> files; // path, name relative to its folder
    for (const std::string& folder : mFolders) {
        std::error_code error;
        if (!fs::is_directory(folder, error)) {
            Problem(folder + ": the content folder is missing");
            continue;
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error)) {
            std::string name = fs::relative(entry.path(), folder).generic_string();
            // Dot files are placeholders that keep empty folders in the repository; the program never reads them.
            if (!entry.is_regular_file() || entry.path().filename().string().front() == '.')
                continue;
            files.emplace_back(entry.path().string(), name);
        }
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // Sound lists first: layouts may name their sounds.
    std::stable_partition(files.begin(), files.end(), [](const auto& f) { return Extension(f.second) == ".audio"; });
    for (const auto& [path, name] : files)
        CheckFile(path, name);
    CheckCaptions();
    return mProblems;
}

void ContentCheck::CheckCaptions()
{
    if (mCaptions.empty())
        return;
    if (Find("strings.xml").empty()) {
        Problem(mCaptions.front().file + ": " + mCaptions.front().key + " names a caption, but no folder holds strings.xml");
        return;
    }
    // The engine's string table decides: an unknown name is its fatal check, recorded here instead.
    TestSupport::AssertRecorder asserts;
    Corvane::LocaleManager strings;
    strings.Load("strings.xml");
    if (asserts.Count() > 0) {
        Problem("strings.xml: the string table does not load");
        return;
    }
    for (const Caption& caption : mCaptions) {
        asserts.Clear();
        strings.getStringByNameAsUtf16(caption.name);
        if (asserts.Count() > 0)
            Problem(caption.file + ": " + caption.key + " names the caption " + caption.name + ", which strings.xml lacks");
    }
}

void ContentCheck::CheckFile(const std::string& path, const std::string& name)
{
    if (name != Lower(name))
        Problem(name + ": the name is not lower case");
    std::error_code error;
    if (fs::file_size(path, error) == 0) {
        Problem(name + ": the file is empty");
        return;
    }
    std::string kind = Extension(name);
    if (kind == ".png" || kind == ".jpg")
        CheckPicture(path, name);
    else if (kind == ".ogg")
        CheckSound(path, name);
    else if (kLuaDataKinds.count(kind))
        CheckLuaData(path, name);
}

bool ContentCheck::CheckPicture(const std::string& path, const std::string& name)
{
    auto known = mDecoded.find(path);
    if (known != mDecoded.end())
        return known->second;
    const bool jpeg = Extension(name) == ".jpg";
    if (!DecodeAsTheEngine(path, name))
        return mDecoded[path] = false;
    // The engine pads a cut-off JPEG out and draws it half grey; the tools' reader calls that damage.
    if (jpeg) {
        try {
            Tools::ReadJpeg(path);
        } catch (const Tools::ToolError& error) {
            Problem(name + ": the picture does not decode (" + error.what() + ")");
            return mDecoded[path] = false;
        }
    }
    mDecoded[path] = true;
    // A companion of another size is silently dropped by the program, which then draws the JPEG opaque.
    std::string companion = Tools::AlphaCompanionName(path);
    if (jpeg && name.size() > 6 && name.compare(name.size() - 6, 6, "_a.jpg") != 0 && fs::exists(companion)) {
        std::string companionName = Tools::AlphaCompanionName(name);
        if (CheckPicture(companion, companionName) && mPictureSizes[companion] != mPictureSizes[path])
            Problem(companionName + ": the alpha companion's size differs from " + name + "'s");
    }
    return true;
}

bool ContentCheck::DecodeAsTheEngine(const std::string& path, const std::string& name)
{
    std::string bytes = Tools::ReadWholeFile(path);
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
    // The program decodes by what the bytes are and refuses sides its graphics device does not take: decoded
    // here without that limit, so that a picture too large is told apart from a broken one.
    const int noLimit = std::numeric_limits<int>::max();
    int width = 0, height = 0;
    if (Extension(name) == ".jpg") {
        Corvane::JpegImage image;
        if (Corvane::LooksLikeJpeg(data, bytes.size()) && Corvane::DecodeJpeg(data, bytes.size(), noLimit, image))
            width = image.width, height = image.height;
    } else {
        Corvane::PngImage image;
        if (Corvane::LooksLikePng(data, bytes.size()) && Corvane::DecodePng(data, bytes.size(), noLimit, image))
            width = image.width, height = image.height;
    }
    if (width == 0) {
        Problem(name + ": the picture does not decode (the engine's decoder refuses it: a " +
            (Extension(name) == ".jpg" ? "grey or colour JPEG" : "PNG") + " is expected)");
        return false;
    }
    if (width > kMaxTextureSide || height > kMaxTextureSide) {
        Problem(name + ": the picture is " + std::to_string(width) + " x " + std::to_string(height) + ", more than the " +
            std::to_string(kMaxTextureSide) + " pixels a side that a graphics device need take");
        return false;
    }
    mPictureSizes[path] = {width, height};
    return true;
}

bool ContentCheck::CheckSound(const std::string& path, const std::string& name)
{
    auto known = mDecoded.find(path);
    if (known != mDecoded.end())
        return known->second;
    // Decoded by the engine's own decoder, the way a sound list's entry is played.
    std::string bytes = Tools::ReadWholeFile(path);
    Corvane::SoundOGG decoder;
    if (!decoder.OpenMemory(bytes.data(), bytes.size())) {
        Problem(name + ": the sound does not decode (not a mono or stereo Ogg Vorbis stream)");
        return mDecoded[path] = false;
    }
    std::vector<uint8_t> buffer(65536);
    uint64_t decoded = 0;
    for (;;) {
        int got = decoder.Read(buffer.data(), int(buffer.size()), false);
        decoded += uint64_t(got);
        if (got < int(buffer.size()))
            break;
    }
    bool whole = Tools::OggEndsWithLastPage(bytes);
    if (decoder.GetTotalBytes() == 0 || decoded != decoder.GetTotalBytes() || !whole) {
        Problem(name + ": the sound does not decode to its full length (" + std::to_string(decoded) + " of " +
            std::to_string(decoder.GetTotalBytes()) + " bytes" + (whole ? "" : ", the stream is cut off") + ")");
        return mDecoded[path] = false;
    }
    return mDecoded[path] = true;
}

std::string ContentCheck::Find(const std::string& name) const
{
    std::string lower = Lower(name);
    for (const std::string& folder : mFolders) {
        std::string path = folder + "/" + lower;
        std::error_code error;
        if (fs::is_regular_file(path, error))
            return path;
    }
    return "";
}

void ContentCheck::CheckNamed(const std::string& name, const std::string& key, const std::string& target, Use use)
{
    if (target.empty()) {
        Problem(name + ": " + key + " is empty");
        return;
    }
    std::string path = Find(target);
    if (path.empty()) {
        Problem(name + ": " + key + " names " + target + ", which is in no content folder");
        return;
    }
    std::string targetName = Lower(target);
    switch (use) {
    case Use::Picture:
        if (Extension(target) != ".png" && Extension(target) != ".jpg")
            Problem(name + ": " + key + " names " + target + ", which is not a .png or .jpg picture");
        else if (!CheckPicture(path, targetName))
            Problem(name + ": " + key + " names " + target + ", which does not decode");
        break;
    case Use::Sound:
        if (!CheckSound(path, targetName))
            Problem(name + ": " + key + " names " + target + ", which does not decode whole");
        break;
    case Use::Font:
        if (Extension(target) != ".fnt")
            Problem(name + ": " + key + " names " + target + ", which is not a .fnt font");
        break;
    case Use::AnyFile:
        break;
    }
}

void ContentCheck::CheckLuaData(const std::string& path, const std::string& name)
{
    Corvane::LuaScript script;
    lua_State* L = script.GetState();
    std::set<std::string> before = GlobalNames(L);
    if (script.LoadFile(name) != 0) {
        // The engine only logs why; a plain run of the same text tells it with its line.
        std::string reason = "it does not load";
        try {
            Tools::LuaDataFile().Run(path);
        } catch (const Tools::ToolError& error) {
            reason = error.what();
        }
        Problem(name + ": the Lua data does not run (" + reason + ")");
        return;
    }
    std::vector<std::string> tables = NewGlobals(L, before);
    std::string kind = Extension(name);
    if (kind == ".fnt")
        CheckFontTable(L, name);
    else if (kind == ".audio")
        CheckSoundList(L, name);
    else if (kind == ".particle")
        CheckParticles(L, name, tables);
    else if (tables.empty())
        Problem(name + ": the file defines no table");
    if (kind == ".audio")
        return; // a sound list's "File" keys are checked as sounds above
    std::set<const void*> seen;
    for (const std::string& table : tables) {
        lua_getglobal(L, table.c_str());
        WalkTable(L, name, table, 0, seen);
        lua_pop(L, 1);
    }
}

void ContentCheck::CheckFontTable(lua_State* L, const std::string& name)
{
    lua_getglobal(L, "Image");
    bool hasImage = lua_type(L, -1) == LUA_TSTRING;
    std::string image = hasImage ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    if (!hasImage)
        Problem(name + ": key Image is missing or not a string");
    lua_getglobal(L, "CharList");
    if (!lua_istable(L, -1)) {
        Problem(name + ": key CharList is missing or not a table");
        lua_pop(L, 1);
        return;
    }
    std::string sheet = hasImage ? Find(image) : "";
    auto size = mPictureSizes.end();
    if (!sheet.empty() && CheckPicture(sheet, Lower(image)))
        size = mPictureSizes.find(sheet);
    int glyphs = 0;
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        if (lua_istable(L, -1) && lua_objlen(L, -1) >= 5) {
            double v[5];
            bool numbers = true;
            for (int k = 0; k < 5; ++k) {
                lua_rawgeti(L, -1, k + 1);
                numbers = numbers && lua_type(L, -1) == LUA_TNUMBER;
                v[k] = lua_tonumber(L, -1);
                lua_pop(L, 1);
            }
            std::string where = "CharList" + KeyText(L);
            if (numbers) {
                ++glyphs;
                if (size != mPictureSizes.end() &&
                    (v[1] < 0 || v[2] < 0 || v[3] < 0 || v[4] < 0 || v[1] + v[3] > size->second.first || v[2] + v[4] > size->second.second))
                    Problem(name + ": " + where + " lies outside " + image);
            }
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    if (glyphs == 0)
        Problem(name + ": CharList holds no glyph of five numbers");
    if (hasImage)
        CheckNamed(name, "Image", image, Use::Picture);
}

void ContentCheck::CheckSoundList(lua_State* L, const std::string& name)
{
    // The program reads a list "x.audio" through its table "x".
    std::string table = fs::path(name).stem().string();
    lua_getglobal(L, table.c_str());
    if (!lua_istable(L, -1)) {
        Problem(name + ": the sound list's table " + table + " is missing");
        lua_pop(L, 1);
        return;
    }
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        if (lua_istable(L, -1)) {
            std::string where = table + KeyText(L);
            int type = LUA_TNIL;
            std::string sound = Field(L, -1, "Name", type);
            if (sound.empty())
                Problem(name + ": " + where + ".Name is missing or empty");
            else if (!mSoundNames.insert(sound).second)
                Problem(name + ": " + where + ".Name " + sound + " is already the name of another sound");
            std::string file = Field(L, -1, "File", type);
            if (type != LUA_TSTRING)
                Problem(name + ": " + where + ".File is missing or not a string");
            else
                CheckNamed(name, where + ".File", file, Use::Sound);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

void ContentCheck::CheckParticles(lua_State* L, const std::string& name, const std::vector<std::string>& tables)
{
    if (tables.empty())
        Problem(name + ": the file defines no particle system table");
    for (const std::string& table : tables) {
        lua_getglobal(L, table.c_str());
        int emitters = 0;
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            if (lua_istable(L, -1)) {
                std::string where = table + KeyText(L);
                lua_getfield(L, -1, "Sprite");
                emitters += lua_istable(L, -1) ? 1 : 0;
                lua_pop(L, 1);
                // The program stops on a life time of 0, which would divide each particle's rates by zero.
                lua_getfield(L, -1, "LifeTime");
                if (lua_type(L, -1) == LUA_TNUMBER && lua_tonumber(L, -1) == 0.0)
                    Problem(name + ": " + where + ".LifeTime is 0");
                lua_pop(L, 1);
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        if (emitters == 0)
            Problem(name + ": " + table + " has no emitter with a Sprite table");
    }
}

void ContentCheck::WalkTable(lua_State* L, const std::string& name, const std::string& where, int depth, std::set<const void*>& seen)
{
    if (depth > 32 || !seen.insert(lua_topointer(L, -1)).second)
        return;
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        std::string key = where + KeyText(L);
        if (lua_type(L, -1) == LUA_TSTRING && lua_type(L, -2) == LUA_TSTRING) {
            std::string field = lua_tostring(L, -2);
            std::string value = lua_tostring(L, -1);
            // A sprite made from "empty" has no picture on purpose.
            if (field == "Image" && value != "empty")
                CheckNamed(name, key, value, Use::Picture);
            else if (field == "Font")
                CheckNamed(name, key, value, Use::Font);
            else if (field == "File")
                CheckNamed(name, key, value, Use::AnyFile);
            else if ((field == "SoundHover" || field == "SoundPressed") && !mSoundNames.count(value))
                Problem(name + ": " + key + " names the sound " + value + ", which no sound list holds");
            else if (field == "Caption" && !value.empty() && Extension(name) == ".gui")
                mCaptions.push_back({name, key, value});
        } else if (lua_istable(L, -1)) {
            WalkTable(L, name, key, depth + 1, seen);
        }
        lua_pop(L, 1);
    }
}
