/*
 * Caches animation sets under the id and the lower-cased file, reading each set file once through
 * Lua, and keeps a pool of free skeletons per key. Load checks the three globals and the skeleton
 * table before it makes a set. A file that fails these checks still gets an empty set stored under
 * its key, so it is not read again. The listed animations are loaded in parallel against one
 * skeleton and then added to the set one by one. GetSkeleton, TakeSkeleton and ReleaseSkeleton
 * make up the pool that PersAnimatedManager draws from when built and returns to when destroyed.
 */
#include "Pers/PersAnimationManager.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Log/LogManager.h"
#include "Pers/PersAnimationSet.h"
#include "Pers/PersSkeletonAnimation.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"
#include "Util/ParallelFor.h"
#include "Util/Skeleton.h"
#include "Util/SkeletonManager.h"

CORVANE_DEFINE_ACCESSOR_TAG(PersAnimationManager, "Game.exe")

using Corvane::LogTrace;
using Corvane::LogWrite;
using Corvane::LuaObject;
using Corvane::Skeleton;

PersAnimationManager::PersAnimationManager() = default;

PersAnimationManager::~PersAnimationManager()
{
    // Each set deletes its own animations.
    for (auto& [key, set] : mSets) {
        LogTrace("DEL ID %i", key.first);
        delete set;
    }
    mSets.clear();
    Corvane::SkeletonManager* skeletons = Corvane::SkeletonManager::GetSingletonPtr();
    // When the skeleton manager is gone, the pooled skeletons are not deleted here.
    for (auto& [key, pool] : mFreeSkeletons)
        for (Skeleton* skeleton : pool)
            if (skeletons)
                skeletons->DeleteSkeleton(skeleton);
    mFreeSkeletons.clear();
}

PersAnimationManager::Key PersAnimationManager::MakeKey(int32_t id, const std::string& file)
{
    std::string lower = file;
    // Each char is cast to unsigned char first, because std::tolower is undefined for negative
    // values other than EOF. "FatBList.lua" becomes "fatblist.lua".
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return Key(id, lower);
}

PersAnimationSet* PersAnimationManager::FindSet(int32_t id, const std::string& file) const
{
    auto found = mSets.find(MakeKey(id, file));
    return found == mSets.end() ? nullptr : found->second;
}

Skeleton* PersAnimationManager::NewSkeleton(const PersAnimationSet& set) const
{
    Corvane::SkeletonManager* skeletons = Corvane::SkeletonManager::GetSingletonPtr();
    // An empty set has no skeleton file, so it yields null here.
    if (!set.HasSkeleton() || !skeletons)
        return nullptr;
    return skeletons->CreateSkeleton(set.GetSkeletonFile(), set.GetSkeletonTable());
}

Skeleton* PersAnimationManager::GetSkeleton(int32_t id, const std::string& file)
{
    if (PersAnimationSet* set = FindSet(id, file)) {
        LogTrace("SKEL id %i,%s", id, file.c_str());
        // A pooled skeleton is reused before a new one is built.
        if (Skeleton* pooled = TakeSkeleton(id, file))
            return pooled;
        return NewSkeleton(*set);
    }
    LogTrace("LOAD id %i,%s", id, file.c_str());
    Skeleton* skeleton = nullptr;
    // For an unknown set, Load reads the file and also hands back the caller's skeleton.
    Load(id, file, &skeleton);
    return skeleton;
}

// The skeleton table is read before any skeleton is built from it, so that a broken skeleton file empties
// the set (logged) instead of stopping at the skeleton's fatal check with every character of the set.
static bool SkeletonReadable(const std::string& file, const std::string& table)
{
    // The skeleton file is opened in its own script, apart from the set file's.
    Corvane::LuaScript script;
    script.LoadFile(file);
    Corvane::LuaStackGuard guard(script.GetState());
    LuaObject top = script.GetScriptGlobal(table);
    // Only the table and its string Name field are checked, not the bones.
    return top.IsTable() && top.GetByName("Name").IsString();
}

