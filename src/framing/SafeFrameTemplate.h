#pragma once
// The safe frame as a scene holds it: the frame with its four strips, centred on the camera's view.
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace Orvane::SafeFrame {

class SafeFrame;

/// Above the scene's sprites; a fade cover goes higher still.
inline constexpr int StripsSortingOrder = 900;

/// "SafeFrame" with its strips "Strip Top", "Strip Bottom", "Strip Left" and "Strip Right", each a
/// one-unit white bar standing on the frame's edge and turned to face outward.
SafeFrame& CreateSafeFrame(engine::Color stripsColor, bool stripsVisible = true, engine::Vec3 centre = {});

}  // namespace Orvane::SafeFrame
