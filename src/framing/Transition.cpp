/*
 * Supplies the sprite half of a fade cover: it finds the renderer, sizes it to the camera and sets
 * or tweens its colour. The colour and enabling calls use the renderer unchecked, so FindCover
 * must have succeeded before them.
 */
#include "framing/Transition.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Orvane::Transition {

void Transition::Awake() {
    // A main camera replaces whatever was set beforehand; with no enabled camera at all the field
    // keeps its value.
    if (engine::Camera* main = engine::Camera::Main()) cameraMain = main;
    else if (!engine::Camera::AllEnabled().empty()) cameraMain = engine::Camera::AllEnabled().front();
    WakeCover();
}

bool Transition::FindCover() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    return static_cast<bool>(spriteRenderer);
}

void Transition::FitCover() {
    engine::Camera* camera = cameraMain.Get();
    if (!camera) return;
    const engine::Rect pixels = camera->PixelRect();
    // The orthographic size is half the view's height: size 5 on 1920 by 1080 pixels scales the
    // cover to about 17.8 by 10.
    const float height = 2 * camera->orthographicSize;
    const float aspect = pixels.height > 0 ? pixels.width / pixels.height : 0;
    transform.localScale = {height * aspect, height, 0};
}

void Transition::SetCoverColor(engine::Color color) { spriteRenderer->color = color; }

void Transition::SetCoverEnabled(bool enabled) { spriteRenderer->SetEnabled(enabled); }

engine::Tween Transition::TweenCoverColor(engine::Color to, float duration) {
    return engine::Tween::Color(*spriteRenderer, to, duration);
}

}  // namespace Orvane::Transition
