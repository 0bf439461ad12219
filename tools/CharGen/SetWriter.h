#pragma once
// Writes a character set's files into the media folder: the list file at its root, and in
// characters/NAME/ the sheet, the skeleton, the bones' sprite tables and one file per animation; besides
// them, the files of the sprite tables that name their own. Names on disk are lower case.

#include <string>
#include <vector>

#include "CharGen/CharacterSet.h"
#include "CharGen/MotionBaker.h"
#include "CharGen/PartSheet.h"

namespace Tools {

class SetWriter {
public:
    SetWriter(const CharacterSet& set, const PartSheet& sheet, const std::vector<BakedAnimation>& animations);

    // Every file, relative to the media folder, with its text (the sheet is written apart).
    struct File {
        std::string name;
        std::string text;
    };
    std::vector<File> Texts() const;
    std::string Folder() const { return "characters/" + mSet.name; }
    // Writes the texts and the sheet; the names written, relative to the media folder.
    std::vector<std::string> Write(const std::string& mediaFolder) const;

    // A number as the written files give it: four decimals at most, no trailing zeros.
    static std::string Number(double value);

private:
    std::string ListText() const;
    std::string SkeletonText() const;
    std::string PartsText() const;
    std::string AnimationText(const BakedAnimation& animation) const;
    std::string SpriteTable(size_t index) const;
    static std::string FramesTable(const std::vector<SheetRect>& frames);
    std::string Header(const std::string& what) const;

    const CharacterSet& mSet;
    const PartSheet& mSheet;
    const std::vector<BakedAnimation>& mAnimations;
};

} // namespace Tools
