#pragma once
// Engine parts that take a turn in the frame beside the behaviours: UI pointer delivery, world
// clicks, animation and tweens, audio playheads, rendering. The host installs them.
#include "engine/math/Vector.h"

namespace engine {

class World;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Frame step 4: deliver pointer and keyboard input, in the order the systems were added.
    virtual void DeliverInput(World&) {}
    /// True when a UI element that takes pointer events is under the screen point.
    virtual bool RaycastUi(World&, Vec2 /*screenPoint*/) { return false; }
    /// Frame step 7, after LateUpdate: advance animations, tweens, playheads.
    virtual void Advance(World&, double /*deltaTime*/, double /*unscaledDeltaTime*/) {}
    /// Frame step 8, when the world renders: draw.
    virtual void Render(World&) {}
    /// A new scene was built at the start of the frame.
    virtual void SceneLoaded(World&) {}
};

}  // namespace engine
