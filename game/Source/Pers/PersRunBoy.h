#pragma once
// The helper boy of one production building: he walks to the storehouse for the building's input, carries
// it in at the door, brings the product out and puts it into the storehouse. The building decides each
// errand; he carries out a step when his walk or his animation ends. Bought, he arrives as a plain boy and
// becomes the building's worker by a magic puff at its door. His code is the building's type.

#include <cstdint>
#include <string>

#include "Pers/PersRun.h"

namespace Corvane {
class ParticleSystem;
}
class EntityBuilding;

class PersRunBoy : public PersRun {
public:
    // Walking speed by upgrade level.
    static constexpr float kSpeeds[3] = {3.0f, 4.2f, 6.0f};
    // The mill's boy carries flour in both arms.
    static constexpr uint8_t kMill = 26;
    static constexpr uint8_t kFlour = 98;
    // The idle animation changes this often while the building keeps him idle.
    static constexpr float kIdleStep = 0.025f;
    // A boy whose product has nowhere to go says so this often.
    static constexpr float kNoSoundPeriod = 10.5f;

    explicit PersRunBoy(uint8_t code);
    ~PersRunBoy() override;

    // The worker's animation list of a building type, or null for a type no boy works at.
    static const char* WorkerListOf(uint8_t code);

    using PersRun::Load;
    // The plain state (0) and the worker's (1), the corrections of the worker's goods, then standing.
    void Load() override;
    void SetActive(bool active) override;
    // A level up also makes him faster.
    bool Upgrade() override;
    // Carrying: "2" for the mill's flour, else "1".
    std::string GetAnimName(const std::string& name) override;
    // 0: the product is ready; he comes out with it.
    void StartAction(uint32_t action) override;
    // The building has nothing for him: a fidget, or the complaint pose while the storehouse is full.
    void UpdateIdle(float dt) override;
    bool EndAnimation() override;
    bool Update(float dt) override;
    // Goods, body, puff, and his building over him while he is inside.
    void Draw() override;
    void EndPathAnimation(int32_t i, int32_t j) override;

    // The walker's record, then the reminder's timer; a timer that is no number fails the reader.
    void Save(SaveWriter& writer) override;
    void Load(SaveReader& reader) override;

    float GetNoSoundTimer() const { return mNoSoundTimer; }
    Corvane::ParticleSystem* GetMagicParticle() const { return mMagicParticle; }

private:
    bool IsPlaying(const char* name) const;
    // Stands on his building's door cell.
    bool AtDoor(EntityBuilding& building);
    // To the storehouse's door, awaited: true when a walk starts.
    bool WalkToStorehouse();
    void ArriveAtStorehouse(Entity* target);

    Corvane::ParticleSystem* mMagicParticle = nullptr;
    float mNoSoundTimer = 0.0f;
};
