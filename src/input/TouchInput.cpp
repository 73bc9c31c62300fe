/*
 * Keeps the pointer state of one touch area and draws its skin where the finger went down. Pointer
 * events write active, origin and position; TouchController reads them in its update and calls
 * Show or Hide in return.
 */
#include "input/TouchInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTree.h"

namespace GameInputController {

void TouchInput::Awake() {
    if (transform.ChildCount() > 0) skin = transform.GetChild(0).gameObject.GetComponent<engine::Image>();
}

// A finger lifted while the area was off never reaches it: it starts released when it comes back.
void TouchInput::OnDisable() { active = false; }

void TouchInput::OnPointerDown(const engine::PointerEventData& data) {
    // Both points start equal, which TouchController::Angle reports as -1, not moved yet.
    origin = position = data.position;
    active = true;
}

void TouchInput::OnPointerUp(const engine::PointerEventData& /*data*/) { active = false; }

// Only the current point follows the finger; origin stays put as the centre the angle is measured
// from.
void TouchInput::OnDrag(const engine::PointerEventData& data) { position = data.position; }

void TouchInput::Show(std::shared_ptr<engine::Sprite> sprite) { Show(std::move(sprite), 0); }

void TouchInput::Show(std::shared_ptr<engine::Sprite> sprite, float rotation) {
    engine::Image* image = skin.Get();
    if (!image) return;
    image->gameObject.SetActive(true);
    image->sprite = std::move(sprite);
    image->transform.localRotation = rotation;
    PlaceSkinAtOrigin();
}

void TouchInput::Hide() {
    if (engine::Image* image = skin.Get()) image->gameObject.SetActive(false);
}

void TouchInput::SetScaleAndAlpha(engine::Vec2 size, engine::Color color) {
    engine::Image* image = skin.Get();
    if (!image) return;
    image->transform.sizeDelta = size;
    image->color = color;
}

// The skin hangs from the area's lower-left corner; the screen point becomes canvas units there.
void TouchInput::PlaceSkinAtOrigin() {
    engine::Transform& skinTransform = skin->transform;
    skinTransform.anchorMin = skinTransform.anchorMax = {0, 0};
    engine::Rect area;
    const engine::Vec2 size = transform.RectSize();
    // Without a usable rectangle the skin keeps its former place; the width checks also keep the
    // divisions below from dividing by zero.
    if (!engine::UiTree::ScreenRectOf(gameObject, engine::World::Current().ScreenSize(), area) || size.x <= 0 ||
        area.width <= 0)
        return;
    // An area 960 pixels wide and 480 units wide has 2 pixels per unit, so a touch 200 pixels from
    // its left edge lands at x = 100. The same scale serves y.
    const float pixelsPerUnit = area.width / size.x;
    skinTransform.localPosition = {(origin.x - area.x) / pixelsPerUnit, (origin.y - area.y) / pixelsPerUnit, 0};
}

}  // namespace GameInputController
