/*
 * Keeps a list of enabled cameras for each world and converts between screen pixels and world
 * units. OnEnable and OnDisable maintain the list that Main and AllEnabled read. Both conversions
 * measure from the viewport's centre, which is where the camera's own position appears.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/EnabledList.h"
#include "engine/core/World.h"

namespace engine {

namespace {
EnabledList<Camera>& EnabledCameras() { return World::Current().Local<EnabledList<Camera>>(); }
}  // namespace

std::vector<Camera*> Camera::AllEnabled() { return EnabledCameras().Items(); }

void Camera::OnEnable() { EnabledCameras().Add(*this); }

void Camera::OnDisable() { EnabledCameras().Remove(*this); }

Camera* Camera::Main() {
    return EnabledCameras().FindFirst([](const Camera& camera) { return camera.gameObject.tag == "MainCamera"; });
}

Rect Camera::PixelRect() const {
    const Vec2i screen = World::Current().ScreenSize();
    return {rect->x * screen.x, rect->y * screen.y, rect->width * screen.x, rect->height * screen.y};
}

float Camera::UnitsPerPixel() const {
    const Rect pixels = PixelRect();
    // A size of 5 on a viewport 1000 pixels high gives 10 / 1000 = 0.01 units; a viewport without
    // height gives 0.
    return pixels.height > 0 ? 2 * orthographicSize / pixels.height : 0;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Rect pixels = PixelRect();
    const float upp = UnitsPerPixel();
    const Vec3 eye = transform.Position();
    return {eye.x + (screen.x - (pixels.x + pixels.width / 2)) * upp,
            eye.y + (screen.y - (pixels.y + pixels.height / 2)) * upp, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Rect pixels = PixelRect();
    const float upp = UnitsPerPixel();
    const Vec3 eye = transform.Position();
    // A viewport without height or a size of 0 has no scale to divide by, so the result is the
    // default point.
    if (upp == 0) return {};
    return {pixels.x + pixels.width / 2 + (world.x - eye.x) / upp, pixels.y + pixels.height / 2 + (world.y - eye.y) / upp,
            world.z - eye.z};
}

}  // namespace engine
