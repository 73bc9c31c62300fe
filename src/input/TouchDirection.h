#pragma once
// The touch side's readings, in the same numbering as the controller's.
namespace GameInputController {

enum class TouchDirection { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };
enum class TouchAction { Press = 0, Release = 1 };

}  // namespace GameInputController
