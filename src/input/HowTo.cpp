/*
 * Plays the instruction animation chosen by scene and platform, then activates the GameController
 * and destroys its own object. Every path ends in HowToFinished: directly when the scene is
 * Disabled or the animation cannot play, otherwise through the animation's event.
 */
#include "input/HowTo.h"

#include "core/SceneSearch.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "input/GameController.h"

namespace GameInputController {

std::string HowTo::StateName(Scene scene, bool mobile) {
    switch (scene) {
        case Scene::Overland: return mobile ? "TouchOverland" : "KeyboardOverland";
        case Scene::Water: return mobile ? "TouchWater" : "KeyboardWater";
        case Scene::Disabled: break;
    }
    return {};
}

void HowTo::PlayScene(bool mobile) {
    if (scene == Scene::Disabled) {
        HowToFinished();
        return;
    }
    auto* animator = GetComponent<engine::Animator>();
    const std::string state = StateName(scene, mobile);
    if (!animator || !animator->Play(state)) {
        // Without its animation the instruction can never end: the player is let in at once.
        engine::Log::Warning("HowTo: no animation \"" + state + "\" to play");
        HowToFinished();
    }
}

void HowTo::HowToFinished() {
    // The controller is optional: without one in the active scene, the instruction still removes
    // itself.
    if (auto* controller = Orvane::Core::FindInActiveScene<GameController>()) controller->active = true;
    engine::GameObject::Destroy(&gameObject);
}

void HowTo::OnAnimationEvent(const std::string& handler) {
    // The text must match the event name stored in the animation; other events are ignored.
    if (handler == "HowToFinished") HowToFinished();
}

}  // namespace GameInputController
