#pragma once
// The content check: walks the program's content folders and reports every problem the program would
// meet only at run time, each naming the file and, inside a data file, the key:
// - no file is empty and every name on disk is lower case;
// - every picture decodes through the engine's decoders within the side a graphics device must take (a JPEG
//   also without damage, and its "_a.jpg" companion at the JPEG's size); every Ogg sound decodes whole
//   through the engine's decoder;
// - every Lua data file runs in the engine's data layer with the tables its kind needs (".fnt", ".audio",
//   ".particle", descriptions);
// - every file a data file names ("Image", "File", "Font") is found in the folders, every sound a layout
//   names ("SoundHover", "SoundPressed") is in a sound list, every caption a layout names is in "strings.xml".

#include <map>
#include <set>
#include <string>
#include <vector>

struct lua_State;

class ContentCheck {
public:
    // The folders are searched in this order for the names data files give, as the program does.
    explicit ContentCheck(std::vector<std::string> folders) : mFolders(std::move(folders)) {}

    // Checks every file below every folder; the problems found, each a line naming file and key.
    std::vector<std::string> Run();

    // Every OpenGL 3.3-class device takes textures of 8192 pixels a side; a larger picture fails to load on some.
    static constexpr int kMaxTextureSide = 8192;

private:
    enum class Use { Picture, Sound, Font, AnyFile };

    void CheckFile(const std::string& path, const std::string& name);
    void CheckLuaData(const std::string& path, const std::string& name);
    void CheckFontTable(lua_State* L, const std::string& name);
    void CheckSoundList(lua_State* L, const std::string& name);
    void CheckParticles(lua_State* L, const std::string& name, const std::vector<std::string>& tables);
    void WalkTable(lua_State* L, const std::string& name, const std::string& where, int depth, std::set<const void*>& seen);
    void CheckNamed(const std::string& name, const std::string& key, const std::string& target, Use use);
    void CheckCaptions();
    // Decodes a picture or a sound once; false (with the problem reported) when it does not decode.
    bool CheckPicture(const std::string& path, const std::string& name);
    // Keeps the picture's size when the program can make a texture of it.
    bool DecodeAsTheEngine(const std::string& path, const std::string& name);
    bool CheckSound(const std::string& path, const std::string& name);
    std::string Find(const std::string& name) const;
    void Problem(const std::string& line) { mProblems.push_back(line); }

    std::vector<std::string> mFolders;
    std::vector<std::string> mProblems;
    std::set<std::string> mSoundNames;        // every "Name" of every sound list
    struct Caption {
        std::string file, key, name;
    };
    std::vector<Caption> mCaptions;           // every string-table name a layout gives
    std::map<std::string, bool> mDecoded;     // path -> decoded well
    std::map<std::string, std::pair<int, int>> mPictureSizes;
};
