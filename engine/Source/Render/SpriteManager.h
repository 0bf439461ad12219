#pragma once
// The single factory and owner of every drawable: code asks it for sprites and meshes, keeps the pointers
// and hands them back to DeleteSprite; whatever is left is deleted with the manager. The main thread and
// a loading thread may both create and delete drawables.

#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <utility>

#include "Util/Singleton.h"

namespace Corvane {

class LuaObject;
class NullSprite;
class Sprite;
class AnimatedSprite;
class Mesh;
class AnimatedMesh;

class SpriteManager : public Singleton<SpriteManager> {
public:
    SpriteManager() = default;
    ~SpriteManager() override;

    // "empty" gives a sprite without texture.
    Sprite* CreateSprite(const std::string& image);
    // From the global table of that name in the Lua file.
    Sprite* LoadSprite(const std::string& file, const std::string& table);
    Sprite* CreateSpriteFromTable(const LuaObject& table);
    AnimatedSprite* CreateAnimatedSprite(const std::string& image);
    AnimatedSprite* LoadAnimatedSprite(const std::string& file, const std::string& table);
    AnimatedSprite* CreateAnimatedSpriteFromTable(const LuaObject& table);
    Mesh* CreateMesh(const std::string& image, uint16_t columns, uint16_t rows, uint16_t width, uint16_t height);
    Mesh* LoadMesh(const std::string& file, const std::string& table);
    AnimatedMesh* LoadAnimatedMesh(const std::string& file, const std::string& table);
    AnimatedMesh* CreateAnimatedMeshFromTable(const LuaObject& table);

    // Builds any drawable with the given constructor arguments and keeps it.
    template <typename T, typename... Args>
    T* Make(Args&&... args)
    {
        T* drawable = new T(std::forward<Args>(args)...);
        Keep(drawable);
        return drawable;
    }

    // Deletes a drawable this manager made; any other pointer (null, already deleted) is ignored.
    void DeleteSprite(NullSprite* drawable);

    size_t GetCount() const;

private:
    void Keep(NullSprite* drawable);

    std::list<NullSprite*> mSprites; // in creation order
    mutable std::mutex mMutex;
};

CORVANE_DECLARE_ACCESSOR(SpriteManager)

} // namespace Corvane
