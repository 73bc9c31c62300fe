#pragma once
// The on-screen layout of the input kit on a screen canvas: the controller object whose first
// child holds the stick area (left part of the screen) and the button area (right part), each with
// its hidden image, and the stick and button pictures.
#include "engine/core/GameObject.h"

namespace GameInputController {

class GameController;

/// "GameController" filling the canvas, with its touch side; starts with `active` as given.
GameController& CreateGameController(engine::Transform* canvas, bool active);

}  // namespace GameInputController
