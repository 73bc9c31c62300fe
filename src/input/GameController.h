#pragma once
// One reading per frame from the arrows and Space or the touch stick and button: a horizontal and
// a vertical direction and an action. A game reads it in its own update and switches it with
// `active`.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "input/TouchController.h"

namespace GameInputController {

class GameController : public engine::Behaviour {
public:
    enum class Direction { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };
    enum class Action { Press = 0, Release = 1 };

    static constexpr const char* version = "1.0.1";

    Direction horizontal = Direction::None;
    Direction vertical = Direction::None;
    Action action = Action::Release;
    /// Holding the Up arrow also presses the action.
    bool spaceAndUp = false;
    engine::Ref<TouchController> touchController;
    /// Off: every reading is neutral.
    bool active = true;

    void Awake() override;
    void Update() override;
};

}  // namespace GameInputController
