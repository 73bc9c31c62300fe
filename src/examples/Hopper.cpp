/*
 * Moves a figure from the controller's reading once per update: sideways first, then the jump,
 * then the facing. The position is worked out on a copy and written back once; vertical speed is
 * the only private state kept between updates.
 */
#include "examples/Hopper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Game {

using GameInputController::GameController;

void Hopper::Update() {
    const GameController* input = controller.Get();
    if (!input) return;
    const float dt = static_cast<float>(engine::Time::deltaTime());
    engine::Vec3 position = transform.localPosition;
    if (input->horizontal == GameController::Direction::Left) position.x -= speed * dt;
    if (input->horizontal == GameController::Direction::Right) position.x += speed * dt;
    position.x = std::clamp(position.x, -halfRange, halfRange);

    // A figure that is still rising does not count as standing, so a press cannot restart the jump
    // in mid-air. With the default values, take-off at 9 against gravity 25 lands after about 0.72
    // seconds.
    const bool onGround = position.y <= groundY && verticalSpeed_ <= 0;
    if (onGround && input->action == GameController::Action::Press) verticalSpeed_ = jumpSpeed;
    if (!onGround || verticalSpeed_ > 0) {
        position.y += verticalSpeed_ * dt;
        verticalSpeed_ -= gravity * dt;
        if (position.y <= groundY) {
            position.y = groundY;
            verticalSpeed_ = 0;
        }
    }
    transform.localPosition = position;
    // Faces the way it walks.
    if (input->horizontal == GameController::Direction::Left) transform.localScale.Set(&engine::Vec3::x, -std::abs(transform.localScale->x));
    if (input->horizontal == GameController::Direction::Right) transform.localScale.Set(&engine::Vec3::x, std::abs(transform.localScale->x));
}

}  // namespace Game
