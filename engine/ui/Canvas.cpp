/*
 * Ties a canvas to the screen or to the world. For a screen overlay, FitToScreen writes the size
 * and placement into the transform, while RootMatrix computes a matrix from the screen size
 * directly; both take their scale from ScaleFactor, which is 1 without a scaler.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

Canvas::Canvas() {
    transform.isRect = true;
    if (!UiRegistry::Attach(gameObject, &UiSlots::canvas, this))
        Log::Warning("A second Canvas on " + gameObject.name + " is ignored");
}

Canvas::~Canvas() { UiRegistry::Detach(gameObject, &UiSlots::canvas, this); }

float Canvas::ScaleFactor(Vec2i screen) const {
    if (renderMode != RenderMode::ScreenSpaceOverlay) return 1;
    const auto* scaler = GetComponent<CanvasScaler>();
    if (!scaler) return 1;
    return scaler->ScaleFactor(screen, World::HasCurrent() ? World::Current().ScreenPixelsPerMillimetre() : 0.f);
}

void Canvas::FitToScreen(Vec2i screen) {
    if (renderMode != RenderMode::ScreenSpaceOverlay) return;
    const float scale = ScaleFactor(screen);
    transform.isRect = true;
    transform.anchorMin = transform.anchorMax = {0.5f, 0.5f};
    transform.pivot = {0.5f, 0.5f};
    // The size is in canvas units: a screen 1920 pixels wide at scale 2 gives 960, which the scale
    // below turns back into pixels.
    transform.sizeDelta = {screen.x / scale, screen.y / scale};
    if (!transform.Parent()) {
        // A root canvas also sits where the screen is, so its children's world positions are pixels.
        transform.localPosition = {screen.x / 2.f, screen.y / 2.f, 0};
        transform.localRotation = 0;
        transform.localScale = {scale, scale, 1};
    }
}

Affine Canvas::RootMatrix(Vec2i screen) const {
    if (renderMode == RenderMode::WorldSpace) return transform.WorldMatrix();
    const float scale = ScaleFactor(screen);
    // Puts the canvas origin at the screen's centre, matching the centred pivot and position that
    // FitToScreen gives a root canvas.
    return {scale, 0, 0, scale, screen.x / 2.f, screen.y / 2.f, 0};
}

Camera* Canvas::EventCamera() const {
    if (Camera* camera = worldCamera.Get()) return camera;
    return Camera::Main();
}

}  // namespace engine
