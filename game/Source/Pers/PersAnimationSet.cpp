/*
 * Owns a set's animations by name and answers lookups with a chain of fallbacks. Add takes
 * ownership whether or not the name is new. FindOrNearest tries the exact name, then the name
 * without its last digit, then "stand", and logs each missing name once.
 */
#include "Pers/PersAnimationSet.h"

#include <cctype>

#include "Log/LogManager.h"
#include "Pers/PersSkeletonAnimation.h"

PersAnimationSet::~PersAnimationSet()
{
    for (auto& [name, animation] : mAnimations) {
        Corvane::LogTrace("del anim %s", name.c_str());
        delete animation;
    }
    mAnimations.clear();
}

bool PersAnimationSet::Add(PersSkeletonAnimation* animation)
{
    if (!animation)
        return false;
    // emplace never replaces an entry. The incoming animation is deleted instead, so the caller
    // must not use its pointer after false.
    if (!mAnimations.emplace(animation->GetName(), animation).second) {
        delete animation;
        return false;
    }
    return true;
}

PersSkeletonAnimation* PersAnimationSet::Find(const std::string& name) const
{
    auto found = mAnimations.find(name);
    return found == mAnimations.end() ? nullptr : found->second;
}

PersSkeletonAnimation* PersAnimationSet::FindOrNearest(const std::string& name, const std::string& file)
{
    if (PersSkeletonAnimation* animation = Find(name))
        return animation;
    // insert reports true only the first time a name is missed, which limits the log to once per
    // name for this set.
    if (mLoggedMissing.insert(name).second)
        Corvane::LogWrite("Don't find animation %s in %s (PersAnimationManager::Get())", name.c_str(), file.c_str());
    // Only one trailing digit is dropped: "walk2" tries "walk", and "idle12" tries "idle1". An
    // empty name goes straight to "stand".
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back())))
        if (PersSkeletonAnimation* animation = Find(name.substr(0, name.size() - 1)))
            return animation;
    return Find("stand");
}
