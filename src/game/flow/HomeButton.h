#pragma once
// Returns to the home screen; on an object that carries a button.
#include "engine/core/Component.h"

class HomeButton : public engine::Behaviour {
public:
    void Start() override;
    void TaskOnClick();
};
