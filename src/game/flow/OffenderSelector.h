#pragma once
// One suspect button of "4 OffenderSelect"; its button is on child 1.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OffenderController;

class OffenderSelector : public engine::Behaviour {
public:
    engine::Ref<OffenderController> offenderController;
    /// The suspect: the id of the level that revealed it.
    int levelId = 0;

    void Start() override;
    void TaskOnClick();
};
