#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"

namespace engine {

AnimationSystem::~AnimationSystem() { tweens_.KillAll(); }

void AnimationSystem::Advance(World&, double deltaTime, double) {
    // Events may enable, disable or destroy players: walk a snapshot.
    const std::vector<Animator*> enabled = Animator::AllEnabled();
    snapshot_.assign(enabled.begin(), enabled.end());
    for (const Ref<Animator>& ref : snapshot_)
        if (Animator* animator = ref.Get(); animator && animator->IsActiveAndEnabled()) animator->Advance(deltaTime);
    snapshot_.clear();
    tweens_.Advance(deltaTime);
}

}  // namespace engine
