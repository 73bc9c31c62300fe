#pragma once
// Engine parts that take a turn in the frame beside the behaviours: UI pointer delivery,
// animation and tweens, audio playheads, rendering.
#include "engine/math/Vector.h"

namespace engine {

class World;
class DrawList;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Frame step 4: deliver pointer and keyboard input (UI first).
    virtual void DeliverInput(World&) {}
    /// True when a UI element that takes pointer events is under the screen point.
    virtual bool RaycastUi(World&, Vec2 /*screenPoint*/) { return false; }
    /// Frame step 7, after LateUpdate: advance animations, tweens, playheads.
    virtual void Advance(World&, double /*deltaTime*/, double /*unscaledDeltaTime*/) {}
    /// Frame step 8: append this system's drawing.
    virtual void Render(World&, DrawList&) {}
};

/// Installs the engine's standard systems on a new world (defined beside the systems themselves).
void InstallDefaultSystems(World& world);

}  // namespace engine
