#pragma once
// The host assembles a world: the engine's standard systems, in their frame order.
namespace engine {

class World;

void InstallDefaultSystems(World& world);

}  // namespace engine
