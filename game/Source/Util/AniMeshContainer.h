#pragma once
// A named set of animated meshes drawn together as one picture: buildings and their upgrade stages, the
// loading screens, the main menu and cut-scene pictures. One Lua file lists the meshes by the names of its
// own tables ("MeshList") and, in image mode, textures ("ImageList") that can be swapped in at draw time.

#include <cstdint>
#include <string>
#include <vector>

#include "Util/Rect.h"
#include "Util/SafeVector.h"

namespace Corvane {
class AnimatedMesh;
class Texture;
} // namespace Corvane

class AniMeshContainer {
public:
    // One mesh of the set: the name of its table in the set's file, and the mesh made from it.
    struct Entity {
        std::string name;
        Corvane::AnimatedMesh* mesh = nullptr;
        uint8_t visible = 0;
    };

    AniMeshContainer();
    virtual ~AniMeshContainer();

    AniMeshContainer(const AniMeshContainer&) = delete;
    AniMeshContainer& operator=(const AniMeshContainer&) = delete;

    // Reads the set from the file (a missing file is a fatal check), replacing what it held.
    void Load(const std::string& file, bool imageMode);
    // Adds the images the meshes of the set in the file show, for decoding them ahead of Load.
    static void ListImages(const std::string& file, std::vector<std::string>& names);
    // Gives back every mesh and image and empties the set.
    void Clear();

    // The play time of every mesh animation; 0 restarts them together.
    void SetTime(float t);
    float GetTime() const { return mTime; }
    void SetLoop(bool loop);
    bool GetLoop() const { return mLoop != 0; }
    // Mirrors every mesh left to right: the x of each point in every key frame changes sign.
    void MirrorMeshes();

    // Entry i, or null past the last.
    Entity* GetMesh(uint32_t i);
    uint32_t GetCount() const { return uint32_t(mMeshes.size()); }
    void SetMeshSrcRect(uint32_t i, const Corvane::Rect& r);
    // Image i, or null past the last (or when it could not be loaded).
    Corvane::Texture* GetImage(uint16_t i);

    // Advances every mesh animation; true while any of them still plays.
    bool Animate(float dt);
    // Draws every visible mesh at (x, y), in image mode with image `image` on every mesh. A highlight draws
    // each mesh a second time, added on top, which brightens it.
    void Draw(int x, int y, bool highlight, uint16_t image);
    // The first n meshes only, and the meshes from n on: a building draws its characters between the two.
    // A glow below 1 adds only that share of the second pass: bright pictures would otherwise wash out white.
    void DrawFirst(uint16_t n, int x, int y, bool highlight, float glow = 1.0f);
    void DrawFrom(uint16_t n, int x, int y, bool highlight, float glow = 1.0f);

private:
    void DrawRange(uint32_t first, uint32_t end, int x, int y, bool highlight, uint16_t image, float glow = 1.0f);

    Corvane::SafeVector<Entity> mMeshes;
    uint8_t mLoop = 0;
    float mTime = 0.0f;
    Corvane::SafeVector<Corvane::Texture*> mImages;
    uint8_t mImageMode = 0;
};
