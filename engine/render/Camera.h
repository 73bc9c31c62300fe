#pragma once
// An orthographic camera: position from its transform, half the visible height as its size.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Tracked.h"
#include "engine/math/Vector.h"

namespace engine {

class Camera : public Behaviour {
public:
    Tracked<float> orthographicSize = 5;
    Tracked<Color> backgroundColor = Color{0.19f, 0.3f, 0.47f, 1};
    /// Normalised viewport rectangle on the screen.
    Tracked<Rect> rect = Rect{0, 0, 1, 1};
    /// Cameras draw in increasing depth.
    Tracked<float> depth = 0;

    /// The current world's first active camera tagged "MainCamera".
    static Camera* Main();
    /// Enabled cameras, in the order they were enabled.
    static std::vector<Camera*> AllEnabled();

    void OnEnable() override;
    void OnDisable() override;

    /// Viewport in screen pixels (origin bottom-left).
    Rect PixelRect() const;
    /// World units per screen pixel.
    float UnitsPerPixel() const;
    /// Screen pixels (origin bottom-left) to world; z is the camera's z plus the given z.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
};

}  // namespace engine
