#pragma once
// Running copies of loaded particle effects, updated and drawn together; each copy is deleted at the
// first update that finds it finished.

#include <memory>
#include <vector>

namespace Corvane {

class ParticleSystem;

class ParticleDrawQueue {
public:
    ParticleDrawQueue();
    ~ParticleDrawQueue();

    ParticleDrawQueue(const ParticleDrawQueue&) = delete;
    ParticleDrawQueue& operator=(const ParticleDrawQueue&) = delete;

    // Appends a running copy of the loaded system and returns it for placing; null for no template.
    ParticleSystem* Add(const ParticleSystem* source);
    // Advances by the timer's frame time.
    void Update();
    // Deletes the finished copies, then advances the others by dt.
    void Update(float dt);
    void Draw();
    size_t GetCount() const { return mSystems.size(); }

private:
    std::vector<std::unique_ptr<ParticleSystem>> mSystems;
};

} // namespace Corvane
