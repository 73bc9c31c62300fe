#pragma once
// The overlay's opener button: opens the menu, closes it, and leads back from a panel.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/resources/Texture.h"

namespace engine {
class Image;
}

namespace Orvane::Options {

class Opener : public engine::Behaviour {
public:
    /// The icon image on the same object, found at wake.
    engine::Ref<engine::Image> svgImage;

    void Awake() override;
    /// Bound to the button's click.
    void Opener_Handler();
    void ChangeState(engine::Color color, std::shared_ptr<engine::Sprite> sprite);
};

}  // namespace Orvane::Options
