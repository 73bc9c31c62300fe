#pragma once
// Shows the in-level tutorial before the first level is finished; the background music always.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class TutorialShowUp : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> tutorial;
    engine::Ref<engine::GameObject> backgroundMusic;

    void ShowTutorialIfNeeded();
    /// The scene's animation names the moment to show up.
    void OnAnimationEvent(const std::string& handler) override;
};
