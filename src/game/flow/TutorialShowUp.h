#pragma once
// Shows the in-level tutorial before the first level is finished; the background music always.
// The board framed whole moves out from under the caption once it is laid out.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

class TutorialShowUp : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> tutorial;
    engine::Ref<engine::GameObject> backgroundMusic;

    void ShowTutorialIfNeeded();
    /// The scene's animation names the moment to show up.
    void OnAnimationEvent(const std::string& handler) override;

private:
    engine::Task FrameBoardBesideCaption();
};
