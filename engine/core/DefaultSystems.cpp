#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/World.h"

namespace engine {

// Order matters: systems take their turn in each frame step in the order added.
void InstallDefaultSystems(World& world) { world.AddSystem(std::make_unique<AudioSystem>()); }

}  // namespace engine
