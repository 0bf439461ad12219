/*
 * Builds a level's backdrop from a Scene of file names. Load pulls the sky, the back picture, an
 * optional bird sprite with two paths and one water mesh per layer from the sprite manager, then
 * calls the scene's LoadDecor hook. Update and Draw walk the same parts each frame and call the
 * virtual hooks at fixed points between them. The destructor hands every sprite and mesh back.
 * ListImages reads only the scene's files, so it works before Load.
 */
#include "Game/LevelBackdrop.h"

#include "Game/BirdPath.h"
#include "Game/Bk01.h"
#include "Game/Bk02.h"
#include "Game/Bk03.h"
#include "Game/Bk04.h"
#include "Render/AnimatedSprite.h"
#include "Script/LuaObject.h"
#include "Script/LuaScript.h"
#include "Render/Mesh.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Util/Rect.h"
#include "Util/RotateSpriteMesh.h"

// Kind 1 gives Bk02, 2 gives Bk03 and 3 gives Bk04; 0 and every value above 3 fall to Bk01,
// matching LevelFile::GetBackdropKind.
LevelBackdrop* LevelBackdrop::Create(uint8_t kind)
{
    switch (kind) {
    case 1: return new Bk02();
    case 2: return new Bk03();
    case 3: return new Bk04();
    default: return new Bk01();
    }
}

LevelBackdrop::LevelBackdrop(Scene scene) : mScene(std::move(scene)) {}

LevelBackdrop::~LevelBackdrop()
{
    mBirds.clear();
    for (Corvane::Mesh* water : mWater)
        GiveBack(water);
    GiveBack(mBird);
    GiveBack(mPicture);
    GiveBack(mSky);
}

void LevelBackdrop::GiveBack(Corvane::NullSprite* sprite)
{
    if (Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr())
        sprites->DeleteSprite(sprite);
}

Corvane::Mesh* LevelBackdrop::MakeWheel(const char* image, uint16_t size)
{
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    if (!sprites)
        return nullptr;
    Corvane::Mesh* wheel = sprites->CreateMesh(image, Corvane::Mesh::kMinPoints, Corvane::Mesh::kMinPoints, size, size);
    wheel->SetAddressMode(Corvane::RenderData::ADDRESS_CLAMP);
    return wheel;
}

void LevelBackdrop::TurnWheel(Corvane::Mesh* wheel, float speed, float dt)
{
    RotateSpriteMesh(wheel, speed, dt, 0.5f, 0.5f);
}

void LevelBackdrop::Load()
{
    Corvane::SpriteManager* sprites = Corvane::SpriteManager::GetSingletonPtr();
    // Without a sprite manager nothing is loaded, not even the decor, and Update and Draw then
    // find empty lists and null sprites.
    if (!sprites)
        return;
    mSky = sprites->LoadAnimatedSprite(mScene.sky, "Sky");
    mPicture = sprites->CreateSprite(mScene.picture);
    if (mScene.birds) {
        mBird = sprites->LoadAnimatedSprite(mScene.birds, "Bird");
        const char* paths[2] = {"BirdPath1", "BirdPath2"};
        for (int i = 0; i < 2; ++i) {
            // Each path gets its own rate from kBirdFrameSpeeds, 10 and 11 frames a second, so the
            // two birds flap at different rates.
            mBirds.push_back(std::make_unique<BirdPath>(kBirdFrameSpeeds[i]));
            mBirds.back()->Load(mScene.birds, paths[i]);
        }
    }
    for (const WaterLayer& layer : mScene.layers)
        mWater.push_back(sprites->LoadMesh(mScene.water, layer.table));
    LoadDecor();
}

void LevelBackdrop::ListImages(std::vector<std::string>& names) const
{
    names.push_back(mScene.picture);
    auto image = [&names](const Corvane::LuaObject& table) {
        const Corvane::LuaObject name = table.GetByName("Image");
        if (name.IsString())
            names.push_back(name.GetString());
    };
    Corvane::LuaScript::ReadTable(mScene.sky, "Sky", image);
    if (mScene.water)
        for (const WaterLayer& layer : mScene.layers)
            Corvane::LuaScript::ReadTable(mScene.water, layer.table, image);
}

const BirdPath* LevelBackdrop::GetBirdPath(uint32_t index) const
{
    return index < mBirds.size() ? mBirds[index].get() : nullptr;
}

Corvane::Mesh* LevelBackdrop::GetWater(uint32_t index) const
{
    return index < mWater.size() ? mWater[index] : nullptr;
}

bool LevelBackdrop::Update(float dt)
{
    const uint16_t frames = mBird ? mBird->GetFrameCount() : 0;
    for (const auto& bird : mBirds)
        bird->Update(dt, frames);

    TurnWheels(dt);

    for (size_t k = 0; k < mWater.size(); ++k) {
        Corvane::Mesh* water = mWater[k];
        // Every vertex's v coordinate moves by the same dv, so the whole texture slides
        // vertically: a layer speed of 0.2 at dt 0.05 shifts it by 0.01 of its height this frame.
        const float dv = mScene.layers[k].speed * dt;
        for (uint16_t row = 0; row < water->GetRows(); ++row)
            for (uint16_t col = 0; col < water->GetColumns(); ++col)
                water->MoveVertexUV(row, col, 0.0f, dv);
    }

    if (mSky)
        mSky->Update(dt);
    UpdateDecor(dt);
    return true;
}

void LevelBackdrop::Draw()
{
    // Back to front: water, sky, the 1024 x 678 picture region at the origin, the scene's overlay,
    // the birds at the scene's scale, then the front hook.
    for (Corvane::Mesh* water : mWater)
        water->Draw(0, 0);
    if (mSky)
        mSky->DrawAnimated();
    if (mPicture)
        mPicture->DrawRegion(Corvane::Rect(0.0f, 0.0f, float(kPictureWidth), float(kPictureHeight)), 0, 0);
    DrawOverPicture();
    if (mBird)
        for (const auto& bird : mBirds)
            bird->Draw(*mBird, mScene.birdScale);
    DrawInFront();
}
