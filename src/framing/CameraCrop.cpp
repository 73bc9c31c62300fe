/*
 * Works out a centred, normalised viewport from the screen's and the target's ratios and hands it
 * to the camera when the component starts.
 */
#include "framing/CameraCrop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

engine::Rect CameraCrop::Viewport(engine::Vec2i screen, engine::Vec2 targetAspect) {
    const double s = static_cast<double>(screen.x) / static_cast<double>(screen.y);
    const double t = static_cast<double>(targetAspect.x) / static_cast<double>(targetAspect.y);
    // Nearly equal ratios take the full screen, so rounding leaves no hairline bars.
    if (std::abs(s - t) < 1e-6 * std::max(std::abs(s), std::abs(t))) return {0, 0, 1, 1};
    if (s > t) {
        // A 2560 by 1080 screen with a 16:9 target gives width 0.75 and x 0.125.
        const double width = t / s;
        return {static_cast<float>((1 - width) * 0.5), 0, static_cast<float>(width), 1};
    }
    const double height = s / t;
    return {0, static_cast<float>((1 - height) * 0.5), 1, static_cast<float>(height)};
}

void CameraCrop::Start() {
    _camera = GetComponent<engine::Camera>();
    if (engine::Camera* camera = _camera.Get()) camera->rect = Viewport(engine::World::Current().ScreenSize(), targetAspect);
}
