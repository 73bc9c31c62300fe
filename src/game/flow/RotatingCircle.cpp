/*
 * Scales each frame's turn by its duration, so speed holds at any frame rate.
 */
#include "game/flow/RotatingCircle.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RotatingCircle::Update() {
    transform.localRotation -= speed * static_cast<float>(engine::Time::deltaTime());
}
