/*
 * Builds the world-to-target map, the viewport and the clip for one camera. Screen y runs up and
 * target y down, so the vertical scale is negated and the viewport's top is measured from its
 * upper edge.
 */
#include "engine/render/CameraView.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace engine {

CameraView CameraView::Of(const Camera& camera, Vec2i target) {
    const Rect pixels = camera.PixelRect();
    const float upp = camera.UnitsPerPixel();
    const Vec3 eye = camera.transform.Position();
    const float ppu = upp > 0 ? 1 / upp : 0;
    const float cx = pixels.x + pixels.width / 2, cy = pixels.y + pixels.height / 2;
    CameraView view;
    // screen y (up) = (world y − eye y)·ppu + cy; target y (down) = height − screen y.
    view.map.toPixels = {ppu, 0, 0, -ppu, cx - eye.x * ppu, target.y - cy + eye.y * ppu, 0};
    const int left = static_cast<int>(std::lround(pixels.x));
    // In a target 600 high, a viewport from y 100 to 400 has its top at 600 − 400 = 200.
    const int top = static_cast<int>(std::lround(target.y - pixels.YMax()));
    view.viewport = {left, top, static_cast<int>(std::lround(pixels.width)), static_cast<int>(std::lround(pixels.height))};
    const bool whole = view.viewport == ClipRect{0, 0, target.x, target.y};
    if (!whole) view.map.clip = view.viewport;
    view.map.visible = PixelBounds::Of(view.viewport);
    return view;
}

}  // namespace engine
