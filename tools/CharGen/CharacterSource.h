#pragma once
// Reads a character builder source into a CharacterSet: the included files in their places, the palette's
// colours put in for their $names, then each line taken in order. A mistake is a ToolError naming the file
// and the line.

#include <map>
#include <string>
#include <vector>

#include "CharGen/CharacterSet.h"

namespace Tools {

class CharacterSource {
public:
    // The set is named after the file ("girllist.txt" makes "girllist").
    static CharacterSet Read(const std::string& path);

    // The commands whose lines draw into the bone, sprite or frame before them.
    static bool IsDrawing(const std::string& command);

private:
    explicit CharacterSource(CharacterSet& set) : mSet(set) {}

    // The lines of the file with every include in its place; with a palette, its $names replaced.
    static void Expand(const std::string& path, const std::map<std::string, std::string>* palette, int depth,
                       std::vector<SourceLine>& out);
    static std::string Substitute(const std::string& text, const std::map<std::string, std::string>& palette,
                                  const std::string& path);

    void Take(const SourceLine& line);
    void TakeBone(const SourceLine& line);
    void TakeMotion(const SourceLine& line);
    void TakePose(const SourceLine& line);
    void TakeOverlay(const SourceLine& line);
    void TakeAnim(const SourceLine& line);
    void TakeSprite(const SourceLine& line);
    void TakeFrame(const SourceLine& line);
    // The channel options of a line ("angle=..."), each checked; prefix "BONE." for the keys of an anim line.
    static std::map<std::string, std::vector<double>> Channels(const SourceLine& line, const std::vector<std::string>& skip);
    BoneDesc& FindBone(const SourceLine& line, const std::string& name);
    void CheckWhole() const;

    CharacterSet& mSet;
    // Where drawing lines go now.
    std::vector<SourceLine>* mTarget = nullptr;
    BoneDesc* mBone = nullptr;
    SpriteDesc* mSprite = nullptr;
};

} // namespace Tools