PersAnimationSet* PersAnimationManager::Load(int32_t id, const std::string& file, Skeleton** skeleton)
{
    const Key key = MakeKey(id, file);
    // A known key returns its stored set, empty or not, without reading the file.
    if (PersAnimationSet* loaded = FindSet(id, file)) {
        // An id and file read already are not read again.
        if (skeleton) {
            *skeleton = TakeSkeleton(id, file);
            if (!*skeleton)
                *skeleton = NewSkeleton(*loaded);
        }
        return loaded;
    }

    Corvane::LuaScript script;
    script.LoadFile(file);
    // The guard restores the Lua stack when Load returns, on every path.
    Corvane::LuaStackGuard guard(script.GetState());
    LuaObject skeletonFile = script.GetScriptGlobal("SkeletonFile");
    LuaObject skeletonTable = script.GetScriptGlobal("SkeletonTable");
    LuaObject list = script.GetScriptGlobal("List");
    PersAnimationSet* set = nullptr;
    // The checks run in order, and only the first missing part is logged.
    if (!skeletonFile.IsString()) {
        LogWrite("Not found SkeletonFile in %s (PersAnimatedManager::PersAnimatedManager)", file.c_str());
    } else if (!skeletonTable.IsString()) {
        LogWrite("Not found SkeletonTable in %s (PersAnimatedManager::PersAnimatedManager)", file.c_str());
    } else if (!list.IsTable()) {
        LogWrite("%s not found: List (PersAnimatedManager::PersAnimatedManager)", file.c_str());
    } else if (!SkeletonReadable(skeletonFile.GetString(), skeletonTable.GetString())) {
        LogWrite("%s: no skeleton %s in %s", file.c_str(), skeletonTable.GetString().c_str(), skeletonFile.GetString().c_str());
    } else {
        set = new PersAnimationSet(skeletonFile.GetString(), skeletonTable.GetString());
    }
    // Storing the empty set makes FindSet find the key later. HasSkeleton is then false, so
    // NewSkeleton gives null and Get finds no animation.
    if (!set) {
        set = new PersAnimationSet("", "");
        mSets[key] = set;
        if (skeleton)
            *skeleton = nullptr;
        return set;
    }
    // The set is stored before its animations are read.
    mSets[key] = set;

    Skeleton* made = TakeSkeleton(id, file);
    if (!made)
        made = NewSkeleton(*set);
    if (skeleton)
        *skeleton = made;
    struct Listed {
        std::unique_ptr<PersSkeletonAnimation> animation;
        std::string file;
    };
    std::vector<Listed> listed;
    // Each entry is expected as {name, file}; anything else is skipped without a log.
    Corvane::ForEachTableValue(list, [&](const LuaObject& entry) {
        if (!entry.IsTable())
            return;
        // Each entry gets its own guard, so the stack does not grow across a long List.
        Corvane::LuaStackGuard entryGuard(entry.GetState());
        LuaObject name = entry.GetByIndex(1);
        LuaObject animationFile = entry.GetByIndex(2);
        if (!name.IsString() || !animationFile.IsString())
            return;
        listed.push_back({std::make_unique<PersSkeletonAnimation>(name.GetString()), animationFile.GetString()});
    });
    // A set has dozens of animation files, each read on its own: several are read at once. The skeleton
    // is only looked at (its bones' names).
    Corvane::ParallelFor(listed.size(), [&listed, made](size_t i) { listed[i].animation->Load(made, listed[i].file); });
    // Adding happens on this thread in List order, so of two entries with one name the earlier one
    // stays.
    for (Listed& animation : listed) {
        LogTrace("loa anim %s", animation.animation->GetName().c_str());
        set->Add(animation.animation.release());
    }
    // The skeleton of the caller was only needed to read the key frames when no one asked for it.
    if (!skeleton && made)
        ReleaseSkeleton(id, file, made);
    return set;
}

bool PersAnimationManager::Get(int32_t id, const std::string& file, const std::string& name, PersSkeletonAnimation** out)
{
    PersAnimationSet* set = FindSet(id, file);
    // FindOrNearest may fall back to another name, and logs a missing name once per set.
    PersSkeletonAnimation* found = set ? set->FindOrNearest(name, file) : nullptr;
    // Only an unknown set is logged here; a set that lacks the name logs it inside FindOrNearest.
    if (!set)
        LogWrite("Don't find animation %s (PersAnimationManager::Get())", name.c_str());
    if (out)
        *out = found;
    return found != nullptr;
}

Skeleton* PersAnimationManager::TakeSkeleton(int32_t id, const std::string& file)
{
    auto found = mFreeSkeletons.find(MakeKey(id, file));
    // An emptied pool stays in the map as an empty vector.
    if (found == mFreeSkeletons.end() || found->second.empty())
        return nullptr;
    // The pool gives back the skeleton released last.
    Skeleton* skeleton = found->second.back();
    found->second.pop_back();
    return skeleton;
}

void PersAnimationManager::ReleaseSkeleton(int32_t id, const std::string& file, Skeleton* skeleton)
{
    if (!skeleton)
        return;
    // operator[] creates the pool on the first release under a key.
    Corvane::SafeVector<Skeleton*>& pool = mFreeSkeletons[MakeKey(id, file)];
    pool.SetName("PersAnimationManager::mFreeSkeletons");
    pool.push_back(skeleton);
}

size_t PersAnimationManager::GetPooledCount(int32_t id, const std::string& file) const
{
    auto found = mFreeSkeletons.find(MakeKey(id, file));
    return found == mFreeSkeletons.end() ? 0 : found->second.size();
}
