/*
 * Owns every skeleton it creates, in a list. The destructor deletes whatever is left, and
 * DeleteSkeleton deletes only a pointer found in the list and then removes it, so the same
 * skeleton is never deleted twice.
 */
#include "Util/SkeletonManager.h"

#include <algorithm>

#include "Util/Skeleton.h"

namespace Corvane {

CORVANE_DEFINE_ACCESSOR(SkeletonManager)

SkeletonManager::~SkeletonManager()
{
    for (Skeleton* skeleton : mSkeletons)
        delete skeleton;
    mSkeletons.clear();
}

Skeleton* SkeletonManager::CreateSkeleton(const std::string& fileName, const std::string& tableName)
{
    Skeleton* skeleton = new Skeleton(fileName, tableName);
    mSkeletons.push_back(skeleton);
    return skeleton;
}

void SkeletonManager::DeleteSkeleton(Skeleton* skeleton)
{
    auto found = std::find(mSkeletons.begin(), mSkeletons.end(), skeleton);
    if (found == mSkeletons.end())
        return;
    delete skeleton;
    mSkeletons.erase(found);
}

} // namespace Corvane
