#pragma once
// Loads particle effects from ".particle" files and owns every one it loaded until it is deleted or the
// application ends. It neither updates nor draws: the owners of the effects do.

#include <memory>
#include <string>
#include <vector>

#include "Util/Singleton.h"

namespace Corvane {

class ParticleSystem;

class ParticleManager : public Singleton<ParticleManager> {
public:
    ParticleManager();
    ~ParticleManager() override;

    // Reads the named table of the file into a new system, kept until Delete.
    ParticleSystem* Create(const std::string& file, const std::string& table);
    // Destroys a system made by Create; false (and nothing destroyed) for any other pointer.
    bool Delete(ParticleSystem* system);

private:
    std::vector<std::unique_ptr<ParticleSystem>> mSystems;
};

CORVANE_DECLARE_ACCESSOR(ParticleManager)

} // namespace Corvane
