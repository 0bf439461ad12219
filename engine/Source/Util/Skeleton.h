#pragma once
// A tree of bones read from a Lua description: each table with a "Name" is a bone, and the tables nested
// in it are its children. The skeleton owns its bones and keeps them in load order and in drawing order.

#include <cstdint>
#include <string>

#include "Util/SafeVector.h"
#include "Util/Vector2.h"

namespace Corvane {

class Bone;
class LuaObject;

class Skeleton {
public:
    // Reads the global table tableName of the Lua file fileName, places the bones and sorts them for
    // drawing. A missing table or a top table without a "Name" is a fatal check; the skeleton then still
    // has a (nameless) root, so it stays usable.
    Skeleton(const std::string& fileName, const std::string& tableName);
    virtual ~Skeleton();

    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    // The root's absolute position: write it, then update the root's transform recursively.
    Vector2& GetPos();
    Bone* GetRoot() const { return mRoot; }
    // In load order, the root first; null after the fatal check when index is out of range.
    Bone* GetBone(uint16_t index);
    // In drawing order; null after the fatal check when index is out of range.
    Bone* GetDrawBone(uint16_t index);
    uint16_t GetBoneCount() const { return uint16_t(mBones.size()); }
    const std::string& GetName() const { return mFileName; }

    // Greatest z first (drawn behind the others); call it after changing z values.
    void SortDrawOrder();
    void Draw();

    // How deep bones may nest below the root; deeper tables (a table that holds itself) make no bones.
    static constexpr int kMaxDepth = 64;

private:
    void AddBone(Bone* bone);
    void ReadBones(const LuaObject& table, Bone* parent, int depth);
    Bone* ReadBone(const LuaObject& entry) const;

    Bone* mRoot = nullptr;
    SafeVector<Bone*> mDrawBones;
    SafeVector<Bone*> mBones; // owns the bones
    std::string mFileName;
    std::string mTableName;
    bool mDepthLogged = false;
    bool mCountLogged = false;
};

} // namespace Corvane
