#pragma once
// One character set as loaded: the skeleton every character of the set is built from, and the set's
// animations by name. An empty set (its file missing or broken) has no skeleton and no animations.

#include <map>
#include <set>
#include <string>

class PersSkeletonAnimation;

class PersAnimationSet {
public:
    PersAnimationSet(std::string skeletonFile, std::string skeletonTable)
        : mSkeletonFile(std::move(skeletonFile)), mSkeletonTable(std::move(skeletonTable)) {}
    // Deletes the animations, each logged.
    ~PersAnimationSet();

    PersAnimationSet(const PersAnimationSet&) = delete;
    PersAnimationSet& operator=(const PersAnimationSet&) = delete;

    const std::string& GetSkeletonFile() const { return mSkeletonFile; }
    const std::string& GetSkeletonTable() const { return mSkeletonTable; }
    bool HasSkeleton() const { return !mSkeletonFile.empty(); }
    void ClearSkeleton() { mSkeletonFile.clear(), mSkeletonTable.clear(); }

    // Takes the animation over; a name the set has already keeps its first animation (the new one is
    // deleted) and false.
    bool Add(PersSkeletonAnimation* animation);
    // The animation of that name, or null.
    PersSkeletonAnimation* Find(const std::string& name) const;
    // As Find, but a name the set lacks is logged (once per name) and tried without its last digit, then
    // as "stand": a character asked for a name its set misses goes on with the nearest it has. Null only
    // when none of them is there.
    PersSkeletonAnimation* FindOrNearest(const std::string& name, const std::string& file);
    size_t GetCount() const { return mAnimations.size(); }
    const std::map<std::string, PersSkeletonAnimation*>& GetAnimations() const { return mAnimations; }

private:
    std::map<std::string, PersSkeletonAnimation*> mAnimations; // owned
    std::set<std::string> mLoggedMissing;
    std::string mSkeletonFile;
    std::string mSkeletonTable;
};
