/*
 * Renders a character set, its part sheet and its baked animations as Lua text files. Each *Text
 * method builds one file's contents as a string. Texts gathers them with paths relative to the
 * media folder and rejects name clashes. Write clears the set's folder, writes those texts and
 * saves the sheet picture. Paths are built from Folder(), and animation and sprite file names are
 * lowered.
 */
#include "CharGen/SetWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

#include "ToolKit/FileUtil.h"
#include "ToolKit/PngFile.h"
#include "ToolKit/ToolError.h"

namespace Tools {

namespace {

std::string Lower(std::string text)
{
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

SetWriter::SetWriter(const CharacterSet& set, const PartSheet& sheet, const std::vector<BakedAnimation>& animations)
    : mSet(set), mSheet(sheet), mAnimations(animations)
{
}

std::string SetWriter::Number(double value)
{
    // Anything that would print as zero is written as "0", so no "-0" reaches the files.
    if (std::fabs(value) < 5e-5)
        return "0";
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string out = text;
    // Trailing zeros, then a bare point, are stripped: 1.25 prints as 1.2500 and becomes 1.25, and
    // 100 prints as 100.0000 and becomes 100. Zeros before the point survive because the loop
    // stops at the point.
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.')
        out.pop_back();
    return out;
}

std::string SetWriter::Header(const std::string& what) const
{
    return "-- " + what + " of the character set " + mSet.name + ", made by chargen from its source in data/characters.\n";
}

// Each frame is written as { left, top, right, bottom }, with right and bottom exclusive; the
// trailing comma is valid in a Lua table.
std::string SetWriter::FramesTable(const std::vector<SheetRect>& frames)
{
    std::string text = "{ ";
    for (const SheetRect& r : frames)
        text += "{ " + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.x + r.w) + ", " +
                std::to_string(r.y + r.h) + " }, ";
    return text + "}";
}

std::string SetWriter::SpriteTable(size_t index) const
{
    const SpriteDesc& sprite = mSet.sprites[index];
    const SheetPart& part = mSheet.Sprite(index);
    // The sprite's SrcRect is its first frame, so front() needs at least one frame.
    const SheetRect& first = part.frames.front();
    std::string text = sprite.table + " = { Image = " + Quoted(Folder() + "/sheet.png") + ", SrcRect = { " + std::to_string(first.x) +
                       ", " + std::to_string(first.y) + ", " + std::to_string(first.x + first.w) + ", " +
                       std::to_string(first.y + first.h) + " },\n  Animation = { FramesList = " + FramesTable(part.frames);
    if (sprite.speed > 0.0)
        text += ", Speed = " + Number(sprite.speed);
    if (sprite.loop)
        text += ", Loop = 1";
    return text + " } }\n";
}

std::string SetWriter::ListText() const
{
    std::string text = Header("The list") + "SkeletonFile = " + Quoted(Folder() + "/skeleton.lua") + "\nSkeletonTable = \"Skeleton\"\n\nList =\n{\n";
    for (const BakedAnimation& animation : mAnimations)
        text += "  { " + Quoted(animation.name) + ", " + Quoted(Folder() + "/" + Lower(animation.name) + ".lua") + " },\n";
    text += "}\n\n-- Where carried goods sit, by animation and goods frame: turned, scaled and placed against the goods\n"
            "-- bone's parent.\nObjList =\n{\n";
    // ObjList entries are written only when the goods bone has a picture with at least one icon
    // frame beyond the empty frame 0.
    const BoneDesc* goods = mSet.FindBone(CharacterSet::kGoodsBone);
    const SheetPart* part = goods ? mSheet.Bone(goods->name) : nullptr;
    if (part && part->frames.size() > 1) {
        // Every goods frame of every carrying animation gets this same record: no turn, unit
        // scale, and the hold point scaled by the set's size.
        const std::string record = ", angle = 0, sX = 1, sY = 1, pX = " + Number(mSet.hold.x * mSet.size) + ", pY = " +
                                   Number(mSet.hold.y * mSet.size) + " },\n";
        for (const BakedAnimation& animation : mAnimations) {
            if (!animation.carrying)
                continue;
            text += "  { name = " + Quoted(animation.name) + ", data = {\n";
            for (size_t id = 1; id < part->frames.size(); ++id)
                text += "    { id = " + std::to_string(id) + record;
            text += "  } },\n";
        }
    }
    text += "}\n";
    // Sprite tables without a file of their own are appended to the list file.
    for (size_t s = 0; s < mSet.sprites.size(); ++s)
        if (mSet.sprites[s].file.empty())
            text += "\n" + SpriteTable(s);
    return text;
}

std::string SetWriter::SkeletonText() const
{
    std::string text = Header("The skeleton") + "OffsetUp = " + Number(mSet.offsetUp) + "\nOffsetCenterHeadX = " +
                       Number(mSet.head.x) + "\nOffsetCenterHeadY = " + Number(mSet.head.y) + "\n\n";
    const std::string parts = Quoted(Folder() + "/parts.lua");
    // A generic lambda can't name itself, so it receives itself as self in order to recurse.
    // Children are found by scanning mSet.bones, so siblings come out in source order. Pos is the
    // joint at the set's size, and Rot and Sprite appear only for bones with a picture.
    auto write = [&](auto&& self, const BoneDesc& bone, int depth) -> void {
        const std::string indent(size_t(depth) * 2, ' ');
        if (depth == 0) {
            text += "Skeleton = { Name = " + Quoted(bone.name) + ",\n";
        } else {
            text += indent + "{ Name = " + Quoted(bone.name) + ", Pos = { " + Number(bone.joint.x * mSet.size) + ", " +
                    Number(bone.joint.y * mSet.size) + " }, Z = " + Number(bone.z);
            if (const SheetPart* part = mSheet.Bone(bone.name))
                text += ", Rot = { " + Number(part->centre.x) + ", " + Number(part->centre.y) + " }, Sprite = { " + parts + ", " +
                        Quoted(bone.name) + " }";
            text += ",\n";
        }
        for (const BoneDesc& child : mSet.bones)
            if (child.parent == bone.name)
                self(self, child, depth + 1);
        text += depth == 0 ? "}\n" : indent + "},\n";
    };
    // The root, first in LoadOrder, opens the Skeleton table with its name only and no position.
    write(write, *mSet.LoadOrder().front(), 0);
    return text;
}

std::string SetWriter::PartsText() const
{
    std::string text = Header("The bones' pictures");
    for (const BoneDesc* bone : mSet.LoadOrder()) {
        const SheetPart* part = mSheet.Bone(bone->name);
        if (!part)
            continue;
        const SheetRect& first = part->frames.front();
        text += bone->name + " = { Image = " + Quoted(Folder() + "/sheet.png") + ", SrcRect = { " + std::to_string(first.x) + ", " +
                std::to_string(first.y) + ", " + std::to_string(first.x + first.w) + ", " + std::to_string(first.y + first.h) +
                " },\n  Animation = { FramesList = " + FramesTable(part->frames) + " } }\n";
    }
    return text;
}

std::string SetWriter::AnimationText(const BakedAnimation& animation) const
{
    std::string text = Header("The animation " + animation.name) + "-- A key per bone: offset x, y, frame, angle, scale x, y, depth, "
                                                                   "flips across and up.\nTimeList = { ";
    for (double t : animation.times)
        text += Number(t) + ", ";
    text += "}\n";
    for (const BoneDesc* bone : mSet.LoadOrder()) {
        text += bone->name + " = {\n";
        // animation.bones.at finds every LoadOrder bone, since BakeForm sizes a key list for each;
        // the columns follow the comment written above.
        for (const BakedKey& key : animation.bones.at(bone->name))
            text += "  { " + Number(key.x) + ", " + Number(key.y) + ", " + Number(key.frame) + ", " + Number(key.angle) + ", " +
                    Number(key.sx) + ", " + Number(key.sy) + ", " + Number(key.z) + ", " + (key.flipH ? "1" : "0") + ", " +
                    (key.flipV ? "1" : "0") + " },\n";
        text += "}\n";
    }
    return text;
}

std::vector<SetWriter::File> SetWriter::Texts() const
{
    std::vector<File> files;
    files.push_back(File{mSet.name + ".lua", ListText()});
    files.push_back(File{Folder() + "/skeleton.lua", SkeletonText()});
    files.push_back(File{Folder() + "/parts.lua", PartsText()});
    // names holds lowered paths, so animations named Walk and walk, which would both be written to
    // walk.lua, are refused.
    std::set<std::string> names;
    for (const BakedAnimation& animation : mAnimations) {
        const std::string name = Folder() + "/" + Lower(animation.name) + ".lua";
        if (!names.insert(name).second)
            throw ToolError(mSet.name + ": two animations are written to " + name + " (names differ only in case)");
        files.push_back(File{name, AnimationText(animation)});
    }
    // Sprite tables with a file of their own, several tables to a file.
    std::map<std::string, std::string> own;
    for (size_t s = 0; s < mSet.sprites.size(); ++s)
        if (!mSet.sprites[s].file.empty()) {
            std::string& text = own[Lower(mSet.sprites[s].file)];
            if (text.empty())
                text = Header("Sprites");
            text += SpriteTable(s);
        }
    for (auto& [name, text] : own) {
        // A sprite file may not share the list file's name or any animation file's path.
        if (name == Lower(mSet.name + ".lua") || !names.insert(name).second)
            throw ToolError(mSet.name + ": a sprite file may not be named like another file of the set: " + name);
        files.push_back(File{name, text});
    }
    return files;
}

std::vector<std::string> SetWriter::Write(const std::string& mediaFolder) const
{
    std::vector<std::string> written;
    // A folder left by an earlier build may hold animations the source no longer makes.
    std::filesystem::remove_all(std::filesystem::path(mediaFolder) / Folder());
    for (const File& file : Texts()) {
        WriteWholeFile((std::filesystem::path(mediaFolder) / file.name).string(), file.text);
        written.push_back(file.name);
    }
    // The sheet is written last, and its path comes last in the returned list.
    WritePng((std::filesystem::path(mediaFolder) / (Folder() + "/sheet.png")).string(), mSheet.Image());
    written.push_back(Folder() + "/sheet.png");
    return written;
}

} // namespace Tools
