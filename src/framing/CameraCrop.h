#pragma once
// Crops the camera on the same object to a target aspect ratio, centred, once when it starts; the
// rest of the screen is left unrendered.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}

class CameraCrop : public engine::Behaviour {
public:
    engine::Vec2 targetAspect{16, 9};

    void Start() override;

    /// The normalised viewport that shows the target ratio centred on a screen of this size.
    static engine::Rect Viewport(engine::Vec2i screen, engine::Vec2 targetAspect);

private:
    engine::Ref<engine::Camera> _camera;
};
