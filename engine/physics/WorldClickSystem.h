#pragma once
// Frame step 4, after the UI: a press and a release on the same collider under the main camera,
// with no UI element over it, tell that object's behaviours "released over me".
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class BoxCollider2D;

class WorldClickSystem final : public EngineSystem {
public:
    void DeliverInput(World& world) override;
    void SceneLoaded(World&) override { pressed_.Reset(); }

private:
    BoxCollider2D* ColliderUnderPointer(World& world) const;
    Ref<Behaviour> pressed_;
};

}  // namespace engine
