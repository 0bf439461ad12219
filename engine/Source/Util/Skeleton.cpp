/*
 * Builds a Skeleton from a Lua table. The constructor loads the script and makes the root from the
 * top table's Name, then ReadBones walks the nested tables depth first and turns each one with a
 * Name into a child bone. Every bone goes through AddBone, so mBones and mDrawBones hold the same
 * pointers: mBones in load order with the root first, mDrawBones reordered by SortDrawOrder after
 * the root's transform is updated. Tables nested too deep and bones past the limit are dropped,
 * with one log line per kind of cut for each skeleton.
 */
#include "Util/Skeleton.h"

#include <limits>

#include "Log/LogManager.h"
#include "Log/ReportAssert.h"
#include "Render/SpriteManager.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"
#include "Util/Bone.h"

namespace Corvane {

// Bone indices are 16-bit.
static constexpr size_t kMaxBones = std::numeric_limits<uint16_t>::max();

Skeleton::Skeleton(const std::string& fileName, const std::string& tableName)
    : mFileName(fileName), mTableName(tableName)
{
    mBones.SetName("Skeleton::mBones");
    mDrawBones.SetName("Skeleton::mDrawBones");

    LuaScript script;
    script.LoadFile(fileName);
    LuaStackGuard guard(script.GetState());
    LuaObject top = script.GetScriptGlobal(tableName);
    if (!top.IsTable()) {
        CORVANE_CHECK(false, fileName + " not found: " + tableName + " (Skeleton::Skeleton)");
    } else {
        LuaObject name = top.GetByName("Name");
        if (name.IsString())
            mRoot = new Bone(name.GetString());
        else
            CORVANE_CHECK(false, "error create: " + tableName + " (Skeleton::Skeleton)");
    }
    // Past a failed check the skeleton still needs a root: everything that places or draws it starts there.
    if (!mRoot)
        mRoot = new Bone("");
    AddBone(mRoot);
    // Depth 1 belongs to the root's children. Only table entries of the top table make bones, so
    // its own Name string is skipped.
    ReadBones(top, mRoot, 1);

    mRoot->UpdateTransform(true);
    SortDrawOrder();
}

Skeleton::~Skeleton()
{
    // Each bone is deleted once, through mBones, which owns them; mDrawBones holds the same
    // pointers and is only cleared.
    for (Bone* bone : mBones)
        delete bone;
    mBones.clear();
    mDrawBones.clear();
    mRoot = nullptr;
}

void Skeleton::AddBone(Bone* bone)
{
    // Both lists get every bone, so GetBone and GetDrawBone index the same set and GetBoneCount
    // holds for both.
    mDrawBones.push_back(bone);
    mBones.push_back(bone);
}

// {image} shows the image, {file, table} loads the described sprite; anything else makes none.
static AnimatedSprite* LoadBoneSprite(const LuaObject& description)
{
    if (!description.IsTable())
        return nullptr;
    LuaStackGuard guard(description.GetState());
    LuaObject first = description.GetByIndex(1);
    LuaObject second = description.GetByIndex(2);
    if (!first.IsString())
        return nullptr;
    SpriteManager* sprites = _GetSpriteManager();
    // Without a sprite manager no sprite is made, and the bone is given a null sprite.
    if (!sprites)
        return nullptr;
    if (second.IsString())
        return sprites->LoadAnimatedSprite(first.GetString(), second.GetString());
    return sprites->CreateAnimatedSprite(first.GetString());
}

Bone* Skeleton::ReadBone(const LuaObject& entry) const
{
    LuaStackGuard guard(entry.GetState());
    LuaObject name = entry.GetByName("Name");
    if (!name.IsString())
        return nullptr;
    Bone* bone = new Bone(name.GetString());
    bone->SetSprite(LoadBoneSprite(entry.GetByName("Sprite")));
    entry.GetByName("Pos").GetNumbers2(bone->mPos.x, bone->mPos.y);
    entry.GetByName("Rot").GetNumbers2(bone->mRotCentre.x, bone->mRotCentre.y);
    LuaObject z = entry.GetByName("Z");
    // Z is optional: without a number the bone keeps the z its constructor gave it.
    if (z.IsNumber())
        bone->mZ = z.GetNumber();
    return bone;
}

void Skeleton::ReadBones(const LuaObject& table, Bone* parent, int depth)
{
    ForEachTableValue(table, [&](const LuaObject& entry) {
        if (!entry.IsTable())
            return;
        // Once a table is too deep, every entry in it is skipped. The flags keep each log line to
        // one per skeleton, however many entries are dropped.
        if (depth > kMaxDepth) {
            if (!mDepthLogged)
                LogWrite("Skeleton %s: bones nested deeper than %d levels are left out", mFileName.c_str(),
                         kMaxDepth);
            mDepthLogged = true;
        } else if (mBones.size() >= kMaxBones) {
            if (!mCountLogged)
                LogWrite("Skeleton %s: bones past %zu are left out", mFileName.c_str(), kMaxBones);
            mCountLogged = true;
        } else if (Bone* bone = ReadBone(entry)) {
            parent->AddChild(bone);
            AddBone(bone);
            // Depth first: a bone's subtree follows it right away, so root A with children B
            // (holding C) and D loads as A, B, C, D.
            ReadBones(entry, bone, depth + 1);
        }
    });
}

Vector2& Skeleton::GetPos()
{
    return mRoot->mAbsPos;
}

Bone* Skeleton::GetBone(uint16_t index)
{
    if (index >= mBones.size()) {
        CORVANE_CHECK(false, "Index out of bounds (Skeleton::GetBone)");
        return nullptr;
    }
    return mBones[index];
}

Bone* Skeleton::GetDrawBone(uint16_t index)
{
    if (index >= mDrawBones.size()) {
        CORVANE_CHECK(false, "Index out of bounds (Skeleton::GetDrawBone)");
        return nullptr;
    }
    return mDrawBones[index];
}

void Skeleton::SortDrawOrder()
{
    // Insertion sort: the list is short and mostly in order already after a key frame changes, and unlike
    // std::sort it keeps bones of equal z in a fixed order, so they do not swap places from frame to frame.
    std::vector<Bone*>& bones = mDrawBones.Elements();
    for (size_t i = 1; i < bones.size(); ++i) {
        Bone* bone = bones[i];
        size_t j = i;
        // Strict < moves a bone only past smaller z. For z values 1, 3, 2: i=1 shifts 1 right to
        // give 3, 1, 2, and i=2 shifts 1 again but stops at 3, giving 3, 2, 1.
        for (; j > 0 && bones[j - 1]->mZ < bone->mZ; --j)
            bones[j] = bones[j - 1];
        bones[j] = bone;
    }
}

void Skeleton::Draw()
{
    // The order is the one left by the last SortDrawOrder; z values changed since then show only
    // after another sort.
    for (Bone* bone : mDrawBones)
        bone->Draw();
}

} // namespace Corvane
