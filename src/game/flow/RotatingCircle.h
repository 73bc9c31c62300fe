#pragma once
// Spins its object clockwise on screen at a steady speed.
#include "engine/core/Component.h"

class RotatingCircle : public engine::Behaviour {
public:
    /// Degrees per second.
    float speed = 90;
    void Update() override;
};
