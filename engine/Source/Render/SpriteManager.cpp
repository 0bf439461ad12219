/*
 * Every drawable is created through Make, which allocates it and records the pointer in mSprites
 * under mMutex. DeleteSprite deletes only a pointer it finds in that list, and the destructor
 * deletes whatever is still listed. Both delete after the lock is released, so a drawable's
 * destructor can call back into the manager without deadlocking.
 */
#include "Render/SpriteManager.h"

#include <algorithm>

#include "Render/AnimatedMesh.h"
#include "Render/AnimatedSprite.h"
#include "Render/Mesh.h"
#include "Render/Sprite.h"

namespace Corvane {

CORVANE_DEFINE_ACCESSOR(SpriteManager)

SpriteManager::~SpriteManager()
{
    // Deleted outside the lock: a drawable's destructor may hand other drawables back.
    std::list<NullSprite*> sprites;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Swapping empties mSprites while the lock is held. A drawable handed to DeleteSprite from
        // another drawable's destructor is then not found and is ignored; it is deleted once, by
        // this loop.
        sprites.swap(mSprites);
    }
    for (NullSprite* drawable : sprites)
        delete drawable;
}

void SpriteManager::Keep(NullSprite* drawable)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mSprites.push_back(drawable);
}

Sprite* SpriteManager::CreateSprite(const std::string& image)
{
    return Make<Sprite>(image);
}

Sprite* SpriteManager::LoadSprite(const std::string& file, const std::string& table)
{
    return Make<Sprite>(file, table);
}

Sprite* SpriteManager::CreateSpriteFromTable(const LuaObject& table)
{
    // Built empty and filled afterwards, so the sprite is already listed while LoadFromTable runs.
    Sprite* sprite = Make<Sprite>();
    sprite->LoadFromTable(table);
    return sprite;
}

AnimatedSprite* SpriteManager::CreateAnimatedSprite(const std::string& image)
{
    return Make<AnimatedSprite>(image);
}

AnimatedSprite* SpriteManager::LoadAnimatedSprite(const std::string& file, const std::string& table)
{
    return Make<AnimatedSprite>(file, table);
}

AnimatedSprite* SpriteManager::CreateAnimatedSpriteFromTable(const LuaObject& table)
{
    return Make<AnimatedSprite>(table);
}

Mesh* SpriteManager::CreateMesh(const std::string& image, uint16_t columns, uint16_t rows, uint16_t width,
                                uint16_t height)
{
    return Make<Mesh>(image, columns, rows, width, height);
}

Mesh* SpriteManager::LoadMesh(const std::string& file, const std::string& table)
{
    return Make<Mesh>(file, table);
}

AnimatedMesh* SpriteManager::LoadAnimatedMesh(const std::string& file, const std::string& table)
{
    return Make<AnimatedMesh>(file, table);
}

AnimatedMesh* SpriteManager::CreateAnimatedMeshFromTable(const LuaObject& table)
{
    return Make<AnimatedMesh>(table);
}

void SpriteManager::DeleteSprite(NullSprite* drawable)
{
    if (!drawable)
        return;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Linear search, so the cost grows with the number of live drawables; a pointer that is
        // not listed, including one already deleted, returns without deleting.
        auto found = std::find(mSprites.begin(), mSprites.end(), drawable);
        if (found == mSprites.end())
            return;
        mSprites.erase(found);
    }
    // Deleted after the lock is released, as in the destructor.
    delete drawable;
}

size_t SpriteManager::GetCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mSprites.size();
}

} // namespace Corvane
