#pragma once
// What a camera sees, as a map from world units to target pixels (y down) and its viewport.
#include "engine/render/QuadEmitter.h"

namespace engine {

class Camera;

struct CameraView {
    PixelMap map;
    /// The viewport in target pixels; the clip is set only when it is not the whole target.
    ClipRect viewport;
    static CameraView Of(const Camera& camera, Vec2i target);
};

}  // namespace engine
