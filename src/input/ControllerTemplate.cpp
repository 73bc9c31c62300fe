/*
 * Builds the on-screen controller as a small tree of UI objects and paints its three pictures in
 * memory. CreateGameController makes the root, a layout under it and two touch areas, then puts
 * TouchController and GameController on the root. The other classes find these objects by child
 * position, not by name, so the order of creation here is a contract with them. Each picture comes
 * from a function that maps a point to a colour, which RoundPicture calls once per pixel.
 */
#include "input/ControllerTemplate.h"

#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "input/GameController.h"
#include "input/TouchController.h"
#include "input/TouchInput.h"

using engine::GameObject;

namespace GameInputController {

namespace {

constexpr int kPictureSize = 128;

// A round picture drawn from a test of each pixel's place (centred coordinates, radius 1).
std::shared_ptr<engine::Sprite> RoundPicture(const char* name, const std::function<engine::Color(float, float)>& paint) {
    std::vector<uint8_t> rgba(kPictureSize * kPictureSize * 4, 0);
    for (int y = 0; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
            // Samples the pixel's centre, hence the 0.5: x = 0 gives u = 0.5 / 128 * 2 - 1, about
            // -0.992, and y = 0 gives v of about +0.992, so row 0 is the top.
            const float u = (x + 0.5f) / kPictureSize * 2 - 1, v = 1 - (y + 0.5f) / kPictureSize * 2;  // v up
            const engine::Color c = paint(u, v);
            uint8_t* p = &rgba[(y * kPictureSize + x) * 4];
            // The cast drops the fraction: the rim's alpha of 0.9 gives 229.5 and is stored as
            // 229. Channels must stay within 0 to 1 to fit a byte.
            p[0] = static_cast<uint8_t>(c.r * 255);
            p[1] = static_cast<uint8_t>(c.g * 255);
            p[2] = static_cast<uint8_t>(c.b * 255);
            p[3] = static_cast<uint8_t>(c.a * 255);
        }
    }
    return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(kPictureSize, kPictureSize, rgba, name));
}

constexpr engine::Color kRim{0.29f, 0.23f, 0.32f, 0.9f};
constexpr engine::Color kFill{1, 1, 1, 0.55f};

engine::Color Ring(float u, float v) {
    const float r = std::sqrt(u * u + v * v);
    if (r > 0.97f) return engine::Color::Clear();
    return r > 0.85f ? kRim : kFill;
}

// The stick at rest: a ring with a knob in the middle.
engine::Color StickAtRest(float u, float v) {
    return std::sqrt(u * u + v * v) < 0.3f ? kRim : Ring(u, v);
}

// The stick pointing up (turned by the reading): the knob pushed to the top, an arrow above it.
engine::Color StickPointing(float u, float v) {
    if (std::sqrt(u * u + (v - 0.35f) * (v - 0.35f)) < 0.3f) return kRim;
    // A triangle narrowing upwards: its half-width is 0.264 at v = 0.6 and zero at v = 0.82. The
    // knob, centred at 0.35 with radius 0.3, reaches 0.65 and so covers the middle of the base.
    if (v > 0.6f && v < 0.82f && std::abs(u) < (0.82f - v) * 1.2f) return kRim;
    return Ring(u, v);
}

engine::Color ButtonPressed(float u, float v) {
    const float r = std::sqrt(u * u + v * v);
    if (r > 0.97f) return engine::Color::Clear();
    return r > 0.85f ? kRim : engine::Color{1, 0.76f, 0.28f, 0.8f};
}

GameObject& UiRect(const char* name, engine::Transform* parent, engine::Vec2 anchorMin, engine::Vec2 anchorMax) {
    GameObject& object = GameObject::Create(name, parent);
    object.transform.isRect = true;
    // With no extra size, the rectangle is exactly what its anchors span in the parent.
    object.transform.sizeDelta = {0, 0};
    object.transform.anchorMin = anchorMin;
    object.transform.anchorMax = anchorMax;
    return object;
}

engine::Image& AddImage(GameObject& object, engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    return image;
}

GameObject& AddArea(const char* name, engine::Transform* layout, engine::Vec2 anchorMin, engine::Vec2 anchorMax) {
    GameObject& area = UiRect(name, layout, anchorMin, anchorMax);
    AddImage(area, engine::Color::Clear());  // takes the finger, draws nothing
    // Must stay the area's first child, because TouchInput::Awake takes child 0 as its skin. It is
    // created before TouchInput is added, so it is already there to be found.
    GameObject& skin = UiRect("Skin", &area.transform, {0, 0}, {0, 0});
    // The skin lies over its area, so it must not catch the pointer events meant for the area.
    AddImage(skin, engine::Color::White()).raycastTarget = false;
    area.AddComponent<TouchInput>();
    return area;
}

}  // namespace

GameController& CreateGameController(engine::Transform* canvas, bool active) {
    GameObject& object = UiRect("GameController", canvas, {0, 0}, {1, 1});
    GameObject& layout = UiRect("TouchControls", &object.transform, {0, 0}, {1, 1});
    // TouchController::Start reads child 0 of the layout as the stick and child 1 as the button,
    // so swapping these two calls would swap their roles.
    AddArea("Stick Area", &layout.transform, {0, 0}, {0.5f, 1});
    AddArea("Button Area", &layout.transform, {0.5f, 0}, {1, 1});

    // The touch side first: it reads the fingers before the controller reads it in the same frame.
    auto& touch = object.AddComponent<TouchController>();
    touch.spriteHandleDefault = RoundPicture("stick_rest", StickAtRest);
    touch.spriteHandleDirection = RoundPicture("stick_pointing", StickPointing);
    touch.spriteTriggerPress = RoundPicture("button_pressed", ButtonPressed);
    auto& controller = object.AddComponent<GameController>();
    controller.active = active;
    return controller;
}

}  // namespace GameInputController
