/*
 * Builds an effect's emitters from a Lua table, makes independent running copies for the draw
 * queue, and fans time, position, activity and loop changes out to every emitter. mTime advances
 * in Update and is passed to each emitter, so all emitters share one clock; Start resets it.
 */
#include "Particle/ParticleSystem.h"

#include "File/FileSysManager.h"
#include "Log/ReportAssert.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"
#include "Script/LuaStackGuard.h"
#include "Script/LuaTableWalk.h"
#include "Util/WholeNumber.h"

namespace Corvane {

ParticleSystem::ParticleSystem(const std::string& file, const std::string& table)
{
    // An effect is only looks: without its file the game goes on and shows nothing there, told once.
    LuaScript script;
    const bool ran = script.LoadFile(file) == 0;
    LuaStackGuard guard(script.GetState());
    const LuaObject root = script.GetScriptGlobal(table);
    if (!root.IsTable()) {
        // A file that failed to run was told with its fault already.
        if (ran)
            LogFileFault(file, file + " gives no effect " + table + ": it shows nothing");
        return;
    }
    // Without a sprite manager no emitter can get a sprite, so the system stays without emitters.
    SpriteManager* sprites = _GetSpriteManager();
    if (!sprites)
        return;
    // Entries without a "Sprite" table are skipped, so the emitter count can be smaller than the
    // number of values in the table.
    ForEachTableValue(root, [&](const LuaObject& entry) {
        LuaStackGuard entryGuard(entry.GetState());
        LuaObject spriteTable = entry.GetByName("Sprite");
        if (!spriteTable.IsTable())
            return;
        AnimatedSprite* sprite = sprites->CreateAnimatedSpriteFromTable(spriteTable);
        auto emitter = std::make_unique<BaseParticleSystem>(sprite);
        // The sprite's position becomes the emitter's starting position before LoadFromTable reads
        // the entry's other keys.
        emitter->SetPosition(sprite->GetPosition());
        emitter->LoadFromTable(entry, file);
        mEmitters.push_back(std::move(emitter));
    });
}

ParticleSystem::~ParticleSystem() = default;

std::unique_ptr<ParticleSystem> ParticleSystem::MakeRunningCopy() const
{
    // A copy starts with no emitters and takes the template's current time.
    std::unique_ptr<ParticleSystem> copy(new ParticleSystem());
    copy->mTime = mTime;
    SpriteManager* sprites = _GetSpriteManager();
    if (!sprites)
        return copy;
    for (const auto& source : mEmitters) {
        const AnimatedSprite* sourceSprite = source->GetSprite();
        AnimatedSprite* sprite = nullptr;
        if (sourceSprite) {
            // A template sprite without an image shows none in the copy either, without a load attempt.
            std::string image = sourceSprite->GetName();
            sprite = sprites->CreateAnimatedSprite(image.empty() ? "empty" : image);
            sprite->CopyAnimationFrom(*sourceSprite);
        }
        auto emitter = std::make_unique<BaseParticleSystem>(sprite);
        // Settings and pool size come across, but no live particles, so the copy starts with none
        // on screen.
        emitter->CopySettingsFrom(*source);
        copy->mEmitters.push_back(std::move(emitter));
    }
    return copy;
}

BaseParticleSystem* ParticleSystem::GetBaseParticleSystem(uint32_t n) const
{
    if (n >= mEmitters.size()) {
        CORVANE_CHECK(false, "index>size (ParticleSystem::GetBaseParticleSystem)");
        return nullptr;
    }
    return mEmitters[n].get();
}

void ParticleSystem::Update(float dt)
{
    // Time advances before the emitters run, so each emitter sees the time at the end of this
    // step. For example, two 0.5 s steps after Start pass 0.5, then 1.0.
    mTime += dt;
    for (auto& emitter : mEmitters)
        emitter->Update(dt, mTime);
}

void ParticleSystem::DrawAt(const Vector2& offset)
{
    for (auto& emitter : mEmitters)
        emitter->Draw(offset);
}

void ParticleSystem::Start()
{
    mTime = 0.0f;
    for (auto& emitter : mEmitters)
        emitter->Restart();
}

void ParticleSystem::SetPosition(const Vector2& position)
{
    for (auto& emitter : mEmitters) {
        // An emitter that moves its particles goes through MoveTo with whole-pixel coordinates, so
        // its live particles shift with it. Any other emitter only changes its own position and
        // leaves its particles where they are.
        if (emitter->GetMoveParticles())
            emitter->MoveTo(ToWholePixel(position.x), ToWholePixel(position.y));
        else
            emitter->SetPosition(position);
    }
}

void ParticleSystem::SetBasePosition(uint32_t n, const Vector2& position)
{
    // An index past the count is ignored quietly, unlike GetBaseParticleSystem.
    if (n < mEmitters.size())
        mEmitters[n]->SetPosition(position);
}

bool ParticleSystem::IsActive() const
{
    // Active while any emitter is. A system with no emitters is never active, so the draw queue
    // destroys such a copy at its first update.
    for (const auto& emitter : mEmitters)
        if (emitter->IsActive())
            return true;
    return false;
}

void ParticleSystem::SetActive(bool active)
{
    for (auto& emitter : mEmitters)
        emitter->SetActive(active);
}

void ParticleSystem::SetLoop(bool loop)
{
    for (auto& emitter : mEmitters)
        emitter->SetLoop(loop);
}

} // namespace Corvane
