#pragma once
// Makes and deletes the game's skeletons; whatever is still alive when the manager goes is deleted with it.

#include <list>
#include <string>

#include "Util/Singleton.h"

namespace Corvane {

class Skeleton;

class SkeletonManager : public Singleton<SkeletonManager> {
public:
    SkeletonManager() = default;
    ~SkeletonManager() override;

    // Always a new skeleton: nothing is shared between calls.
    Skeleton* CreateSkeleton(const std::string& fileName, const std::string& tableName);
    // A skeleton this manager did not make (or made and already deleted) is ignored.
    void DeleteSkeleton(Skeleton* skeleton);

    size_t GetCount() const { return mSkeletons.size(); }

private:
    std::list<Skeleton*> mSkeletons; // in creation order
};

CORVANE_DECLARE_ACCESSOR(SkeletonManager)

} // namespace Corvane
