/*
 * Keeps animated meshes built from one Lua file, plus optional textures, and drives them as one
 * picture. Load runs the file and reads the string names in MeshList, and in image mode ImageList.
 * It builds each mesh from the global table of that name, or else loads it by name from the file.
 * Time, loop, animation and mirroring reach every mesh, and every draw call goes through DrawRange
 * over an index range. Clear hands meshes and textures back and runs before each Load and in the
 * destructor.
 */
#include "Util/AniMeshContainer.h"

#include <algorithm>

#include "Log/LogManager.h"
#include "Render/AnimatedMesh.h"
#include "Render/RenderData.h"
#include "Render/SpriteManager.h"
#include "Render/TextureManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"

using namespace Corvane;

namespace {

// Calls take(text) for every string entry of the global list; anything else in it, numbers too, is skipped.
template <typename Take>
void ForEachString(LuaScript& script, const char* list, Take&& take)
{
    // The guard restores the Lua stack when the walk ends, so pushed entries do not pile up.
    LuaStackGuard guard(script.GetState());
    ForEachTableValue(script.GetScriptGlobal(list), [&](const LuaObject& entry) {
        if (lua_type(entry.GetState(), entry.GetIndex()) == LUA_TSTRING)
            take(entry.GetString());
    });
}

} // namespace

AniMeshContainer::AniMeshContainer() = default;

AniMeshContainer::~AniMeshContainer()
{
    Clear();
}

void AniMeshContainer::Load(const std::string& file, bool imageMode)
{
    mImageMode = imageMode ? 1 : 0;
    Clear();
    LuaScript script;
    script.LoadFile(file, true);
    ForEachString(script, "MeshList", [&](const std::string& name) {
        // Every entry starts visible; its mesh is filled in below, once all names are read.
        mMeshes.push_back(Entity{name, nullptr, 1});
    });
    if (mImageMode) {
        TextureManager* textures = _GetTextureManager();
        ForEachString(script, "ImageList", [&](const std::string& name) {
            // A missing manager or failed load still pushes a null, so image indices keep the
            // ImageList order.
            mImages.push_back(textures ? textures->GetTexture(name) : nullptr);
        });
    }
    SpriteManager* sprites = _GetSpriteManager();
    for (Entity& entity : mMeshes) {
        if (!sprites)
            break;
        // Made from the tables of the file already run: a set of many meshes is not read once per mesh.
        LuaStackGuard guard(script.GetState());
        const LuaObject table = script.GetGlobal(entity.name);
        entity.mesh = table.IsTable() ? sprites->CreateAnimatedMeshFromTable(table) : sprites->LoadAnimatedMesh(file, entity.name);
        // A mesh without its table draws nothing; say which one, or the picture just has a hole.
        if (!entity.mesh->HasGrid())
            LogWrite("AniMeshContainer: no mesh table %s in %s", entity.name.c_str(), file.c_str());
    }
    // The meshes keep their own loop settings until SetLoop is called.
    mLoop = 0;
}

void AniMeshContainer::ListImages(const std::string& file, std::vector<std::string>& names)
{
    LuaScript script;
    script.LoadFile(file);
    // Only names whose global is a table with a string Image field add a name; names already in
    // the vector stay, and repeats are pushed again.
    ForEachString(script, "MeshList", [&](const std::string& name) {
        LuaStackGuard guard(script.GetState());
        const LuaObject table = script.GetGlobal(name);
        if (!table.IsTable())
            return;
        const LuaObject image = table.GetByName("Image");
        if (image.IsString())
            names.push_back(image.GetString());
    });
}

void AniMeshContainer::Clear()
{
    // Without a manager the pointers are only dropped from the lists.
    SpriteManager* sprites = SpriteManager::GetSingletonPtr();
    for (Entity& entity : mMeshes)
        if (sprites)
            sprites->DeleteSprite(entity.mesh);
    mMeshes.clear();
    TextureManager* textures = TextureManager::GetSingletonPtr();
    for (Texture* image : mImages)
        if (textures && image)
            textures->UnloadTexture(image);
    mImages.clear();
}

