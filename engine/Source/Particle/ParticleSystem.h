#pragma once
// One particle effect read from a ".particle" file: its emitters, in file order, and the time since it
// was last started. Its owner updates and draws it every frame, or a draw queue runs copies of it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Particle/BaseParticleSystem.h"
#include "Util/Vector2.h"

namespace Corvane {

class ParticleSystem {
public:
    // Reads the named global table of the file: every value that is a table with a "Sprite" table is
    // one emitter. A missing or damaged file or table is one warning in a run and gives a system
    // without emitters.
    ParticleSystem(const std::string& file, const std::string& table);
    ~ParticleSystem();

    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    uint32_t GetBaseCount() const { return uint32_t(mEmitters.size()); }
    // Emitter n; past the count a fatal check, then null.
    BaseParticleSystem* GetBaseParticleSystem(uint32_t n) const;

    void Update(float dt);
    void Draw() { DrawAt(Vector2()); }
    void DrawAt(const Vector2& offset);

    // Time back to 0; every emitter drops its particles, rewinds its path and becomes active.
    void Start();
    // Moves every emitter to the point (carrying its particles when it moves them).
    void SetPosition(const Vector2& position);
    void SetBasePosition(uint32_t n, const Vector2& position);
    bool IsActive() const;
    void SetActive(bool active);
    void SetLoop(bool loop);
    float GetTime() const { return mTime; }

private:
    friend class ParticleDrawQueue;
    ParticleSystem() = default;
    // A running copy: its own sprites, pools and paths, with this system's time and settings.
    std::unique_ptr<ParticleSystem> MakeRunningCopy() const;

    std::vector<std::unique_ptr<BaseParticleSystem>> mEmitters;
    float mTime = 0.0f;
};

} // namespace Corvane
