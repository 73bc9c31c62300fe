#pragma once
// One of the four bars a safe frame lays over the camera's view outside the frame. Drawn by the
// sprite renderer on the same object.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class SpriteRenderer;
}

namespace Orvane::SafeFrame {

class Strip : public engine::Behaviour {
public:
    enum class Location { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    Location location = Location::Top;

    void SetColor(engine::Color color);
    void SetVisible(bool visible);

private:
    engine::SpriteRenderer* Renderer() const;
};

}  // namespace Orvane::SafeFrame
