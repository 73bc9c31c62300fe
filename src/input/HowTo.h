#pragma once
// A short instruction played before a game scene, for touch or for the keyboard; when it ends it
// switches the scene's controller on and removes itself.
#include <string>

#include "engine/core/Component.h"

namespace GameInputController {

class HowTo : public engine::Behaviour {
public:
    enum class Scene { Disabled = 0, Overland = 1, Water = 2 };

    Scene scene = Scene::Disabled;

    /// The animator state played for a scene on a touch or a keyboard platform; empty for Disabled.
    static std::string StateName(Scene scene, bool mobile);

    void PlayScene(bool mobile);
    void HowToFinished();
    /// The instruction's end event.
    void OnAnimationEvent(const std::string& handler) override;
};

}  // namespace GameInputController
