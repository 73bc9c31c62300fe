#pragma once
// The on-screen stick and button: the stick is drawn where the finger went down and points the
// way it is dragged; the drag's angle becomes a horizontal and a vertical reading by the handle's
// mapping. Its first child holds the stick area, then the button area.
#include <map>
#include <optional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/resources/Texture.h"
#include "input/TouchDirection.h"
#include "input/TouchInput.h"

namespace GameInputController {

class TouchController : public engine::Behaviour {
public:
    enum class Handle { Disabled = 0, Horizontal = 1, Vertical = 2, Cross = 3, Rosette = 4 };
    enum class Trigger { Disabled = 0, Enabled = 1 };
    using Mapping = void (TouchController::*)(float angle);

    Handle handle = Handle::Cross;
    Trigger trigger = Trigger::Enabled;
    TouchDirection horizontal = TouchDirection::None;
    TouchDirection vertical = TouchDirection::None;
    TouchAction action = TouchAction::Release;
    /// Size of the stick's and the button's images, in UI pixels.
    engine::Vec2 size{200, 200};
    engine::Color color = engine::Color::White();
    std::shared_ptr<engine::Sprite> spriteHandleDefault;
    /// Drawn pointing up; turned by the reading.
    std::shared_ptr<engine::Sprite> spriteHandleDirection;
    std::shared_ptr<engine::Sprite> spriteTriggerPress;
    std::map<Handle, Mapping> handleByType;
    engine::Ref<TouchInput> inputHandle;
    engine::Ref<TouchInput> inputTrigger;
    /// Degrees from `origin` to `position`: 0 up, clockwise; −1 while the finger has not moved.
    float angle = -1;

    /// The drag's angle in screen pixels (y up): 0 up, 90 right, 180 down, 270 left; −1 when not moved.
    static float Angle(engine::Vec2 origin, engine::Vec2 position);
    /// The stick image's counter-clockwise turn for the readings; nothing when neither axis points.
    static std::optional<float> StickRotation(TouchDirection horizontal, TouchDirection vertical);

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Sets the readings for an angle by the current handle's mapping.
    void ApplyHandle(float angleDegrees);

private:
    void MapHorizontal(float angleDegrees);
    void MapVertical(float angleDegrees);
    void MapCross(float angleDegrees);
    void MapRosette(float angleDegrees);
    void PrepareArea(TouchInput* area, bool inUse);
    void ShowStick();
};

}  // namespace GameInputController