void AniMeshContainer::SetTime(float t)
{
    mTime = t;
    for (Entity& entity : mMeshes)
        if (entity.mesh)
            entity.mesh->SetTime(t);
}

void AniMeshContainer::SetLoop(bool loop)
{
    mLoop = loop ? 1 : 0;
    for (Entity& entity : mMeshes)
        if (entity.mesh)
            entity.mesh->SetLoop(loop);
}

void AniMeshContainer::MirrorMeshes()
{
    for (Entity& entity : mMeshes) {
        if (!entity.mesh)
            continue;
        for (AnimatedMesh::Frame& frame : entity.mesh->GetFrames())
            for (Vector2& offset : frame.mOffsets)
                offset.x = -offset.x;
    }
}

AniMeshContainer::Entity* AniMeshContainer::GetMesh(uint32_t i)
{
    return i < mMeshes.size() ? &mMeshes[i] : nullptr;
}

void AniMeshContainer::SetMeshSrcRect(uint32_t i, const Rect& r)
{
    Entity* entity = GetMesh(i);
    if (entity && entity->mesh)
        entity->mesh->SetSrcRectF(r, false, false);
}

Texture* AniMeshContainer::GetImage(uint16_t i)
{
    return i < mImages.size() ? mImages[i] : nullptr;
}

bool AniMeshContainer::Animate(float dt)
{
    bool playing = false;
    for (Entity& entity : mMeshes)
        if (entity.mesh && entity.mesh->Update(dt))
            playing = true;
    // Every mesh is advanced even after one reports it still plays.
    return playing;
}

void AniMeshContainer::Draw(int x, int y, bool highlight, uint16_t image)
{
    DrawRange(0, GetCount(), x, y, highlight, image);
}

void AniMeshContainer::DrawFirst(uint16_t n, int x, int y, bool highlight, float glow)
{
    // An n past the count is clamped: with 5 meshes DrawFirst(8) draws indices 0 to 4, and
    // DrawFrom(8) draws none because first is not below end.
    DrawRange(0, std::min<uint32_t>(n, GetCount()), x, y, highlight, 0, glow);
}

void AniMeshContainer::DrawFrom(uint16_t n, int x, int y, bool highlight, float glow)
{
    DrawRange(n, GetCount(), x, y, highlight, 0, glow);
}

void AniMeshContainer::DrawRange(uint32_t first, uint32_t end, int x, int y, bool highlight, uint16_t image, float glow)
{
    // One texture serves the whole range; an image index past the last gives null to every mesh.
    Texture* texture = mImageMode ? GetImage(image) : nullptr;
    for (uint32_t i = first; i < end; ++i) {
        Entity& entity = mMeshes[i];
        if (!entity.mesh || !entity.visible)
            continue;
        for (uint32_t pass = 0; pass < (highlight ? 2u : 1u); ++pass) {
            entity.mesh->SetBlendMode(pass == 0 ? RenderData::BLEND_ALPHA : RenderData::BLEND_ADD);
            // A softened added pass scales the mesh's own alpha for that draw only.
            const Colour own = entity.mesh->GetColour();
            // Example: glow 0.4 on a mesh of alpha 1 adds its second pass at alpha 0.4, and a
            // negative glow counts as 0. The colour is put back right after, so later draws see
            // the mesh's own alpha.
            const bool soften = pass == 1 && glow < 1.0f;
            if (soften)
                entity.mesh->SetColour(Colour(own.r, own.g, own.b, own.a * std::max(glow, 0.0f)));
            if (mImageMode)
                entity.mesh->DrawWithTexture(texture, x, y);
            else
                entity.mesh->Draw(x, y);
            if (soften)
                entity.mesh->SetColour(own);
        }
    }
}
