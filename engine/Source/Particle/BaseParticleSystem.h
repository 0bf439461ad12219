#pragma once
// One emitter of a particle effect: a fixed pool of particles recycled through a free queue, the rules
// that emit and move them, size and colour lists interpolated over each particle's life, and an optional
// path that moves the emitter. Drawing shows each live particle with the emitter's animated sprite.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Particle/Particle.h"
#include "Script/LuaObject.h"
#include "Util/Colour.h"
#include "Util/Moveable.h"
#include "Util/Vector2.h"

namespace Corvane {

class AnimatedSprite;

class BaseParticleSystem {
public:
    static constexpr uint32_t kListEntries = 7;
    // A life time of exactly this many seconds marks particles that never die.
    static constexpr float kImmortal = -1.0f;

    struct SizeEntry {
        float time = 0.0f;
        Vector2 size{1.0f, 1.0f};
    };
    struct ColourEntry {
        float time = 100.0f;
        Colour colour;
    };

    // Takes ownership of the sprite (may be null), which it gives back to the sprite manager when destroyed.
    explicit BaseParticleSystem(AnimatedSprite* sprite);
    ~BaseParticleSystem();

    BaseParticleSystem(const BaseParticleSystem&) = delete;
    BaseParticleSystem& operator=(const BaseParticleSystem&) = delete;

    // Reads the emitter keys of a ".particle" entry (all but "Sprite"); file names the fatal checks.
    void LoadFromTable(const LuaObject& table, const std::string& file);
    // Takes over the emission, motion, size, colour and path settings and the pool size of another
    // emitter; its live particles and active state are not copied.
    void CopySettingsFrom(const BaseParticleSystem& other);

    // dt in seconds; time is the owning system's time since its start.
    void Update(float dt, float time);
    // Each live particle as the sprite turned and scaled, in its colour and frame, moved by offset.
    void Draw(const Vector2& offset);

    // Back to the start: live particles return to the free queue, the path to its first key, active.
    void Restart();
    // Grows the pool to n particles (never shrinks).
    void SetQuota(uint32_t n);
    // Moves the emitter and every live particle with it.
    void MoveTo(int x, int y);

    void SetPosition(const Vector2& position) { mPosition = position; }
    const Vector2& GetPosition() const { return mPosition; }
    void SetRandPos(const Vector2& spread) { mRandPos = spread; }
    // value in hundredths of a second, as in the data files.
    void SetLifeTime(float value) { mLifeTime = value / 100.0f; }
    void SetVelocity(float velocity) { mVelocity = velocity; }
    Moveable* GetMoveable() { return &mPath; }
    bool GetMoveParticles() const { return mMoveParticles; }
    bool IsActive() const { return mActive; }
    void SetActive(bool active) { mActive = active; }
    void SetLoop(bool loop) { mLoop = loop; }

    AnimatedSprite* GetSprite() const { return mSprite; }
    uint32_t GetQuota() const { return uint32_t(mPool.size()); }
    // The particles on screen, in emission order.
    const std::vector<Particle*>& GetLiveParticles() const { return mLive; }
    uint32_t GetFreeCount() const { return mFreeCount; }

private:
    struct SpriteFrames {
        uint32_t count = 0;
        float speed = 1.0f;
        bool loop = false;
    };
    SpriteFrames GetSpriteFrames() const;

    void UpdateParticle(Particle& p, float dt, const SpriteFrames& frames) const;
    void Emit(float dt, const SpriteFrames& frames);
    void SetUpParticle(Particle& p, const SpriteFrames& frames) const;
    void ReadSizeList(const LuaObject& list);
    void ReadColourList(const LuaObject& list);

    // The free queue is a ring over mFree: emission takes from the front, dying particles join the back.
    void PushFree(Particle* p);
    Particle* PopFree();

    std::vector<Particle*> mLive;
    std::vector<Particle*> mFree;
    uint32_t mFreeHead = 0;
    uint32_t mFreeCount = 0;
    std::vector<std::unique_ptr<Particle>> mPool;
    AnimatedSprite* mSprite = nullptr;

    Vector2 mPosition;
    Vector2 mRandPos;
    float mSysLifeTime = 0.0f;
    float mSysStartTime = 0.0f;
    bool mLoop = false;
    float mEmitCarry = 0.0f;
    float mLifeTime = 2.0f;
    float mRandLifeTime = 0.0f;
    float mPerSecond = 10.0f;
    float mDirection = 0.0f;
    float mRandDirection = 1.0f;
    float mVelocity = 0.0f;
    float mRandVelocity = 0.0f;
    float mGravityDirection = 0.0f;
    float mGravity = 0.0f;
    float mRandGravity = 0.0f;
    SizeEntry mSizeList[kListEntries];
    uint32_t mSizeLast = 0;
    ColourEntry mColourList[kListEntries];
    uint32_t mColourLast = 0;
    float mSpin = 0.0f;
    float mRandSpin = 0.0f;
    bool mSpinDirection = false;
    Moveable mPath;
    bool mMoveParticles = false;
    bool mActive = true;
};

} // namespace Corvane
