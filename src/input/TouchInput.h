#pragma once
// One on-screen touch area: where the finger went down, where it is now, and the image drawn at
// the place it went down (the area's first child).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/resources/Texture.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Image;
}

namespace GameInputController {

class TouchInput : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IDragHandler {
public:
    /// A pointer is down on the area.
    bool active = false;
    /// Screen pixels (y up) where the pointer went down, and where it is now.
    engine::Vec2 origin;
    engine::Vec2 position;
    engine::Ref<engine::Image> skin;

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;

    /// Shows the skin with this sprite at `origin`, turned counter-clockwise by `rotation` degrees.
    void Show(std::shared_ptr<engine::Sprite> sprite);
    void Show(std::shared_ptr<engine::Sprite> sprite, float rotation);
    void Hide();
    void SetScaleAndAlpha(engine::Vec2 size, engine::Color color);

private:
    void PlaceSkinAtOrigin();
};

}  // namespace GameInputController
