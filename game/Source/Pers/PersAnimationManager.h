#pragma once
// The game-wide cache of the characters' animation sets: each set is read once from its set file ("List"
// of animations, "SkeletonFile" and "SkeletonTable") and kept until the level screen goes; skeletons that
// characters give back wait in a pool to be taken again. A set is known by its id and its file together: two
// sets may share an id (the professor and his monster).

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "Util/SafeVector.h"
#include "Util/Singleton.h"

namespace Corvane {
class Skeleton;
}
class PersAnimationSet;
class PersSkeletonAnimation;

class PersAnimationManager : public Corvane::Singleton<PersAnimationManager> {
public:
    PersAnimationManager();
    // Deletes every set with its animations, then every pooled skeleton; skeletons still held by
    // characters are theirs.
    ~PersAnimationManager() override;

    // A skeleton of the set: one from the pool, else a new one; the set is loaded first when it is new.
    // Null for a set without a skeleton.
    Corvane::Skeleton* GetSkeleton(int32_t id, const std::string& file);
    // Reads the set file into a new set and makes the caller's skeleton (from the pool, else new). A file
    // that is missing or lacks one of its globals gives an empty set (logged): no skeleton, no animations.
    PersAnimationSet* Load(int32_t id, const std::string& file, Corvane::Skeleton** skeleton);
    // The set's animation of that name, or the nearest it has (PersAnimationSet::FindOrNearest); false with
    // out null when the set is unknown or has none of them.
    bool Get(int32_t id, const std::string& file, const std::string& name, PersSkeletonAnimation** out);
    // Null when the set is not loaded.
    PersAnimationSet* FindSet(int32_t id, const std::string& file) const;

    // The last pooled skeleton of the set, taken out of the pool; null when there is none.
    Corvane::Skeleton* TakeSkeleton(int32_t id, const std::string& file);
    void ReleaseSkeleton(int32_t id, const std::string& file, Corvane::Skeleton* skeleton);
    size_t GetPooledCount(int32_t id, const std::string& file) const;

private:
    // The file in lower case: the file system finds a name whatever its case, so "fatBlist.lua" and
    // "fatblist.lua" are one set.
    using Key = std::pair<int32_t, std::string>;
    static Key MakeKey(int32_t id, const std::string& file);
    Corvane::Skeleton* NewSkeleton(const PersAnimationSet& set) const;

    std::map<Key, PersAnimationSet*> mSets; // owned
    std::map<Key, Corvane::SafeVector<Corvane::Skeleton*>> mFreeSkeletons;
};

CORVANE_DECLARE_ACCESSOR(PersAnimationManager)
