#pragma once
// The UI's turns in the frame: pointer and keyboard delivery through the current event system
// (step 4), the pointer test the world's clicks ask before reaching colliders, and the controls'
// state colours and carets after the late updates (step 7).
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Selectable;

class UiSystem final : public EngineSystem {
public:
    void DeliverInput(World& world) override;
    bool RaycastUi(World& world, Vec2 screenPoint) override;
    void Advance(World& world, double deltaTime, double unscaledDeltaTime) override;

private:
    std::vector<Ref<Selectable>> snapshot_;
};

}  // namespace engine
