#pragma once
// Shows the in-level tutorial before the first level is finished; the background music always.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class TutorialShowUp : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> tutorial;
    engine::Ref<engine::GameObject> backgroundMusic;

    void ShowTutorialIfNeeded();
};
