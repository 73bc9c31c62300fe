#pragma once
// The input kit at work: a figure the controller's reading walks left and right and makes jump.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "input/GameController.h"

namespace Game {

class Hopper : public engine::Behaviour {
public:
    engine::Ref<GameInputController::GameController> controller;
    float speed = 6;        // world units per second
    float jumpSpeed = 9;    // upward speed at take-off
    float gravity = 25;
    float groundY = 0;
    float halfRange = 8;    // walks between −halfRange and +halfRange

    void Update() override;

private:
    float verticalSpeed_ = 0;
};

}  // namespace Game
