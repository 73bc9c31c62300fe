/*
 * Turns the state of two touch areas into direction and action readings once per frame. Start
 * finds the areas and prepares their images; Update then takes the drag's angle, passes it to the
 * mapping chosen by the handle type, and draws the stick from the resulting readings. The mappings
 * only set an axis and never clear one, so Update has to reset both first.
 */
#include "input/TouchController.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"

namespace GameInputController {

namespace {

// Both ends are excluded, so an angle exactly on the edge between two sectors belongs to neither.
bool Between(float angle, float low, float high) { return angle > low && angle < high; }

// Up reaches over 0: (360 − half, 360] or [0, half).
bool AroundUp(float angle, float half) { return (angle > 360 - half && angle <= 360) || (angle >= 0 && angle < half); }

TouchInput* AreaAt(const engine::Transform& layout, size_t index) {
    return index < layout.ChildCount() ? layout.GetChild(index).gameObject.GetComponent<TouchInput>() : nullptr;
}

}  // namespace

float TouchController::Angle(engine::Vec2 origin, engine::Vec2 position) {
    if (position == origin) return -1;
    // The exact 180/π in double: a drag along a diagonal lands on the boundary, not beside it.
    const double dx = position.x - origin.x, dy = position.y - origin.y;
    // With dx before dy the angle starts at up and grows clockwise: a drag of (10, 0) gives 90. A
    // drag of (-10, 0) gives -90, which the next line turns into 270.
    double degrees = std::atan2(dx, dy) * (180 / std::numbers::pi);
    if (degrees < 0) degrees += 360;
    return static_cast<float>(degrees);
}

// The image turns counter-clockwise while drag angles run clockwise, so left is 90 here but 270 in
// Angle.
std::optional<float> TouchController::StickRotation(TouchDirection horizontal, TouchDirection vertical) {
    const bool up = vertical == TouchDirection::Up, down = vertical == TouchDirection::Down;
    const bool left = horizontal == TouchDirection::Left, right = horizontal == TouchDirection::Right;
    if (up && left) return 45.f;
    if (down && left) return 135.f;
    if (down && right) return 225.f;
    if (up && right) return 315.f;
    if (up) return 0.f;
    if (left) return 90.f;
    if (down) return 180.f;
    if (right) return 270.f;
    return std::nullopt;
}

void TouchController::Awake() {
    // Disabled has no entry, so ApplyHandle finds nothing and leaves the readings at None.
    handleByType = {{Handle::Horizontal, &TouchController::MapHorizontal},
                    {Handle::Vertical, &TouchController::MapVertical},
                    {Handle::Cross, &TouchController::MapCross},
                    {Handle::Rosette, &TouchController::MapRosette}};
}

void TouchController::Start() {
    if (transform.ChildCount() == 0) return;
    const engine::Transform& layout = transform.GetChild(0);
    inputHandle = AreaAt(layout, 0);
    inputTrigger = AreaAt(layout, 1);
    // Needs the area's skin, which TouchInput::Awake looks up; without a skin, sizing and hiding
    // do nothing.
    PrepareArea(inputHandle.Get(), handle != Handle::Disabled);
    PrepareArea(inputTrigger.Get(), trigger == Trigger::Enabled);
}

void TouchController::PrepareArea(TouchInput* area, bool inUse) {
    if (!area) return;
    if (!inUse) {
        area->gameObject.SetActive(false);
        return;
    }
    area->SetScaleAndAlpha(size, color);
    area->Hide();
}

void TouchController::Update() {
    horizontal = vertical = TouchDirection::None;
    action = TouchAction::Release;
    if (TouchInput* stick = inputHandle.Get(); stick && stick->active) {
        // Angle gives -1 until the finger moves. No sector contains -1, so both axes stay None and
        // the resting picture is shown.
        angle = Angle(stick->origin, stick->position);
        ApplyHandle(angle);
        ShowStick();
    } else if (stick) {
        stick->Hide();
    }
    if (TouchInput* button = inputTrigger.Get(); button && button->active) {
        action = TouchAction::Press;
        button->Show(spriteTriggerPress, 0);
    } else if (button) {
        button->Hide();
    }
}

void TouchController::ApplyHandle(float angleDegrees) {
    auto mapping = handleByType.find(handle);
    if (mapping != handleByType.end()) (this->*mapping->second)(angleDegrees);
}

void TouchController::ShowStick() {
    if (const std::optional<float> turn = StickRotation(horizontal, vertical))
        inputHandle->Show(spriteHandleDirection, *turn);
    else
        inputHandle->Show(spriteHandleDefault, 0);
}

void TouchController::MapHorizontal(float a) {
    if (Between(a, 0, 180)) horizontal = TouchDirection::Right;
    else if (Between(a, 180, 360)) horizontal = TouchDirection::Left;
}

void TouchController::MapVertical(float a) {
    if (AroundUp(a, 90)) vertical = TouchDirection::Up;
    else if (Between(a, 90, 270)) vertical = TouchDirection::Down;
}

// Four sectors of 90 degrees, and one axis at a time: 100 gives Right alone, while exactly 45
// gives nothing.
void TouchController::MapCross(float a) {
    if (AroundUp(a, 45)) vertical = TouchDirection::Up;
    else if (Between(a, 135, 225)) vertical = TouchDirection::Down;
    else if (Between(a, 45, 135)) horizontal = TouchDirection::Right;
    else if (Between(a, 225, 315)) horizontal = TouchDirection::Left;
}

// Eight sectors of 45 degrees, with each diagonal listed under both of its axes. An angle of 50
// lies in 22.5 to 67.5, so it sets Up and Right, and StickRotation then turns the image by 315.
void TouchController::MapRosette(float a) {
    if (AroundUp(a, 22.5f) || Between(a, 22.5f, 67.5f) || Between(a, 292.5f, 337.5f)) vertical = TouchDirection::Up;
    if (Between(a, 157.5f, 202.5f) || Between(a, 112.5f, 157.5f) || Between(a, 202.5f, 247.5f))
        vertical = TouchDirection::Down;
    if (Between(a, 67.5f, 112.5f) || Between(a, 22.5f, 67.5f) || Between(a, 112.5f, 157.5f))
        horizontal = TouchDirection::Right;
    if (Between(a, 247.5f, 292.5f) || Between(a, 202.5f, 247.5f) || Between(a, 292.5f, 337.5f))
        horizontal = TouchDirection::Left;
}

}  // namespace GameInputController
