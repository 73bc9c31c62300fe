#pragma once
// Frame step 7, after the late updates: animation players and tweens move on by scaled time.
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;

class AnimationSystem final : public EngineSystem {
public:
    ~AnimationSystem() override;
    void Advance(World& world, double deltaTime, double unscaledDeltaTime) override;
    Tween::Runner& Tweens() { return tweens_; }

private:
    Tween::Runner tweens_;
    std::vector<Ref<Animator>> snapshot_;
};

}  // namespace engine
